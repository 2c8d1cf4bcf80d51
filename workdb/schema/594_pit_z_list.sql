-- The annual declarations from the payroll lists, row by row as the forms'
-- explanations place the revenue: by its kind, the exempt revenue of a person
-- under 26 apart with its contributions, the statutory costs of employment
-- within the year's limit.

-- The yearly limit of the statutory costs of more than one employment (Koszt3R)
-- and of more than one with the raised monthly costs (Koszt4R), PIT act art. 22
-- ust. 2 pkt 2 and 4; the limits of one employment are the scale row's Koszt1R
-- and Koszt2R. 2019 had limits of its own for the whole year.
ALTER TABLE kdsPrawoOdDnia ADD COLUMN Koszt3R MONEY;
ALTER TABLE kdsPrawoOdDnia ADD COLUMN Koszt4R MONEY;
UPDATE kdsPrawoOdDnia SET Koszt3R = 2502.56, Koszt4R = 3002.93 WHERE DataOd < '2020-01-01';
UPDATE kdsPrawoOdDnia SET Koszt3R = 4500.00, Koszt4R = 5400.00 WHERE DataOd >= '2020-01-01';

DROP VIEW kdvPrawoOkresy;
CREATE VIEW kdvPrawoOkresy AS
SELECT substr(p.DataOd, 1, 10) AS Od,
       (SELECT substr(min(n.DataOd), 1, 10) FROM kdsPrawoOdDnia n WHERE n.DataOd > p.DataOd) AS Do,
       p.Pr1, p.Ulga, p.Koszt1, p.Koszt2, p.LimitZwoln26, p.LimitChor,
       p.UKSOd, p.UKSProg, p.UKSDo, p.UKSProc1, p.UKSKwota1, p.UKSProc2, p.UKSKwota2,
       p.Koszt3R, p.Koszt4R
FROM kdsPrawoOdDnia p;

-- The yearly limit of the statutory costs of employment of each cost variant of a
-- declaration row (kdtPity.Koszt: 1 one employment, 2 one with the raised monthly
-- costs, 3 more than one, 4 more than one with the raised costs), as the law holds
-- it on the year's last day.
CREATE VIEW kdvKosztyRoczne AS
SELECT t.Rok, v.Wariant,
       CASE v.Wariant WHEN 1 THEN t.Koszt1R WHEN 2 THEN t.Koszt2R WHEN 3 THEN l.Koszt3R ELSE l.Koszt4R END AS LimitRoczny
FROM kdsTabelaPodatkowa t
CROSS JOIN (SELECT 1 AS Wariant UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4) v
LEFT JOIN kdvPrawoOkresy l ON printf('%04d-12-31', t.Rok) >= l.Od AND (l.Do IS NULL OR printf('%04d-12-31', t.Rok) < l.Do);

-- Each position of a tax year (by pay date) that a PIT-11 reports, with the kind
-- of its revenue: employment "P", board membership "CZ" (art. 13 pkt 7), a
-- mandate "ZL" or a specific task "UD" (art. 13 pkt 8, also with one's own
-- employer); a position handed over from a bill takes the kind of its contract.
-- Mlody: a person under 26 paid while the law exempts such revenue
-- (art. 21 ust. 1 pkt 148). Revenue is pay (W) and the social-insurance benefits
-- the payer pays out (S); the other payments (N) are exempt and reported nowhere,
-- as the lists' own tax base leaves them out. The exempt revenue comes off the pay
-- first. A position taxed at a flat rate is not reported on a PIT-11. (Each
-- position is read once, not once for each figure taken from it.)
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
           ifnull(p.SklZdr, 0) AS SklZdrRazem,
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

-- The pay of a person's tax year by the declaration row it goes into (the rows of
-- the year's PIT-11). Up to 2018: employment row 1, the other personal activity
-- (contracts, board membership) row 6. From 2019: employment row 1, of a person
-- under 26 row 2; a mandate row 5, under 26 row 6; a specific task and board
-- membership row 4. Revenue, costs and advance are of the taxed part; the exempt
-- revenue (Zwolniony) and its contributions are apart, and so are the benefits
-- (Swiadczenia), which go to "other sources" without costs or advance: the
-- position's advance is reported once, with its pay.
DROP VIEW kdvPitRok;
DROP VIEW kdvPitPlace;
CREATE VIEW kdvPitPlace AS
SELECT JK, Rok, UID,
       CASE WHEN Rok < 2019 THEN CASE WHEN Rodzaj = 'P' THEN 1 ELSE 6 END
            WHEN Rodzaj = 'P' THEN 1 + Mlody
            WHEN Rodzaj = 'ZL' THEN 5 + Mlody
            ELSE 4 END AS Wiersz,
       tsql_sum(tsql_subtract(Place, ZwolnPlace)) AS Przychod, tsql_sum(Koszt) AS Koszty, tsql_sum(Zaliczka) AS Zaliczka,
       tsql_sum(tsql_subtract(SklSpolRazem, SklSpolZw)) AS SklSpol, tsql_sum(tsql_subtract(SklZdrRazem, SklZdrZw)) AS SklZdr,
       tsql_sum(Zwoln) AS Zwolniony, tsql_sum(SklSpolZw) AS SklSpolZw, tsql_sum(SklZdrZw) AS SklZdrZw,
       tsql_sum(tsql_subtract(Inne, tsql_subtract(Zwoln, ZwolnPlace))) AS Swiadczenia
FROM kdvPitPozycje
GROUP BY JK, Rok, UID, Wiersz;

-- A person's year by declaration row: revenue, costs (before the yearly limit) and
-- advances of rows 1, 2, 4, 5 and 6, the benefits in row 8 in 2019 and 2020, else
-- in row 10; the contributions deductible from the
-- taxed revenue, of rows 2 and 6 apart (those of row 6 before 2019 are no
-- person's under 26), and those of the exempt revenue; the exempt revenue of a
-- person under 26, of it from employment and from mandates.
CREATE VIEW kdvPitRok AS
SELECT JK, Rok, UID,
       ifnull(tsql_sum(CASE WHEN Wiersz = 1 THEN Przychod END), 0) AS P1,
       ifnull(tsql_sum(CASE WHEN Wiersz = 1 THEN Koszty END), 0) AS K1,
       ifnull(tsql_sum(CASE WHEN Wiersz = 1 THEN Zaliczka END), 0) AS Z1,
       ifnull(tsql_sum(CASE WHEN Wiersz = 2 THEN Przychod END), 0) AS P2,
       ifnull(tsql_sum(CASE WHEN Wiersz = 2 THEN Koszty END), 0) AS K2,
       ifnull(tsql_sum(CASE WHEN Wiersz = 2 THEN Zaliczka END), 0) AS Z2,
       ifnull(tsql_sum(CASE WHEN Wiersz = 4 THEN Przychod END), 0) AS P4,
       ifnull(tsql_sum(CASE WHEN Wiersz = 4 THEN Koszty END), 0) AS K4,
       ifnull(tsql_sum(CASE WHEN Wiersz = 4 THEN Zaliczka END), 0) AS Z4,
       ifnull(tsql_sum(CASE WHEN Wiersz = 5 THEN Przychod END), 0) AS P5,
       ifnull(tsql_sum(CASE WHEN Wiersz = 5 THEN Koszty END), 0) AS K5,
       ifnull(tsql_sum(CASE WHEN Wiersz = 5 THEN Zaliczka END), 0) AS Z5,
       ifnull(tsql_sum(CASE WHEN Wiersz = 6 THEN Przychod END), 0) AS P6,
       ifnull(tsql_sum(CASE WHEN Wiersz = 6 THEN Koszty END), 0) AS K6,
       ifnull(tsql_sum(CASE WHEN Wiersz = 6 THEN Zaliczka END), 0) AS Z6,
       ifnull(tsql_sum(CASE WHEN Rok IN (2019, 2020) THEN Swiadczenia END), 0) AS P8,
       ifnull(tsql_sum(CASE WHEN Rok IN (2019, 2020) THEN 0 ELSE Swiadczenia END), 0) AS P10,
       ifnull(tsql_sum(CASE WHEN Wiersz IN (2, 6) AND Rok >= 2019 THEN 0 ELSE SklSpol END), 0) AS SklSpol,
       ifnull(tsql_sum(CASE WHEN Wiersz IN (2, 6) AND Rok >= 2019 THEN 0 ELSE SklZdr END), 0) AS SklZdr,
       ifnull(tsql_sum(CASE WHEN Wiersz IN (2, 6) AND Rok >= 2019 THEN SklSpol END), 0) AS SklSpol26,
       ifnull(tsql_sum(CASE WHEN Wiersz IN (2, 6) AND Rok >= 2019 THEN SklZdr END), 0) AS SklZdr26,
       ifnull(tsql_sum(SklSpolZw), 0) AS SklSpol26zw,
       ifnull(tsql_sum(SklZdrZw), 0) AS SklZdr26zw,
       ifnull(tsql_sum(Zwolniony), 0) AS P_zw3,
       ifnull(tsql_sum(CASE WHEN Wiersz IN (1, 2) THEN Zwolniony END), 0) AS P_zw4,
       ifnull(tsql_sum(CASE WHEN Wiersz IN (5, 6) THEN Zwolniony END), 0) AS P_zw5,
       CASE WHEN tsql_sum(CASE WHEN Wiersz IN (1, 2) THEN 1 END) > 0 THEN 1 ELSE 0 END AS Zatrudnienie
FROM kdvPitPlace
GROUP BY JK, Rok, UID;

-- The figures of a person's year for each cost variant of a declaration row
-- (Wariant, kdtPity.Koszt): the statutory costs of employment of rows 2 and 1
-- together within the yearly limit of the variant (PIT act art. 22 ust. 2; no
-- limit in a year without its scale), row 2's first.
CREATE VIEW kdvPitWiersze AS
SELECT r.JK, r.Rok, r.UID, w.Wariant,
       r.P1, CASE WHEN l.LimitRoczny IS NULL THEN r.K1
                  ELSE min(r.K1, max(0, tsql_subtract(l.LimitRoczny, min(r.K2, l.LimitRoczny)))) END AS K1, r.Z1,
       r.P2, CASE WHEN l.LimitRoczny IS NULL THEN r.K2 ELSE min(r.K2, l.LimitRoczny) END AS K2, r.Z2,
       r.P4, r.K4, r.Z4, r.P5, r.K5, r.Z5, r.P6, r.K6, r.Z6, r.P8, r.P10,
       r.SklSpol, r.SklZdr, r.SklSpol26, r.SklZdr26, r.SklSpol26zw, r.SklZdr26zw, r.P_zw3, r.P_zw4, r.P_zw5
FROM kdvPitRok r
CROSS JOIN (SELECT 1 AS Wariant UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4) w
LEFT JOIN kdvKosztyRoczne l ON l.Rok = r.Rok AND l.Wariant = w.Wariant;
