-- The persons present (@Typ 1) or absent (@Typ 0) on @Dzien, one row per position
-- held that day: absent is who has an absence over the day.
-- @JK smallint
-- @Osoby smallint = 0
-- @Dzien datetime
-- @Typ smallint = 0
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Sort smallint = 0
-- @Uz varchar(20) = ''
SELECT CASE @Sort WHEN 1 THEN ifnull(p.Jedn, '') WHEN 2 THEN ifnull(p.Komorka, '') WHEN 3 THEN ifnull(p.NrListy, '') || '' ELSE '' END AS Symbol,
       CASE @Sort WHEN 1 THEN p.JednN WHEN 2 THEN p.KomorkaN WHEN 3 THEN p.ListaN ELSE '' END AS SymbolN,
       p.UID, p.Osoba, n.Nazwa AS Stanowisko,
       (SELECT count(*) > 0 FROM kdvOgrDostepOsob z JOIN tblPracownicy q ON q.UID = z.UID
        WHERE q.JK = @JK AND z.Uz IN (trim(ifnull(@Uz, '')), '')) AS Tak
FROM kdvOsobyRaport p
JOIN kdtStanowiska s ON s.UID_tblPracownicy = p.UID
JOIN kdsStanowiska n ON n.Symbol = s.Stanowisko
WHERE p.JK = @JK
  AND (ifnull(@Osoby, 0) = 0 OR (@Osoby = 1 AND p.Pracownik = 1) OR (@Osoby = 2 AND p.Pracownik = 0))
  AND substr(s.DataOd, 1, 10) <= substr(@Dzien, 1, 10)
  AND (s.DataDo IS NULL OR substr(s.DataDo, 1, 10) >= substr(@Dzien, 1, 10))
  AND (@Jedn IS NULL OR ifnull(p.Jedn, '') LIKE @Jedn)
  AND (@Komorka IS NULL OR ifnull(p.Komorka, '') LIKE @Komorka)
  AND (@Listy IS NULL OR ',' || replace(@Listy, ' ', '') || ',' LIKE '%,' || p.NrListy || ',%')
  AND p.UID NOT IN (SELECT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), ''))
  AND EXISTS (SELECT 1 FROM kdvAbsencje a WHERE a.UID = p.UID
                AND substr(@Dzien, 1, 10) BETWEEN substr(a.DataOd, 1, 10) AND substr(a.DataDo, 1, 10)) = (ifnull(@Typ, 0) = 0)
ORDER BY 1, p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto, s.Nr
