-- Faulty readings of the days @DataOd to @DataDo: a card's day whose entries and exits
-- do not pair up, or a card that no person holds; the day's first entry and last exit
-- side by side.
-- @JK smallint
-- @DataOd datetime
-- @DataDo datetime
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Sort tinyint = 0
-- @Uz varchar(20) = ''
WITH osoby AS (
    SELECT p.*, c.NrPrzepustki, c.NrZegara
    FROM kdvOsobyRaport p
    JOIN kdtRcpKarty c ON c.UID_tblPracownicy = p.UID
    WHERE p.JK = @JK
      AND (@Jedn IS NULL OR ifnull(p.Jedn, '') LIKE @Jedn)
      AND (@Komorka IS NULL OR ifnull(p.Komorka, '') LIKE @Komorka)
      AND (@Listy IS NULL OR ',' || replace(@Listy, ' ', '') || ',' LIKE '%,' || p.NrListy || ',%')
      AND p.UID NOT IN (SELECT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), ''))
),
dni AS (
    SELECT NrPrzepustki, Dzien,
           min(CASE WHEN Kierunek = 'We' THEN Czas END) AS We,
           max(CASE WHEN Kierunek = 'Wy' THEN Czas END) AS Wy
    FROM kdvRcpOdczyty
    WHERE JK = @JK AND Dzien BETWEEN substr(@DataOd, 1, 10) AND substr(@DataDo, 1, 10)
    GROUP BY NrPrzepustki, Dzien
    HAVING sum(Kierunek = 'We') <> sum(Kierunek = 'Wy') OR max(UID_tblPracownicy) IS NULL
),
bledne AS (
    SELECT d.NrPrzepustki, d.Dzien,
           e.Typ AS WeT, strftime('%d-%m-%Y', e.Czas) AS WeD, substr(e.Czas, 12, 5) AS WeCzas, e.NrZegara AS WeNrZegara,
           x.Typ AS WyT, strftime('%d-%m-%Y', x.Czas) AS WyD, substr(x.Czas, 12, 5) AS WyCzas, x.NrZegara AS WyNrZegara
    FROM dni d
    LEFT JOIN kdtRcpOdczyty e ON e.JK = @JK AND e.NrPrzepustki = d.NrPrzepustki AND e.Czas = d.We AND e.Kierunek = 'We'
    LEFT JOIN kdtRcpOdczyty x ON x.JK = @JK AND x.NrPrzepustki = d.NrPrzepustki AND x.Czas = d.Wy AND x.Kierunek = 'Wy'
)
SELECT CASE @Sort WHEN 1 THEN ifnull(o.Jedn, '') WHEN 2 THEN ifnull(o.Komorka, '') WHEN 3 THEN ifnull(o.NrListy, '') || '' ELSE '' END AS Symbol,
       CASE @Sort WHEN 1 THEN o.JednN WHEN 2 THEN o.KomorkaN WHEN 3 THEN o.ListaN ELSE '' END AS SymbolN,
       o.UID, o.NrPrzepustki, o.Osoba,
       b.WeT, b.WeD, b.WeCzas, b.WeNrZegara, b.WyT, b.WyD, b.WyCzas, b.WyNrZegara, b.Dzien,
       (SELECT count(*) > 0 FROM kdvOgrDostepOsob z JOIN tblPracownicy q ON q.UID = z.UID
        WHERE q.JK = @JK AND z.Uz IN (trim(ifnull(@Uz, '')), '')) AS Tak
FROM bledne b
JOIN osoby o ON o.NrPrzepustki = b.NrPrzepustki
UNION ALL
SELECT '', '', NULL, b.NrPrzepustki, 'karta nieprzypisana do osoby',
       b.WeT, b.WeD, b.WeCzas, b.WeNrZegara, b.WyT, b.WyD, b.WyCzas, b.WyNrZegara, b.Dzien, 0
FROM bledne b
WHERE NOT EXISTS (SELECT 1 FROM kdtRcpKarty c WHERE c.JK = @JK AND c.NrPrzepustki = b.NrPrzepustki)
ORDER BY 1, 5 COLLATE PL_CI, Dzien
