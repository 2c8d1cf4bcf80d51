-- The statutory costs of employment in the month the limit under 26 is crossed,
-- counted over the month of payment: the month's costs are the share of the
-- monthly costs that the month's taxed revenue from the employment bears to its
-- whole revenue (Ministry of Finance tax explanations of 30 December 2022 on the
-- relief for young persons, point 7). A position takes that share of the month's
-- revenue up to and including it, less what the person's earlier positions of the
-- unit's lists paid in the month took; a month without exempt revenue keeps the
-- costs whole, as before.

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

-- KosztUst      what the earlier positions of the month left of the monthly costs
-- KosztUstOpod  the statutory costs the position deducts from its taxed revenue
-- (the other columns as before)
DROP VIEW kdvListyKoszty;
CREATE VIEW kdvListyKoszty AS
SELECT b.UID, b.RodzajZatrudnienia, b.Dochod, b.DochodCaly, b.ProcKosztu,
       max(0, tsql_subtract(b.Koszt1, b.KosztWczesniej)) AS KosztUst, b.Calosc, b.Zwolniony,
       CASE WHEN b.ZwolnioneMies <= 0 THEN max(0, tsql_subtract(b.Koszt1, b.KosztWczesniej))
            WHEN b.PrzychodMies <= 0 THEN 0
            ELSE max(0, tsql_subtract(tsql_round(tsql_divide(tsql_multiply(b.Koszt1, tsql_subtract(b.PrzychodMies, b.ZwolnioneMies)),
                                                             b.PrzychodMies), 2),
                                      b.KosztWczesniej))
       END AS KosztUstOpod
FROM (SELECT d.UID, d.RodzajZatrudnienia, d.Dochod,
             max(0, tsql_subtract(tsql_add(s.Place, s.Inne), s.Ubezpieczenia)) AS DochodCaly,
             CASE WHEN d.Ryczalt IS NOT NULL OR d.RodzajZatrudnienia = 'CZ' THEN 0
                  WHEN d.RodzajZatrudnienia IN ('ZL', 'UD') THEN 0.2 END AS ProcKosztu,
             ifnull(d.Koszt1, 0) AS Koszt1,
             tsql_add(s.Place, s.Inne) AS Calosc, ifnull(p.Zwoln26, 0) AS Zwolniony,
             ifnull((SELECT tsql_sum(e.Koszt) FROM kdvListyPozycjeMiesiaca e
                     WHERE e.UID_tblPracownicy = p.UID_tblPracownicy AND e.JK = w.JK AND e.Miesiac = substr(w.DataWyplaty, 1, 7)
                       AND (e.Dzien, e.Numer, e.UID) < (substr(w.DataWyplaty, 1, 10), w.Numer, p.UID)), 0) AS KosztWczesniej,
             ifnull((SELECT tsql_sum(e.Przychod) FROM kdvListyPozycjeMiesiaca e
                     WHERE e.UID_tblPracownicy = p.UID_tblPracownicy AND e.JK = w.JK AND e.Miesiac = substr(w.DataWyplaty, 1, 7)
                       AND (e.Dzien, e.Numer, e.UID) <= (substr(w.DataWyplaty, 1, 10), w.Numer, p.UID)), 0) AS PrzychodMies,
             ifnull((SELECT tsql_sum(e.Zwolnione) FROM kdvListyPozycjeMiesiaca e
                     WHERE e.UID_tblPracownicy = p.UID_tblPracownicy AND e.JK = w.JK AND e.Miesiac = substr(w.DataWyplaty, 1, 7)
                       AND (e.Dzien, e.Numer, e.UID) <= (substr(w.DataWyplaty, 1, 10), w.Numer, p.UID)), 0) AS ZwolnioneMies
      FROM kdvListyDochod d
      JOIN kdtListy_pozycje p ON p.UID = d.UID
      JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
      JOIN kdvListySumy s ON s.UID = d.UID) b;
