-- Overtime beyond its limits (report 531): one row per person with overtime from
-- @DataOd to @DataDo: the overtime hours of the period (NadgOkres, at 50 % and
-- 100 %) and of the calendar year up to @DataDo (NadgRok), the work hours of the
-- period (CzasOkres) against the 48 hours a week on average that the period allows
-- (LimitOkres), the year's limit of 150 overtime hours (LimitRok), and whether each
-- is exceeded (PrzekrOkres, PrzekrRok). @Typ 0 every person with overtime, 1 those
-- exceeding a limit, 2 the period's, 3 the year's. Persons locked for the
-- connection's login are left out.
-- @JK smallint
-- @DataOd datetime
-- @DataDo datetime
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Typ smallint
WITH okres AS (
    SELECT substr(@DataOd, 1, 10) AS Od, substr(@DataDo, 1, 10) AS Do, substr(@DataDo, 1, 4) || '-01-01' AS Rok,
           julianday(substr(@DataDo, 1, 10)) - julianday(substr(@DataOd, 1, 10)) + 1 AS Dni
),
minuty AS (
    SELECT p.UID, p.NrEto, p.Osoba, p.Nazwisko, p.Imie, p.Jedn, p.Komorka,
           sum(CASE WHEN substr(c.Data, 1, 10) >= z.Od THEN c.Nadg50 ELSE 0 END) AS Nadg50,
           sum(CASE WHEN substr(c.Data, 1, 10) >= z.Od THEN c.Nadg100 ELSE 0 END) AS Nadg100,
           sum(CASE WHEN substr(c.Data, 1, 10) >= z.Od THEN c.CzasPracy ELSE 0 END) AS Czas,
           sum(CASE WHEN substr(c.Data, 1, 10) >= z.Rok THEN c.Nadg50 + c.Nadg100 ELSE 0 END) AS NadgRok,
           CAST(48 * 60 * z.Dni / 7 AS INTEGER) AS LimitOkres
    FROM kdvCzasOsoby p
    JOIN kdtCzasPracy c ON c.UID_tblPracownicy = p.UID
    CROSS JOIN okres z
    WHERE p.JK = @JK
      AND p.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane)
      AND (@Listy IS NULL OR ',' || replace(@Listy, ' ', '') || ',' LIKE '%,' || p.NrListy || ',%')
      AND (@Jedn IS NULL OR ifnull(p.Jedn, '') LIKE @Jedn)
      AND (@Komorka IS NULL OR ifnull(p.Komorka, '') LIKE @Komorka)
      AND substr(c.Data, 1, 10) >= min(z.Od, z.Rok) AND substr(c.Data, 1, 10) <= z.Do
    GROUP BY p.UID, p.NrEto, p.Osoba, p.Nazwisko, p.Imie, p.Jedn, p.Komorka, z.Dni
),
ocena AS (
    SELECT m.*, m.Czas > m.LimitOkres AS PrzekrOkres, m.NadgRok > 150 * 60 AS PrzekrRok
    FROM minuty m
    WHERE m.Nadg50 + m.Nadg100 > 0
)
SELECT UID AS UIDp, NrEto, Osoba, Jedn, Komorka,
       pl_czasM(Nadg50) AS Nadg50, pl_czasM(Nadg100) AS Nadg100, pl_czasM(Nadg50 + Nadg100) AS NadgOkres,
       pl_czasM(Czas) AS CzasOkres, pl_czasM(LimitOkres) AS LimitOkres, pl_czasM(NadgRok) AS NadgRok,
       pl_czasM(150 * 60) AS LimitRok, PrzekrOkres, PrzekrRok
FROM ocena
WHERE CASE ifnull(@Typ, 0) WHEN 1 THEN PrzekrOkres OR PrzekrRok WHEN 2 THEN PrzekrOkres WHEN 3 THEN PrzekrRok ELSE 1 END
ORDER BY Nazwisko COLLATE PL_CI, Imie COLLATE PL_CI, NrEto
