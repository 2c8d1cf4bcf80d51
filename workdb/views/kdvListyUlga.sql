-- The monthly relief a position may take by the law of its pay date, before the
-- exemption under 26 and the chain's switches: none on a flat rate; for
-- employment with the statement (a position without a type of the dictionary
-- keeps it as before); for a mandate, a specific work and a board appointment
-- (art. 41 ust. 1 of the income-tax act) only from 2022 and with the statement or
-- the position's LiczUlgeZlec; and once in a calendar month of payment: none when
-- the person's earlier position on the unit's lists paid in that month, or a bill
-- of the unit dated in that month up to the pay date and on no list, took it.
-- The monthly relief a position may take by the law of its pay date,
-- for a mandate, a specific work and a board appointment only where the law of
-- the pay date has no rule against it.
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
