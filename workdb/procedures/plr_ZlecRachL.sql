-- The bills handed over to a payroll list (@UIDl), each with its contract and
-- contractor, of one person when @UIDp names the person or the list position,
-- of the bills whose amounts the list holds on the pay component @SklR when given.
-- @UIDl uniqueidentifier
-- @UIDp uniqueidentifier
-- @SklR varchar(4)
SELECT z.*, r.*
FROM kdvRachunkiWydruk r
JOIN kdvZleceniaWydruk z ON z.UIDz = r.UID_kdtZlecenia
WHERE r.UID_kdtListy_wykaz = @UIDl
  AND (ifnull(@SklR, '') = '' OR r.SklZ = @SklR)
  AND (@UIDp IS NULL OR z.UID_tblPracownicy = @UIDp
       OR z.UID_tblPracownicy = (SELECT UID_tblPracownicy FROM kdtListy_pozycje WHERE UID = @UIDp))
ORDER BY z.Nazwisko COLLATE PL_CI, z.Imie COLLATE PL_CI, z.Rok, z.NrZlec, r.DataRach
