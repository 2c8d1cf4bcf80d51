-- The tax by the year's brackets: each bracket's part in grosze (the base in
-- whole złoty times the rate in per cent), rounded to the grosz on its own, an
-- exact half to the even grosz.
CREATE VIEW kdvPit40Podatek AS
SELECT ID, tsql_divide(tsql_sum(Cale + CASE WHEN Reszta > 0.5 OR (Reszta = 0.5 AND Cale % 2 = 1) THEN 1 ELSE 0 END), 100.0) AS Podatek
FROM (SELECT ID, Cale, tsql_subtract(Grosze, Cale) AS Reszta
      FROM (SELECT ID, Grosze, CAST(Grosze AS INTEGER) AS Cale
            FROM (SELECT p.ID,
                         tsql_multiply(tsql_subtract(CASE WHEN b.Do IS NULL OR p.dochPoOdl < b.Do THEN p.dochPoOdl ELSE b.Do END, b.Od),
                                       ifnull(b.Pr, 0)) AS Grosze
                  FROM kdvPit40Podstawa p
                  JOIN kdvProgiPodatkowe b ON b.Rok = p.Rok AND p.dochPoOdl > b.Od)))
GROUP BY ID;
