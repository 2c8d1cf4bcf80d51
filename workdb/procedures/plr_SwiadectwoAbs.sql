-- The persons the report covers, one row each: who the report is about. The
-- report's own figures are the work database's; the demo answers the persons.
-- @UID uniqueidentifier
-- @UIDs uniqueidentifier
-- @DataZa datetime
SELECT p.UID AS UIDp, p.NrEto, p.Osoba, p.Jedn, p.Komorka, p.Stanowisko
FROM kdvOsoby p
WHERE (@UID IS NULL OR p.UID = @UID)
  AND p.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane)
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto
