-- The yearly limit of the statutory costs of employment of each cost variant of a
-- declaration row (kdtPity.Koszt: 1 one employment, 2 one with the raised monthly
-- costs, 3 more than one, 4 more than one with the raised costs), as the law holds
-- it on the year's last day.
CREATE VIEW kdvKosztyRoczne AS
SELECT t.Rok, v.Wariant,
       CASE v.Wariant WHEN 1 THEN t.Koszt1R WHEN 2 THEN t.Koszt2R WHEN 3 THEN l.Koszt3R ELSE l.Koszt4R END AS LimitRoczny
FROM kdsTabelaPodatkowa t
CROSS JOIN (SELECT 1 AS Wariant UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4) v
LEFT JOIN kdvPrawoOkresy l ON printf('%04d-12-31', t.Rok) >= l.Od AND (l.Do IS NULL OR printf('%04d-12-31', t.Rok) < l.Do);
