-- The law of the lists and the declarations where they still differed from the
-- bills: the revenue limit of the 2022 difference held back, the deductible part
-- of the health contribution before 2022, a specific task without an insurance
-- title, and the statutory costs of the month the limit under 26 is crossed.

-- LimitNadwZal  the month's revenue above which the difference between the advance
--               and the advance by the rules of 31 December 2021 is not held back
--               (the Minister of Finance's regulation of 7 January 2022, Dz. U.
--               poz. 28, § 1: 12 800; NULL: no such rule)
-- SklZdrOdl     the part of the health contribution's base deductible from the tax
--               (PIT act art. 27b ust. 2 as in force until 31 December 2021: 7,75 %;
--               NULL: none)
ALTER TABLE kdsPrawoOdDnia ADD COLUMN LimitNadwZal MONEY;
ALTER TABLE kdsPrawoOdDnia ADD COLUMN SklZdrOdl DECIMAL(7,4);
UPDATE kdsPrawoOdDnia SET LimitNadwZal = 12800.00 WHERE DataOd >= '2022-01-01' AND DataOd < '2022-07-01';
UPDATE kdsPrawoOdDnia SET SklZdrOdl = 7.75 WHERE DataOd < '2022-01-01';
-- The deductible 7,75 % holds from 2003 on, before the other figures of the table.
INSERT INTO kdsPrawoOdDnia (DataOd, SklZdrOdl)
SELECT '2003-01-01 00:00:00.000', 7.75
WHERE NOT EXISTS (SELECT 1 FROM kdsPrawoOdDnia WHERE DataOd < '2019-01-01');

DROP VIEW kdvPrawoOkresy;
CREATE VIEW kdvPrawoOkresy AS
SELECT substr(p.DataOd, 1, 10) AS Od,
       (SELECT substr(min(n.DataOd), 1, 10) FROM kdsPrawoOdDnia n WHERE n.DataOd > p.DataOd) AS Do,
       p.Pr1, p.Ulga, p.Koszt1, p.Koszt2, p.LimitZwoln26, p.LimitChor,
       p.UKSOd, p.UKSProg, p.UKSDo, p.UKSProc1, p.UKSKwota1, p.UKSProc2, p.UKSKwota2,
       p.Koszt3R, p.Koszt4R, p.LimitNadwZal, p.SklZdrOdl
FROM kdsPrawoOdDnia p;

-- The advance by the rules of 31 December 2021: the first rate and the relief then
-- in force, and the deductible part of the health contribution's base.
DROP VIEW kdvSkala2021;
CREATE VIEW kdvSkala2021 AS
SELECT coalesce(l.Pr1, t.Pr1) AS Pr1, coalesce(l.Ulga, t.Ulga) AS Ulga, l.SklZdrOdl
FROM kdsTabelaPodatkowa t
LEFT JOIN kdvPrawoOkresy l ON '2021-12-31' >= l.Od AND (l.Do IS NULL OR '2021-12-31' < l.Do)
WHERE t.Rok = 2021;

-- The positions that are no insurance title: a specific task (UD) of a person not in
-- the payer's employment on the pay date (social-insurance act art. 6 ust. 1; one's
-- own employee is insured on it as on the employment, art. 8 ust. 2a), as a bill
-- of the same person and date has it.
CREATE VIEW kdvListyBezUbezpieczenia AS
SELECT p.UID
FROM kdtListy_pozycje p
JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
WHERE upper(trim(ifnull(p.RodzajZatrudnienia, ''))) = 'UD'
  AND NOT EXISTS (SELECT 1 FROM kdtStanowiska s
                  WHERE s.UID_tblPracownicy = p.UID_tblPracownicy AND s.Zatrudnienie = 1
                    AND substr(s.DataOd, 1, 10) <= substr(w.DataWyplaty, 1, 10)
                    AND (s.DataDo IS NULL OR substr(s.DataDo, 1, 10) >= substr(w.DataWyplaty, 1, 10)));

-- The health base of a position: pay and benefits less the person's social
-- contributions; none on a position that is no insurance title.
DROP VIEW kdvListyZdrowotne;
CREATE VIEW kdvListyZdrowotne AS
SELECT b.UID, b.PodstawaZdr, tsql_round(tsql_divide(tsql_multiply(b.PodstawaZdr, r.SklZdr), 100), 2) AS SklZdr
FROM (SELECT p.UID,
             CASE WHEN EXISTS (SELECT 1 FROM kdvListyBezUbezpieczenia u WHERE u.UID = p.UID) THEN 0
                  ELSE max(0, tsql_subtract(tsql_add(s.Place, s.Inne), s.Ubezpieczenia)) END AS PodstawaZdr
      FROM kdtListy_pozycje p
      JOIN kdvListySumy s ON s.UID = p.UID) b
JOIN kdvListyStawkiUbezp r ON r.UID = b.UID;

-- The costs of each position by its kind (as before), with KosztUstOpod: the
-- statutory costs of employment that fall on the taxed revenue. In the month the
-- limit under 26 is crossed the costs go with the revenue they earn: the taxed
-- part deducts the share of them that its revenue bears to the whole (Ministry of
-- Finance tax explanations of 30 December 2022 on the relief for young persons,
-- point 7); other positions deduct them whole.
DROP VIEW kdvListyKoszty;
CREATE VIEW kdvListyKoszty AS
SELECT k.*,
       CASE WHEN k.Zwolniony <= 0 OR k.Zwolniony >= k.Calosc THEN k.KosztUst
            ELSE tsql_round(tsql_divide(tsql_multiply(k.KosztUst, tsql_subtract(k.Calosc, k.Zwolniony)), k.Calosc), 2)
       END AS KosztUstOpod
FROM (SELECT d.UID, d.RodzajZatrudnienia, d.Dochod,
             max(0, tsql_subtract(tsql_add(s.Place, s.Inne), s.Ubezpieczenia)) AS DochodCaly,
             CASE WHEN d.Ryczalt IS NOT NULL OR d.RodzajZatrudnienia = 'CZ' THEN 0
                  WHEN d.RodzajZatrudnienia IN ('ZL', 'UD') THEN 0.2 END AS ProcKosztu,
             max(0, tsql_subtract(ifnull(d.Koszt1, 0),
                                  ifnull((SELECT tsql_sum(e.Koszt)
                                          FROM kdtListy_pozycje e
                                          JOIN kdtListy_wykaz we ON we.UID = e.UID_kdtListy_wykaz
                                          WHERE e.UID_tblPracownicy = p.UID_tblPracownicy AND we.JK = w.JK
                                            AND ifnull(e.RodzajZatrudnienia, '') NOT IN ('ZL', 'UD', 'CZ')
                                            AND substr(we.DataWyplaty, 1, 7) = substr(w.DataWyplaty, 1, 7)
                                            AND (substr(we.DataWyplaty, 1, 10), we.Numer, e.UID)
                                                < (substr(w.DataWyplaty, 1, 10), w.Numer, p.UID)), 0))) AS KosztUst,
             tsql_add(s.Place, s.Inne) AS Calosc, ifnull(p.Zwoln26, 0) AS Zwolniony
      FROM kdvListyDochod d
      JOIN kdtListy_pozycje p ON p.UID = d.UID
      JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
      JOIN kdvListySumy s ON s.UID = d.UID) k;

-- The positions whose advance is compared with the advance by the rules of 31
-- December 2021 and whose difference is held back, as a bill's is: paid while the
-- law holds a revenue limit for it (kdsPrawoOdDnia.LimitNadwZal), not at a flat
-- rate, the month's revenue within the limit (this position's pay and benefits
-- with the tax bases of the person's earlier positions of the unit's lists paid
-- in that month), and no request of the person (parameter type 12) covering the
-- pay date.
CREATE VIEW kdvListyPorownanie2021 AS
SELECT p.UID
FROM kdtListy_pozycje p
JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
JOIN kdvListySumy s ON s.UID = p.UID
JOIN kdvPrawoOkresy l ON substr(w.DataWyplaty, 1, 10) >= l.Od AND (l.Do IS NULL OR substr(w.DataWyplaty, 1, 10) < l.Do)
LEFT JOIN kdsTypyPodatkow tp ON tp.TypPodatku = p.TypPodatku
WHERE l.LimitNadwZal IS NOT NULL
  AND upper(substr(trim(ifnull(tp.Podatek, '')), 1, 1)) <> 'R'
  AND tsql_add(tsql_add(s.Place, s.Inne),
               ifnull((SELECT tsql_sum(e.PodstawaPod)
                       FROM kdtListy_pozycje e
                       JOIN kdtListy_wykaz we ON we.UID = e.UID_kdtListy_wykaz
                       WHERE e.UID_tblPracownicy = p.UID_tblPracownicy AND we.JK = w.JK
                         AND substr(we.DataWyplaty, 1, 7) = substr(w.DataWyplaty, 1, 7)
                         AND (substr(we.DataWyplaty, 1, 10), we.Numer, e.UID)
                             < (substr(w.DataWyplaty, 1, 10), w.Numer, p.UID)), 0)) <= l.LimitNadwZal
  AND NOT EXISTS (SELECT 1 FROM kdtPracownicy_Par o
                  WHERE o.UID_tblPracownicy = p.UID_tblPracownicy AND o.Typ = 12
                    AND substr(w.DataWyplaty, 1, 10) >= substr(o.DataOd, 1, 10)
                    AND (o.DataDo IS NULL OR substr(w.DataWyplaty, 1, 10) <= substr(o.DataDo, 1, 10)));

-- Each position of a tax year that a PIT-11 reports (as before), its health
-- contribution as far as the law of its pay date lets it be deducted from the tax:
-- until 2021 at most 7,75 % of its base (PIT act art. 27b ust. 2 as then in force;
-- kdsPrawoOdDnia.SklZdrOdl), whatever part of the 9 % the payer collected.
DROP VIEW kdvPitPozycje;
CREATE VIEW kdvPitPozycje AS
WITH q AS MATERIALIZED (
    SELECT p.JK, p.RokWypl AS Rok, p.UID_tblPracownicy AS UID, p.UID AS Pozycja,
           CASE WHEN upper(trim(ifnull(p.RodzajZatrudnienia, ''))) IN ('ZL', 'UD', 'CZ') THEN upper(trim(p.RodzajZatrudnienia))
                WHEN upper(trim(z.TypZlecenia)) IN ('D', 'O') THEN 'UD'
                WHEN z.UID IS NOT NULL THEN 'ZL'
                ELSE 'P' END AS Rodzaj,
           CASE WHEN (p.Do26 = 1 OR ifnull(p.Zwoln26, 0) > 0) AND l.LimitZwoln26 IS NOT NULL THEN 1 ELSE 0 END AS Mlody,
           ifnull(p.Place, 0) AS Place, ifnull(p.Inne, 0) AS Inne, max(ifnull(p.Zwoln26, 0), 0) AS Zwoln26,
           ifnull(p.Koszt, 0) AS Koszt,
           tsql_add(tsql_add(ifnull(p.SklEm, 0), ifnull(p.SklRe, 0)), ifnull(p.SklCh, 0)) AS SklSpolRazem,
           CASE WHEN l.SklZdrOdl IS NULL THEN ifnull(p.SklZdr, 0)
                ELSE min(ifnull(p.SklZdr, 0), tsql_round(tsql_divide(tsql_multiply(ifnull(p.PodstawaZdr, 0), l.SklZdrOdl), 100), 2))
           END AS SklZdrRazem,
           tsql_subtract(ifnull(p.ZalPod, 0), ifnull(p.NadwZal, 0)) AS Zaliczka
    FROM kdvRaportyPozycje p
    LEFT JOIN kdsTypyPodatkow tp ON tp.TypPodatku = p.TypPod
    LEFT JOIN kdtRachunki r ON r.UID = p.UID
    LEFT JOIN kdtZlecenia z ON z.UID = r.UID_kdtZlecenia
    LEFT JOIN kdvPrawoOkresy l ON substr(p.DataWyplaty, 1, 10) >= l.Od AND (l.Do IS NULL OR substr(p.DataWyplaty, 1, 10) < l.Do)
    WHERE upper(substr(trim(ifnull(tp.Podatek, '')), 1, 1)) <> 'R'),
z AS MATERIALIZED (SELECT q.*, min(q.Zwoln26, tsql_add(q.Place, q.Inne)) AS Zwoln FROM q)
SELECT z.*,
       CASE WHEN z.Zwoln = 0 THEN 0
            ELSE tsql_round(tsql_divide(tsql_multiply(z.SklSpolRazem, z.Zwoln), tsql_add(z.Place, z.Inne)), 2) END AS SklSpolZw,
       CASE WHEN z.Zwoln = 0 THEN 0
            ELSE tsql_round(tsql_divide(tsql_multiply(z.SklZdrRazem, z.Zwoln), tsql_add(z.Place, z.Inne)), 2) END AS SklZdrZw,
       min(z.Zwoln, z.Place) AS ZwolnPlace
FROM z;
