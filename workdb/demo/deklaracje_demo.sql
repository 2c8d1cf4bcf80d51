-- The tax scales of the years the contracts' demo rows leave out, so that every
-- PIT-40 year from 2016 has its brackets.
INSERT INTO kdsTabelaPodatkowa (Rok, UlgaR, IlPr, Kw1, Pr1, Pr2)
SELECT y.Rok, y.UlgaR, 2, 85528, y.Pr1, 32
FROM (SELECT 2016 AS Rok, 556.02 AS UlgaR, 18 AS Pr1 UNION ALL SELECT 2017, 556.02, 18
      UNION ALL SELECT 2018, 556.02, 18 UNION ALL SELECT 2020, 525.12, 17) y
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

-- PIT-40: totals and the tax as the payer settles it.
UPDATE kdtPity
SET P8 = P1 + P6, K8 = K1 + K6, Z8 = Z1 + Z6,
    dochPoOdl = round(P1 + P6 - K1 - K6 - SklSpol, 0)
WHERE Typ = '40';
UPDATE kdtPity
SET pod = round(dochPoOdl * 0.12, 2) - 556.02
WHERE Typ = '40';
UPDATE kdtPity
SET SklZdr_odl = CASE WHEN SklZdr < pod THEN SklZdr ELSE pod END
WHERE Typ = '40';
UPDATE kdtPity
SET podN = round(pod - SklZdr_odl, 0)
WHERE Typ = '40';
UPDATE kdtPity
SET DoZaplaty = CASE WHEN podN >= Z8 THEN podN - Z8 ELSE 0 END,
    Nadplata  = CASE WHEN podN >= Z8 THEN 0 ELSE Z8 - podN END
WHERE Typ = '40';
