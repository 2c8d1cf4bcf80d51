-- The contribution rates of each position: those in force on the first day of the
-- month of its list's pay date, the unit's own row before the common one; a row
-- from the first of a month holds for that month (its stored day is compared as a
-- day, without its time).
CREATE VIEW kdvListyStawkiUbezp AS
SELECT p.UID, r.*
FROM kdtListy_pozycje p
JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
JOIN kdsParUbezp r ON r.ID = (SELECT r1.ID FROM kdsParUbezp r1
                              WHERE (r1.JK = w.JK OR r1.JK IS NULL)
                                AND substr(r1.DataOd, 1, 10) <= substr(w.DataWyplaty, 1, 8) || '01'
                              ORDER BY r1.DataOd DESC, r1.JK IS NULL LIMIT 1);
