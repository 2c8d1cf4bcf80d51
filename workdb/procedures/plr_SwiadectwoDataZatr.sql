-- The first day of employment of the person of an employment record (@UIDs): with
-- @Pierwsza 1 the start of the first of the person's positions begun by the
-- record's start (over earlier employments too), else the day the record's
-- employment began, through its rises (kdvOkresyZatrudnienia).
-- @UIDs uniqueidentifier
-- @Pierwsza smallint
SELECT CASE WHEN ifnull(@Pierwsza, 0) = 1
            THEN (SELECT min(s.DataOd) FROM kdtStanowiska s
                  WHERE s.UID_tblPracownicy = r.UID_tblPracownicy AND s.DataOd <= r.DataOd)
            ELSE z.DataZatrudnienia END AS DataZatr
FROM kdtStanowiska r
JOIN kdvOkresyZatrudnienia z ON z.UID = r.UID
WHERE r.UID = @UIDs AND r.UID_tblPracownicy NOT IN (SELECT UID FROM kdvOsobyZablokowane)
