-- The figures of a person's year for each cost variant of a declaration row
-- (Wariant, kdtPity.Koszt): the statutory costs of employment of rows 2 and 1
-- together within the yearly limit of the variant (PIT act art. 22 ust. 2; no
-- limit in a year without its scale), row 2's first.
CREATE VIEW kdvPitWiersze AS
SELECT r.JK, r.Rok, r.UID, w.Wariant,
       r.P1, CASE WHEN l.LimitRoczny IS NULL THEN r.K1
                  ELSE min(r.K1, max(0, tsql_subtract(l.LimitRoczny, min(r.K2, l.LimitRoczny)))) END AS K1, r.Z1,
       r.P2, CASE WHEN l.LimitRoczny IS NULL THEN r.K2 ELSE min(r.K2, l.LimitRoczny) END AS K2, r.Z2,
       r.P4, r.K4, r.Z4, r.P5, r.K5, r.Z5, r.P6, r.K6, r.Z6, r.P8, r.P10,
       r.SklSpol, r.SklZdr, r.SklSpol26, r.SklZdr26, r.SklSpol26zw, r.SklZdr26zw, r.P_zw3, r.P_zw4, r.P_zw5
FROM kdvPitRok r
CROSS JOIN (SELECT 1 AS Wariant UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4) w
LEFT JOIN kdvKosztyRoczne l ON l.Rok = r.Rok AND l.Wariant = w.Wariant;
