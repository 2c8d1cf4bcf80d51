-- The absences that cover one day, optionally only those longer than (@Co 1, 2),
-- shorter than (3, 4) or as long as (5, 6) @Dni working (odd) or calendar (even)
-- days. @TypAbsencji and @KodZus hold one value or several joined by ",".
-- @JK smallint
-- @Data datetime
-- @TypAbsencji varchar(300)
-- @KodZus varchar(300)
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Uz varchar(20) = ''
-- @Co smallint = 0
-- @Dni smallint = 0
SELECT p.UID AS UIDx, p.Osoba, a.DataOd, a.DataDo, a.TypAbsencji, a.KodZus, a.DniRob, a.DniKal,
       (SELECT count(*) > 0 FROM kdvOgrDostepOsob z JOIN tblPracownicy q ON q.UID = z.UID
        WHERE q.JK = @JK AND z.Uz IN (trim(ifnull(@Uz, '')), '')) AS Tak
FROM kdvAbsencje a
JOIN kdvOsobyRaport p ON p.UID = a.UID
WHERE p.JK = @JK
  AND substr(@Data, 1, 10) BETWEEN substr(a.DataOd, 1, 10) AND substr(a.DataDo, 1, 10)
  AND (@UIDp IS NULL OR p.UID = @UIDp)
  AND (@Jedn IS NULL OR ifnull(p.Jedn, '') LIKE @Jedn)
  AND (@Komorka IS NULL OR ifnull(p.Komorka, '') LIKE @Komorka)
  AND (@Listy IS NULL OR ',' || replace(@Listy, ' ', '') || ',' LIKE '%,' || p.NrListy || ',%')
  AND (@TypAbsencji IS NULL OR ',' || replace(@TypAbsencji, ' ', '') || ',' LIKE '%,' || a.TypAbsencji || ',%')
  AND (@KodZus IS NULL OR ',' || replace(@KodZus, ' ', '') || ',' LIKE '%,' || a.KodZus || ',%')
  AND (CASE ifnull(@Co, 0)
         WHEN 1 THEN a.DniRob > @Dni WHEN 2 THEN a.DniKal > @Dni
         WHEN 3 THEN a.DniRob < @Dni WHEN 4 THEN a.DniKal < @Dni
         WHEN 5 THEN a.DniRob = @Dni WHEN 6 THEN a.DniKal = @Dni
         ELSE 1 END)
  AND p.UID NOT IN (SELECT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), ''))
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto, a.DataOd
