-- Personnel records of the person lists: education, the course of employment,
-- relatives, medical examinations, the time clocks' pass cards and readings, and
-- one view of a person as the person lists print it.

-- Kinds of education; LataStazu is what the school adds to the total seniority.
CREATE TABLE kdsWyksztalcenie (
    Symbol    VARCHAR(3) COLLATE PL_CI NOT NULL PRIMARY KEY,
    Nazwa     VARCHAR(100) COLLATE PL_CI NOT NULL,
    LataStazu SMALLINT NOT NULL DEFAULT 0
);

ALTER TABLE tblPracownicy ADD COLUMN Wyksztalcenie VARCHAR(3) COLLATE PL_CI;

-- A person's schools, completed or in progress (WToku = 1, DataUkonczenia planned).
CREATE TABLE kdtWyksztalcenie (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    UID_tblPracownicy UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL REFERENCES tblPracownicy (UID),
    Szkola            VARCHAR(150) COLLATE PL_CI NOT NULL,
    Kierunek          VARCHAR(100) COLLATE PL_CI,
    DataUkonczenia    DATETIME,
    WToku             BIT NOT NULL DEFAULT 0
);

-- The course of a person's working life: previous employers and, marked
-- AktualnyZaklad, this one; Staz = 1 counts the period to the seniority.
CREATE TABLE kdtPrzebiegPracy (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    UID_tblPracownicy UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL REFERENCES tblPracownicy (UID),
    DataOd            DATETIME NOT NULL,
    DataDo            DATETIME,
    Zaklad            VARCHAR(150) COLLATE PL_CI NOT NULL,
    Stanowisko        VARCHAR(100) COLLATE PL_CI,
    AktualnyZaklad    BIT NOT NULL DEFAULT 0,
    Staz              BIT NOT NULL DEFAULT 1,
    SposobZwolnienia  VARCHAR(5) COLLATE PL_CI
);

-- Children and other relatives of a person (Pokrew: symbol of kdsPokrewienstwo);
-- Ubezpieczony = 1: insured with the employee.
CREATE TABLE kdtDzieci (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    UID_tblPracownicy UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL REFERENCES tblPracownicy (UID),
    Nazwisko          VARCHAR(50) COLLATE PL_CI NOT NULL,
    Imie              VARCHAR(50) COLLATE PL_CI,
    Pokrew            VARCHAR(2) COLLATE PL_CI,
    DataUrodzenia     DATETIME,
    Ubezpieczony      BIT NOT NULL DEFAULT 0
);

-- Kinds of medical examinations (the summaries window keeps them too) and the
-- examinations of the persons.
CREATE TABLE IF NOT EXISTS kdsTypyBadan (
    Symbol VARCHAR(5) COLLATE PL_CI NOT NULL PRIMARY KEY,
    Nazwa  VARCHAR(100) COLLATE PL_CI NOT NULL
);

CREATE TABLE kdtBadania (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    UID_tblPracownicy UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL REFERENCES tblPracownicy (UID),
    TypBadania        VARCHAR(5) COLLATE PL_CI NOT NULL,
    DataBadania       DATETIME NOT NULL,
    DataWaznosci      DATETIME
);

-- Time clocks: the pass card of a person with the clock the person is to use, and
-- the readings (Kierunek 'We' entry, 'Wy' exit; Typ the reading's kind: 'P' work,
-- 'S' business, 'PR' private).
CREATE TABLE kdtRcpKarty (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    JK                SMALLINT NOT NULL,
    UID_tblPracownicy UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL UNIQUE REFERENCES tblPracownicy (UID),
    NrPrzepustki      VARCHAR(10) COLLATE PL_CI NOT NULL,
    NrZegara          SMALLINT,
    UNIQUE (JK, NrPrzepustki)
);

CREATE TABLE kdtRcpOdczyty (
    ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    JK           SMALLINT NOT NULL,
    NrPrzepustki VARCHAR(10) COLLATE PL_CI NOT NULL,
    Czas         DATETIME NOT NULL,
    Kierunek     VARCHAR(2) COLLATE PL_CI NOT NULL,
    NrZegara     SMALLINT NOT NULL,
    Typ          VARCHAR(3) COLLATE PL_CI NOT NULL DEFAULT 'P'
);

CREATE INDEX kdtRcpOdczyty_Karta ON kdtRcpOdczyty (JK, NrPrzepustki, Czas);
