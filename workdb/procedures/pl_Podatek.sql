-- The tax advance of a position by the law of its pay date: the tax table of the
-- pay date's year with the first rate, relief and costs in force on the day
-- (kdvListyDochod); a year without its law is refused (kdvListyBrakiPrawa). The
-- base (income less costs and the middle-class relief, plus the employer's PPK)
-- in whole złoty, at the first rate (or the rate of a numeric tax type, as on a
-- bill) up to the first threshold (Kw1) and at the second rate (Pr2) on what the
-- person's taxable income from employment with this payer in the year, counted
-- over the earlier positions of employment on the unit's lists of the year (by
-- pay date, then list number; a bill handed over to a list is no employment),
-- has beyond it (art. 32 ust. 1 of the income-tax act: income obtained from the
-- beginning of the year in this workplace); a mandate, a specific work and a
-- board appointment (art. 41 ust. 1) and a numeric type stay at the first rate,
-- and their income counts in no threshold. ProcPod the highest rate the
-- position takes; less
-- the monthly relief the law gives the position (kdvListyUlga: the tax type's
-- statement, the kind of work, once in a calendar month of payment), none on
-- income wholly exempt under 26, none without @Ulga; @ZmUlge 0 keeps the relief
-- as typed; and, before 2022, less the deducted health contribution
-- (@ZmniejszacZdr; in the month the limit under 26 is crossed only on the taxed
-- pay's income; @Zdr 0 keeps it as typed); rounded as the unit's setting says,
-- the same way as on bills: to tens of grosze (@JakZaokrZal 1), to whole złoty (2)
-- or to grosze (0). Pay dates of the first half of 2022 also get the advance by
-- the rules of 31 December 2021 (kdvSkala2021) and the difference held back, as
-- on a bill: not when the month's revenue passes the limit of the law in force,
-- nor on a person's request (kdvListyPorownanie2021); where the advance by the
-- rules of 2021 is the higher, the differences held back on the person's earlier
-- positions of the unit's lists of the year are taken back, up to the amount by
-- which it is higher (NadwZal negative). With
-- the setting @ZmZdr 1 the health contribution does not exceed the tax before 2022,
-- nor from 2022 the advance by the rules of 31 December 2021 (before its health
-- deduction, on the income with its part exempt under 26; those rules gave a
-- mandate, a specific work and a board appointment no reducing amount); on a
-- position with
-- exempt income that tax is counted on the whole income as if taxed, with the
-- costs and the relief it would then carry: the month's, once a month of payment,
-- less what the earlier positions of the month took or would have taken as if
-- taxed (kdvListyMiesiac2021). The deducted part never exceeds the
-- tax. A position whose tax type is a flat rate ("R" and the rate in the type's
-- Podatek) is taxed as a bill of that type: the rate on the revenue less the
-- costs, with no relief, no deducted health contribution, no second rate and no
-- advance by the rules of 2021 to compare with.
-- @UID uniqueidentifier REQUIRED
-- @Ulga bit = 1
-- @Zdr bit = 1
-- @ZmniejszacZdr bit = 1
-- @JakZaokrZal tinyint = 1
-- @ZmZdr tinyint = 1
-- @ZmUlge bit = 1
SELECT wdb_Odmowa(Brak) FROM kdvListyBrakiPrawa WHERE UID = @UID AND Brak IS NOT NULL;
UPDATE kdtListy_pozycje
SET Ulga = CASE WHEN @ZmUlge = 0 THEN kdtListy_pozycje.Ulga
                WHEN @Ulga = 1 AND d.Przychod > 0 THEN u.Ulga
                ELSE 0 END,
    SklZdr_p = CASE WHEN substr(d.DataWyplaty, 1, 10) >= '2022-01-01' OR @ZmniejszacZdr = 0 OR d.Ryczalt IS NOT NULL THEN 0
                    WHEN @Zdr = 0 THEN ifnull(kdtListy_pozycje.SklZdr_p, 0)
                    ELSE tsql_round(tsql_divide(tsql_multiply(CASE WHEN ifnull(Zwoln26, 0) > 0 THEN d.DochodPlac
                                                                   ELSE ifnull(PodstawaZdr, 0) END, r.SklZdr_p), 100), 2) END,
    PodstawaPod = CASE WHEN d.Ryczalt IS NOT NULL
                       THEN max(0, tsql_round(tsql_add(tsql_subtract(d.Przychod, ifnull(Koszt, 0)), ifnull(PPKz, 0)), 0))
                       ELSE max(0, tsql_round(tsql_add(tsql_subtract(tsql_subtract(d.Dochod, ifnull(Koszt, 0)),
                                                           CASE WHEN substr(d.DataWyplaty, 1, 7) BETWEEN '2022-01' AND '2022-06'
                                                                THEN ifnull(UlgaUKS, 0) ELSE 0 END),
                                             ifnull(PPKz, 0)), 0)) END,
    ProcPod = coalesce(d.Ryczalt, d.StawkaTypu, d.Pr1)
FROM kdvListyDochod d
JOIN kdvListyStawkiUbezp r ON r.UID = d.UID
JOIN kdvListyUlga u ON u.UID = d.UID
WHERE d.UID = @UID AND kdtListy_pozycje.UID = d.UID;
-- Materialized, so that the year's earlier positions are summed once.
WITH Progi AS MATERIALIZED (
    SELECT p.UID, ifnull(p.PodstawaPod, 0) AS Podstawa, coalesce(d.Ryczalt, d.StawkaTypu, d.Pr1) AS Pr1, t.Pr2,
           d.Ryczalt, d.UlgaMies, ifnull(p.Zwoln26, 0) > 0 AS Zwolniony,
           max(0, tsql_round(tsql_add(tsql_subtract(c.DochodCaly, CASE WHEN ifnull(p.Zwoln26, 0) > 0 THEN c.KosztCaly
                                                                       ELSE ifnull(p.Koszt, 0) END),
                                      ifnull(p.PPKz, 0)), 0)) AS PodstawaCala,
           ifnull(p.Ulga, 0) > 0 OR (ifnull(p.Zwoln26, 0) > 0 AND @Ulga = 1 AND u.Ulga > 0 AND NOT c.UlgaWczesniej) AS ZUlga,
           k.Pr1 AS Pr2021, CASE WHEN ifnull(d.RodzajZatrudnienia, '') IN ('ZL', 'UD', 'CZ') THEN 0 ELSE k.Ulga END AS Ulga2021,
           CASE WHEN d.Ryczalt IS NOT NULL OR d.StawkaTypu IS NOT NULL OR ifnull(d.RodzajZatrudnienia, '') IN ('ZL', 'UD', 'CZ')
                     OR ifnull(t.IlPr, 1) < 2 OR t.Kw1 IS NULL OR t.Pr2 IS NULL THEN ifnull(p.PodstawaPod, 0)
                ELSE max(0, tsql_subtract(t.Kw1, ifnull((SELECT tsql_sum(e.PodstawaPod)
                                                         FROM kdtListy_pozycje e
                                                         JOIN kdtListy_wykaz we ON we.UID = e.UID_kdtListy_wykaz
                                                         WHERE e.UID_tblPracownicy = p.UID_tblPracownicy AND we.JK = w.JK
                                                           AND ifnull(e.RodzajZatrudnienia, '') NOT IN ('ZL', 'UD', 'CZ')
                                                           AND NOT EXISTS (SELECT 1 FROM kdtRachunki r WHERE r.UID = e.UID)
                                                           AND substr(we.DataWyplaty, 1, 4) = substr(w.DataWyplaty, 1, 4)
                                                           AND (substr(we.DataWyplaty, 1, 10), we.Numer, e.UID)
                                                               < (substr(w.DataWyplaty, 1, 10), w.Numer, p.UID)), 0))) END AS DoProgu
    FROM kdtListy_pozycje p
    JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
    JOIN kdvListyDochod d ON d.UID = p.UID
    JOIN kdvListyUlga u ON u.UID = p.UID
    JOIN (SELECT k.UID, k.DochodCaly, m.UlgaWczesniej,
                 CASE WHEN k.ProcKosztu IS NULL THEN max(0, tsql_subtract(ifnull(d1.Koszt1, 0), m.KosztWczesniej))
                      ELSE tsql_round(tsql_multiply(k.DochodCaly, k.ProcKosztu), 2) END AS KosztCaly
          FROM kdvListyKoszty k
          JOIN kdvListyMiesiac2021 m ON m.UID = k.UID
          JOIN kdvListyDochod d1 ON d1.UID = k.UID
          WHERE k.UID = @UID) c ON c.UID = p.UID
    LEFT JOIN kdsTabelaPodatkowa t ON t.Rok = CAST(substr(w.DataWyplaty, 1, 4) AS INTEGER)
    LEFT JOIN kdvSkala2021 k ON 1 = 1
    WHERE p.UID = @UID),
Skala AS MATERIALIZED (
    SELECT b.UID, CASE WHEN b.Podstawa > b.DoProgu THEN b.Pr2 ELSE b.Pr1 END AS Proc,
           CASE WHEN b.Ryczalt IS NOT NULL THEN tsql_round(tsql_divide(tsql_multiply(b.Podstawa, b.Ryczalt), 100), 2)
                ELSE tsql_round(tsql_subtract(tsql_divide(tsql_multiply(b.PodstawaCala, b.Pr2021), 100),
                                              CASE WHEN b.ZUlga THEN b.Ulga2021 ELSE 0 END), 2) END AS Zal2021,
           CASE WHEN b.Zwolniony
                THEN tsql_round(tsql_subtract(tsql_divide(tsql_multiply(b.PodstawaCala, b.Pr1), 100),
                                              CASE WHEN b.ZUlga THEN ifnull(b.UlgaMies, 0) ELSE 0 END), 2) END AS ZalCala,
           tsql_add(tsql_divide(tsql_multiply(min(b.Podstawa, b.DoProgu), ifnull(b.Pr1, 0)), 100),
                    tsql_divide(tsql_multiply(tsql_subtract(b.Podstawa, min(b.Podstawa, b.DoProgu)), ifnull(b.Pr2, 0)), 100)) AS Podatek
    FROM Progi b),
Odliczenie AS (
    SELECT s.*, d.DataWyplaty,
           min(ifnull(p.SklZdr_p, 0), max(0, tsql_round(tsql_subtract(s.Podatek, ifnull(p.Ulga, 0)), 2))) AS SklZdr_p
    FROM Skala s
    JOIN kdtListy_pozycje p ON p.UID = s.UID
    JOIN kdvListyDochod d ON d.UID = s.UID)
UPDATE kdtListy_pozycje
SET ProcPod = s.Proc,
    SklZdr = CASE WHEN @ZmZdr <> 1 THEN SklZdr
                  WHEN substr(s.DataWyplaty, 1, 10) < '2022-01-01'
                  THEN min(ifnull(SklZdr, 0), max(0, coalesce(s.ZalCala, tsql_round(tsql_subtract(s.Podatek, ifnull(Ulga, 0)), 2))))
                  ELSE min(ifnull(SklZdr, 0), max(0, ifnull(s.Zal2021, 0))) END,
    SklZdr_p = s.SklZdr_p,
    ZalPod = max(0, tsql_round(tsql_subtract(tsql_subtract(s.Podatek, ifnull(Ulga, 0)), s.SklZdr_p),
                               CASE @JakZaokrZal WHEN 1 THEN 1 WHEN 2 THEN 0 ELSE 2 END))
FROM Odliczenie s
WHERE kdtListy_pozycje.UID = s.UID;
UPDATE kdtListy_pozycje
SET ZalPod2021 = CASE WHEN EXISTS (SELECT 1 FROM kdvListyPorownanie2021 c WHERE c.UID = @UID) THEN
                     max(0, tsql_round(tsql_subtract(tsql_subtract(
                         tsql_divide(tsql_multiply(max(0, tsql_round(tsql_add(tsql_subtract(d.Dochod, ifnull(Koszt, 0)), ifnull(PPKz, 0)), 0)), t.Pr1), 100),
                         CASE WHEN ifnull(kdtListy_pozycje.Ulga, 0) = 0 OR ifnull(d.RodzajZatrudnienia, '') IN ('ZL', 'UD', 'CZ') THEN 0
                              ELSE t.Ulga END),
                         tsql_round(tsql_divide(tsql_multiply(CASE WHEN ifnull(kdtListy_pozycje.Zwoln26, 0) > 0 THEN d.DochodPlac
                                                                   ELSE ifnull(PodstawaZdr, 0) END, ifnull(t.SklZdrOdl, 0)), 100), 2)),
                         CASE @JakZaokrZal WHEN 1 THEN 1 WHEN 2 THEN 0 ELSE 2 END))
                 ELSE 0 END
FROM kdvListyDochod d
LEFT JOIN kdvSkala2021 t ON 1 = 1
WHERE d.UID = @UID AND kdtListy_pozycje.UID = d.UID;
UPDATE kdtListy_pozycje
SET NadwZal = CASE WHEN NOT EXISTS (SELECT 1 FROM kdvListyPorownanie2021 c WHERE c.UID = @UID) THEN 0
                   WHEN ifnull(ZalPod, 0) >= ifnull(ZalPod2021, 0) THEN tsql_subtract(ifnull(ZalPod, 0), ifnull(ZalPod2021, 0))
                   ELSE tsql_subtract(0, min(tsql_subtract(ifnull(ZalPod2021, 0), ifnull(ZalPod, 0)),
                                             max(0, ifnull((SELECT tsql_sum(e.NadwZal)
                                                            FROM kdtListy_pozycje e
                                                            JOIN kdtListy_wykaz we ON we.UID = e.UID_kdtListy_wykaz
                                                            WHERE e.UID_tblPracownicy = kdtListy_pozycje.UID_tblPracownicy
                                                              AND we.JK = w.JK
                                                              AND substr(we.DataWyplaty, 1, 4) = substr(w.DataWyplaty, 1, 4)
                                                              AND (substr(we.DataWyplaty, 1, 10), we.Numer, e.UID)
                                                                  < (substr(w.DataWyplaty, 1, 10), w.Numer, kdtListy_pozycje.UID)), 0))))
              END
FROM kdtListy_wykaz w
WHERE kdtListy_pozycje.UID = @UID AND w.UID = kdtListy_pozycje.UID_kdtListy_wykaz
