-- Working time: the common calendar, the individual calendars of the persons, the
-- recorded hours of each day and the absences; with the views the work-time
-- reports read.
--
-- Times are whole minutes: the planned (nominal) time of a day, the time worked,
-- overtime and night hours; arrival and departure as minutes after midnight.

-- The common calendar, one row per day: R working day, W day off (Saturday,
-- Sunday, the day off for a holiday that falls on a Saturday), S holiday.
CREATE TABLE kdsKalendarz (
    Data    DATETIME NOT NULL PRIMARY KEY,
    TypDnia VARCHAR(1) COLLATE PL_CI NOT NULL,
    Opis    VARCHAR(60) COLLATE PL_CI
);

-- A person's planned days: the day code (the type of the day, R, W, P or S, and
-- for a working day the shift's character of kdsKodDnia1), the shift and the
-- nominal time.
CREATE TABLE kdtKalendarzIndywidualny (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    UID_tblPracownicy UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL REFERENCES tblPracownicy (UID),
    Data              DATETIME NOT NULL,
    KodDnia           VARCHAR(2) COLLATE PL_CI NOT NULL,
    NumerZmiany       TINYINT,
    CzasNom           SMALLINT NOT NULL DEFAULT 0,
    UNIQUE (UID_tblPracownicy, Data)
);

-- The recorded working time of a person's day.
CREATE TABLE kdtCzasPracy (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    UID_tblPracownicy UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL REFERENCES tblPracownicy (UID),
    Data              DATETIME NOT NULL,
    Wejscie           SMALLINT,
    Wyjscie           SMALLINT,
    CzasPracy         SMALLINT NOT NULL DEFAULT 0,
    Nadg50            SMALLINT NOT NULL DEFAULT 0,
    Nadg100           SMALLINT NOT NULL DEFAULT 0,
    Nocne             SMALLINT NOT NULL DEFAULT 0,
    UNIQUE (UID_tblPracownicy, Data)
);

-- A person's absences, by the absence type's symbol, from the first to the last day.
CREATE TABLE kdtAbsencje (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    UID_tblPracownicy UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL REFERENCES tblPracownicy (UID),
    TypAbsencji       VARCHAR(3) COLLATE PL_CI NOT NULL,
    DataOd            DATETIME NOT NULL,
    DataDo            DATETIME NOT NULL
);

CREATE INDEX kdtAbsencje_Osoba ON kdtAbsencje (UID_tblPracownicy, DataOd);

-- A person as the work-time reports head it: the name with the personnel number,
-- the name of the first position and of the organisational unit.
CREATE VIEW kdvCzasOsoby AS
SELECT o.UID, o.JK, o.NrEto, o.Nazwisko, o.Imie, o.Plec, o.Pracownik, o.Jedn, o.Komorka, o.NrListy,
       o.DataZatrudnienia, o.DataZwolnienia,
       o.Osoba || ' (' || o.NrEto || ')' AS Osoba,
       (SELECT s1.Nazwa FROM kdtStanowiska s JOIN kdsStanowiska s1 ON s1.Symbol = s.Stanowisko
        WHERE s.UID_tblPracownicy = o.UID ORDER BY s.Nr, s.DataOd DESC LIMIT 1) AS Stanowisko,
       ifnull(j.Nazwa, o.Jedn) AS Jednostka
FROM kdvOsoby o
LEFT JOIN kdsJednostki j ON j.JK = o.JK AND j.Symbol = o.Jedn;

-- One row per person and planned day, with what was recorded and the absence
-- (a person's absences do not overlap). TypDnia: the first character of the day
-- code; DzienTyg: the weekday's abbreviation.
CREATE VIEW kdvCzasDzien AS
SELECT k.UID_tblPracownicy AS UID,
       k.Data,
       CAST(substr(k.Data, 1, 4) AS INTEGER) AS Rok,
       CAST(substr(k.Data, 6, 2) AS INTEGER) AS Mies,
       CAST(substr(k.Data, 9, 2) AS INTEGER) AS Dzien,
       substr('nipnwtśrczptsoni', 1 + 2 * CAST(strftime('%w', k.Data) AS INTEGER), 2) AS DzienTyg,
       substr(k.KodDnia, 1, 1) AS TypDnia,
       k.KodDnia,
       k.NumerZmiany,
       k.CzasNom,
       c.Wejscie,
       c.Wyjscie,
       ifnull(c.CzasPracy, 0) AS CzasPracy,
       ifnull(c.Nadg50, 0) AS Nadg50,
       ifnull(c.Nadg100, 0) AS Nadg100,
       ifnull(c.Nocne, 0) AS Nocne,
       a.TypAbsencji
FROM kdtKalendarzIndywidualny k
LEFT JOIN kdtCzasPracy c ON c.UID_tblPracownicy = k.UID_tblPracownicy AND c.Data = k.Data
LEFT JOIN kdtAbsencje a ON a.UID_tblPracownicy = k.UID_tblPracownicy AND k.Data BETWEEN a.DataOd AND a.DataDo;

-- The day grid of a person's month: per kind of line (Rodzaj) the values of days
-- 1 to 31 and, for the amounts of time, their total in minutes. The kinds are
-- texts (DT weekday, TD day type, KD day code, AB absence type), times of day (WE
-- arrival, WY departure) and amounts of time that add up (NO nominal, PR worked,
-- N5 and N1 overtime at 50 % and 100 %, NC night hours, GA absence); times print
-- "h:mm" as dbo.pl_czasM writes them (written out here, as the function costs a
-- statement per call and a month of cells are thousands), an amount of none as
-- an empty cell. The kind SU is an empty line, the place of a month's summary
-- lines.
CREATE VIEW kdvCzasSiatka AS
WITH r (Rodzaj, Czas, Suma) AS (VALUES
    ('DT', 0, 0), ('TD', 0, 0), ('KD', 0, 0), ('AB', 0, 0), ('WE', 1, 0), ('WY', 1, 0),
    ('NO', 1, 1), ('PR', 1, 1), ('N5', 1, 1), ('N1', 1, 1), ('NC', 1, 1), ('GA', 1, 1), ('SU', 0, 0))
SELECT UID, Rok, Mies, Rodzaj,
       max(CASE WHEN Dzien = 1 THEN Wartosc END) AS x1,
       max(CASE WHEN Dzien = 2 THEN Wartosc END) AS x2,
       max(CASE WHEN Dzien = 3 THEN Wartosc END) AS x3,
       max(CASE WHEN Dzien = 4 THEN Wartosc END) AS x4,
       max(CASE WHEN Dzien = 5 THEN Wartosc END) AS x5,
       max(CASE WHEN Dzien = 6 THEN Wartosc END) AS x6,
       max(CASE WHEN Dzien = 7 THEN Wartosc END) AS x7,
       max(CASE WHEN Dzien = 8 THEN Wartosc END) AS x8,
       max(CASE WHEN Dzien = 9 THEN Wartosc END) AS x9,
       max(CASE WHEN Dzien = 10 THEN Wartosc END) AS x10,
       max(CASE WHEN Dzien = 11 THEN Wartosc END) AS x11,
       max(CASE WHEN Dzien = 12 THEN Wartosc END) AS x12,
       max(CASE WHEN Dzien = 13 THEN Wartosc END) AS x13,
       max(CASE WHEN Dzien = 14 THEN Wartosc END) AS x14,
       max(CASE WHEN Dzien = 15 THEN Wartosc END) AS x15,
       max(CASE WHEN Dzien = 16 THEN Wartosc END) AS x16,
       max(CASE WHEN Dzien = 17 THEN Wartosc END) AS x17,
       max(CASE WHEN Dzien = 18 THEN Wartosc END) AS x18,
       max(CASE WHEN Dzien = 19 THEN Wartosc END) AS x19,
       max(CASE WHEN Dzien = 20 THEN Wartosc END) AS x20,
       max(CASE WHEN Dzien = 21 THEN Wartosc END) AS x21,
       max(CASE WHEN Dzien = 22 THEN Wartosc END) AS x22,
       max(CASE WHEN Dzien = 23 THEN Wartosc END) AS x23,
       max(CASE WHEN Dzien = 24 THEN Wartosc END) AS x24,
       max(CASE WHEN Dzien = 25 THEN Wartosc END) AS x25,
       max(CASE WHEN Dzien = 26 THEN Wartosc END) AS x26,
       max(CASE WHEN Dzien = 27 THEN Wartosc END) AS x27,
       max(CASE WHEN Dzien = 28 THEN Wartosc END) AS x28,
       max(CASE WHEN Dzien = 29 THEN Wartosc END) AS x29,
       max(CASE WHEN Dzien = 30 THEN Wartosc END) AS x30,
       max(CASE WHEN Dzien = 31 THEN Wartosc END) AS x31,
       CASE WHEN Suma = 1 THEN sum(Minuty) END AS Minuty
FROM (SELECT UID, Rok, Mies, Dzien, Rodzaj, Suma, Minuty,
             CASE WHEN Czas = 0 THEN Tekst
                  WHEN Minuty IS NOT NULL THEN (Minuty / 60) || ':' || substr('0' || (Minuty % 60), -2) END AS Wartosc
      FROM (SELECT d.UID, d.Rok, d.Mies, d.Dzien, r.Rodzaj, r.Czas, r.Suma,
                   CASE r.Rodzaj WHEN 'DT' THEN d.DzienTyg
                                 WHEN 'TD' THEN d.TypDnia
                                 WHEN 'KD' THEN d.KodDnia
                                 WHEN 'AB' THEN d.TypAbsencji END AS Tekst,
                   CASE r.Rodzaj WHEN 'WE' THEN d.Wejscie
                                 WHEN 'WY' THEN d.Wyjscie
                                 WHEN 'NO' THEN nullif(d.CzasNom, 0)
                                 WHEN 'PR' THEN nullif(d.CzasPracy, 0)
                                 WHEN 'N5' THEN nullif(d.Nadg50, 0)
                                 WHEN 'N1' THEN nullif(d.Nadg100, 0)
                                 WHEN 'NC' THEN nullif(d.Nocne, 0)
                                 WHEN 'GA' THEN CASE WHEN d.TypAbsencji IS NOT NULL AND d.CzasNom > d.CzasPracy
                                                     THEN d.CzasNom - d.CzasPracy END END AS Minuty
            FROM kdvCzasDzien d CROSS JOIN r))
GROUP BY UID, Rok, Mies, Rodzaj, Suma;

-- The sums of a person's month: planned working days and nominal time, days and
-- time worked, overtime, night hours, days and time of absence (minutes).
CREATE VIEW kdvCzasMiesiac AS
SELECT UID, Rok, Mies,
       count(CASE WHEN CzasNom > 0 THEN 1 END) AS DniNom,
       count(CASE WHEN CzasPracy > 0 THEN 1 END) AS DniPracy,
       count(CASE WHEN TypAbsencji IS NOT NULL AND CzasNom > 0 THEN 1 END) AS DniAbs,
       sum(CzasNom) AS Nom,
       sum(CzasPracy) AS Pracy,
       sum(Nadg50) AS N50,
       sum(Nadg100) AS N100,
       sum(Nocne) AS Nocne,
       sum(CASE WHEN TypAbsencji IS NOT NULL AND CzasNom > CzasPracy THEN CzasNom - CzasPracy ELSE 0 END) AS Abs
FROM kdvCzasDzien
GROUP BY UID, Rok, Mies;

-- Polish month names.
CREATE VIEW kdvMiesiace (Mies, Nazwa) AS
VALUES (1, 'Styczeń'), (2, 'Luty'), (3, 'Marzec'), (4, 'Kwiecień'), (5, 'Maj'), (6, 'Czerwiec'),
       (7, 'Lipiec'), (8, 'Sierpień'), (9, 'Wrzesień'), (10, 'Październik'), (11, 'Listopad'), (12, 'Grudzień');
