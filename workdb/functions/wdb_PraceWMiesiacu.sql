-- wdb_PraceWMiesiacu(list of public works, year, month): 1 when the list of public
-- works runs on a day of the month (a missing date is open), else 0. Only the
-- stand-ins call it; the client never does.
SELECT count(*) > 0
FROM kdtPraceS l
WHERE l.UID = ?1
  AND (l.DataOd IS NULL OR substr(l.DataOd, 1, 10) <= date(printf('%04d-%02d-01', ?2, ?3), '+1 month', '-1 day'))
  AND (l.DataDo IS NULL OR substr(l.DataDo, 1, 10) >= printf('%04d-%02d-01', ?2, ?3))
