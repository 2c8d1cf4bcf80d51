-- The law by date of 2017 and 2018, before the rows of 2019 (a database whose lists
-- reach back there): the scale row's first rate, relief and costs, no exemption
-- under 26, the monthly cap of a contractor's voluntary sickness base (250 % of
-- the forecast average monthly pay: 4 263 zł in 2017, M.P. 2016 poz. 1227;
-- 4 443 zł in 2018, M.P. 2017 poz. 1214; act on the social insurance system
-- art. 20 ust. 1 with art. 19 ust. 10), the yearly limits
-- of the statutory costs of more than one employment (PIT act art. 22 ust. 2
-- pkt 2 and 4 as they stood until September 2019) and the deductible 7,75 % of the
-- health contribution's base (PIT act art. 27b ust. 2); the relief of contracts
-- barred (PIT act art. 41 ust. 1 before 2023).
INSERT INTO kdsPrawoOdDnia (DataOd, LimitChor, Koszt3R, Koszt4R, SklZdrOdl, BezUlgiZlecen)
SELECT r.DataOd, r.LimitChor, 2002.05, 2502.56, 7.75, 1
FROM (SELECT '2017-01-01 00:00:00.000' AS DataOd, 10657.50 AS LimitChor
      UNION ALL SELECT '2018-01-01 00:00:00.000', 11107.50) r
WHERE NOT EXISTS (SELECT 1 FROM kdsPrawoOdDnia p WHERE substr(p.DataOd, 1, 4) = substr(r.DataOd, 1, 4));
