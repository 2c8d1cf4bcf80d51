-- A PIT-40 row's totals of section F and its base: the income less costs and the
-- deductions, in whole złoty by the Tax Ordinance (0 below zero). Row 7's income
-- is kept in P10.
CREATE VIEW kdvPit40Podstawa AS
SELECT ID, Rok, P8, K8, Pz8, Z8, dolP, SklZdr, odlP,
       max(0, tsql_round(tsql_subtract(tsql_subtract(tsql_subtract(tsql_subtract(P8, K8), odlD1), odlD2), SklSpol), 0)) AS dochPoOdl
FROM (SELECT ID, Rok, dolP, SklZdr, odlP, odlD1, odlD2, SklSpol,
             tsql_add(tsql_add(tsql_add(tsql_add(tsql_add(tsql_add(tsql_add(tsql_add(P1, P1a), P2), P3), P4), P5), P6), P6b), P10) AS P8,
             tsql_add(tsql_add(tsql_add(tsql_add(K1, K1a), K5), K6), K7) AS K8,
             tsql_add(tsql_add(Pz1, Pz3), Pz7) AS Pz8,
             tsql_add(tsql_add(tsql_add(tsql_add(tsql_add(tsql_add(Z1, Z2), Z3), Z4), Z5), Z6), Z7) AS Z8
      FROM kdtPity);
