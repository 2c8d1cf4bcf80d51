-- The tax tables of the years the contracts' demo rows leave out, so that every
-- PIT-40 year from 2016 has its brackets (and a bill of those years its reliefs).
INSERT INTO kdsTabelaPodatkowa (Rok, Ulga, UlgaR, Koszt1, Koszt1R, Koszt2, Koszt2R, IlPr, Kw1, Pr1, Pr2, SklA, TypA, KwotaA)
SELECT y.Rok, y.Ulga, y.UlgaR, y.Koszt1, y.Koszt1R, y.Koszt2, y.Koszt2R, 2, 85528, y.Pr1, 32, 'ZA', 'A', y.KwotaA
FROM (SELECT 2016 AS Rok, 46.33 AS Ulga, 556.02 AS UlgaR, 111.25 AS Koszt1, 1335 AS Koszt1R, 139.06 AS Koszt2,
             1668.72 AS Koszt2R, 18 AS Pr1, 42764 AS KwotaA
      UNION ALL SELECT 2017, 46.33, 556.02, 111.25, 1335, 139.06, 1668.72, 18, 42764
      UNION ALL SELECT 2018, 46.33, 556.02, 111.25, 1335, 139.06, 1668.72, 18, 85528
      UNION ALL SELECT 2020, 43.76, 525.12, 250, 3000, 300, 3600, 17, 85528) y
WHERE NOT EXISTS (SELECT 1 FROM kdsTabelaPodatkowa t WHERE t.Rok = y.Rok);

-- The 2023 annual declarations of both demo units: a PIT-11 for every employee and
-- contractor, and a PIT-40 (the payer's own settlement) for every fifth employee.
-- Pay grows with the personal number; contributions, costs and advances follow
-- the 2023 rules closely enough to look right on paper.
INSERT INTO kdtPity (JK, Rok, Typ, UID_tblPracownicy, Koszt, P1, K1, SklSpol, SklZdr, Z1)
SELECT JK, 2023, CASE WHEN Pracownik = 1 AND NrEto % 5 = 0 THEN '40' ELSE '11' END, UID, 1,
       round(54000 + NrEto * 1385.40 + (JK - 1) * 2750.25, 2),
       3000,
       round((54000 + NrEto * 1385.40 + (JK - 1) * 2750.25) * 0.1371, 2),
       round((54000 + NrEto * 1385.40 + (JK - 1) * 2750.25) * 0.8629 * 0.09, 2),
       round(((54000 + NrEto * 1385.40 + (JK - 1) * 2750.25) * 0.8629 - 3000) * 0.12 - 3600, 0)
FROM tblPracownicy
WHERE Pracownik = 1;

-- Contractors: income from contracts of mandate in row 5 with 20 % costs.
INSERT INTO kdtPity (JK, Rok, Typ, UID_tblPracownicy, Koszt, P5, K5, SklSpol, SklZdr, Z5)
SELECT JK, 2023, '11', UID, 0,
       round(6400 + NrEto * 311.75, 2),
       round((6400 + NrEto * 311.75) * 0.2, 2),
       round((6400 + NrEto * 311.75) * 0.1126, 2),
       round((6400 + NrEto * 311.75) * 0.8874 * 0.09, 2),
       round((6400 + NrEto * 311.75) * 0.8 * 0.12, 0)
FROM tblPracownicy
WHERE Pracownik = 0;

-- Authors' fees for the first employees of the joinery (row 6, 50 % costs).
UPDATE kdtPity
SET P6 = 4200, K6 = 2100, Z6 = 252
WHERE JK = 1 AND Rok = 2023
  AND UID_tblPracownicy IN (SELECT UID FROM tblPracownicy WHERE JK = 1 AND NrEto IN (2, 7));

-- PIT-40: the tax as the payer settles it, by the year's scale and reducing amount.
UPDATE kdtPity
SET (P8, K8, Pz8, Z8, dochPoOdl, pod, SklZdr_odl, podN, DoZaplaty, Nadplata) =
    (SELECT v.P8, v.K8, v.Pz8, v.Z8, v.dochPoOdl, v.pod, v.SklZdr_odl, v.podN, v.DoZaplaty, v.Nadplata
     FROM kdvPit40Obliczenie v WHERE v.ID = kdtPity.ID)
WHERE Typ = '40';
