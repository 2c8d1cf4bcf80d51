-- The absences of each person over a period: @Typ 1 those that fall within it, 0
-- those that begin in it; @Co 1 only those recorded in the individual calendars,
-- 2 only those paid with the lists without such a record. @TypAbsencji holds one
-- symbol or several joined by ",".
-- @JK smallint
-- @Typ smallint = 0
-- @DataOd datetime
-- @DataDo datetime
-- @TypAbsencji varchar(300)
-- @KodZus varchar(3)
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Uz varchar(20) = ''
-- @Co smallint = 0
-- @RZ varchar(3) = NULL
SELECT p.UID AS UIDx, p.Osoba, a.DataOd, a.DataDo, a.TypAbsencji, a.KodZus, a.DniRob, a.DniKal,
       CASE WHEN a.W = 0 THEN 'Z' ELSE '' END AS DW1, a.Opis,
       (SELECT count(*) > 0 FROM kdvOgrDostepOsob z JOIN tblPracownicy q ON q.UID = z.UID
        WHERE q.JK = @JK AND z.Uz IN (trim(ifnull(@Uz, '')), '')) AS Tak
FROM kdvAbsencje a
JOIN kdvOsobyRaport p ON p.UID = a.UID
WHERE p.JK = @JK
  AND (@UIDp IS NULL OR p.UID = @UIDp)
  AND (@Jedn IS NULL OR ifnull(p.Jedn, '') LIKE @Jedn)
  AND (@Komorka IS NULL OR ifnull(p.Komorka, '') LIKE @Komorka)
  AND (@Listy IS NULL OR ',' || replace(@Listy, ' ', '') || ',' LIKE '%,' || p.NrListy || ',%')
  AND (@RZ IS NULL OR EXISTS (SELECT 1 FROM kdtStanowiska s WHERE s.UID_tblPracownicy = p.UID
                                AND ifnull(s.RodzajZatrudnienia, '') LIKE @RZ))
  AND (@TypAbsencji IS NULL OR ',' || replace(@TypAbsencji, ' ', '') || ',' LIKE '%,' || a.TypAbsencji || ',%')
  AND (@KodZus IS NULL OR a.KodZus = @KodZus)
  AND (ifnull(@Co, 0) = 0 OR (@Co = 1 AND a.W = 1) OR (@Co = 2 AND a.W = 0))
  AND p.UID NOT IN (SELECT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), ''))
  AND (@DataOd IS NULL OR substr(CASE WHEN @Typ = 1 THEN a.DataDo ELSE a.DataOd END, 1, 10) >= substr(@DataOd, 1, 10))
  AND (@DataDo IS NULL OR substr(a.DataOd, 1, 10) <= substr(@DataDo, 1, 10))
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto, a.DataOd
