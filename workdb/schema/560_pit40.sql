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
