-- The employees in service who have had no medical examination of the kinds given in
-- @TypBadania (masks joined by ","; none given: of any kind), one row per position
-- they hold (the latest of each number); TypB describes the kinds asked for.
-- @JK smallint
-- @TypBadania varchar(100)
-- @Sortowanie tinyint = 0
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Uz varchar(20) = ''
WITH RECURSIVE czesci(Maska, Reszta) AS (
    SELECT NULL, @TypBadania || ','
    UNION ALL
    SELECT trim(substr(Reszta, 1, instr(Reszta, ',') - 1)), substr(Reszta, instr(Reszta, ',') + 1)
    FROM czesci WHERE Reszta <> ''
),
maski AS (
    SELECT replace(replace(Maska, '*', '%'), '?', '_') AS Maska FROM czesci WHERE Maska <> ''
),
typy AS (
    SELECT t.Symbol, t.Nazwa FROM kdsTypyBadan t
    WHERE @TypBadania IS NULL OR EXISTS (SELECT 1 FROM maski m WHERE t.Symbol LIKE m.Maska)
)
SELECT CASE @Sortowanie WHEN 1 THEN ifnull(p.Jedn, '') WHEN 2 THEN ifnull(p.Komorka, '') WHEN 3 THEN ifnull(p.NrListy, '') || '' ELSE '' END AS Symbol,
       CASE @Sortowanie WHEN 1 THEN p.JednN WHEN 2 THEN p.KomorkaN WHEN 3 THEN p.ListaN ELSE '' END AS NazwaS,
       p.UID, p.Osoba, n.Nazwa AS Stanowisko,
       CASE WHEN @TypBadania IS NULL THEN 'badania wszystkich typów'
            ELSE 'badania: ' || ifnull((SELECT group_concat(Symbol || ' - ' || Nazwa, ', ') FROM typy), @TypBadania) END AS TypB,
       (SELECT count(*) > 0 FROM kdvOgrDostepOsob z JOIN tblPracownicy q ON q.UID = z.UID
        WHERE q.JK = @JK AND z.Uz IN (trim(ifnull(@Uz, '')), '')) AS Tak
FROM kdvOsobyRaport p
LEFT JOIN kdtStanowiska s ON s.UID_tblPracownicy = p.UID
     AND s.DataOd = (SELECT max(x.DataOd) FROM kdtStanowiska x WHERE x.UID_tblPracownicy = s.UID_tblPracownicy AND x.Nr = s.Nr)
LEFT JOIN kdsStanowiska n ON n.Symbol = s.Stanowisko
WHERE p.JK = @JK
  AND (@Jedn IS NULL OR ifnull(p.Jedn, '') LIKE @Jedn)
  AND (@Komorka IS NULL OR ifnull(p.Komorka, '') LIKE @Komorka)
  AND (@Listy IS NULL OR ',' || replace(@Listy, ' ', '') || ',' LIKE '%,' || p.NrListy || ',%')
  AND p.UID NOT IN (SELECT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), ''))
  AND p.Pracownik = 1 AND p.DataZwolnienia IS NULL
  AND NOT EXISTS (SELECT 1 FROM kdtBadania b
                  WHERE b.UID_tblPracownicy = p.UID
                    AND (@TypBadania IS NULL OR EXISTS (SELECT 1 FROM maski m WHERE b.TypBadania LIKE m.Maska)))
ORDER BY 1, p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto, s.Nr
