-- The annual tax of a year whose first bracket the law taxes at a rate of its own
-- (2019: 17,75 % for the whole year, while the advances kept the year's row), and
-- a year without a tax scale computes no PIT-40 at all.

-- Pr1: the first bracket's rate of the annual tax from RokOd until the next rule's
-- year; NULL: the rate of the year's scale row.
ALTER TABLE kdsKwotaZmniejszajaca ADD COLUMN Pr1 DECIMAL(5,2);
UPDATE kdsKwotaZmniejszajaca SET Pr1 = 17.75 WHERE RokOd = 2019;
