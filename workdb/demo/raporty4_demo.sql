-- Demo rows of the absence, leave, benefit and overtime reports: the summer and
-- Christmas leave of 2024, absences of November 2024, comments of a few absences, the yearly leave
-- entitlements of 2024 and 2025 and the time off taken for overtime in 2025.

-- Leave of 2024 of the employees whose lists do not show one already: two weeks
-- in summer, and for every other one a week before Christmas.
INSERT INTO kdtAbsencje (UID_tblPracownicy, TypAbsencji, DataOd, DataDo, Opis)
SELECT p.UID, 'UW', date('2024-07-01', '+' || (p.NrEto * 7 % 56) || ' days') || ' 00:00:00.000',
       date('2024-07-01', '+' || (p.NrEto * 7 % 56 + 13) || ' days') || ' 00:00:00.000', 'urlop letni'
FROM tblPracownicy p
WHERE p.Pracownik = 1 AND substr(p.DataZatrudnienia, 1, 4) < '2024'
  AND (p.DataZwolnienia IS NULL OR p.DataZwolnienia >= '2025')
  AND NOT EXISTS (SELECT 1 FROM kdtAbsencjeWypl w WHERE w.UID_tblPracownicy = p.UID AND w.Rok = 2024 AND w.TypAbsencji = 'UW');
INSERT INTO kdtAbsencje (UID_tblPracownicy, TypAbsencji, DataOd, DataDo)
SELECT p.UID, 'UW', '2024-12-16 00:00:00.000', '2024-12-20 00:00:00.000'
FROM tblPracownicy p
WHERE p.NrEto % 2 = 1 AND EXISTS (SELECT 1 FROM kdtAbsencje a WHERE a.UID_tblPracownicy = p.UID AND a.Opis = 'urlop letni');

-- Absences of November 2024: a week's sick leave, a week's leave and a day on demand.
INSERT INTO kdtAbsencje (UID_tblPracownicy, TypAbsencji, DataOd, DataDo, Opis) VALUES
    ('{5739A78B-A016-58A5-A95F-B7582FB85B23}', 'CH', '2024-11-04 00:00:00.000', '2024-11-08 00:00:00.000', 'zwolnienie lekarskie e-ZLA'),
    ('{79A20D8D-ADF4-581D-A257-8CF90820D77A}', 'UW', '2024-11-18 00:00:00.000', '2024-11-22 00:00:00.000', NULL),
    ('{B8F4E072-8320-51E7-A124-01D07720B07A}', 'UŻ', '2024-11-12 00:00:00.000', '2024-11-12 00:00:00.000', NULL);

-- Nobody records hours on a day of that leave.
DELETE FROM kdtCzasPracy
WHERE EXISTS (SELECT 1 FROM kdtAbsencje a
              WHERE a.UID_tblPracownicy = kdtCzasPracy.UID_tblPracownicy AND a.DataOd < '2025'
                AND kdtCzasPracy.Data BETWEEN a.DataOd AND a.DataDo);

UPDATE kdtAbsencje SET Opis = 'zwolnienie lekarskie e-ZLA, bez przerwy w pracy'
WHERE TypAbsencji = 'CH' AND DataOd >= '2025';
UPDATE kdtAbsencje SET Opis = 'ślub syna' WHERE TypAbsencji = 'UO';
UPDATE kdtAbsencje SET Opis = 'na wniosek z dnia 6 marca, godz. 7:15' WHERE TypAbsencji = 'UŻ' AND DataOd LIKE '2025-03%';

-- Annual leave of 20 days, 26 after ten years of work (here and before), 4 days of leave on
-- demand, and 2 days of childcare for the employees with children under 14.
INSERT INTO kdtWymiaryAbsencji (UID_tblPracownicy, Rok, TypAbsencji, Wymiar)
SELECT p.UID, r.Rok, 'UW',
       CASE WHEN julianday(r.Rok || '-01-01') - julianday(substr(p.DataZatrudnienia, 1, 10))
                 + ifnull((SELECT sum(julianday(substr(w.DataDo, 1, 10)) - julianday(substr(w.DataOd, 1, 10)))
                           FROM kdtPrzebiegPracy w
                           WHERE w.UID_tblPracownicy = p.UID AND w.AktualnyZaklad = 0 AND w.Staz = 1), 0) >= 3652
            THEN 26 ELSE 20 END
FROM tblPracownicy p, (SELECT 2024 AS Rok UNION ALL SELECT 2025) r
WHERE p.Pracownik = 1 AND substr(p.DataZatrudnienia, 1, 4) <= r.Rok || ''
  AND (p.DataZwolnienia IS NULL OR substr(p.DataZwolnienia, 1, 4) >= r.Rok || '');
INSERT INTO kdtWymiaryAbsencji (UID_tblPracownicy, Rok, TypAbsencji, Wymiar)
SELECT UID_tblPracownicy, Rok, 'UŻ', 4 FROM kdtWymiaryAbsencji WHERE TypAbsencji = 'UW';
INSERT INTO kdtWymiaryAbsencji (UID_tblPracownicy, Rok, TypAbsencji, Wymiar)
SELECT DISTINCT w.UID_tblPracownicy, w.Rok, 'OP', 2
FROM kdtWymiaryAbsencji w
JOIN kdtDzieci d ON d.UID_tblPracownicy = w.UID_tblPracownicy
WHERE w.TypAbsencji = 'UW' AND d.DataUrodzenia > (w.Rok - 14) || '-01-01';

-- Time off for the overtime from July 2024: a week later at the employee's
-- request for every other person, an hour set by the employer three days later
-- for every third of the others, half an hour on the same weekday of each of the
-- three following weeks for the rest of the persons numbered 1, 7, 13 ..., and a
-- whole day off a week after the worked Saturday for a few.
INSERT INTO kdtOdbiorNadg (UID_tblPracownicy, Data, Minuty, DataN, KodN, Kod)
SELECT n.UID, date(n.DataN, '+7 days') || ' 00:00:00.000', n.Minuty, n.DataN, n.KodN, 'OP'
FROM kdvNadgodziny n JOIN tblPracownicy p ON p.UID = n.UID
WHERE n.KodN = 'N50' AND p.NrEto % 2 = 0 AND n.DataN >= '2024-07';
INSERT INTO kdtOdbiorNadg (UID_tblPracownicy, Data, Minuty, DataN, KodN, Kod)
SELECT n.UID, date(n.DataN, '+3 days') || ' 00:00:00.000', 60, n.DataN, n.KodN, 'OZ'
FROM kdvNadgodziny n JOIN tblPracownicy p ON p.UID = n.UID
WHERE n.KodN = 'N50' AND p.NrEto % 2 = 1 AND p.NrEto % 3 = 0 AND n.DataN >= '2024-07';
INSERT INTO kdtOdbiorNadg (UID_tblPracownicy, Data, Minuty, DataN, KodN, Kod)
SELECT n.UID, date(n.DataN, '+' || (7 * w.Tydzien) || ' days') || ' 00:00:00.000', 30, n.DataN, n.KodN, 'OP'
FROM kdvNadgodziny n JOIN tblPracownicy p ON p.UID = n.UID
CROSS JOIN (SELECT 1 AS Tydzien UNION ALL SELECT 2 UNION ALL SELECT 3) w
WHERE n.KodN = 'N50' AND p.NrEto % 6 = 1 AND n.DataN >= '2024-07';
INSERT INTO kdtOdbiorNadg (UID_tblPracownicy, Data, Minuty, DataN, KodN, Kod)
SELECT n.UID, date(n.DataN, '+7 days') || ' 00:00:00.000', n.Minuty, n.DataN, n.KodN, 'OD'
FROM kdvNadgodziny n JOIN tblPracownicy p ON p.UID = n.UID
WHERE n.KodN = 'N100' AND p.NrEto % 3 = 0 AND n.DataN >= '2024-07';
