-- Run after listy_daty_demo.sql: the contract bills paid through the payroll lists.
-- Each bill of a month whose civil-law contracts list (number 3) the unit paid before
-- the day the demo is built is handed over to that list as the
-- contracts window hands a bill over, its amount on the contract's pay component
-- (W011 for works, W010 for the rest) and what is left to pay on the transfer
-- B001. A person already on the list keeps the position there and the bill stays
-- unpaid, as the hand-over leaves it.
INSERT INTO kdvRachunkiNaListe (UID_kdtRachunki, UID_kdtListy_wykaz, SklZ, SklP)
SELECT b.UID, w.UID, CASE WHEN b.TypZlecenia IN ('D', 'O') THEN 'W011' ELSE 'W010' END, 'B001'
FROM kdvRachunkiPozycje b
JOIN kdtListy_wykaz w ON w.JK = b.JK AND w.Numer = 3
                     AND w.Rok = CAST(substr(b.DataRach, 1, 4) AS INTEGER)
                     AND w.Miesiac = CAST(substr(b.DataRach, 6, 2) AS INTEGER)
WHERE w.DataWyplaty < demo_today() AND b.UID_kdtListy_wykaz IS NULL AND b.RodzajZatrudnienia IS NOT NULL AND b.SystemPlac IS NOT NULL
ORDER BY b.DataRach, b.UID;
