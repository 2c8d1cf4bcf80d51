-- Persons read on @Dzien on a clock other than the one declared for their card: the
-- declared clock and the clocks and times of the day's first entry and first exit.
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
dzien AS (
    SELECT o.UID,
           (SELECT min(Czas) FROM kdvRcpOdczyty r WHERE r.JK = @JK AND r.NrPrzepustki = o.NrPrzepustki
              AND r.Kierunek = 'We' AND r.Dzien = substr(@Dzien, 1, 10)) AS We,
           (SELECT min(Czas) FROM kdvRcpOdczyty r WHERE r.JK = @JK AND r.NrPrzepustki = o.NrPrzepustki
              AND r.Kierunek = 'Wy' AND r.Dzien = substr(@Dzien, 1, 10)) AS Wy
    FROM osoby o
    WHERE EXISTS (SELECT 1 FROM kdvRcpOdczyty r WHERE r.JK = @JK AND r.NrPrzepustki = o.NrPrzepustki
                    AND r.Dzien = substr(@Dzien, 1, 10) AND r.NrZegara <> o.NrZegara)
)
SELECT CASE @Sort WHEN 1 THEN ifnull(o.Jedn, '') WHEN 2 THEN ifnull(o.Komorka, '') WHEN 3 THEN ifnull(o.NrListy, '') || '' ELSE '' END AS Symbol,
       CASE @Sort WHEN 1 THEN o.JednN WHEN 2 THEN o.KomorkaN WHEN 3 THEN o.ListaN ELSE '' END AS SymbolN,
       o.UID, o.NrPrzepustki, o.Osoba,
       o.NrZegara AS NrZe,
       e.NrZegara AS WeNrZe, ifnull(substr(e.Czas, 12, 5), '') AS WeCzas,
       x.NrZegara AS WyNrZe, ifnull(substr(x.Czas, 12, 5), '') AS WyCzas,
       (SELECT count(*) > 0 FROM kdvOgrDostepOsob z JOIN tblPracownicy q ON q.UID = z.UID
        WHERE q.JK = @JK AND z.Uz IN (trim(ifnull(@Uz, '')), '')) AS Tak
FROM osoby o
JOIN dzien d ON d.UID = o.UID
LEFT JOIN kdtRcpOdczyty e ON e.JK = @JK AND e.NrPrzepustki = o.NrPrzepustki AND e.Czas = d.We AND e.Kierunek = 'We'
LEFT JOIN kdtRcpOdczyty x ON x.JK = @JK AND x.NrPrzepustki = o.NrPrzepustki AND x.Czas = d.Wy AND x.Kierunek = 'Wy'
ORDER BY 1, o.Nazwisko COLLATE PL_CI, o.Imie COLLATE PL_CI, o.NrEto
