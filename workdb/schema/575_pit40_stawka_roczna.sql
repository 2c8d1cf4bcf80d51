-- The annual tax of a year whose first bracket the law taxes at a rate of its own
-- (2019: 17,75 % for the whole year, while the advances kept the year's row), and
-- a year without a tax scale computes no PIT-40 at all.

-- Pr1: the first bracket's rate of the annual tax from RokOd until the next rule's
-- year; NULL: the rate of the year's scale row.
ALTER TABLE kdsKwotaZmniejszajaca ADD COLUMN Pr1 DECIMAL(5,2);
UPDATE kdsKwotaZmniejszajaca SET Pr1 = 17.75 WHERE RokOd = 2019;

DROP VIEW kdvProgiPodatkowe;
CREATE VIEW kdvProgiPodatkowe AS
SELECT t.Rok, 1 AS Nr, 0 AS Od, CASE WHEN t.IlPr > 1 THEN t.Kw1 END AS Do,
       ifnull((SELECT z.Pr1 FROM kdsKwotaZmniejszajaca z WHERE z.RokOd <= t.Rok ORDER BY z.RokOd DESC LIMIT 1), t.Pr1) AS Pr
FROM kdsTabelaPodatkowa t
UNION ALL SELECT Rok, 2, Kw1, CASE WHEN IlPr > 2 THEN Kw2 END, Pr2 FROM kdsTabelaPodatkowa WHERE IlPr >= 2
UNION ALL SELECT Rok, 3, Kw2, CASE WHEN IlPr > 3 THEN Kw3 END, Pr3 FROM kdsTabelaPodatkowa WHERE IlPr >= 3
UNION ALL SELECT Rok, 4, Kw3, CASE WHEN IlPr > 4 THEN Kw4 END, Pr4 FROM kdsTabelaPodatkowa WHERE IlPr >= 4
UNION ALL SELECT Rok, 5, Kw4, NULL, Pr5 FROM kdsTabelaPodatkowa WHERE IlPr >= 5;

-- Only a row whose year has its scale is computed.
DROP VIEW kdvPit40Obliczenie;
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
