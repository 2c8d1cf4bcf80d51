-- The kind of employment and the pay system of the demo contracts, which the
-- hand-over of their bills to payroll lists puts on the persons' positions: works
-- (umowa o dzieło) and mandates (umowa zlecenie), all paid monthly.
UPDATE kdtZlecenia SET RodzajZatrudnienia = CASE WHEN TypZlecenia IN ('D', 'O') THEN 'UD' ELSE 'ZL' END, SystemPlac = 1;
