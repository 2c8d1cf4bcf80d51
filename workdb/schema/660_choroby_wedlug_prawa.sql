-- How each kind of absence is paid, read by its ZUS code, so that a unit's own
-- dictionary of absence kinds (any symbols) is paid by what its kinds are:
--   KodZUS        the ZUS code of the kind (kdsTypyAbsencji.KodZUS)
--   TypAbsencji   a kind of the unit's dictionary paid otherwise than its code
--                 says (NULL: every kind of that code)
--   SkladnikPlac  the component that pays a day (NULL: no pay; the day cuts the
--                 month's pay and counts as not worked)
--   Procent       the share of the benefit base a day is paid at
--   ProcentZasilku the share of the sickness benefit a day of the employer's sick
--                 pay beyond the employer's days of the year is paid at
--   Obciecie      1: a day's amount cut to the grosz (a benefit)
CREATE TABLE kdsWyplataAbsencji (
    ID             INTEGER PRIMARY KEY AUTOINCREMENT,
    KodZUS         VARCHAR(3) COLLATE PL_CI,
    TypAbsencji    VARCHAR(3) COLLATE PL_CI,
    SkladnikPlac   VARCHAR(4) COLLATE PL_CI,
    Procent        DECIMAL(7,4),
    ProcentZasilku DECIMAL(7,4),
    Obciecie       SMALLINT NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX kdsWyplataAbsencji_Klucz ON kdsWyplataAbsencji (KodZUS, ifnull(TypAbsencji, ''));

-- Sick pay 80 % (Labour Code art. 92 § 1 pkt 1), in hospital too; beyond the
-- employer's days the benefit: 80 %, in hospital 70 % (sickness benefits act art. 11
-- ust. 1 and ust. 2 pkt 1); the sickness benefit 80 %, in hospital 70 %; care 80 %
-- (art. 35 ust. 1); an accident at work 100 % from the first day (accident insurance
-- act art. 9 ust. 2); childcare leave, unpaid leave and unexcused or unpaid excused
-- absence pay nothing.
INSERT INTO kdsWyplataAbsencji (KodZUS, SkladnikPlac, Procent, ProcentZasilku, Obciecie)
VALUES ('331', 'W007', 80, 80, 0), ('332', 'W007', 80, 70, 0),
       ('313', 'S001', 80, NULL, 1), ('314', 'S001', 70, NULL, 1), ('350', 'S001', 100, NULL, 1),
       ('312', 'S002', 80, NULL, 1),
       ('111', NULL, NULL, NULL, 0), ('121', NULL, NULL, NULL, 0), ('122', NULL, NULL, NULL, 0),
       ('151', NULL, NULL, NULL, 0);

-- The minimum monthly wage (PlacaMin, the regulation of each year on the minimum
-- wage), the floor of a full-time employee's benefit base less the insured's
-- contributions (sickness benefits act art. 45 ust. 1: of work in full time only);
-- the employer's days of sick pay in a calendar year (DniChorPracodawcy, Labour
-- Code art. 92 § 1) and from the year after the one in which the person turned
-- WiekChor (DniChorPracodawcyWiek); the whole calendar months between two
-- incapacities from which the second takes a base of its own (PrzerwaZasilkowa,
-- sickness benefits act art. 43: three until 2021, one from 1 January 2022).
ALTER TABLE kdsPrawoOdDnia ADD COLUMN PlacaMin MONEY;
ALTER TABLE kdsPrawoOdDnia ADD COLUMN DniChorPracodawcy SMALLINT;
ALTER TABLE kdsPrawoOdDnia ADD COLUMN DniChorPracodawcyWiek SMALLINT;
ALTER TABLE kdsPrawoOdDnia ADD COLUMN WiekChor SMALLINT;
ALTER TABLE kdsPrawoOdDnia ADD COLUMN PrzerwaZasilkowa SMALLINT;

-- The rises of 1 July 2023 and 1 July 2024 begin rows of their own, the other
-- figures as the row before.
INSERT INTO kdsPrawoOdDnia (DataOd, Pr1, Ulga, Koszt1, Koszt2, LimitZwoln26, LimitChor, UKSOd, UKSProg, UKSDo, UKSProc1,
                            UKSKwota1, UKSProc2, UKSKwota2, Koszt3R, Koszt4R, LimitNadwZal, SklZdrOdl, BezUlgiZlecen)
SELECT '2023-07-01 00:00:00.000', Pr1, Ulga, Koszt1, Koszt2, LimitZwoln26, LimitChor, UKSOd, UKSProg, UKSDo, UKSProc1,
       UKSKwota1, UKSProc2, UKSKwota2, Koszt3R, Koszt4R, LimitNadwZal, SklZdrOdl, BezUlgiZlecen
FROM kdsPrawoOdDnia WHERE DataOd = (SELECT max(DataOd) FROM kdsPrawoOdDnia WHERE DataOd < '2023-07-01')
  AND NOT EXISTS (SELECT 1 FROM kdsPrawoOdDnia WHERE substr(DataOd, 1, 10) = '2023-07-01');
INSERT INTO kdsPrawoOdDnia (DataOd, Pr1, Ulga, Koszt1, Koszt2, LimitZwoln26, LimitChor, UKSOd, UKSProg, UKSDo, UKSProc1,
                            UKSKwota1, UKSProc2, UKSKwota2, Koszt3R, Koszt4R, LimitNadwZal, SklZdrOdl, BezUlgiZlecen)
SELECT '2024-07-01 00:00:00.000', Pr1, Ulga, Koszt1, Koszt2, LimitZwoln26, LimitChor, UKSOd, UKSProg, UKSDo, UKSProc1,
       UKSKwota1, UKSProc2, UKSKwota2, Koszt3R, Koszt4R, LimitNadwZal, SklZdrOdl, BezUlgiZlecen
FROM kdsPrawoOdDnia WHERE DataOd = (SELECT max(DataOd) FROM kdsPrawoOdDnia WHERE DataOd < '2024-07-01')
  AND NOT EXISTS (SELECT 1 FROM kdsPrawoOdDnia WHERE substr(DataOd, 1, 10) = '2024-07-01');

UPDATE kdsPrawoOdDnia SET DniChorPracodawcy = 33, DniChorPracodawcyWiek = 14, WiekChor = 50,
    PrzerwaZasilkowa = CASE WHEN DataOd >= '2022-01-01' THEN 1 ELSE 3 END,
    PlacaMin = CASE WHEN DataOd >= '2026-01-01' THEN 4806.00
                    WHEN DataOd >= '2025-01-01' THEN 4666.00
                    WHEN DataOd >= '2024-07-01' THEN 4300.00
                    WHEN DataOd >= '2024-01-01' THEN 4242.00
                    WHEN DataOd >= '2023-07-01' THEN 3600.00
                    WHEN DataOd >= '2023-01-01' THEN 3490.00
                    WHEN DataOd >= '2022-01-01' THEN 3010.00
                    WHEN DataOd >= '2021-01-01' THEN 2800.00
                    WHEN DataOd >= '2020-01-01' THEN 2600.00
                    WHEN DataOd >= '2019-01-01' THEN 2250.00
                    WHEN DataOd >= '2018-01-01' THEN 2100.00
                    WHEN DataOd >= '2017-01-01' THEN 2000.00 END;
