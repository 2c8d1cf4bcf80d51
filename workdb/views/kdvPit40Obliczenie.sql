-- The whole computation of a row: the tax less the reducing amount (0 below
-- zero), the deductible health contribution up to the tax with its addition
-- (none where the year's rule deducts none), the tax due in whole złoty by the
-- Tax Ordinance, and the amount to pay or the overpayment.
-- Only a row whose year has its scale is computed.
CREATE VIEW kdvPit40Obliczenie AS
SELECT ID, P8, K8, Pz8, Z8, dochPoOdl, pod, SklZdr_odl, podN,
       CASE WHEN podN >= Z8 THEN tsql_subtract(podN, Z8) ELSE 0 END AS DoZaplaty,
       CASE WHEN podN >= Z8 THEN 0 ELSE tsql_subtract(Z8, podN) END AS Nadplata
FROM (SELECT *, max(0, tsql_round(tsql_subtract(tsql_subtract(tsql_add(pod, dolP), SklZdr_odl), odlP), 0)) AS podN
      FROM (SELECT *, CASE WHEN OdlZdr = 0 THEN 0
                           WHEN SklZdr < tsql_add(pod, dolP) THEN SklZdr
                           ELSE tsql_add(pod, dolP) END AS SklZdr_odl
            FROM (SELECT p.ID, p.P8, p.K8, p.Pz8, p.Z8, p.dolP, p.SklZdr, p.odlP, p.dochPoOdl, u.OdlZdr,
                         CASE WHEN ifnull(t.Podatek, 0) > u.KwotaZmn THEN tsql_subtract(t.Podatek, u.KwotaZmn) ELSE 0 END AS pod
                  FROM kdvPit40Podstawa p
                  JOIN kdsTabelaPodatkowa s ON s.Rok = p.Rok
                  JOIN kdvPit40KwotaZmn u ON u.ID = p.ID
                  LEFT JOIN kdvPit40Podatek t ON t.ID = p.ID)));
