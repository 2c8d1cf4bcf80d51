-- wdb_PlacaStanowiska(position, nominal hours of the month, monthly): the pay of
-- a position for a month (monthly 1) or an hour (monthly 0). The rate of a post
-- in the monthly pay system is a month's pay, of one in the hourly system an
-- hour's; a position without a pay system counts as monthly when its rate is above
-- 500. The month's pay of an hourly post is its rate times the full-time hours
-- (168 when none are given) by the part of the post, in whole hours as the list
-- computes it; the hour's pay of a monthly post is its rate divided by the hours.
-- To the grosz. Only the stand-ins call it; the client never does.
SELECT CASE WHEN (s.SystemPlac = 'G' OR (s.SystemPlac IS NULL AND ifnull(s.Stawka, 0) <= 500)) = (?3 = 1)
            THEN tsql_round(CASE WHEN ?3 = 1
                                 THEN tsql_multiply(ifnull(s.Stawka, 0),
                                                    tsql_round(tsql_divide(tsql_multiply(ifnull(nullif(?2, 0), 168), ifnull(s.LicznikE, 1)),
                                                                           ifnull(nullif(s.MianownikE, 0), 1)), 0))
                                 ELSE tsql_divide(ifnull(s.Stawka, 0), ifnull(nullif(?2, 0), 168)) END, 2)
            ELSE ifnull(s.Stawka, 0) END
FROM kdtStanowiska s
WHERE s.UID = ?1
