-- The certificates of public works of month @Miesiac of @Rok (report 524): one per
-- person of the lists of public works running in that month, with the person's
-- address and identity, the works, the hours and what the payroll list number
-- @Numer of the month paid (gross and the amount to pay). Persons locked for the
-- connection's login are left out.
-- @JK smallint
-- @Rok smallint
-- @Miesiac smallint
-- @Numer int
WITH miesiac(Od, Do) AS (
    SELECT printf('%04d-%02d-01', @Rok, @Miesiac), date(printf('%04d-%02d-01', @Rok, @Miesiac), '+1 month', '-1 day')
),
placa AS (
    SELECT r.UID_tblPracownicy AS UIDp, tsql_sum(s.Brutto) AS Brutto, tsql_sum(s.DoWypl) AS DoWyplaty
    FROM kdvRaportyPozycje r
    JOIN kdvListySumy s ON s.UID = r.UID
    WHERE r.JK = @JK AND r.Rok = @Rok AND r.Miesiac = @Miesiac AND r.Numer = @Numer
    GROUP BY r.UID_tblPracownicy
)
SELECT p.UID AS UIDp, p.NrEto, p.Osoba, p.Pesel, p.DataUrodzenia, p.MiejsceUrodzenia,
       trim(ifnull(p.Ulica, '') || ' ' || ifnull(p.NrDomu, '') || CASE WHEN p.NrLokalu IS NULL THEN '' ELSE '/' || p.NrLokalu END)
           || ', ' || ifnull(p.Kod, '') || ' ' || ifnull(p.Miasto, '') AS Adres,
       l.Nazwa, max(substr(l.DataOd, 1, 10), m.Od) AS DataOd, min(ifnull(substr(l.DataDo, 1, 10), m.Do), m.Do) AS DataDo,
       @Rok AS Rok, @Miesiac AS Miesiac, @Numer AS Numer, ifnull(o.Godziny, 0) AS Godziny,
       ifnull(z.Brutto, 0) AS Brutto, ifnull(z.DoWyplaty, 0) AS DoWyplaty
FROM kdtPraceS l
JOIN miesiac m
JOIN kdtPraceS1 o ON o.UID_kdtPraceS = l.UID
JOIN kdvOsoby p ON p.UID = o.UID_tblPracownicy
LEFT JOIN placa z ON z.UIDp = p.UID
WHERE l.JK = @JK
  AND (l.DataOd IS NULL OR substr(l.DataOd, 1, 10) <= m.Do)
  AND (l.DataDo IS NULL OR substr(l.DataDo, 1, 10) >= m.Od)
  AND p.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane)
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto, l.DataOd
