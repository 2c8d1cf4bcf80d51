-- Annual tax declarations, the windows: the computation rules of a unit's year,
-- the pay of a year by person and declaration row, the kind of tax number of a
-- person, and the log of persons per XML file, whose older rows have no file
-- identifier.

-- The rules of a unit's year for each declaration (Typ "11" or "40"): Kod "E"
-- rows name the pay components and tax types of a declaration row (Lp).
CREATE TABLE kdtPityA (
    UID          UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL PRIMARY KEY,
    JK           SMALLINT NOT NULL,
    Typ          VARCHAR(4) COLLATE PL_CI NOT NULL,
    Rok          SMALLINT NOT NULL,
    Kod          VARCHAR(1) COLLATE PL_CI,
    Lp           SMALLINT,
    Nazwa        VARCHAR(200) COLLATE PL_CI,
    TypPodatku   VARCHAR(50) COLLATE PL_CI,
    Skl1         VARCHAR(200) COLLATE PL_CI,
    Skl2         VARCHAR(4) COLLATE PL_CI,
    TypPodatku1  VARCHAR(50) COLLATE PL_CI,
    Kwota        MONEY,
    Aktualizacja DATETIME,
    Uzytkownik   VARCHAR(20) COLLATE PL_CI
);

CREATE INDEX kdtPityA_Rok ON kdtPityA (JK, Typ, Rok, Lp);

-- 1: the person files with the NIP although a PESEL is known.
ALTER TABLE tblPracownicy ADD COLUMN TypUS SMALLINT;

-- Log rows written before files had identifiers keep UID empty.
CREATE TABLE kdtPityZ_nowa (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    Typ               SMALLINT NOT NULL,
    JK                SMALLINT NOT NULL,
    Rok               SMALLINT NOT NULL,
    UID_tblPracownicy UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL,
    Zbior             VARCHAR(100) COLLATE PL_CI,
    UID               UNIQUEIDENTIFIER COLLATE PL_CI,
    Aktualizacja      DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')),
    Uzytkownik        VARCHAR(20) COLLATE PL_CI
);
INSERT INTO kdtPityZ_nowa (ID, Typ, JK, Rok, UID_tblPracownicy, Zbior, UID, Aktualizacja, Uzytkownik)
SELECT ID, Typ, JK, Rok, UID_tblPracownicy, Zbior, UID, Aktualizacja, Uzytkownik FROM kdtPityZ;
DROP TABLE kdtPityZ;
ALTER TABLE kdtPityZ_nowa RENAME TO kdtPityZ;
CREATE INDEX kdtPityZ_Plik ON kdtPityZ (JK, Rok, UID);

-- The pay of a person's tax year (by pay date), by the declaration row it goes
-- into: employment in row 1 (from 2019 persons under 26 in row 2), contracts in
-- row 5 (under 26: row 6; before 2019 all contracts in row 6).
CREATE VIEW kdvPitPlace AS
SELECT JK, RokWypl AS Rok, UID_tblPracownicy AS UID, Wiersz,
       tsql_sum(Przychod) AS Przychod, tsql_sum(Koszt) AS Koszty,
       tsql_sum(SklSpol) AS SklSpol, tsql_sum(SklZdr) AS SklZdr, tsql_sum(Zaliczka) AS Zaliczka
FROM (SELECT p.JK, p.RokWypl, p.UID_tblPracownicy,
             CASE WHEN p.Pracownik = 1 THEN CASE WHEN p.RokWypl >= 2019 AND p.Do26 = 1 THEN 2 ELSE 1 END
                  WHEN p.RokWypl < 2019 THEN 6
                  WHEN p.Do26 = 1 THEN 6 ELSE 5 END AS Wiersz,
             tsql_add(tsql_add(ifnull(p.Place, 0), ifnull(p.Inne, 0)), ifnull(p.Pozostale, 0)) AS Przychod,
             ifnull(p.Koszt, 0) AS Koszt,
             tsql_add(tsql_add(ifnull(p.SklEm, 0), ifnull(p.SklRe, 0)), ifnull(p.SklCh, 0)) AS SklSpol,
             ifnull(p.SklZdr, 0) AS SklZdr,
             tsql_subtract(ifnull(p.ZalPod, 0), ifnull(p.NadwZal, 0)) AS Zaliczka
      FROM kdvRaportyPozycje p) s
GROUP BY JK, RokWypl, UID_tblPracownicy, Wiersz;

-- A person's year as the declarations compute it from the pay: income, costs and
-- advances of rows 1, 2, 5 and 6 and the contributions (those of persons under 26
-- from rows 2 and 6 also apart).
CREATE VIEW kdvPitRok AS
SELECT JK, Rok, UID,
       ifnull(tsql_sum(CASE WHEN Wiersz = 1 THEN Przychod END), 0) AS P1,
       ifnull(tsql_sum(CASE WHEN Wiersz = 1 THEN Koszty END), 0) AS K1,
       ifnull(tsql_sum(CASE WHEN Wiersz = 1 THEN Zaliczka END), 0) AS Z1,
       ifnull(tsql_sum(CASE WHEN Wiersz = 2 THEN Przychod END), 0) AS P2,
       ifnull(tsql_sum(CASE WHEN Wiersz = 2 THEN Koszty END), 0) AS K2,
       ifnull(tsql_sum(CASE WHEN Wiersz = 2 THEN Zaliczka END), 0) AS Z2,
       ifnull(tsql_sum(CASE WHEN Wiersz = 5 THEN Przychod END), 0) AS P5,
       ifnull(tsql_sum(CASE WHEN Wiersz = 5 THEN Koszty END), 0) AS K5,
       ifnull(tsql_sum(CASE WHEN Wiersz = 5 THEN Zaliczka END), 0) AS Z5,
       ifnull(tsql_sum(CASE WHEN Wiersz = 6 THEN Przychod END), 0) AS P6,
       ifnull(tsql_sum(CASE WHEN Wiersz = 6 THEN Koszty END), 0) AS K6,
       ifnull(tsql_sum(CASE WHEN Wiersz = 6 THEN Zaliczka END), 0) AS Z6,
       ifnull(tsql_sum(SklSpol), 0) AS SklSpol,
       ifnull(tsql_sum(SklZdr), 0) AS SklZdr,
       ifnull(tsql_sum(CASE WHEN Wiersz IN (2, 6) THEN SklSpol END), 0) AS SklSpol26,
       ifnull(tsql_sum(CASE WHEN Wiersz IN (2, 6) THEN SklZdr END), 0) AS SklZdr26
FROM kdvPitPlace
GROUP BY JK, Rok, UID;
