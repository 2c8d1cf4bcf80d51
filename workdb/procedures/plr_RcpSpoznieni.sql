-- Persons whose first entry on @Dzien came after their arrival time (their own, else
-- the unit's first shift) and their tolerance: the lateness, the time between the
-- first entry and the last exit, and the arrival time, as h:mm.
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
              AND r.Kierunek = 'We' AND r.Dzien = substr(@Dzien, 1, 10)) AS Wejscie,
           (SELECT max(Czas) FROM kdvRcpOdczyty r WHERE r.JK = @JK AND r.NrPrzepustki = o.NrPrzepustki
              AND r.Kierunek = 'Wy' AND r.Dzien = substr(@Dzien, 1, 10)) AS Wyjscie,
           60 * coalesce(t.CzasOdG, u.CzZm1G, 6) + coalesce(t.CzasOdM, u.CzZm1M, 0) AS Termin,
           ifnull(w.Spoznienia, 0) AS Tolerancja
    FROM osoby o
    LEFT JOIN kdtPracownicy_Par t ON t.UID_tblPracownicy = o.UID AND t.Typ = 11
    LEFT JOIN kdsParametry u ON u.JK = o.JK
    LEFT JOIN kdtRcpWar w ON w.UID_tblPracownicy = o.UID
),
spoznienia AS (
    SELECT d.*, CAST(round((julianday(d.Wejscie) - julianday(substr(@Dzien, 1, 10))) * 1440) AS INTEGER) - d.Termin AS Minuty,
           CAST(round((julianday(d.Wyjscie) - julianday(d.Wejscie)) * 1440) AS INTEGER) AS Praca
    FROM dzien d WHERE d.Wejscie IS NOT NULL
)
SELECT CASE @Sort WHEN 1 THEN ifnull(o.Jedn, '') WHEN 2 THEN ifnull(o.Komorka, '') WHEN 3 THEN ifnull(o.NrListy, '') || '' ELSE '' END AS Symbol,
       CASE @Sort WHEN 1 THEN o.JednN WHEN 2 THEN o.KomorkaN WHEN 3 THEN o.ListaN ELSE '' END AS SymbolN,
       o.UID, o.NrPrzepustki, o.Osoba,
       printf('%d:%02d', s.Minuty / 60, s.Minuty % 60) AS Sp,
       CASE WHEN s.Praca IS NULL THEN '' ELSE printf('%d:%02d', s.Praca / 60, s.Praca % 60) END AS CzasPracy,
       printf('%02d:%02d', s.Termin / 60, s.Termin % 60) AS Termin,
       (SELECT count(*) > 0 FROM kdvOgrDostepOsob z JOIN tblPracownicy q ON q.UID = z.UID
        WHERE q.JK = @JK AND z.Uz IN (trim(ifnull(@Uz, '')), '')) AS Tak
FROM osoby o
JOIN spoznienia s ON s.UID = o.UID
WHERE s.Minuty > s.Tolerancja
ORDER BY 1, o.Nazwisko COLLATE PL_CI, o.Imie COLLATE PL_CI, o.NrEto
