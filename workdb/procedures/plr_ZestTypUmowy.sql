-- The positions that the persons hold on @Dzien, with their contract types and the
-- days each contract begins and ends through its rises (kdvOkresyZatrudnienia); filters
-- on the contract type and the position name (masks), the sex (@Plec 1 women,
-- 2 men) and the usual person filters.
-- @JK smallint
-- @Osoby tinyint = 0
-- @Dzien datetime
-- @TypUmowy varchar(3)
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Sort tinyint = 0
-- @Uz varchar(20) = ''
-- @Plec tinyint = 0
-- @Stanowisko varchar(60)
SELECT CASE @Sort WHEN 1 THEN ifnull(p.Jedn, '') WHEN 2 THEN ifnull(p.Komorka, '') WHEN 3 THEN ifnull(p.NrListy, '') || '' ELSE '' END AS Symbol,
       CASE @Sort WHEN 1 THEN p.JednN WHEN 2 THEN p.KomorkaN WHEN 3 THEN p.ListaN ELSE '' END AS NazwaS,
       p.UID, p.Osoba, n.Nazwa AS Stanowisko, z.DataOdUmowy AS DataOd, z.DataDoUmowy AS DataDo, s.TypUmowy, t.Nazwa AS NazwaT,
       (SELECT count(*) > 0 FROM kdvOgrDostepOsob z JOIN tblPracownicy q ON q.UID = z.UID
        WHERE q.JK = @JK AND z.Uz IN (trim(ifnull(@Uz, '')), '')) AS Tak
FROM kdvOsobyRaport p
JOIN kdtStanowiska s ON s.UID_tblPracownicy = p.UID
JOIN kdvOkresyZatrudnienia z ON z.UID = s.UID
LEFT JOIN kdsStanowiska n ON n.Symbol = s.Stanowisko
LEFT JOIN kdsTypyUmow t ON t.Symbol = s.TypUmowy
WHERE p.JK = @JK
  AND (@Jedn IS NULL OR ifnull(p.Jedn, '') LIKE @Jedn)
  AND (@Komorka IS NULL OR ifnull(p.Komorka, '') LIKE @Komorka)
  AND (@Listy IS NULL OR ',' || replace(@Listy, ' ', '') || ',' LIKE '%,' || p.NrListy || ',%')
  AND (ifnull(@Osoby, 0) = 0 OR p.Pracownik = (@Osoby = 1))
  AND p.UID NOT IN (SELECT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), ''))
  AND substr(s.DataOd, 1, 10) <= substr(@Dzien, 1, 10)
  AND (s.DataDo IS NULL OR substr(s.DataDo, 1, 10) >= substr(@Dzien, 1, 10))
  AND (@TypUmowy IS NULL OR ifnull(s.TypUmowy, '') LIKE @TypUmowy)
  AND (@Stanowisko IS NULL OR ifnull(n.Nazwa, '') LIKE @Stanowisko)
  AND (ifnull(@Plec, 0) = 0 OR p.Plec = CASE @Plec WHEN 1 THEN 'K' ELSE 'M' END)
ORDER BY 1, p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto, s.Nr
