-- The month of payment of the advance counted as if exempt income were taxed (the
-- cap of the health contribution at the advance by the rules of 31 December 2021,
-- and before 2022 at the tax): the statutory costs of employment and the monthly
-- reducing amount are the month's, once, as on the taxed advance. KosztWczesniej
-- the costs the person's earlier positions of employment on the unit's lists of
-- the month took (an exempt one as if its whole income bore them), up to the
-- month's costs; UlgaWczesniej 1 when one of them took the reducing amount, or
-- would have as if taxed (an exempt position of employment given the relief).
CREATE VIEW kdvListyMiesiac2021 AS
SELECT p.UID,
       min(ifnull(d.Koszt1, 0),
           ifnull((SELECT tsql_sum(CASE WHEN ifnull(e.Zwoln26, 0) > 0
                                        THEN max(0, tsql_subtract(tsql_add(se.Place, se.Inne), se.Ubezpieczenia))
                                        ELSE ifnull(e.Koszt, 0) END)
                   FROM kdtListy_pozycje e
                   JOIN kdtListy_wykaz we ON we.UID = e.UID_kdtListy_wykaz
                   JOIN kdvListySumy se ON se.UID = e.UID
                   WHERE e.UID_tblPracownicy = p.UID_tblPracownicy AND we.JK = w.JK
                     AND ifnull(e.RodzajZatrudnienia, '') NOT IN ('ZL', 'UD', 'CZ')
                     AND substr(we.DataWyplaty, 1, 7) = substr(w.DataWyplaty, 1, 7)
                     AND (substr(we.DataWyplaty, 1, 10), we.Numer, e.UID)
                         < (substr(w.DataWyplaty, 1, 10), w.Numer, p.UID)), 0)) AS KosztWczesniej,
       EXISTS (SELECT 1
               FROM kdtListy_pozycje e
               JOIN kdtListy_wykaz we ON we.UID = e.UID_kdtListy_wykaz
               WHERE e.UID_tblPracownicy = p.UID_tblPracownicy AND we.JK = w.JK
                 AND substr(we.DataWyplaty, 1, 7) = substr(w.DataWyplaty, 1, 7)
                 AND (substr(we.DataWyplaty, 1, 10), we.Numer, e.UID)
                     < (substr(w.DataWyplaty, 1, 10), w.Numer, p.UID)
                 AND (ifnull(e.Ulga, 0) > 0
                      OR (ifnull(e.Zwoln26, 0) > 0 AND ifnull(e.RodzajZatrudnienia, '') NOT IN ('ZL', 'UD', 'CZ')
                          AND EXISTS (SELECT 1 FROM kdvListyUlga ue WHERE ue.UID = e.UID AND ue.Ulga > 0)))) AS UlgaWczesniej
FROM kdtListy_pozycje p
JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
JOIN kdvListyDochod d ON d.UID = p.UID;
