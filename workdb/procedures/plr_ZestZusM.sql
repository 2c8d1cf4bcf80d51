-- The persons the report covers, one row each: who the report is about. The
-- report's own figures are the work database's; the demo answers the persons.
-- @JK smallint
-- @Rok smallint
-- @Zatw bit
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Typ smallint
-- @Uz varchar(20)
SELECT p.UID AS UIDp, p.NrEto, p.Osoba, p.Jedn, p.Komorka, p.Stanowisko
FROM kdvOsoby p
WHERE p.JK = @JK
  AND (@UIDp IS NULL OR p.UID = @UIDp)
  AND (@Jedn IS NULL OR ifnull(p.Jedn, '') LIKE @Jedn)
  AND (@Komorka IS NULL OR ifnull(p.Komorka, '') LIKE @Komorka)
  AND NOT EXISTS (SELECT 1 FROM kdvOgrDostepOsob o WHERE o.UID = p.UID AND o.Uz = trim(ifnull(@Uz, '')))
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto
