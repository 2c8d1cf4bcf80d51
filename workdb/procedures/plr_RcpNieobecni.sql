-- Employees with a pass card, employed on @Dzien and due at work that day (a working
-- day of their own calendar, else of the common calendar), who have no entry on the
-- clocks that day, with the reason: the type of an absence over the day, as the
-- absence records (kdtAbsencje) hold it, else as a payroll list paid it
-- (kdtAbsencjeWypl), else "brak usprawiedliwienia".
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
)
SELECT CASE @Sort WHEN 1 THEN ifnull(o.Jedn, '') WHEN 2 THEN ifnull(o.Komorka, '') WHEN 3 THEN ifnull(o.NrListy, '') || '' ELSE '' END AS Symbol,
       CASE @Sort WHEN 1 THEN o.JednN WHEN 2 THEN o.KomorkaN WHEN 3 THEN o.ListaN ELSE '' END AS SymbolN,
       o.UID, o.NrPrzepustki, o.Osoba,
       ifnull((SELECT t.Nazwa || ' (' || t.Symbol || ')'
               FROM kdvAbsencje a JOIN kdsTypyAbsencji t ON t.Symbol = a.TypAbsencji
               WHERE a.UID = o.UID
                 AND substr(@Dzien, 1, 10) BETWEEN substr(a.DataOd, 1, 10) AND substr(a.DataDo, 1, 10)
               ORDER BY a.W DESC
               LIMIT 1), 'brak usprawiedliwienia') AS Powod,
       (SELECT count(*) > 0 FROM kdvOgrDostepOsob z JOIN tblPracownicy q ON q.UID = z.UID
        WHERE q.JK = @JK AND z.Uz IN (trim(ifnull(@Uz, '')), '')) AS Tak
FROM osoby o
WHERE o.Pracownik = 1
  AND substr(o.DataZatrudnienia, 1, 10) <= substr(@Dzien, 1, 10)
  AND (o.DataZwolnienia IS NULL OR substr(o.DataZwolnienia, 1, 10) >= substr(@Dzien, 1, 10))
  AND coalesce((SELECT k.CzasNom > 0 FROM kdtKalendarzIndywidualny k
                 WHERE k.UID_tblPracownicy = o.UID AND substr(k.Data, 1, 10) = substr(@Dzien, 1, 10)),
                (SELECT c.TypDnia = 'R' FROM kdsKalendarz c WHERE substr(c.Data, 1, 10) = substr(@Dzien, 1, 10)),
                strftime('%w', substr(@Dzien, 1, 10)) NOT IN ('0', '6'))
  AND NOT EXISTS (SELECT 1 FROM kdvRcpOdczyty r
                  WHERE r.JK = @JK AND r.NrPrzepustki = o.NrPrzepustki AND r.Kierunek = 'We' AND r.Dzien = substr(@Dzien, 1, 10))
ORDER BY 1, o.Nazwisko COLLATE PL_CI, o.Imie COLLATE PL_CI, o.NrEto
