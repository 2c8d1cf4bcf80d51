-- The persons of the payroll list @UIDl, one row each: who the report is about. The
-- report's own figures are the work database's; the demo answers the persons.
-- @JK smallint
-- @UIDl uniqueidentifier
-- @UIDp uniqueidentifier
-- @Czas smallint
-- @Pozyczki smallint
-- @Uz varchar(20)
-- @Ucinac smallint
-- @DniA smallint
-- @Co smallint
SELECT p.UID AS UIDp, p.NrEto, p.Osoba, p.Jedn, p.Komorka, l.UID AS UID_kdtListy_pozycje
FROM kdtListy_pozycje l
JOIN kdvOsoby p ON p.UID = l.UID_tblPracownicy
WHERE l.UID_kdtListy_wykaz = @UIDl
  AND (@UIDp IS NULL OR l.UID = @UIDp OR p.UID = @UIDp)
  AND NOT EXISTS (SELECT 1 FROM kdvOgrDostepOsob o WHERE o.UID = p.UID AND o.Uz = trim(ifnull(@Uz, '')))
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto
