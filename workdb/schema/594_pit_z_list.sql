-- The annual declarations from the payroll lists, row by row as the forms'
-- explanations place the revenue: by its kind, the exempt revenue of a person
-- under 26 apart with its contributions, the statutory costs of employment
-- within the year's limit.

-- The yearly limit of the statutory costs of more than one employment (Koszt3R)
-- and of more than one with the raised monthly costs (Koszt4R), PIT act art. 22
-- ust. 2 pkt 2 and 4; the limits of one employment are the scale row's Koszt1R
-- and Koszt2R. 2019 had limits of its own for the whole year.
ALTER TABLE kdsPrawoOdDnia ADD COLUMN Koszt3R MONEY;
ALTER TABLE kdsPrawoOdDnia ADD COLUMN Koszt4R MONEY;
UPDATE kdsPrawoOdDnia SET Koszt3R = 2502.56, Koszt4R = 3002.93 WHERE DataOd < '2020-01-01';
UPDATE kdsPrawoOdDnia SET Koszt3R = 4500.00, Koszt4R = 5400.00 WHERE DataOd >= '2020-01-01';
