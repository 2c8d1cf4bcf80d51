-- The positions whose advance is compared with the advance by the rules of 31
-- December 2021 and whose difference is held back, as a bill's is: paid while the
-- law holds a revenue limit for it (kdsPrawoOdDnia.LimitNadwZal), not at a flat
-- rate, the month's revenue within the limit (this position's pay and benefits
-- with the tax bases of the person's earlier positions of the unit's lists paid
-- in that month), and no request of the person (parameter type 12) covering the
-- pay date.
-- The positions whose advance is compared with the advance by the rules of 31
-- December 2021: the month's revenue within the limit is this
-- position's pay and benefits with the pay and benefits of the person's earlier
-- positions of the unit's lists paid in that month (the Minister of Finance's
-- regulation of 7 January 2022, Dz. U. poz. 28, § 1 counts revenue, not the
-- tax base).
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
