-- The monthly relief of contracts by the law of the pay date, and the month's
-- revenue the first half of 2022 holds its difference back within.

-- BezUlgiZlecen  1: the advance on a mandate, a specific task or a board
--                appointment takes no monthly relief, whatever the person states
--                (PIT act art. 41 ust. 1 before 1 January 2023: the statement
--                PIT-2 served employees only; the act of 9 June 2022, Dz. U. poz.
--                1265, let such payers take it from 2023 on); NULL: no such rule
ALTER TABLE kdsPrawoOdDnia ADD COLUMN BezUlgiZlecen SMALLINT;
UPDATE kdsPrawoOdDnia SET BezUlgiZlecen = 1 WHERE DataOd < '2023-01-01';

-- The monthly relief a position may take by the law of its pay date (as before),
-- for a mandate, a specific work and a board appointment only where the law of
-- the pay date has no rule against it.
DROP VIEW kdvListyUlga;
CREATE VIEW kdvListyUlga AS
SELECT d.UID,
       CASE WHEN d.Ryczalt IS NOT NULL THEN 0
            WHEN ifnull(d.RodzajZatrudnienia, '') IN ('ZL', 'UD', 'CZ')
                 AND (ifnull((SELECT l.BezUlgiZlecen FROM kdsPrawoOdDnia l
                              WHERE substr(l.DataOd, 1, 10) <= substr(d.DataWyplaty, 1, 10)
                              ORDER BY l.DataOd DESC LIMIT 1), 0) = 1
                      OR (ifnull(d.Oswiadczenie, 0) = 0 AND ifnull(p.LiczUlgeZlec, 0) <= 0))
            THEN 0
            WHEN ifnull(d.RodzajZatrudnienia, '') NOT IN ('ZL', 'UD', 'CZ') AND ifnull(d.Oswiadczenie, 1) = 0 THEN 0
            WHEN EXISTS (SELECT 1 FROM kdtListy_pozycje e
                         JOIN kdtListy_wykaz we ON we.UID = e.UID_kdtListy_wykaz
                         WHERE e.UID_tblPracownicy = p.UID_tblPracownicy AND we.JK = w.JK AND ifnull(e.Ulga, 0) > 0
                           AND substr(we.DataWyplaty, 1, 7) = substr(w.DataWyplaty, 1, 7)
                           AND (substr(we.DataWyplaty, 1, 10), we.Numer, e.UID)
                               < (substr(w.DataWyplaty, 1, 10), w.Numer, p.UID))
            THEN 0
            WHEN EXISTS (SELECT 1 FROM kdtRachunki r
                         JOIN kdtZlecenia z ON z.UID = r.UID_kdtZlecenia
                         WHERE z.UID_tblPracownicy = p.UID_tblPracownicy AND z.JK = w.JK AND r.UID_kdtListy_wykaz IS NULL
                           AND ifnull(r.Ulga, 0) > 0
                           AND substr(r.DataRach, 1, 7) = substr(w.DataWyplaty, 1, 7)
                           AND substr(r.DataRach, 1, 10) <= substr(w.DataWyplaty, 1, 10))
            THEN 0
            ELSE ifnull(d.UlgaMies, 0) END AS Ulga
FROM kdvListyDochod d
JOIN kdtListy_pozycje p ON p.UID = d.UID
JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz;

-- The positions whose advance is compared with the advance by the rules of 31
-- December 2021 (as before): the month's revenue within the limit is this
-- position's pay and benefits with the pay and benefits of the person's earlier
-- positions of the unit's lists paid in that month (the Minister of Finance's
-- regulation of 7 January 2022, Dz. U. poz. 28, § 1 counts revenue, not the
-- tax base).
DROP VIEW kdvListyPorownanie2021;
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
               ifnull((SELECT tsql_sum(tsql_add(se.Place, se.Inne))
                       FROM kdtListy_pozycje e
                       JOIN kdtListy_wykaz we ON we.UID = e.UID_kdtListy_wykaz
                       JOIN kdvListySumy se ON se.UID = e.UID
                       WHERE e.UID_tblPracownicy = p.UID_tblPracownicy AND we.JK = w.JK
                         AND substr(we.DataWyplaty, 1, 7) = substr(w.DataWyplaty, 1, 7)
                         AND (substr(we.DataWyplaty, 1, 10), we.Numer, e.UID)
                             < (substr(w.DataWyplaty, 1, 10), w.Numer, p.UID)), 0)) <= l.LimitNadwZal
  AND NOT EXISTS (SELECT 1 FROM kdtPracownicy_Par o
                  WHERE o.UID_tblPracownicy = p.UID_tblPracownicy AND o.Typ = 12
                    AND substr(w.DataWyplaty, 1, 10) >= substr(o.DataOd, 1, 10)
                    AND (o.DataDo IS NULL OR substr(w.DataWyplaty, 1, 10) <= substr(o.DataDo, 1, 10)));
