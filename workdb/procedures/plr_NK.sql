-- The persons the report covers, one row each: who the report is about. The
-- report's own figures are the work database's; the demo answers the persons.
-- @JK smallint
-- @DataOd datetime
-- @DataDo datetime
-- @Typ smallint
-- @Symbol varchar(5)
-- @UIDp uniqueidentifier
-- @Sortowanie smallint
SELECT p.UID AS UIDp, p.NrEto, p.Osoba, p.Jedn, p.Komorka, p.Stanowisko
FROM kdvOsoby p
WHERE p.JK = @JK
  AND (@UIDp IS NULL OR p.UID = @UIDp)
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto
