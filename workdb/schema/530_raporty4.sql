-- Absences, leave entitlements, benefit payments and time off for overtime, as
-- the absence, leave, benefit-card and overtime reports read them.

-- A comment of an absence.
ALTER TABLE kdtAbsencje ADD COLUMN Opis VARCHAR(100) COLLATE PL_CI;

-- The planned date from which a person's nominal annual leave grows (recorded by
-- the planned-change report when asked to).
ALTER TABLE tblPracownicy ADD COLUMN DataZmWymiaru DATETIME;

-- Yearly entitlements of the absence types that use one up, in days.
CREATE TABLE kdtWymiaryAbsencji (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    UID_tblPracownicy UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL REFERENCES tblPracownicy (UID),
    Rok               SMALLINT NOT NULL,
    TypAbsencji       VARCHAR(3) COLLATE PL_CI NOT NULL REFERENCES kdsTypyAbsencji (Symbol),
    Wymiar            SMALLINT NOT NULL,
    UNIQUE (UID_tblPracownicy, Rok, TypAbsencji)
);

-- Benefits paid with the payroll lists: the period of incapacity, the days paid,
-- the daily, gross, tax-advance amounts and the pay the benefit was computed from.
CREATE TABLE kdtZasilki (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    UID_tblPracownicy UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL REFERENCES tblPracownicy (UID),
    Lista             VARCHAR(20) COLLATE PL_CI,
    DataWyplaty       DATETIME,
    TypAbsencji       VARCHAR(3) COLLATE PL_CI NOT NULL REFERENCES kdsTypyAbsencji (Symbol),
    DataOd            DATETIME NOT NULL,
    DataDo            DATETIME NOT NULL,
    WyplZaDni         SMALLINT NOT NULL,
    ProcWyp           SMALLINT NOT NULL,
    KwotaDzien        MONEY,
    KwotaWypl         MONEY,
    KwotaPod          MONEY,
    KodChoroby        VARCHAR(5) COLLATE PL_CI,
    OkresPodst        VARCHAR(30) COLLATE PL_CI,
    KwotaPodst        MONEY
);

-- Time off taken in return for overtime: the day off, its minutes, the overtime
-- (day and code) it settles and its kind (OP at the employee's request, 1:1; OZ
-- at the employer's, 1:1,5; OD a whole day).
CREATE TABLE kdtOdbiorNadg (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    UID_tblPracownicy UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL REFERENCES tblPracownicy (UID),
    Data              DATETIME NOT NULL,
    Minuty            SMALLINT NOT NULL,
    DataN             DATETIME NOT NULL,
    KodN              VARCHAR(4) COLLATE PL_CI NOT NULL,
    Kod               VARCHAR(3) COLLATE PL_CI NOT NULL
);

-- The first day of an absence paid with a list, kept from its last day and its
-- calendar days.
ALTER TABLE kdtAbsencjeWypl ADD COLUMN DataOd DATETIME;
UPDATE kdtAbsencjeWypl SET DataOd = date(DataDo, '-' || (ifnull(DniKal, 1) - 1) || ' days') || ' 00:00:00.000';
CREATE TRIGGER kdtAbsencjeWypl_DataOd AFTER INSERT ON kdtAbsencjeWypl
BEGIN
    UPDATE kdtAbsencjeWypl SET DataOd = date(NEW.DataDo, '-' || (ifnull(NEW.DniKal, 1) - 1) || ' days') || ' 00:00:00.000'
    WHERE ID = NEW.ID;
END;
CREATE TRIGGER kdtAbsencjeWypl_DataOdZm AFTER UPDATE OF DataDo, DniKal ON kdtAbsencjeWypl
BEGIN
    UPDATE kdtAbsencjeWypl SET DataOd = date(NEW.DataDo, '-' || (ifnull(NEW.DniKal, 1) - 1) || ' days') || ' 00:00:00.000'
    WHERE ID = NEW.ID;
END;
