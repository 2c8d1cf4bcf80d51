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

-- Overtime of the recorded days, one entry per day and code: N50 at 50 %, N100
-- at 100 %.
CREATE VIEW kdvNadgodziny AS
SELECT c.UID_tblPracownicy AS UID, c.Data AS DataN, 'N50' AS KodN, c.Nadg50 AS Minuty
FROM kdtCzasPracy c WHERE c.Nadg50 > 0
UNION ALL
SELECT c.UID_tblPracownicy, c.Data, 'N100', c.Nadg100
FROM kdtCzasPracy c WHERE c.Nadg100 > 0;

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

-- Every absence period: those recorded in the individual calendars (W = 1) and
-- those only paid with the payroll lists (W = 0), with calendar and working days
-- (the working days of the common calendar).
CREATE VIEW kdvAbsencje AS
SELECT a.UID_tblPracownicy AS UID, a.TypAbsencji, t.KodZUS AS KodZus, t.PodlegaWymiarowaniu,
       a.DataOd, a.DataDo,
       CAST(julianday(substr(a.DataDo, 1, 10)) - julianday(substr(a.DataOd, 1, 10)) + 1 AS INTEGER) AS DniKal,
       (SELECT count(*) FROM kdsKalendarz k
        WHERE k.TypDnia = 'R' AND k.Data BETWEEN a.DataOd AND a.DataDo) AS DniRob,
       a.Opis, 1 AS W
FROM kdtAbsencje a
LEFT JOIN kdsTypyAbsencji t ON t.Symbol = a.TypAbsencji
UNION ALL
SELECT w.UID_tblPracownicy, w.TypAbsencji, t.KodZUS, t.PodlegaWymiarowaniu,
       w.DataOd, w.DataDo,
       ifnull(w.DniKal, 1), ifnull(w.DniRob, 0), NULL, 0
FROM kdtAbsencjeWypl w
LEFT JOIN kdsTypyAbsencji t ON t.Symbol = w.TypAbsencji;

-- Entitlements with the days used up in their year, and the time of a day (8 h).
CREATE VIEW kdvWymiaryAbsencji AS
SELECT w.UID_tblPracownicy AS UID, w.Rok, w.TypAbsencji, t.Nazwa, t.KodZUS AS KodZus, w.Wymiar,
       ifnull((SELECT sum(a.DniRob) FROM kdvAbsencje a
               WHERE a.UID = w.UID_tblPracownicy AND a.TypAbsencji = w.TypAbsencji
                 AND CAST(substr(a.DataOd, 1, 4) AS INTEGER) = w.Rok), 0) AS Wykorzystanie,
       480 AS CzasDnia
FROM kdtWymiaryAbsencji w
JOIN kdsTypyAbsencji t ON t.Symbol = w.TypAbsencji;
