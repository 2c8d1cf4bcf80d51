-- The middle-class relief of employees (pay dates 1 January - 30 June 2022), by
-- the day it applies from, beside the other figures of the law:
--   UKSOd, UKSProg, UKSDo  the month's revenue from employment from which the
--                          relief starts, up to which its first formula holds,
--                          and up to which the second one holds (NULL: no relief)
--   UKSProc1, UKSKwota1    the first formula (A x UKSProc1 % + UKSKwota1) / Pr1 %
--   UKSProc2, UKSKwota2    the second one, likewise
ALTER TABLE kdsPrawoOdDnia ADD COLUMN UKSOd MONEY;
ALTER TABLE kdsPrawoOdDnia ADD COLUMN UKSProg MONEY;
ALTER TABLE kdsPrawoOdDnia ADD COLUMN UKSDo MONEY;
ALTER TABLE kdsPrawoOdDnia ADD COLUMN UKSProc1 DECIMAL(7,4);
ALTER TABLE kdsPrawoOdDnia ADD COLUMN UKSKwota1 MONEY;
ALTER TABLE kdsPrawoOdDnia ADD COLUMN UKSProc2 DECIMAL(7,4);
ALTER TABLE kdsPrawoOdDnia ADD COLUMN UKSKwota2 MONEY;

UPDATE kdsPrawoOdDnia
SET UKSOd = 5701.00, UKSProg = 8549.00, UKSDo = 11141.00,
    UKSProc1 = 6.68, UKSKwota1 = -380.50, UKSProc2 = -7.35, UKSKwota2 = 819.08
WHERE DataOd = '2022-01-01 00:00:00.000';
