-- The annual tax of a PIT-40 return, beside the tax scale of kdsTabelaPodatkowa:
-- the tax-reducing amount by the tax year its rule applies from, and the views
-- that compute a kdtPity row's tax from its typed amounts. And the kind of tax
-- number that names a person in the declarations.

-- A rule holds from RokOd until the next row's year. Up to Dochod1 of the base the
-- reducing amount is Kwota1; from Dochod1 to Dochod2 it falls in a straight line
-- to Kwota2, which holds up to Dochod3 and falls to 0 at Dochod4. A rule without
-- Kwota1, and every year before the first rule, takes the scale's yearly relief
-- (UlgaR) at every base. OdlZdr 1: the health contribution is deducted from the
-- tax (also before the first rule).
CREATE TABLE kdsKwotaZmniejszajaca (
    RokOd   SMALLINT NOT NULL PRIMARY KEY,
    Kwota1  MONEY,
    Dochod1 MONEY,
    Dochod2 MONEY,
    Kwota2  MONEY,
    Dochod3 MONEY,
    Dochod4 MONEY,
    OdlZdr  BIT NOT NULL
);

INSERT INTO kdsKwotaZmniejszajaca (RokOd, Kwota1, Dochod1, Dochod2, Kwota2, Dochod3, Dochod4, OdlZdr)
VALUES (2017, 1188.00, 6600.00, 11000.00, 556.02, 85528.00, 127000.00, 1),
       (2018, 1440.00, 8000.00, 13000.00, 556.02, 85528.00, 127000.00, 1),
       (2019, 1420.00, 8000.00, 13000.00, 548.30, 85528.00, 127000.00, 1),
       (2020, 1360.00, 8000.00, 13000.00, 525.12, 85528.00, 127000.00, 1),
       (2022, NULL, NULL, NULL, NULL, NULL, NULL, 0);

-- The brackets of each year's scale: the base above Od up to Do (NULL: no upper
-- limit) is taxed at Pr per cent.
CREATE VIEW kdvProgiPodatkowe AS
SELECT Rok, 1 AS Nr, 0 AS Od, CASE WHEN IlPr > 1 THEN Kw1 END AS Do, Pr1 AS Pr FROM kdsTabelaPodatkowa
UNION ALL SELECT Rok, 2, Kw1, CASE WHEN IlPr > 2 THEN Kw2 END, Pr2 FROM kdsTabelaPodatkowa WHERE IlPr >= 2
UNION ALL SELECT Rok, 3, Kw2, CASE WHEN IlPr > 3 THEN Kw3 END, Pr3 FROM kdsTabelaPodatkowa WHERE IlPr >= 3
UNION ALL SELECT Rok, 4, Kw3, CASE WHEN IlPr > 4 THEN Kw4 END, Pr4 FROM kdsTabelaPodatkowa WHERE IlPr >= 4
UNION ALL SELECT Rok, 5, Kw4, NULL, Pr5 FROM kdsTabelaPodatkowa WHERE IlPr >= 5;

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

-- The whole computation of a row: the tax less the reducing amount (0 below
-- zero), the deductible health contribution up to the tax with its addition
-- (none where the year's rule deducts none), the tax due in whole złoty by the
-- Tax Ordinance, and the amount to pay or the overpayment.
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
                  JOIN kdvPit40KwotaZmn u ON u.ID = p.ID
                  LEFT JOIN kdvPit40Podatek t ON t.ID = p.ID)));

-- A person files with the NIP when the PESEL is missing or the person's kind of
-- tax number says so (TypUS 1), as the report of persons per XML file prints it.
DROP VIEW kdvOsobyPit;
CREATE VIEW kdvOsobyPit AS
SELECT p.UID, p.NrEto, printf('%04d', ifnull(p.UrzSkarbowyID, 0)) AS KodU,
       ifnull(p.Pesel, '') AS Pesel,
       CASE WHEN ifnull(p.Pesel, '') <> '' AND ifnull(p.TypUS, 0) <> 1 THEN 'Numer PESEL' ELSE 'NIP' END AS NazwaPeselNIP,
       ifnull(p.NIP, '') AS NIP, p.Imie, p.Nazwisko, substr(p.DataUrodzenia, 1, 10) AS DataUr,
       '' AS ZNIP, '' AS ZDok, '' AS ZIDKraju, 'PL' AS IDKraju,
       g.Wojewodztwo, g.Powiat, g.Nazwa AS Gmina,
       CASE WHEN p.Ulica LIKE 'ul. %' THEN substr(p.Ulica, 5) ELSE ifnull(p.Ulica, '') END AS Ulica,
       ifnull(p.NrDomu, '') AS NrDomu, ifnull(p.NrLokalu, '') AS NrLokalu, p.Miasto, p.Kod, p.Poczta
FROM tblPracownicy p
LEFT JOIN tslGminy g ON g.Symbol = p.IDGminy;
