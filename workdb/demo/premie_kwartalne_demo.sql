-- Run after listy_demo.sql: the quarterly bonus lists (number 2) of both units.
-- Every pay list (number 1) of a quarter's last month has its bonus list, paid and
-- approved with it, named after its quarter. Each person of the pay list has a
-- position there with the same unit, cost centre, kind of employment, pay system,
-- insurance record and tax type, and the bonus W003 of 15 % of the basic pay W001
-- paid for the month (the larger one where two posts are paid), so that a month of
-- sickness or unpaid leave lowers it; the transfer B001 takes what is left to pay.
-- The keys are those of the pay list's rows with their 21st character marked:
-- C the list and its positions, D the bonuses, E the transfers.

INSERT INTO kdtListy_wykaz (UID, JK, Rok, Miesiac, Numer, Nazwa, DataWyplaty, DataZatw, Aktualizacja, Uzytkownik)
SELECT substr(UID, 1, 20) || 'C' || substr(UID, 22), JK, Rok, Miesiac, 2,
       'Premia kwartalna - ' || CASE Miesiac WHEN 3 THEN 'I' WHEN 6 THEN 'II' WHEN 9 THEN 'III' ELSE 'IV' END || ' kw. ' || Rok,
       DataWyplaty, DataZatw, Aktualizacja, Uzytkownik
FROM kdtListy_wykaz
WHERE Numer = 1 AND Miesiac % 3 = 0;

CREATE TEMP TABLE PremieKwartalne AS
SELECT p.UID AS Zrodlo, substr(p.UID, 1, 20) || 'C' || substr(p.UID, 22) AS UID,
       substr(p.UID_kdtListy_wykaz, 1, 20) || 'C' || substr(p.UID_kdtListy_wykaz, 22) AS Lista,
       tsql_round(tsql_multiply((SELECT max(k.Kwota) FROM kdtListy_kwoty k
                                 WHERE k.UID_kdtListy_pozycje = p.UID AND k.SkladnikPlac = 'W001'), 0.15), 2) AS Premia
FROM kdtListy_pozycje p
JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
WHERE w.Numer = 1 AND w.Miesiac % 3 = 0
  AND EXISTS (SELECT 1 FROM kdtListy_kwoty k WHERE k.UID_kdtListy_pozycje = p.UID AND k.SkladnikPlac = 'W001');

INSERT INTO kdtListy_pozycje (UID, UID_kdtListy_wykaz, UID_tblPracownicy, Jedn, Komorka, RodzajZatrudnienia, SystemPlac,
                              Ubezpieczenie, TypPodatku, LiczUlgeZlec, KwotaOB, PodstawaCHobn, PodstawaUKS, UlgaUKS,
                              Aktualizacja, Uzytkownik)
SELECT b.UID, b.Lista, p.UID_tblPracownicy, p.Jedn, p.Komorka, p.RodzajZatrudnienia, p.SystemPlac, p.Ubezpieczenie,
       p.TypPodatku, 0, 0, 0, 0, 0, w.DataWyplaty, w.Uzytkownik
FROM PremieKwartalne b
JOIN kdtListy_pozycje p ON p.UID = b.Zrodlo
JOIN kdtListy_wykaz w ON w.UID = b.Lista;

INSERT INTO kdtListy_kwoty (UID, UID_kdtListy_pozycje, SkladnikPlac, Kwota, Aktualizacja, Uzytkownik)
SELECT substr(b.Zrodlo, 1, 20) || s.Znak || substr(b.Zrodlo, 22), b.UID, s.Skladnik,
       CASE s.Skladnik WHEN 'W003' THEN b.Premia ELSE 0 END, p.Aktualizacja, p.Uzytkownik
FROM PremieKwartalne b
JOIN kdtListy_pozycje p ON p.UID = b.UID
CROSS JOIN (SELECT 'D' AS Znak, 'W003' AS Skladnik UNION ALL SELECT 'E', 'B001') s
ORDER BY b.UID, s.Znak;

DROP TABLE PremieKwartalne;
