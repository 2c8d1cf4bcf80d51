-- The contract to print (@UIDz) with the contractor's name and address and, when
-- @UIDr names one of its bills, that bill; without a bill its columns are Null.
-- @UIDz uniqueidentifier
-- @UIDr uniqueidentifier
SELECT z.*, r.*
FROM kdvZleceniaWydruk z
LEFT JOIN kdvRachunkiWydruk r ON r.UIDr = @UIDr AND r.UID_kdtZlecenia = z.UIDz
WHERE z.UIDz = @UIDz
