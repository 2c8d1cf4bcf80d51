-- The history of changes of posts and rates from @DataOd (report 551): one row per
-- position period that starts on or after the day and goes on from the person's
-- period that ended the day before (kdvOkresyZatrudnienia: a rise, another post),
-- with the post, fraction and rate before and after, the change of the rate and
-- its percentage. @BezZw 1 leaves out the dismissed
-- persons; @Osoby 1 only employees, 2 only the others; @Sort groups by unit (1) or
-- cost centre (2) (Symbol, SymbolN). Tak 1: persons were left out for the
-- restricted login @Uz.
-- @JK smallint
-- @Osoby smallint
-- @DataOd datetime
-- @BezZw bit
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Sort smallint
-- @Uz varchar(20)
WITH zmiany AS (
    SELECT p.*, s.Nr, s.DataOd, s.DataDo, s.Stanowisko AS Symbol1, ifnull(s.LicznikE, 1) || '/' || ifnull(s.MianownikE, 1) AS Etat,
           s.Stawka, s.SystemPlac, c.UIDPoprz AS UIDsPoprz
    FROM kdvOsobyRaport p
    JOIN kdtStanowiska s ON s.UID_tblPracownicy = p.UID
    JOIN kdvOkresyZatrudnienia c ON c.UID = s.UID AND c.UIDPoprz IS NOT NULL
    WHERE wdb_OsobaWybrana(p.UID, @JK, @Osoby, @Listy, @Jedn, @Komorka, @Uz, NULL, NULL) = 1
      AND (@UIDp IS NULL OR p.UID = @UIDp)
      AND (ifnull(@BezZw, 0) = 0 OR p.DataZwolnienia IS NULL)
      AND substr(s.DataOd, 1, 10) >= substr(@DataOd, 1, 10)
)
SELECT CASE @Sort WHEN 1 THEN ifnull(z.Jedn, '') WHEN 2 THEN ifnull(z.Komorka, '') ELSE '' END AS Symbol,
       CASE @Sort WHEN 1 THEN z.JednN WHEN 2 THEN z.KomorkaN ELSE '' END AS SymbolN,
       z.UID AS UIDp, z.NrEto, z.Osoba, z.Nr, z.DataOd, z.DataDo,
       n.Nazwa AS Stanowisko, z.Etat, z.SystemPlac, CASE z.SystemPlac WHEN 'G' THEN 'godzinowa' ELSE 'miesięczna' END AS TypStawki,
       z.Stawka,
       nb.Nazwa AS StanowiskoPoprz, ifnull(b.LicznikE, 1) || '/' || ifnull(b.MianownikE, 1) AS EtatPoprz, b.Stawka AS StawkaPoprz,
       tsql_subtract(ifnull(z.Stawka, 0), ifnull(b.Stawka, 0)) AS Zmiana,
       CASE WHEN b.Stawka > 0
            THEN tsql_round(tsql_divide(tsql_multiply(tsql_subtract(ifnull(z.Stawka, 0), b.Stawka), 100), b.Stawka), 2) END AS ProcZmiany,
       wdb_OsobyUkryte(@JK, @Uz) AS Tak
FROM zmiany z
JOIN kdtStanowiska b ON b.UID = z.UIDsPoprz
LEFT JOIN kdsStanowiska n ON n.Symbol = z.Symbol1
LEFT JOIN kdsStanowiska nb ON nb.Symbol = b.Stanowisko
ORDER BY 1, z.Nazwisko COLLATE PL_CI, z.Imie COLLATE PL_CI, z.NrEto, z.Nr, z.DataOd
