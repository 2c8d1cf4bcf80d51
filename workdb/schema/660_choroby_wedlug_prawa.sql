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

-- The figure of the law in force on a day: the latest row up to the day that
-- holds it (a row added later for another figure leaves it as it was).
CREATE VIEW kdvPrawoChorobowe AS
SELECT substr(p.DataOd, 1, 10) AS Od,
       (SELECT substr(min(n.DataOd), 1, 10) FROM kdsPrawoOdDnia n WHERE n.DataOd > p.DataOd) AS Do,
       (SELECT x.PlacaMin FROM kdsPrawoOdDnia x WHERE x.PlacaMin IS NOT NULL AND x.DataOd <= p.DataOd
        ORDER BY x.DataOd DESC LIMIT 1) AS PlacaMin,
       (SELECT x.DniChorPracodawcy FROM kdsPrawoOdDnia x WHERE x.DniChorPracodawcy IS NOT NULL AND x.DataOd <= p.DataOd
        ORDER BY x.DataOd DESC LIMIT 1) AS DniChorPracodawcy,
       (SELECT x.DniChorPracodawcyWiek FROM kdsPrawoOdDnia x WHERE x.DniChorPracodawcyWiek IS NOT NULL AND x.DataOd <= p.DataOd
        ORDER BY x.DataOd DESC LIMIT 1) AS DniChorPracodawcyWiek,
       (SELECT x.WiekChor FROM kdsPrawoOdDnia x WHERE x.WiekChor IS NOT NULL AND x.DataOd <= p.DataOd
        ORDER BY x.DataOd DESC LIMIT 1) AS WiekChor,
       (SELECT x.PrzerwaZasilkowa FROM kdsPrawoOdDnia x WHERE x.PrzerwaZasilkowa IS NOT NULL AND x.DataOd <= p.DataOd
        ORDER BY x.DataOd DESC LIMIT 1) AS PrzerwaZasilkowa
FROM kdsPrawoOdDnia p;

-- Each absence to be paid with how its kind is paid (by the kind's own row, else
-- its ZUS code's): its first and last day as "yyyy-MM-dd" (NULL where only the
-- month is typed), the component (NULL: unpaid) and shares. An absence of a kind
-- neither row names is not paid and cuts nothing.
CREATE VIEW kdvAbsencjeRodzaje AS
SELECT a.ID, a.UID_tblPracownicy, a.Rok, a.Miesiac, a.TypAbsencji, substr(a.DataOd, 1, 10) AS DataOd,
       substr(a.DataDo, 1, 10) AS DataDo, ifnull(a.DniKal, 0) AS DniKal, a.DniRob, a.GodzRob, a.MinRob,
       k.SkladnikPlac, k.Procent, k.ProcentZasilku, k.Obciecie
FROM kdtAbsencjeWypl a
JOIN kdsTypyAbsencji t ON t.Symbol = a.TypAbsencji
JOIN kdsWyplataAbsencji k ON k.ID = (SELECT r.ID FROM kdsWyplataAbsencji r
                                     WHERE r.TypAbsencji = t.Symbol OR (r.TypAbsencji IS NULL AND r.KodZUS = t.KodZUS)
                                     ORDER BY r.TypAbsencji IS NULL LIMIT 1);

-- The paid absences with the days of the employer's sick pay that stay within the
-- employer's days of the calendar year (DniPracodawcy), counted over the person's
-- earlier sick pay of the year (by month, first day and entry); a benefit typed
-- uses none of them.
CREATE VIEW kdvAbsencjeWyplaty AS
SELECT a.*,
       CASE WHEN a.SkladnikPlac <> 'W007' THEN 0
            ELSE max(0, min(a.DniKal,
                     (SELECT CASE WHEN CAST(substr(o.DataUrodzenia, 1, 4) AS INTEGER) + l.WiekChor < a.Rok
                                  THEN l.DniChorPracodawcyWiek ELSE l.DniChorPracodawcy END
                      FROM tblPracownicy o
                      JOIN kdvPrawoChorobowe l ON printf('%04d-12-31', a.Rok) >= l.Od
                                              AND (l.Do IS NULL OR printf('%04d-12-31', a.Rok) < l.Do)
                      WHERE o.UID = a.UID_tblPracownicy)
                     - ifnull((SELECT sum(e.DniKal) FROM kdvAbsencjeRodzaje e
                               WHERE e.UID_tblPracownicy = a.UID_tblPracownicy AND e.Rok = a.Rok AND e.SkladnikPlac = 'W007'
                                 AND (e.Miesiac, ifnull(e.DataOd, ''), e.ID) < (a.Miesiac, ifnull(a.DataOd, ''), a.ID)), 0)))
       END AS DniPracodawcy
FROM kdvAbsencjeRodzaje a
WHERE a.SkladnikPlac IS NOT NULL;

-- Each absence of sickness and care of a position's month by the component that
-- pays it and the share of the benefit base a day is paid at: the employer's sick
-- pay for its days within the employer's days of the year, the sickness benefit
-- (S001, cut to the grosz) for the rest, at the benefit's share.
DROP VIEW kdvListyAbsencjeChorobowe;
CREATE VIEW kdvListyAbsencjeChorobowe AS
SELECT * FROM (
    SELECT p.UID, a.ID, a.DataOd, a.DataDo,
           CASE WHEN s.Pracodawca = 1 THEN a.SkladnikPlac ELSE 'S001' END AS SkladnikPlac,
           CASE WHEN s.Pracodawca = 1 THEN a.Obciecie ELSE 1 END AS Obciecie,
           CASE WHEN s.Pracodawca = 1 THEN a.Procent ELSE a.ProcentZasilku END AS Procent,
           CASE WHEN a.SkladnikPlac <> 'W007' THEN a.DniKal
                WHEN s.Pracodawca = 1 THEN a.DniPracodawcy
                ELSE a.DniKal - a.DniPracodawcy END AS DniKal
    FROM kdtListy_pozycje p
    JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
    JOIN kdvAbsencjeWyplaty a ON a.UID_tblPracownicy = p.UID_tblPracownicy AND a.Rok = w.Rok AND a.Miesiac = w.Miesiac
    JOIN (SELECT 1 AS Pracodawca UNION ALL SELECT 0) s ON s.Pracodawca = 1 OR a.SkladnikPlac = 'W007'
    WHERE a.SkladnikPlac IS NOT NULL)
WHERE DniKal > 0;
