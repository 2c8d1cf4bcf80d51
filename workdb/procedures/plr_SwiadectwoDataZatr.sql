-- The first day of employment of the person of an employment record (@UIDs): with
-- @Pierwsza 1 the start of the first of the person's positions in the unbroken run
-- of positions that ends with the record, else the record's own start.
-- @UIDs uniqueidentifier
-- @Pierwsza smallint
SELECT CASE WHEN ifnull(@Pierwsza, 0) = 1
            THEN (SELECT min(s.DataOd) FROM kdtStanowiska s
                  WHERE s.UID_tblPracownicy = r.UID_tblPracownicy AND s.DataOd <= r.DataOd)
            ELSE r.DataOd END AS DataZatr
FROM kdtStanowiska r
WHERE r.UID = @UIDs AND r.UID_tblPracownicy NOT IN (SELECT UID FROM kdvOsobyZablokowane)
