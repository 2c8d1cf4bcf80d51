-- Absences over a year (report 538): per person and absence type the calendar
-- days of the absences in each month of @Rok (M1 to M12) and in the year (Razem),
-- of the type @TypAbsencji and the ZUS code @KodZus when given. @Sortowanie 0
-- orders by name, 1 by personnel number, 2 by unit and name.
-- @JK smallint
-- @Rok smallint
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @TypAbsencji varchar(3)
-- @KodZus varchar(3)
-- @Sortowanie smallint
-- @Uz varchar(20)
WITH miesiace (M) AS (VALUES (1), (2), (3), (4), (5), (6), (7), (8), (9), (10), (11), (12)),
dni AS (
    SELECT a.UID_tblPracownicy AS UIDp, a.TypAbsencji, m.M,
           CAST(julianday(min(substr(a.DataDo, 1, 10), date(printf('%04d-%02d-01', @Rok, m.M), '+1 month', '-1 day')))
                - julianday(max(substr(a.DataOd, 1, 10), printf('%04d-%02d-01', @Rok, m.M))) AS INTEGER) + 1 AS Dni
    FROM kdtAbsencje a
    JOIN miesiace m
    LEFT JOIN kdsTypyAbsencji t ON t.Symbol = a.TypAbsencji
    WHERE (@TypAbsencji IS NULL OR a.TypAbsencji = @TypAbsencji)
      AND (@KodZus IS NULL OR t.KodZUS = @KodZus)
)
SELECT p.UID AS UIDp, p.NrEto, p.Osoba, p.Jedn, d.TypAbsencji, t.Nazwa AS NazwaAbsencji, t.KodZUS,
       sum(CASE WHEN d.M = 1 THEN d.Dni ELSE 0 END) AS M1, sum(CASE WHEN d.M = 2 THEN d.Dni ELSE 0 END) AS M2,
       sum(CASE WHEN d.M = 3 THEN d.Dni ELSE 0 END) AS M3, sum(CASE WHEN d.M = 4 THEN d.Dni ELSE 0 END) AS M4,
       sum(CASE WHEN d.M = 5 THEN d.Dni ELSE 0 END) AS M5, sum(CASE WHEN d.M = 6 THEN d.Dni ELSE 0 END) AS M6,
       sum(CASE WHEN d.M = 7 THEN d.Dni ELSE 0 END) AS M7, sum(CASE WHEN d.M = 8 THEN d.Dni ELSE 0 END) AS M8,
       sum(CASE WHEN d.M = 9 THEN d.Dni ELSE 0 END) AS M9, sum(CASE WHEN d.M = 10 THEN d.Dni ELSE 0 END) AS M10,
       sum(CASE WHEN d.M = 11 THEN d.Dni ELSE 0 END) AS M11, sum(CASE WHEN d.M = 12 THEN d.Dni ELSE 0 END) AS M12,
       sum(d.Dni) AS Razem
FROM dni d
JOIN kdvOsoby p ON p.UID = d.UIDp
LEFT JOIN kdsTypyAbsencji t ON t.Symbol = d.TypAbsencji
WHERE d.Dni > 0
  AND p.JK = @JK
  AND (@UIDp IS NULL OR p.UID = @UIDp)
  AND (@Listy IS NULL OR instr(',' || replace(@Listy, ' ', '') || ',', ',' || p.NrListy || ',') > 0)
  AND (@Jedn IS NULL OR ifnull(p.Jedn, '') LIKE @Jedn)
  AND (@Komorka IS NULL OR ifnull(p.Komorka, '') LIKE @Komorka)
  AND NOT EXISTS (SELECT 1 FROM kdvOgrDostepOsob o WHERE o.UID = p.UID AND o.Uz IN (trim(ifnull(@Uz, '')), ''))
GROUP BY p.UID, p.NrEto, p.Osoba, p.Jedn, p.Nazwisko, p.Imie, d.TypAbsencji, t.Nazwa, t.KodZUS
ORDER BY CASE WHEN ifnull(@Sortowanie, 0) = 2 THEN p.Jedn END COLLATE PL_CI,
         CASE WHEN ifnull(@Sortowanie, 0) = 1 THEN p.NrEto END,
         p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto, d.TypAbsencji
