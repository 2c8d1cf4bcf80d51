-- The persons the report covers, one row each: who the report is about. The
-- report's own figures are the work database's; the demo answers the persons.
-- @JK smallint
-- @Osoby smallint
-- @DataOd datetime
-- @DataDo datetime
-- @Sort smallint
-- @Uz varchar(20)
-- @BezZ smallint
SELECT p.UID AS UIDp, p.NrEto, p.Osoba, p.Jedn, p.Komorka, p.Stanowisko
FROM kdvOsoby p
WHERE p.JK = @JK
  AND NOT EXISTS (SELECT 1 FROM kdvOgrDostepOsob o WHERE o.UID = p.UID AND o.Uz = trim(ifnull(@Uz, '')))
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto
