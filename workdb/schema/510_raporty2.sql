-- The payroll reports' own records: the loans granted to persons with their
-- repayment, the register of tax offices with their codes, the yearly limit of the
-- pension and disability contribution base, and each person's health-fund branch.

-- A loan: its amount, the pay component that repays it on the payroll lists and
-- the period of the instalments; SplataKasa is what was repaid outside the lists.
CREATE TABLE kdtPozyczki (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    UID_tblPracownicy UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL REFERENCES tblPracownicy (UID),
    Nazwa             VARCHAR(50) COLLATE PL_CI NOT NULL,
    DataP             DATETIME NOT NULL,
    Kwota             MONEY NOT NULL,
    SkladnikPlac      VARCHAR(4) COLLATE PL_CI,
    DataPOd           DATETIME,
    DataPDo           DATETIME,
    SplataKasa        MONEY NOT NULL DEFAULT 0,
    Aktualizacja      DATETIME,
    Uzytkownik        VARCHAR(20) COLLATE PL_CI
);

CREATE INDEX kdtPozyczki_Osoba ON kdtPozyczki (UID_tblPracownicy, DataP);

-- Offices of the tax administration by type (TypU "U": tax offices) with the code
-- the declarations carry.
CREATE TABLE fksUrzedyWykaz (
    TypU  VARCHAR(1) COLLATE PL_CI NOT NULL,
    ID    INT NOT NULL,
    KodU  VARCHAR(4) COLLATE PL_CI,
    Nazwa VARCHAR(100) COLLATE PL_CI NOT NULL,
    PRIMARY KEY (TypU, ID)
);

-- The yearly limit of the pension and disability contribution base.
CREATE TABLE kdsLimitZus (
    Rok   SMALLINT NOT NULL PRIMARY KEY,
    Kwota MONEY NOT NULL
);

ALTER TABLE tblPracownicy ADD COLUMN KasaChorych VARCHAR(3) COLLATE PL_CI REFERENCES kdsKasyChorych (Symbol);
