-- The certificate of public works of one person @UID from @DataOd to @DataDo
-- (report 525): one row per list of public works of the person running in that
-- period (its dates within the period), with the hours and what the payroll lists
-- of the months of those dates paid the person (gross and the amount to pay), and
-- the purpose @Cel the certificate is given for. Nothing for a person locked for
-- the connection's login.
-- @JK smallint
-- @UID uniqueidentifier
-- @DataOd datetime
-- @DataDo datetime
-- @Cel varchar(250)
WITH prace AS (
    SELECT l.UID AS UIDl, l.Nazwa, o.UID_tblPracownicy AS UIDp, ifnull(o.Godziny, 0) AS Godziny,
           max(ifnull(substr(l.DataOd, 1, 10), '0000-01-01'), ifnull(substr(@DataOd, 1, 10), '0000-01-01')) AS Od,
           min(ifnull(substr(l.DataDo, 1, 10), '9999-12-31'), ifnull(substr(@DataDo, 1, 10), '9999-12-31')) AS Do
    FROM kdtPraceS l
    JOIN kdtPraceS1 o ON o.UID_kdtPraceS = l.UID
    WHERE l.JK = @JK AND o.UID_tblPracownicy = @UID
      AND o.UID_tblPracownicy NOT IN (SELECT UID FROM kdvOsobyZablokowane)
)
SELECT p.UID AS UIDp, p.NrEto, p.Osoba, p.Pesel, p.DataUrodzenia,
       trim(ifnull(p.Ulica, '') || ' ' || ifnull(p.NrDomu, '') || CASE WHEN p.NrLokalu IS NULL THEN '' ELSE '/' || p.NrLokalu END)
           || ', ' || ifnull(p.Kod, '') || ' ' || ifnull(p.Miasto, '') AS Adres,
       w.Nazwa, w.Od AS DataOd, w.Do AS DataDo, w.Godziny, @Cel AS Cel,
       wdb_WyplataOkresu(w.UIDp, @JK, w.OkresOd, w.OkresDo, NULL, 0) AS Brutto,
       wdb_WyplataOkresu(w.UIDp, @JK, w.OkresOd, w.OkresDo, NULL, 1) AS DoWyplaty
FROM (SELECT *, CAST(strftime('%Y%m', Od) AS INTEGER) AS OkresOd, CAST(strftime('%Y%m', Do) AS INTEGER) AS OkresDo FROM prace) w
JOIN kdvOsoby p ON p.UID = w.UIDp
WHERE w.Od <= w.Do
ORDER BY w.Od, w.Nazwa COLLATE PL_CI
