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
-- Each position of a tax year that a PIT-11 reports, its health
-- contribution as far as the law of its pay date lets it be deducted from the tax:
-- until 2021 at most 7,75 % of its base (PIT act art. 27b ust. 2 as then in force;
-- kdsPrawoOdDnia.SklZdrOdl), whatever part of the 9 % the payer collected.
-- Each position of a tax year that a PIT-11 reports; the contributions
-- of its exempt revenue are the share of them that its exempt pay bears to its
-- pay, as the pay alone bears them.
-- Each position of a tax year that a PIT-11 reports, with the
-- employer's PPK contribution of the position (PPKz).
CREATE VIEW kdvPitPozycje AS
WITH q AS MATERIALIZED (
    SELECT p.JK, p.RokWypl AS Rok, p.UID_tblPracownicy AS UID, p.UID AS Pozycja,
           CASE WHEN upper(trim(ifnull(p.RodzajZatrudnienia, ''))) IN ('ZL', 'UD', 'CZ') THEN upper(trim(p.RodzajZatrudnienia))
                WHEN upper(trim(z.TypZlecenia)) IN ('D', 'O') THEN 'UD'
                WHEN z.UID IS NOT NULL THEN 'ZL'
                ELSE 'P' END AS Rodzaj,
           CASE WHEN (p.Do26 = 1 OR ifnull(p.Zwoln26, 0) > 0) AND l.LimitZwoln26 IS NOT NULL THEN 1 ELSE 0 END AS Mlody,
           ifnull(p.Place, 0) AS Place, ifnull(p.Inne, 0) AS Inne, max(ifnull(p.Zwoln26, 0), 0) AS Zwoln26,
           ifnull(p.PPKz, 0) AS PPKz,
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
z AS MATERIALIZED (SELECT q.*, min(q.Zwoln26, tsql_add(q.Place, q.Inne)) AS Zwoln, min(q.Zwoln26, q.Place) AS ZwolnPlace FROM q)
SELECT z.*,
       CASE WHEN z.ZwolnPlace <= 0 THEN 0
            ELSE tsql_round(tsql_divide(tsql_multiply(z.SklSpolRazem, z.ZwolnPlace), z.Place), 2) END AS SklSpolZw,
       CASE WHEN z.ZwolnPlace <= 0 THEN 0
            ELSE tsql_round(tsql_divide(tsql_multiply(z.SklZdrRazem, z.ZwolnPlace), z.Place), 2) END AS SklZdrZw
FROM z;
