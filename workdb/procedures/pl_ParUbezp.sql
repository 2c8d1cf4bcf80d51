-- The contribution rates in percent of a month: the newest rates in force on the
-- month's first day, the unit's own row before the common one.
-- @JK smallint
-- @Rok smallint
-- @Mies smallint
SELECT SklEm, SklEm1, SklRe, SklRe1, SklCh, SklWy, FP, FG, FEP, SklZdr, SklZdr_p
FROM kdsParUbezp
WHERE (JK = @JK OR JK IS NULL)
  AND DataOd <= printf('%04d-%02d-01 00:00:00.000', @Rok, @Mies)
ORDER BY DataOd DESC, JK IS NULL
LIMIT 1
