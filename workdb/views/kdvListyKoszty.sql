-- The costs of each position by its kind: ProcKosztu the share of the income a
-- contract takes (20 % for a mandate, ZL, and a specific work, UD), 0 for none (a
-- board appointment, CZ, or a flat-rate type), NULL for employment, whose
-- statutory costs of the pay date (KosztUst) count once in a calendar month of
-- payment: what the person's earlier positions of employment on the unit's lists
-- paid in that month (by pay date, then list number) left of them. DochodCaly the
-- income as if no part of the pay were exempt under 26 (what the health
-- contribution's cap from 2022 is counted on).
-- The costs of each position by its kind, with KosztUstOpod: the
-- statutory costs of employment that fall on the taxed revenue. In the month the
-- limit under 26 is crossed the costs go with the revenue they earn: the taxed
-- part deducts the share of them that its revenue bears to the whole (Ministry of
-- Finance tax explanations of 30 December 2022 on the relief for young persons,
-- point 7); other positions deduct them whole.
-- KosztUst      what the earlier positions of the month left of the monthly costs
-- KosztUstOpod  the statutory costs the position deducts from its taxed revenue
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
