-- The contracts (positions) that end from @DataOd to @DataDo. A period that goes on
-- in the next (kdvOkresyZatrudnienia: a rise, another post) is no end when the
-- contract type stays the same, or whatever the type when @BezT is 1. @BezZw leaves out the persons who
-- have left; @Sort 4 orders by the end date.
-- @JK smallint
-- @Sort tinyint = 0
-- @DataOd datetime
-- @DataDo datetime
-- @Osoby tinyint = 0
-- @BezZw bit = 0
-- @TypUmowy varchar(3)
-- @BezT tinyint = 0
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Uz varchar(20) = ''
SELECT CASE @Sort WHEN 1 THEN ifnull(p.Jedn, '') WHEN 2 THEN ifnull(p.Komorka, '') WHEN 3 THEN ifnull(p.NrListy, '') || '' ELSE '' END AS Symbol,
       CASE @Sort WHEN 1 THEN p.JednN WHEN 2 THEN p.KomorkaN WHEN 3 THEN p.ListaN ELSE '' END AS SymbolN,
       p.UID, p.Osoba, n.Nazwa AS Stanowisko, t.Nazwa AS NazwaT, s.DataDo,
       (SELECT count(*) > 0 FROM kdvOgrDostepOsob z JOIN tblPracownicy q ON q.UID = z.UID
        WHERE q.JK = @JK AND z.Uz IN (trim(ifnull(@Uz, '')), '')) AS Tak
FROM kdvOsobyRaport p
JOIN kdtStanowiska s ON s.UID_tblPracownicy = p.UID
LEFT JOIN kdsStanowiska n ON n.Symbol = s.Stanowisko
LEFT JOIN kdsTypyUmow t ON t.Symbol = s.TypUmowy
WHERE p.JK = @JK
  AND (@Jedn IS NULL OR ifnull(p.Jedn, '') LIKE @Jedn)
  AND (@Komorka IS NULL OR ifnull(p.Komorka, '') LIKE @Komorka)
  AND (@Listy IS NULL OR ',' || replace(@Listy, ' ', '') || ',' LIKE '%,' || p.NrListy || ',%')
  AND (ifnull(@Osoby, 0) = 0 OR p.Pracownik = (@Osoby = 1))
  AND p.UID NOT IN (SELECT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), ''))
  AND substr(s.DataDo, 1, 10) BETWEEN substr(@DataOd, 1, 10) AND substr(@DataDo, 1, 10)
  AND (@TypUmowy IS NULL OR ifnull(s.TypUmowy, '') LIKE @TypUmowy)
  AND (ifnull(@BezZw, 0) = 0 OR p.DataZwolnienia IS NULL)
  AND NOT EXISTS (SELECT 1 FROM kdvOkresyZatrudnienia z JOIN kdtStanowiska c ON c.UID = z.UID
                  WHERE z.UIDPoprz = s.UID
                    AND (ifnull(@BezT, 0) = 1 OR ifnull(c.TypUmowy, '') = ifnull(s.TypUmowy, '')))
ORDER BY 1, CASE WHEN @Sort = 4 THEN s.DataDo END, p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto
