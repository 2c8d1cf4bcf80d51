-- Persons present on @Dzien by the time clocks: the first entry of the day and the
-- first exit after it (a night shift's exit on the next day comes with its date).
-- @JK smallint
-- @Dzien datetime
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
wejscia AS (
    SELECT NrPrzepustki, min(Czas) AS Czas FROM kdvRcpOdczyty
    WHERE JK = @JK AND Kierunek = 'We' AND Dzien = substr(@Dzien, 1, 10)
    GROUP BY NrPrzepustki
),
wyjscia AS (
    SELECT r.NrPrzepustki, min(r.Czas) AS Czas FROM kdvRcpOdczyty r
    JOIN wejscia w ON w.NrPrzepustki = r.NrPrzepustki
    WHERE r.JK = @JK AND r.Kierunek = 'Wy' AND r.Dzien = substr(@Dzien, 1, 10) AND r.Czas > w.Czas
    GROUP BY r.NrPrzepustki
)
SELECT CASE @Sort WHEN 1 THEN ifnull(o.Jedn, '') WHEN 2 THEN ifnull(o.Komorka, '') WHEN 3 THEN ifnull(o.NrListy, '') || '' ELSE '' END AS Symbol,
       CASE @Sort WHEN 1 THEN o.JednN WHEN 2 THEN o.KomorkaN WHEN 3 THEN o.ListaN ELSE '' END AS SymbolN,
       o.UID, o.NrPrzepustki, o.Osoba,
       substr(we.Czas, 12, 5) AS WeCzas,
       ifnull(substr(wy.Czas, 12, 5), '') AS WyCzas,
       CASE WHEN substr(wy.Czas, 1, 10) > substr(@Dzien, 1, 10) THEN strftime('%d-%m-%Y', wy.Czas) ELSE '' END AS DataWy,
       (SELECT count(*) > 0 FROM kdvOgrDostepOsob z JOIN tblPracownicy q ON q.UID = z.UID
        WHERE q.JK = @JK AND z.Uz IN (trim(ifnull(@Uz, '')), '')) AS Tak
FROM osoby o
JOIN wejscia we ON we.NrPrzepustki = o.NrPrzepustki
LEFT JOIN wyjscia wy ON wy.NrPrzepustki = o.NrPrzepustki
ORDER BY 1, o.Nazwisko COLLATE PL_CI, o.Imie COLLATE PL_CI, o.NrEto
