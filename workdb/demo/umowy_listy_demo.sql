-- Run after listy_demo.sql: the civil-law contracts lists (number 3) of 2024 in both
-- units. Each month whose pay list (number 1) the unit made has its contracts list,
-- named after the same month, paid on the month's last day or with the pay list when that comes first, approved
-- two days before unless the pay list is still open. On it every contractor below
-- is paid the monthly amount agreed with the unit (the authors' works each
-- quarter's last month) on the contract's pay component; the transfer B001 takes
-- what is left to pay. The contractors' amounts are what the clerk enters.

CREATE TEMP TABLE Zleceniobiorcy (Nr, JK, UID_tblPracownicy, RodzajZatrudnienia, SkladnikPlac, Kwota, CoKwartal);
INSERT INTO Zleceniobiorcy VALUES
    (1, 1, '{A1AE4169-859D-52E6-9553-E05BC409EA2D}', 'ZL', 'W010', 3100, 0), -- Sławomir Olszewski
    (2, 1, '{B4E3A22C-FC56-54CC-8BE7-A8E1BADDB543}', 'ZL', 'W010', 2400, 0), -- Stanisław Urbańczyk
    (3, 1, '{4DA58C07-D435-5D3F-B672-95841E3E44AD}', 'UD', 'W011', 4500, 1), -- Magdalena Żak
    (4, 2, '{158650B1-A4E5-5B59-9EFD-8FD2B389FD8F}', 'ZL', 'W010', 3000, 0), -- Marek Mazur
    (5, 2, '{6024C08F-B046-5E0F-AF14-727463470F0D}', 'ZL', 'W010', 2650, 0), -- Tomasz Wąsik
    (6, 2, '{D5179E1F-E71F-5F54-AB14-C09DE49B1777}', 'ZL', 'W010', 1850, 0); -- Bożena Zając

INSERT INTO kdtListy_wykaz (UID, JK, Rok, Miesiac, Numer, Nazwa, DataWyplaty, DataZatw, Aktualizacja, Uzytkownik)
SELECT printf('{3C0A1B2D-4E5F-5A6B-9C7D-1%04d%02d%d0000}', Rok, Miesiac, JK), JK, Rok, Miesiac, 3,
       'Umowy cywilnoprawne' || substr(Nazwa, instr(Nazwa, ' - ')), Wyplata || ' 00:00:00.000',
       CASE WHEN DataZatw IS NOT NULL THEN date(Wyplata, '-2 days') || ' 00:00:00.000' END,
       CASE WHEN DataZatw IS NOT NULL THEN date(Wyplata, '-2 days') ELSE Wyplata END || ' 00:00:00.000', Uzytkownik
FROM (SELECT JK, Rok, Miesiac, Nazwa, DataZatw, Uzytkownik,
             min(substr(DataWyplaty, 1, 10), date(printf('%04d-%02d-01', Rok, Miesiac), '+1 month', '-1 day')) AS Wyplata
      FROM kdtListy_wykaz
      WHERE Numer = 1 AND Rok = 2024);

INSERT INTO kdtListy_pozycje (UID, UID_kdtListy_wykaz, UID_tblPracownicy, RodzajZatrudnienia, SystemPlac, Ubezpieczenie,
                              LiczUlgeZlec, KwotaOB, PodstawaCHobn, PodstawaUKS, UlgaUKS, Aktualizacja, Uzytkownik)
SELECT printf('{3C0A1B2D-4E5F-5A6B-9C7D-2%04d%02d%d%04d}', w.Rok, w.Miesiac, w.JK, z.Nr), w.UID, z.UID_tblPracownicy,
       z.RodzajZatrudnienia, 1, 1, 0, 0, 0, 0, 0, w.DataWyplaty, w.Uzytkownik
FROM kdtListy_wykaz w
JOIN Zleceniobiorcy z ON z.JK = w.JK AND (z.CoKwartal = 0 OR w.Miesiac % 3 = 0)
WHERE w.Numer = 3 AND w.UID LIKE '{3C0A1B2D-%';

INSERT INTO kdtListy_kwoty (UID, UID_kdtListy_pozycje, SkladnikPlac, Kwota, Aktualizacja, Uzytkownik)
SELECT printf('{3C0A1B2D-4E5F-5A6B-9C7D-%d%04d%02d%d%04d}', s.Znak, w.Rok, w.Miesiac, w.JK, z.Nr), p.UID,
       CASE s.Znak WHEN 3 THEN z.SkladnikPlac ELSE 'B001' END, CASE s.Znak WHEN 3 THEN z.Kwota ELSE 0 END,
       p.Aktualizacja, p.Uzytkownik
FROM kdtListy_wykaz w
JOIN Zleceniobiorcy z ON z.JK = w.JK
JOIN kdtListy_pozycje p ON p.UID = printf('{3C0A1B2D-4E5F-5A6B-9C7D-2%04d%02d%d%04d}', w.Rok, w.Miesiac, w.JK, z.Nr)
CROSS JOIN (SELECT 3 AS Znak UNION ALL SELECT 4) s
WHERE w.Numer = 3
ORDER BY p.UID, s.Znak;

DROP TABLE Zleceniobiorcy;
