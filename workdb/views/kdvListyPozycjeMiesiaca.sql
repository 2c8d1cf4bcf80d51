-- The positions of employment (not a mandate, a specific task or a board
-- appointment) with their month of payment and place in it, their costs, their
-- revenue (pay and benefits) and its part exempt under 26.
CREATE VIEW kdvListyPozycjeMiesiaca AS
SELECT p.UID, p.UID_tblPracownicy, w.JK, substr(w.DataWyplaty, 1, 7) AS Miesiac, substr(w.DataWyplaty, 1, 10) AS Dzien,
       w.Numer, ifnull(p.Koszt, 0) AS Koszt, tsql_add(s.Place, s.Inne) AS Przychod,
       min(max(ifnull(p.Zwoln26, 0), 0), tsql_add(s.Place, s.Inne)) AS Zwolnione
FROM kdtListy_pozycje p
JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
JOIN kdvListySumy s ON s.UID = p.UID
WHERE ifnull(p.RodzajZatrudnienia, '') NOT IN ('ZL', 'UD', 'CZ');
