-- The persons the report covers, one row each: who the report is about. The
-- report's own figures are the work database's; the demo answers the persons.
-- @JK smallint
-- @Rok smallint
-- @Miesiac smallint
-- @Numer int
SELECT p.UID AS UIDp, p.NrEto, p.Osoba, p.Jedn, p.Komorka, p.Stanowisko
FROM kdvOsoby p
WHERE p.JK = @JK
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto
