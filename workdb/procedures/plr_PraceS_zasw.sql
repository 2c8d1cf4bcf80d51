-- The certificates of public works of month @Miesiac of @Rok (report 524): one per
-- person of the lists of public works running in that month, with the person's
-- address and identity, the works (their names joined by "; "), the days of the
-- month they ran, the hours and what the payroll list number @Numer of the month
-- paid (gross and the amount to pay). Persons locked for the connection's login
-- are left out.
-- @JK smallint
-- @Rok smallint
-- @Miesiac smallint
-- @Numer int
WITH prace AS (
    SELECT o.UID_tblPracownicy AS UIDp, group_concat(l.Nazwa, '; ') AS Nazwa, sum(ifnull(o.Godziny, 0)) AS Godziny,
           max(printf('%04d-%02d-01', @Rok, @Miesiac), ifnull(min(substr(l.DataOd, 1, 10)), '')) AS DataOd,
           min(date(printf('%04d-%02d-01', @Rok, @Miesiac), '+1 month', '-1 day'),
               max(ifnull(substr(l.DataDo, 1, 10), '9999-12-31'))) AS DataDo
    FROM kdtPraceS1 o
    JOIN kdtPraceS l ON l.UID = o.UID_kdtPraceS
    WHERE l.JK = @JK AND wdb_PraceWMiesiacu(l.UID, @Rok, @Miesiac) = 1
    GROUP BY o.UID_tblPracownicy
)
SELECT p.UID AS UIDp, p.NrEto, p.Osoba, p.Pesel, p.DataUrodzenia, p.MiejsceUrodzenia,
       trim(ifnull(p.Ulica, '') || ' ' || ifnull(p.NrDomu, '') || CASE WHEN p.NrLokalu IS NULL THEN '' ELSE '/' || p.NrLokalu END)
           || ', ' || ifnull(p.Kod, '') || ' ' || ifnull(p.Miasto, '') AS Adres,
       w.Nazwa, w.DataOd, w.DataDo, @Rok AS Rok, @Miesiac AS Miesiac, @Numer AS Numer, w.Godziny,
       wdb_WyplataOkresu(p.UID, @JK, @Rok * 100 + @Miesiac, @Rok * 100 + @Miesiac, @Numer, 0) AS Brutto,
       wdb_WyplataOkresu(p.UID, @JK, @Rok * 100 + @Miesiac, @Rok * 100 + @Miesiac, @Numer, 1) AS DoWyplaty
FROM prace w
JOIN kdvOsoby p ON p.UID = w.UIDp
WHERE p.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane)
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto
