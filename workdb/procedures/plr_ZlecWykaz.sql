-- The contracts of a calculation unit dated from @DataOd to @DataDo, of a contract
-- type, unit, cost centre, employment kind (masks), pay system and person when
-- given; persons locked for the restricted login @Uz are left out.
-- @JK smallint
-- @DataOd datetime
-- @DataDo datetime
-- @Typ varchar(1)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Rz varchar(3)
-- @Sp smallint
-- @UIDp uniqueidentifier
-- @Uz varchar(20)
SELECT z.*
FROM kdvZleceniaWydruk z
WHERE z.JK = @JK
  AND (@DataOd IS NULL OR z.DataZlec >= @DataOd)
  AND (@DataDo IS NULL OR z.DataZlec <= @DataDo)
  AND (@Typ IS NULL OR z.TypZlecenia = @Typ)
  AND (@Jedn IS NULL OR ifnull(z.Jedn, '') LIKE @Jedn)
  AND (@Komorka IS NULL OR ifnull(z.Komorka, '') LIKE @Komorka)
  AND (@Rz IS NULL OR ifnull(z.RodzajZatrudnienia, '') LIKE @Rz)
  AND (@Sp IS NULL OR z.SystemPlac = @Sp)
  AND (@UIDp IS NULL OR z.UID_tblPracownicy = @UIDp)
  AND NOT EXISTS (SELECT 1 FROM kdvOgrDostepOsob l WHERE l.UID = z.UID_tblPracownicy AND l.Uz IN (trim(ifnull(@Uz, '')), ''))
ORDER BY z.Rok, z.NrZlec
