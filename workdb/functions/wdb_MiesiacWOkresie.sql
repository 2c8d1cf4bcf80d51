-- wdb_MiesiacWOkresie(month as yyyymm, year from, month from, year to, month to): 1
-- when the month lies in the period as the reports print it, else 0: from the first
-- month (the year's first when no month is given) to the last (the year's last);
-- a period without its end is the start month alone (the start year when no start
-- month is given), and one without either bound takes every month. Only the
-- stand-ins call it; the client never does.
SELECT CASE WHEN ?2 IS NULL AND ?4 IS NULL THEN 1
            WHEN (?2 IS NULL OR ?1 >= ?2 * 100 + ifnull(nullif(?3, 0), 1))
             AND ?1 <= CASE WHEN ?4 IS NULL THEN ?2 * 100 + ifnull(nullif(?3, 0), 12)
                            ELSE ?4 * 100 + ifnull(nullif(?5, 0), 12) END THEN 1
            ELSE 0 END
