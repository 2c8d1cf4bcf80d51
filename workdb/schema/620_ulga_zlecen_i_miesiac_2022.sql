-- The monthly relief of contracts by the law of the pay date, and the month's
-- revenue the first half of 2022 holds its difference back within.

-- BezUlgiZlecen  1: the advance on a mandate, a specific task or a board
--                appointment takes no monthly relief, whatever the person states
--                (PIT act art. 41 ust. 1 before 1 January 2023: the statement
--                PIT-2 served employees only; the act of 9 June 2022, Dz. U. poz.
--                1265, let such payers take it from 2023 on); NULL: no such rule
ALTER TABLE kdsPrawoOdDnia ADD COLUMN BezUlgiZlecen SMALLINT;
UPDATE kdsPrawoOdDnia SET BezUlgiZlecen = 1 WHERE DataOd < '2023-01-01';
