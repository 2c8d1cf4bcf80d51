-- Run after listy_demo.sql and its allowances: every position of those lists gets
-- its transfer B001, entered as nil; the demo's build fills it with what is left
-- to pay (workdb/demo_pay.h). The key is the position's with its 21st character F.
INSERT INTO kdtListy_kwoty (UID, UID_kdtListy_pozycje, SkladnikPlac, Kwota, Aktualizacja, Uzytkownik)
SELECT substr(p.UID, 1, 20) || 'F' || substr(p.UID, 22), p.UID, 'B001', 0, p.Aktualizacja, p.Uzytkownik
FROM kdtListy_pozycje p
WHERE NOT EXISTS (SELECT 1 FROM kdtListy_kwoty k WHERE k.UID_kdtListy_pozycje = p.UID AND k.SkladnikPlac = 'B001')
ORDER BY p.UID;
