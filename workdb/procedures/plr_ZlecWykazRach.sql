-- The bills of the contracts that plr_ZlecWykaz lists, dated from @DataROd to
-- @DataRDo; @Co 1 only the bills handed over to a payroll list, 2 only those not
-- handed over; @Sortowanie 1 by contractor, else by contract and bill date.
-- @JK smallint
-- @DataOd datetime
-- @DataDo datetime
-- @DataROd datetime
-- @DataRDo datetime
-- @Typ varchar(1)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Rz varchar(3)
-- @Sp smallint
-- @UIDp uniqueidentifier
-- @Uz varchar(20)
-- @Co smallint
-- @Sortowanie smallint
SELECT z.*, r.*
FROM kdvZleceniaWydruk z
JOIN kdvRachunkiWydruk r ON r.UID_kdtZlecenia = z.UIDz
WHERE z.JK = @JK
  AND (@DataOd IS NULL OR z.DataZlec >= @DataOd)
  AND (@DataDo IS NULL OR z.DataZlec <= @DataDo)
  AND (@DataROd IS NULL OR r.DataRach >= @DataROd)
  AND (@DataRDo IS NULL OR r.DataRach <= @DataRDo)
  AND (@Typ IS NULL OR z.TypZlecenia = @Typ)
  AND (@Jedn IS NULL OR ifnull(z.Jedn, '') LIKE @Jedn)
  AND (@Komorka IS NULL OR ifnull(z.Komorka, '') LIKE @Komorka)
  AND (@Rz IS NULL OR ifnull(z.RodzajZatrudnienia, '') LIKE @Rz)
  AND (@Sp IS NULL OR z.SystemPlac = @Sp)
  AND (@UIDp IS NULL OR z.UID_tblPracownicy = @UIDp)
  AND (ifnull(@Co, 0) = 0 OR (@Co = 1 AND r.UID_kdtListy_wykaz IS NOT NULL)
       OR (@Co = 2 AND r.UID_kdtListy_wykaz IS NULL))
  AND NOT EXISTS (SELECT 1 FROM kdvOgrDostepOsob l WHERE l.UID = z.UID_tblPracownicy AND l.Uz IN (trim(ifnull(@Uz, '')), ''))
ORDER BY CASE WHEN @Sortowanie = 1 THEN z.OsobaN END COLLATE PL_CI, z.Rok, z.NrZlec, r.DataRach
