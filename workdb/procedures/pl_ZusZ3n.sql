-- Fills a Z-3 certificate from the person's data, the unit's data and the
-- payroll lists: the employment (point 1), the number of insured persons of the
-- unit (point 9), the bank account (point 17), in the monthly wage table the
-- list months of the twelve months before the month of the absence with the
-- sickness contribution base of each, and the periods of sick pay (point 6) and of
-- benefits paid by the payer (point 7) in the year of the absence.
-- @JK smallint
-- @UID uniqueidentifier REQUIRED
UPDATE kdtZusZ3
SET P1_1 = (SELECT strftime('%d-%m-%Y', p.DataZatrudnienia) FROM tblPracownicy p WHERE p.UID = kdtZusZ3.UID_tblPracownicy),
    P1_2 = (SELECT strftime('%d-%m-%Y', p.DataZwolnienia) FROM tblPracownicy p WHERE p.UID = kdtZusZ3.UID_tblPracownicy),
    P1_3 = (SELECT ifnull(s.LicznikE, 1) || '/' || ifnull(s.MianownikE, 1) FROM kdtStanowiska s
            WHERE s.UID_tblPracownicy = kdtZusZ3.UID_tblPracownicy ORDER BY s.Nr, s.DataOd DESC LIMIT 1),
    P1_4 = (SELECT strftime('%d-%m-%Y', z.DataZatrudnienia) FROM kdvOkresyZatrudnienia z
            WHERE z.UID_tblPracownicy = kdtZusZ3.UID_tblPracownicy ORDER BY z.Nr, z.DataOd DESC LIMIT 1),
    P9 = (SELECT CAST(count(*) AS TEXT) FROM tblPracownicy p
          WHERE p.JK = @JK AND p.Pracownik = 1 AND p.DataZwolnienia IS NULL),
    P11 = (SELECT substr(replace(p.KontoBankowe, ' ', ''), 1, 26) FROM tblPracownicy p
           WHERE p.UID = kdtZusZ3.UID_tblPracownicy),
    Aktualizacja = strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')
WHERE UID = @UID;

WITH z AS (SELECT UID_tblPracownicy, CAST(strftime('%Y%m', DataAbsOd) AS INT) AS Miesiac,
                  CAST(strftime('%Y%m', DataAbsOd, 'start of month', '-12 months') AS INT) AS PierwszyMiesiac
           FROM kdtZusZ3 WHERE UID = @UID),
     lists AS (SELECT w.Rok, w.Miesiac, tsql_sum(ifnull(p.PodstawaCH, 0)) AS Kwota
               FROM kdtListy_pozycje p
               JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
               JOIN z ON z.UID_tblPracownicy = p.UID_tblPracownicy
               WHERE w.JK = @JK AND w.Rok * 100 + w.Miesiac < ifnull(z.Miesiac, 999999)
                 AND w.Rok * 100 + w.Miesiac >= ifnull(z.PierwszyMiesiac, 0)
               GROUP BY w.Rok, w.Miesiac
               ORDER BY w.Rok DESC, w.Miesiac DESC
               LIMIT 12),
     m AS (SELECT Rok, Miesiac, replace(printf('%.2f', Kwota), '.', ',') AS Kwota,
                  row_number() OVER (ORDER BY Rok, Miesiac) AS n
           FROM lists)
UPDATE kdtZusZ3
SET
    P12_011 = (SELECT CAST(Rok AS TEXT) FROM m WHERE n = 1),
    P12_012 = (SELECT printf('%02d', Miesiac) FROM m WHERE n = 1),
    P12_016 = (SELECT Kwota FROM m WHERE n = 1),
    P12_021 = (SELECT CAST(Rok AS TEXT) FROM m WHERE n = 2),
    P12_022 = (SELECT printf('%02d', Miesiac) FROM m WHERE n = 2),
    P12_026 = (SELECT Kwota FROM m WHERE n = 2),
    P12_031 = (SELECT CAST(Rok AS TEXT) FROM m WHERE n = 3),
    P12_032 = (SELECT printf('%02d', Miesiac) FROM m WHERE n = 3),
    P12_036 = (SELECT Kwota FROM m WHERE n = 3),
    P12_041 = (SELECT CAST(Rok AS TEXT) FROM m WHERE n = 4),
    P12_042 = (SELECT printf('%02d', Miesiac) FROM m WHERE n = 4),
    P12_046 = (SELECT Kwota FROM m WHERE n = 4),
    P12_051 = (SELECT CAST(Rok AS TEXT) FROM m WHERE n = 5),
    P12_052 = (SELECT printf('%02d', Miesiac) FROM m WHERE n = 5),
    P12_056 = (SELECT Kwota FROM m WHERE n = 5),
    P12_061 = (SELECT CAST(Rok AS TEXT) FROM m WHERE n = 6),
    P12_062 = (SELECT printf('%02d', Miesiac) FROM m WHERE n = 6),
    P12_066 = (SELECT Kwota FROM m WHERE n = 6),
    P12_071 = (SELECT CAST(Rok AS TEXT) FROM m WHERE n = 7),
    P12_072 = (SELECT printf('%02d', Miesiac) FROM m WHERE n = 7),
    P12_076 = (SELECT Kwota FROM m WHERE n = 7),
    P12_081 = (SELECT CAST(Rok AS TEXT) FROM m WHERE n = 8),
    P12_082 = (SELECT printf('%02d', Miesiac) FROM m WHERE n = 8),
    P12_086 = (SELECT Kwota FROM m WHERE n = 8),
    P12_091 = (SELECT CAST(Rok AS TEXT) FROM m WHERE n = 9),
    P12_092 = (SELECT printf('%02d', Miesiac) FROM m WHERE n = 9),
    P12_096 = (SELECT Kwota FROM m WHERE n = 9),
    P12_101 = (SELECT CAST(Rok AS TEXT) FROM m WHERE n = 10),
    P12_102 = (SELECT printf('%02d', Miesiac) FROM m WHERE n = 10),
    P12_106 = (SELECT Kwota FROM m WHERE n = 10),
    P12_111 = (SELECT CAST(Rok AS TEXT) FROM m WHERE n = 11),
    P12_112 = (SELECT printf('%02d', Miesiac) FROM m WHERE n = 11),
    P12_116 = (SELECT Kwota FROM m WHERE n = 11),
    P12_121 = (SELECT CAST(Rok AS TEXT) FROM m WHERE n = 12),
    P12_122 = (SELECT printf('%02d', Miesiac) FROM m WHERE n = 12),
    P12_126 = (SELECT Kwota FROM m WHERE n = 12)
WHERE UID = @UID;

WITH z AS (SELECT UID_tblPracownicy, DataAbsOd FROM kdtZusZ3 WHERE UID = @UID),
     a AS (SELECT strftime('%d-%m-%Y', w.DataDo, '-' || (ifnull(w.DniKal, 1) - 1) || ' days') AS Od,
                  strftime('%d-%m-%Y', w.DataDo) AS Do,
                  row_number() OVER (ORDER BY w.DataDo) AS n
           FROM kdtAbsencjeWypl w
           JOIN kdsTypyAbsencji t ON t.Symbol = w.TypAbsencji
           JOIN z ON z.UID_tblPracownicy = w.UID_tblPracownicy
           WHERE t.KodZUS IN ('331', '332') AND w.Rok = CAST(strftime('%Y', z.DataAbsOd) AS INT) AND w.DataDo < z.DataAbsOd)
UPDATE kdtZusZ3
SET
    P6_11 = (SELECT Od FROM a WHERE n = 1),
    P6_12 = (SELECT Do FROM a WHERE n = 1),
    P6_13 = (SELECT 'A' FROM a WHERE n = 1),
    P6_21 = (SELECT Od FROM a WHERE n = 2),
    P6_22 = (SELECT Do FROM a WHERE n = 2),
    P6_23 = (SELECT 'A' FROM a WHERE n = 2),
    P6_31 = (SELECT Od FROM a WHERE n = 3),
    P6_32 = (SELECT Do FROM a WHERE n = 3),
    P6_33 = (SELECT 'A' FROM a WHERE n = 3),
    P6_41 = (SELECT Od FROM a WHERE n = 4),
    P6_42 = (SELECT Do FROM a WHERE n = 4),
    P6_43 = (SELECT 'A' FROM a WHERE n = 4)
WHERE UID = @UID;

WITH z AS (SELECT UID_tblPracownicy, DataAbsOd FROM kdtZusZ3 WHERE UID = @UID),
     a AS (SELECT strftime('%d-%m-%Y', w.DataDo, '-' || (ifnull(w.DniKal, 1) - 1) || ' days') AS Od,
                  strftime('%d-%m-%Y', w.DataDo) AS Do,
                  row_number() OVER (ORDER BY w.DataDo) AS n
           FROM kdtAbsencjeWypl w
           JOIN kdsTypyAbsencji t ON t.Symbol = w.TypAbsencji
           JOIN z ON z.UID_tblPracownicy = w.UID_tblPracownicy
           WHERE t.KodZUS IN ('311', '312', '313', '314', '321', '322') AND w.Rok = CAST(strftime('%Y', z.DataAbsOd) AS INT) AND w.DataDo < z.DataAbsOd)
UPDATE kdtZusZ3
SET
    P7_11 = (SELECT Od FROM a WHERE n = 1),
    P7_12 = (SELECT Do FROM a WHERE n = 1),
    P7_13 = (SELECT 'A' FROM a WHERE n = 1),
    P7_21 = (SELECT Od FROM a WHERE n = 2),
    P7_22 = (SELECT Do FROM a WHERE n = 2),
    P7_23 = (SELECT 'A' FROM a WHERE n = 2),
    P7_31 = (SELECT Od FROM a WHERE n = 3),
    P7_32 = (SELECT Do FROM a WHERE n = 3),
    P7_33 = (SELECT 'A' FROM a WHERE n = 3),
    P7_41 = (SELECT Od FROM a WHERE n = 4),
    P7_42 = (SELECT Do FROM a WHERE n = 4),
    P7_43 = (SELECT 'A' FROM a WHERE n = 4)
WHERE UID = @UID
