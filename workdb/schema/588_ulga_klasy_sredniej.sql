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

DROP VIEW kdvPrawoOkresy;
CREATE VIEW kdvPrawoOkresy AS
SELECT substr(p.DataOd, 1, 10) AS Od,
       (SELECT substr(min(n.DataOd), 1, 10) FROM kdsPrawoOdDnia n WHERE n.DataOd > p.DataOd) AS Do,
       p.Pr1, p.Ulga, p.Koszt1, p.Koszt2, p.LimitZwoln26, p.LimitChor,
       p.UKSOd, p.UKSProg, p.UKSDo, p.UKSProc1, p.UKSKwota1, p.UKSProc2, p.UKSKwota2
FROM kdsPrawoOdDnia p;

-- The taxable income of each position as before, with the flat rate of its tax type
-- (Ryczalt: the number after "R" in the type's Podatek, NULL for the scale) and the
-- revenue the flat rate is taken on (pay and benefits less the exempt part).
DROP VIEW kdvListyDochod;
CREATE VIEW kdvListyDochod AS
SELECT p.UID, p.RodzajZatrudnienia, w.DataWyplaty, t.Rok, coalesce(l.Ulga, t.Ulga) AS UlgaMies,
       coalesce(l.Koszt1, t.Koszt1) AS Koszt1, coalesce(l.Pr1, t.Pr1) AS Pr1,
       max(0, tsql_subtract(tsql_subtract(tsql_add(s.Place, s.Inne), ifnull(p.Zwoln26, 0)),
                            CASE WHEN ifnull(p.Zwoln26, 0) > 0 THEN 0 ELSE s.Ubezpieczenia END)) AS Dochod,
       CASE WHEN upper(substr(trim(tp.Podatek), 1, 1)) = 'R'
            THEN CAST(replace(substr(trim(tp.Podatek), 2), ',', '.') AS REAL) END AS Ryczalt,
       max(0, tsql_subtract(tsql_add(s.Place, s.Inne), ifnull(p.Zwoln26, 0))) AS Przychod
FROM kdtListy_pozycje p
JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
JOIN kdvListySumy s ON s.UID = p.UID
LEFT JOIN kdsTypyPodatkow tp ON tp.TypPodatku = p.TypPodatku
LEFT JOIN kdsTabelaPodatkowa t ON t.Rok = CAST(substr(w.DataWyplaty, 1, 4) AS INTEGER)
LEFT JOIN kdvPrawoOkresy l ON substr(w.DataWyplaty, 1, 10) >= l.Od AND (l.Do IS NULL OR substr(w.DataWyplaty, 1, 10) < l.Do);
