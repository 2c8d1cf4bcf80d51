-- The reducing amount of a row's base by its year's rule: the amount of its
-- stretch, less on a falling stretch the fall from the stretch's start in
-- ten-thousandths of a złoty, rounded to a whole one, an exact half to the even.
CREATE VIEW kdvPit40KwotaZmn AS
SELECT ID, OdlZdr,
       CASE WHEN Spadek IS NULL THEN Kwota
            ELSE tsql_subtract(Kwota, tsql_divide(Cale + CASE WHEN Reszta > 0.5 OR (Reszta = 0.5 AND Cale % 2 = 1) THEN 1 ELSE 0 END,
                                                  10000.0)) END AS KwotaZmn
FROM (SELECT ID, OdlZdr, Kwota, Spadek, Cale, tsql_subtract(Spadek, Cale) AS Reszta
      FROM (SELECT ID, OdlZdr, Kwota, Spadek, CAST(Spadek AS INTEGER) AS Cale
            FROM (SELECT p.ID, ifnull(z.OdlZdr, 1) AS OdlZdr,
                         CASE WHEN z.Kwota1 IS NULL THEN ifnull(t.UlgaR, 0)
                              WHEN p.dochPoOdl <= z.Dochod2 THEN z.Kwota1
                              WHEN p.dochPoOdl < z.Dochod4 THEN z.Kwota2
                              ELSE 0 END AS Kwota,
                         CASE WHEN z.Kwota1 IS NULL OR p.dochPoOdl <= z.Dochod1 THEN NULL
                              WHEN p.dochPoOdl <= z.Dochod2
                                  THEN tsql_divide(tsql_multiply(tsql_multiply(tsql_subtract(p.dochPoOdl, z.Dochod1),
                                                                               tsql_subtract(z.Kwota1, z.Kwota2)), 10000.0),
                                                   tsql_subtract(z.Dochod2, z.Dochod1))
                              WHEN p.dochPoOdl <= z.Dochod3 OR p.dochPoOdl >= z.Dochod4 THEN NULL
                              ELSE tsql_divide(tsql_multiply(tsql_multiply(tsql_subtract(p.dochPoOdl, z.Dochod3), z.Kwota2), 10000.0),
                                               tsql_subtract(z.Dochod4, z.Dochod3)) END AS Spadek
                  FROM kdvPit40Podstawa p
                  LEFT JOIN kdsTabelaPodatkowa t ON t.Rok = p.Rok
                  LEFT JOIN kdsKwotaZmniejszajaca z
                         ON z.RokOd = (SELECT max(r.RokOd) FROM kdsKwotaZmniejszajaca r WHERE r.RokOd <= p.Rok))));
