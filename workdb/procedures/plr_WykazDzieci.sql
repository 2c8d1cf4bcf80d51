-- The persons' children and other relatives with their relationship, date of birth
-- and age on @Dzien: of one relationship (@Pokrew), insured with the employee or not
-- (@Ubezp 1 or 2), born from @DataOd to @DataDo, of one person (@UIDp).
-- @JK smallint
-- @Sortowanie tinyint = 0
-- @Dzien datetime
-- @DataOd datetime
-- @DataDo datetime
-- @Pokrew varchar(2)
-- @Ubezp tinyint = 0
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Uz varchar(20) = ''
SELECT CASE @Sortowanie WHEN 1 THEN ifnull(p.Jedn, '') WHEN 2 THEN ifnull(p.Komorka, '') ELSE '' END AS Symbol,
       CASE @Sortowanie WHEN 1 THEN p.JednN WHEN 2 THEN p.KomorkaN ELSE '' END AS NazwaS,
       p.UID, p.Osoba,
       rtrim(d.Nazwisko || ' ' || ifnull(d.Imie, '')) AS Dziecko,
       ifnull(k.Nazwa, d.Pokrew) AS NazwaPokrew,
       d.DataUrodzenia,
       CAST(strftime('%Y', @Dzien) AS INTEGER) - CAST(strftime('%Y', d.DataUrodzenia) AS INTEGER)
           - (strftime('%m-%d', @Dzien) < strftime('%m-%d', d.DataUrodzenia)) AS Wiek,
       (SELECT count(*) > 0 FROM kdvOgrDostepOsob z JOIN tblPracownicy q ON q.UID = z.UID
        WHERE q.JK = @JK AND z.Uz IN (trim(ifnull(@Uz, '')), '')) AS Tak
FROM kdvOsobyRaport p
JOIN kdtDzieci d ON d.UID_tblPracownicy = p.UID
LEFT JOIN kdsPokrewienstwo k ON k.Symbol = d.Pokrew
WHERE p.JK = @JK
  AND (@Jedn IS NULL OR ifnull(p.Jedn, '') LIKE @Jedn)
  AND (@Komorka IS NULL OR ifnull(p.Komorka, '') LIKE @Komorka)
  AND (@Listy IS NULL OR ',' || replace(@Listy, ' ', '') || ',' LIKE '%,' || p.NrListy || ',%')
  AND p.UID NOT IN (SELECT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), ''))
  AND (@UIDp IS NULL OR p.UID = @UIDp)
  AND (@Pokrew IS NULL OR d.Pokrew = @Pokrew)
  AND (ifnull(@Ubezp, 0) = 0 OR d.Ubezpieczony = (@Ubezp = 1))
  AND (@DataOd IS NULL OR substr(d.DataUrodzenia, 1, 10) >= substr(@DataOd, 1, 10))
  AND (@DataDo IS NULL OR substr(d.DataUrodzenia, 1, 10) <= substr(@DataDo, 1, 10))
ORDER BY 1, p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto, d.DataUrodzenia
