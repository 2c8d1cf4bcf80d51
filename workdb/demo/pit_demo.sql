-- The declarations' computation rules of 2023, 2024 and last year (the year the
-- PIT windows open on, once it is later than 2024, unless the demo is built for a
-- day and its years move there) for both demo units, and
-- the log of the 2023 XML files: one collective PIT-11 file, per-person PIT-11
-- and PIT-40 files, and an old PIT-11 file logged before files had identifiers.
INSERT INTO kdtPityA (UID, JK, Typ, Rok, Kod, Lp, Nazwa, TypPodatku, Skl1, Skl2, TypPodatku1, Kwota, Aktualizacja, Uzytkownik)
SELECT '{' || upper(printf('%08X-A%03d-4%03d-8%03d-%012d', j.JK * 100000 + y.Rok, r.Lp, j.JK, t.Nr, y.Rok)) || '}',
       j.JK, t.Typ, y.Rok, r.Kod, r.Lp, r.Nazwa, r.TypPodatku, r.Skl1, r.Skl2, r.TypPodatku1, r.Kwota,
       '2024-01-15 09:00:00.000', 'KADRY'
FROM (SELECT 1 AS JK UNION ALL SELECT 2) j
CROSS JOIN (SELECT 2023 AS Rok UNION ALL SELECT 2024
            UNION ALL SELECT CAST(strftime('%Y', 'now', 'localtime') AS INTEGER) - 1
            WHERE CAST(strftime('%Y', 'now', 'localtime') AS INTEGER) - 1 > 2024 AND demo_today() = '2024-12-15') y
CROSS JOIN (SELECT '11' AS Typ, 1 AS Nr UNION ALL SELECT '40', 2) t
CROSS JOIN (SELECT 'E' AS Kod, 1 AS Lp, 'Należności ze stosunku pracy' AS Nazwa, 'Z,A' AS TypPodatku, 'WPR' AS Skl1,
                   'WPR' AS Skl2, 'B' AS TypPodatku1, 0 AS Kwota
            UNION ALL SELECT 'E', 2, 'Należności ze stosunku pracy - osoby do 26 lat', 'Z,A', 'WPR', NULL, 'B', 0
            UNION ALL SELECT 'E', 5, 'Umowy zlecenia', 'S', 'WZL', NULL, NULL, 0
            UNION ALL SELECT 'E', 6, 'Umowy zlecenia - osoby do 26 lat', 'S', 'WZL', NULL, NULL, 0
            UNION ALL SELECT 'E', 7, 'Prawa autorskie', 'S', 'WAU', NULL, NULL, 0
            UNION ALL SELECT 'E', 10, 'Inne źródła', 'N', 'NIN', NULL, NULL, 0
            UNION ALL SELECT 'G', 0, 'Stypendia', NULL, 'NST', NULL, NULL, 3800) r
WHERE t.Typ = '11' OR r.Kod = 'E';

INSERT INTO kdtPityZ (Typ, JK, Rok, UID_tblPracownicy, Zbior, UID, Aktualizacja, Uzytkownik)
SELECT 1, k.JK, 2023, k.UID_tblPracownicy, 'Pit11_2023_Z', '{5B7A4C21-0D3E-4F60-9A11-202300000001}',
       '2024-02-20 10:15:00.000', 'KADRY'
FROM kdtPity k JOIN tblPracownicy p ON p.UID = k.UID_tblPracownicy
WHERE k.JK = 1 AND k.Rok = 2023 AND k.Typ = '11' AND p.Pracownik = 1 AND p.NrEto <= 6;

INSERT INTO kdtPityZ (Typ, JK, Rok, UID_tblPracownicy, Zbior, UID, Aktualizacja, Uzytkownik)
SELECT 1, k.JK, 2023, k.UID_tblPracownicy, 'Pit11_2023_' || p.NrEto,
       '{5B7A4C21-0D3E-4F60-9A11-' || printf('%012d', p.NrEto) || '}', '2024-02-21 08:40:00.000', 'KADRY'
FROM kdtPity k JOIN tblPracownicy p ON p.UID = k.UID_tblPracownicy
WHERE k.JK = 1 AND k.Rok = 2023 AND k.Typ = '11' AND p.Pracownik = 0;

INSERT INTO kdtPityZ (Typ, JK, Rok, UID_tblPracownicy, Zbior, UID, Aktualizacja, Uzytkownik)
SELECT 2, k.JK, 2023, k.UID_tblPracownicy, 'Pit40_2023_' || p.NrEto,
       '{6C8B5D32-1E4F-4071-AB22-' || printf('%012d', p.NrEto) || '}', '2024-02-22 12:05:00.000', 'KADRY'
FROM kdtPity k JOIN tblPracownicy p ON p.UID = k.UID_tblPracownicy
WHERE k.JK = 1 AND k.Rok = 2023 AND k.Typ = '40';

INSERT INTO kdtPityZ (Typ, JK, Rok, UID_tblPracownicy, Zbior, UID, Aktualizacja, Uzytkownik)
SELECT 1, k.JK, 2023, k.UID_tblPracownicy, 'Pit11_stary', NULL, '2023-02-10 14:30:00.000', 'KADRY'
FROM kdtPity k JOIN tblPracownicy p ON p.UID = k.UID_tblPracownicy
WHERE k.JK = 1 AND k.Rok = 2023 AND k.Typ = '11' AND p.Pracownik = 1 AND p.NrEto BETWEEN 7 AND 8;

-- A person who files with the NIP.
UPDATE tblPracownicy SET TypUS = 1, NIP = ifnull(NIP, '6762345018') WHERE JK = 1 AND NrEto = 3;

-- Last year's declarations, so that the PIT windows open on a full list: once
-- last year is later than the demo's own years, the 2023 returns again. A demo
-- built for a day has them already: its 2023 returns move to last year
-- (workdb/demo_dates.h).
CREATE TEMP TABLE LastYearPity AS SELECT * FROM kdtPity WHERE Rok = 2023;
UPDATE LastYearPity SET ID = NULL, Rok = CAST(strftime('%Y', 'now', 'localtime') AS INTEGER) - 1;
INSERT INTO kdtPity SELECT * FROM LastYearPity WHERE Rok > 2024 AND demo_today() = '2024-12-15';
DROP TABLE LastYearPity;
