-- The law of the lists and the declarations where they still differed from the
-- bills: the revenue limit of the 2022 difference held back, the deductible part
-- of the health contribution before 2022, a specific task without an insurance
-- title, and the statutory costs of the month the limit under 26 is crossed.

-- LimitNadwZal  the month's revenue above which the difference between the advance
--               and the advance by the rules of 31 December 2021 is not held back
--               (the Minister of Finance's regulation of 7 January 2022, Dz. U.
--               poz. 28, § 1: 12 800; NULL: no such rule)
-- SklZdrOdl     the part of the health contribution's base deductible from the tax
--               (PIT act art. 27b ust. 2 as in force until 31 December 2021: 7,75 %;
--               NULL: none)
ALTER TABLE kdsPrawoOdDnia ADD COLUMN LimitNadwZal MONEY;
ALTER TABLE kdsPrawoOdDnia ADD COLUMN SklZdrOdl DECIMAL(7,4);
UPDATE kdsPrawoOdDnia SET LimitNadwZal = 12800.00 WHERE DataOd >= '2022-01-01' AND DataOd < '2022-07-01';
UPDATE kdsPrawoOdDnia SET SklZdrOdl = 7.75 WHERE DataOd < '2022-01-01';
-- The deductible 7,75 % holds from 2003 on, before the other figures of the table.
INSERT INTO kdsPrawoOdDnia (DataOd, SklZdrOdl)
SELECT '2003-01-01 00:00:00.000', 7.75
WHERE NOT EXISTS (SELECT 1 FROM kdsPrawoOdDnia WHERE DataOd < '2019-01-01');
