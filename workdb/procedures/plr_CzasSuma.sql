-- The work-time summary of all the chosen persons from @DataOd to @DataDo (either
-- may be Null: no limit), as lines of description (Opis), days (d, person-days)
-- and hours (x) in groups (Typ): 1 nominal time, 2 time worked, 3 overtime and
-- night hours, 4 absences by type, 5 time not worked without an absence. Tak 1:
-- persons were left out for the restricted login @Uz.
-- @JK smallint
-- @DataOd datetime
-- @DataDo datetime
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Uz varchar(20) = ''
-- @RZ varchar(3)
-- @Plec varchar(1) = ''
WITH dni AS (
    SELECT d.* FROM kdvCzasDzien d
    WHERE (@DataOd IS NULL OR date(d.Data) >= date(@DataOd)) AND (@DataDo IS NULL OR date(d.Data) <= date(@DataDo))),
kandydaci AS MATERIALIZED (
    SELECT p.*, EXISTS (SELECT 1 FROM kdvOgrDostepOsob z WHERE z.UID = p.UID AND z.Uz IN (trim(ifnull(@Uz, '')), '')) AS Ukryta
    FROM kdvCzasOsoby p
    WHERE p.JK = @JK
      AND (@UIDp IS NULL OR p.UID = @UIDp)
      AND (@Listy IS NULL OR ',' || replace(@Listy, ' ', '') || ',' LIKE '%,' || p.NrListy || ',%')
      AND (@Jedn IS NULL OR p.Jedn LIKE @Jedn)
      AND (@Komorka IS NULL OR p.Komorka LIKE @Komorka)
      AND (@RZ IS NULL OR EXISTS (SELECT 1 FROM kdtStanowiska s
                                  WHERE s.UID_tblPracownicy = p.UID AND s.RodzajZatrudnienia LIKE @RZ))
      AND (ifnull(@Plec, '') = '' OR p.Plec = @Plec)
      AND p.UID IN (SELECT UID FROM dni)),
wybrane AS (SELECT * FROM dni WHERE UID IN (SELECT UID FROM kandydaci WHERE Ukryta = 0)),
wiersze AS (
    SELECT 1 AS Typ, 1 AS Nr, 'Czas nominalny' AS Opis, count(CASE WHEN CzasNom > 0 THEN 1 END) AS d, sum(CzasNom) AS m
    FROM wybrane
    UNION ALL
    SELECT 2, 1, 'Czas przepracowany', count(CASE WHEN CzasPracy > 0 THEN 1 END), sum(CzasPracy) FROM wybrane
    UNION ALL
    SELECT 2, 2, 'w dni robocze', count(CASE WHEN CzasPracy > 0 AND CzasNom > 0 THEN 1 END),
           sum(CASE WHEN CzasNom > 0 THEN CzasPracy ELSE 0 END) FROM wybrane
    UNION ALL
    SELECT 2, 3, 'w dni wolne', count(CASE WHEN CzasPracy > 0 AND CzasNom = 0 THEN 1 END),
           sum(CASE WHEN CzasNom = 0 THEN CzasPracy ELSE 0 END) FROM wybrane
    UNION ALL
    SELECT 3, 1, 'Nadgodziny 50%', count(CASE WHEN Nadg50 > 0 THEN 1 END), sum(Nadg50) FROM wybrane
    UNION ALL
    SELECT 3, 2, 'Nadgodziny 100%', count(CASE WHEN Nadg100 > 0 THEN 1 END), sum(Nadg100) FROM wybrane
    UNION ALL
    SELECT 3, 3, 'Godziny nocne', count(CASE WHEN Nocne > 0 THEN 1 END), sum(Nocne) FROM wybrane
    UNION ALL
    SELECT 4, 1, d.TypAbsencji || ifnull(' - ' || t.Nazwa, ''), count(CASE WHEN d.CzasNom > 0 THEN 1 END),
           sum(max(d.CzasNom - d.CzasPracy, 0))
    FROM wybrane d LEFT JOIN kdsTypyAbsencji t ON t.Symbol = d.TypAbsencji
    WHERE d.TypAbsencji IS NOT NULL
    GROUP BY d.TypAbsencji
    UNION ALL
    SELECT 5, 1, 'Czas nieprzepracowany bez absencji', count(CASE WHEN CzasNom > CzasPracy THEN 1 END),
           sum(max(CzasNom - CzasPracy, 0))
    FROM wybrane WHERE TypAbsencji IS NULL)
SELECT Typ, Opis, d, pl_czasM(ifnull(m, 0)) AS x,
       (SELECT count(*) > 0 FROM kandydaci WHERE Ukryta = 1) AS Tak
FROM wiersze
ORDER BY Typ, Nr, Opis COLLATE PL_CI
