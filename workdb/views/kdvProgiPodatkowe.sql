-- The brackets of each year's scale: the base above Od up to Do (NULL: no upper
-- limit) is taxed at Pr per cent.
CREATE VIEW kdvProgiPodatkowe AS
SELECT t.Rok, 1 AS Nr, 0 AS Od, CASE WHEN t.IlPr > 1 THEN t.Kw1 END AS Do,
       ifnull((SELECT z.Pr1 FROM kdsKwotaZmniejszajaca z WHERE z.RokOd <= t.Rok ORDER BY z.RokOd DESC LIMIT 1), t.Pr1) AS Pr
FROM kdsTabelaPodatkowa t
UNION ALL SELECT Rok, 2, Kw1, CASE WHEN IlPr > 2 THEN Kw2 END, Pr2 FROM kdsTabelaPodatkowa WHERE IlPr >= 2
UNION ALL SELECT Rok, 3, Kw2, CASE WHEN IlPr > 3 THEN Kw3 END, Pr3 FROM kdsTabelaPodatkowa WHERE IlPr >= 3
UNION ALL SELECT Rok, 4, Kw3, CASE WHEN IlPr > 4 THEN Kw4 END, Pr4 FROM kdsTabelaPodatkowa WHERE IlPr >= 4
UNION ALL SELECT Rok, 5, Kw4, NULL, Pr5 FROM kdsTabelaPodatkowa WHERE IlPr >= 5;
