-- The persons whose pension and disability contribution base of the year @Rok (by the
-- lists' pay dates) has gone beyond the year's limit (report 23), with the base and the
-- excess. The base is the whole one (PodstawaZUS): PodstawaER stops at the limit. As
-- the limit counts them, the person's bills of the year (by their date) on no list that
-- pay the pension contribution add their amounts: for the persons of the chosen
-- positions, and for every contractor of the unit while no list, unit, cell, kind of
-- employment or pay system is chosen.
-- Positions of persons locked for @Uz are left out; Tak is then 1.
-- @JK smallint
-- @Rok smallint
-- @Zatw bit = 0
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Rz varchar(3)
-- @Sp smallint
-- @Uz varchar(20) = ''
WITH wybrane AS (
    SELECT r.*, CASE WHEN z.UID IS NULL THEN 0 ELSE 1 END AS Zablokowana
    FROM kdvRaportyPozycje r
    LEFT JOIN (SELECT DISTINCT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), '')) z ON z.UID = r.UID_tblPracownicy
    WHERE r.JK = @JK AND r.RokWypl = @Rok
      AND (ifnull(@Zatw, 0) = 0 OR r.DataZatw IS NOT NULL)
      AND (@Listy IS NULL OR instr(',' || replace(@Listy, ' ', '') || ',', ',' || r.Numer || ',') > 0)
      AND (@Jedn IS NULL OR r.Jedn LIKE @Jedn)
      AND (@Komorka IS NULL OR r.Komorka LIKE @Komorka)
      AND (@Rz IS NULL OR r.RodzajZatrudnienia LIKE @Rz)
      AND (@Sp IS NULL OR r.SystemPlac = @Sp)
),
rachunki AS (
    SELECT z.UID_tblPracownicy, o.Osoba || ' (' || o.NrEto || ')' AS Osoba, r.Kwota AS PodstawaZUS
    FROM kdtRachunki r
    JOIN kdtZlecenia z ON z.UID = r.UID_kdtZlecenia
    JOIN kdvOsoby o ON o.UID = z.UID_tblPracownicy
    WHERE z.JK = @JK AND r.UID_kdtListy_wykaz IS NULL AND ifnull(r.SklEm, 0) <> 0
      AND CAST(substr(r.DataRach, 1, 4) AS INTEGER) = @Rok
      AND z.UID_tblPracownicy NOT IN (SELECT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), ''))
      AND (z.UID_tblPracownicy IN (SELECT UID_tblPracownicy FROM wybrane)
           OR (@Listy IS NULL AND @Jedn IS NULL AND @Komorka IS NULL AND @Rz IS NULL AND @Sp IS NULL))
),
osoby AS (
    SELECT UID_tblPracownicy, min(Osoba) AS Osoba, tsql_sum(PodstawaZUS) AS Dochod,
           (SELECT Kwota FROM kdsLimitZus WHERE Rok = @Rok) AS Granica
    FROM (SELECT UID_tblPracownicy, Osoba, PodstawaZUS FROM wybrane WHERE Zablokowana = 0
          UNION ALL
          SELECT UID_tblPracownicy, Osoba, PodstawaZUS FROM rachunki)
    GROUP BY UID_tblPracownicy
)
SELECT Osoba, Dochod, tsql_subtract(Dochod, Granica) AS Przekroczenie,
       (SELECT count(*) FROM wybrane WHERE Zablokowana = 1) > 0 AS Tak
FROM osoby
WHERE Dochod > Granica
ORDER BY Osoba COLLATE PL_CI
