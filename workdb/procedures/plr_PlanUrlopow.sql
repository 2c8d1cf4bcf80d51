-- The leave plan of @Rok: per person and leave type the days still to be used from
-- the year (R4) and the three years before it (R1 to R3).
-- @JK smallint
-- @Rok smallint
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @TypAbsencji varchar(3)
-- @Sortowanie smallint = 0
-- @Uz varchar(20) = ''
WITH w AS (
    SELECT UID, TypAbsencji, Nazwa,
           sum(CASE WHEN Rok = @Rok - 3 THEN Wymiar - Wykorzystanie END) AS R1,
           sum(CASE WHEN Rok = @Rok - 2 THEN Wymiar - Wykorzystanie END) AS R2,
           sum(CASE WHEN Rok = @Rok - 1 THEN Wymiar - Wykorzystanie END) AS R3,
           sum(CASE WHEN Rok = @Rok THEN Wymiar - Wykorzystanie END) AS R4
    FROM kdvWymiaryAbsencji
    WHERE Rok BETWEEN @Rok - 3 AND @Rok
      AND TypAbsencji IN (SELECT Symbol FROM kdsTypyAbsencji WHERE PodlegaWymiarowaniu IN (3, 4))
      AND (@TypAbsencji IS NULL OR TypAbsencji = @TypAbsencji)
    GROUP BY UID, TypAbsencji, Nazwa
)
SELECT CASE @Sortowanie WHEN 1 THEN ifnull(p.Jedn, '') WHEN 2 THEN ifnull(p.Komorka, '') WHEN 3 THEN ifnull(p.NrListy, '') || '' ELSE '' END AS Symbol,
       CASE @Sortowanie WHEN 1 THEN p.JednN WHEN 2 THEN p.KomorkaN WHEN 3 THEN p.ListaN ELSE '' END AS NazwaS,
       p.UID, p.NrEto, rtrim(rtrim(p.Nazwisko || ' ' || ifnull(p.Imie, '')) || ' ' || ifnull(p.ImieDrugie, '')) AS Osoba,
       w.TypAbsencji, w.Nazwa, w.R1, w.R2, w.R3, w.R4,
       (SELECT count(*) > 0 FROM kdvOgrDostepOsob z JOIN tblPracownicy q ON q.UID = z.UID
        WHERE q.JK = @JK AND z.Uz IN (trim(ifnull(@Uz, '')), '')) AS Tak
FROM w
JOIN kdvOsobyRaport p ON p.UID = w.UID
WHERE p.JK = @JK AND p.Pracownik = 1 AND p.DataZwolnienia IS NULL
  AND (@UIDp IS NULL OR p.UID = @UIDp)
  AND (@Jedn IS NULL OR ifnull(p.Jedn, '') LIKE @Jedn)
  AND (@Komorka IS NULL OR ifnull(p.Komorka, '') LIKE @Komorka)
  AND (@Listy IS NULL OR ',' || replace(@Listy, ' ', '') || ',' LIKE '%,' || p.NrListy || ',%')
  AND p.UID NOT IN (SELECT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), ''))
ORDER BY 1, p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto, w.TypAbsencji
