-- Working time of the demo: the common calendar of 2021 to 2026 with the Polish
-- public holidays, the individual calendars of the employees from January 2024 to
-- June 2025 with their recorded hours, and their absences in 2025's first half.

-- The common calendar of the lists' history before 2024, by the demo's calendar.
INSERT INTO kdsKalendarz (Data, TypDnia, Opis)
WITH RECURSIVE dni(d) AS (SELECT '2021-01-01' UNION ALL SELECT date(d, '+1 day') FROM dni WHERE d < '2023-12-31')
SELECT d || ' 00:00:00.000', demo_day_type(d), nullif(demo_day_description(d), '') FROM dni;

-- The common calendar: weekdays are working days, weekends days off.
INSERT INTO kdsKalendarz (Data, TypDnia)
WITH RECURSIVE dni(d) AS (SELECT '2024-01-01' UNION ALL SELECT date(d, '+1 day') FROM dni WHERE d < '2026-12-31')
SELECT d || ' 00:00:00.000', CASE WHEN strftime('%w', d) IN ('0', '6') THEN 'W' ELSE 'R' END FROM dni;

-- Public holidays (Easter Sunday: 31 March 2024, 20 April 2025, 5 April 2026;
-- Christmas Eve is a holiday from 2025).
UPDATE kdsKalendarz SET TypDnia = 'S', Opis = h.Opis
FROM (SELECT column1 || ' 00:00:00.000' AS Data, column2 AS Opis FROM (VALUES
    ('2024-01-01', 'Nowy Rok'), ('2024-01-06', 'Trzech Króli'), ('2024-03-31', 'Wielkanoc'),
    ('2024-04-01', 'Poniedziałek Wielkanocny'), ('2024-05-01', 'Święto Pracy'),
    ('2024-05-03', 'Święto Konstytucji 3 Maja'), ('2024-05-19', 'Zielone Świątki'),
    ('2024-05-30', 'Boże Ciało'), ('2024-08-15', 'Wniebowzięcie NMP'), ('2024-11-01', 'Wszystkich Świętych'),
    ('2024-11-11', 'Narodowe Święto Niepodległości'), ('2024-12-25', 'Boże Narodzenie'),
    ('2024-12-26', 'Drugi dzień Bożego Narodzenia'),
    ('2025-01-01', 'Nowy Rok'), ('2025-01-06', 'Trzech Króli'), ('2025-04-20', 'Wielkanoc'),
    ('2025-04-21', 'Poniedziałek Wielkanocny'), ('2025-05-01', 'Święto Pracy'),
    ('2025-05-03', 'Święto Konstytucji 3 Maja'), ('2025-06-08', 'Zielone Świątki'),
    ('2025-06-19', 'Boże Ciało'), ('2025-08-15', 'Wniebowzięcie NMP'), ('2025-11-01', 'Wszystkich Świętych'),
    ('2025-11-11', 'Narodowe Święto Niepodległości'), ('2025-12-24', 'Wigilia Bożego Narodzenia'),
    ('2025-12-25', 'Boże Narodzenie'), ('2025-12-26', 'Drugi dzień Bożego Narodzenia'),
    ('2026-01-01', 'Nowy Rok'), ('2026-01-06', 'Trzech Króli'), ('2026-04-05', 'Wielkanoc'),
    ('2026-04-06', 'Poniedziałek Wielkanocny'), ('2026-05-01', 'Święto Pracy'),
    ('2026-05-03', 'Święto Konstytucji 3 Maja'), ('2026-05-24', 'Zielone Świątki'),
    ('2026-06-04', 'Boże Ciało'), ('2026-08-15', 'Wniebowzięcie NMP'), ('2026-11-01', 'Wszystkich Świętych'),
    ('2026-11-11', 'Narodowe Święto Niepodległości'), ('2026-12-24', 'Wigilia Bożego Narodzenia'),
    ('2026-12-25', 'Boże Narodzenie'), ('2026-12-26', 'Drugi dzień Bożego Narodzenia'))) h
WHERE kdsKalendarz.Data = h.Data;

-- A holiday on a Saturday gives a day off on a working day.
UPDATE kdsKalendarz SET TypDnia = 'W', Opis = 'Dzień wolny za święto w sobotę'
WHERE Data IN ('2024-01-02 00:00:00.000', '2025-05-02 00:00:00.000', '2025-11-10 00:00:00.000',
               '2026-08-14 00:00:00.000', '2026-12-31 00:00:00.000');

-- Individual calendars, January 2024 to June 2025, for the days of employment: the
-- offices and transport work the first shift from 8:00, production and the
-- warehouse change between the first and the second shift every week, the shops
-- too, the bakers work nights. Working days take 8 hours.
INSERT INTO kdtKalendarzIndywidualny (UID_tblPracownicy, Data, KodDnia, NumerZmiany, CzasNom)
SELECT UID, Data, CASE WHEN TypDnia = 'R' THEN 'R' || Zmiana ELSE TypDnia END,
       CASE WHEN TypDnia = 'R' THEN NumerZmiany END, CASE WHEN TypDnia = 'R' THEN 480 ELSE 0 END
FROM (SELECT p.UID, c.Data, c.TypDnia,
             CASE WHEN p.Jedn = 'PIEK' THEN 3
                  WHEN p.Jedn IN ('ADM', 'HAND', 'TRANS') THEN 1
                  ELSE 1 + (CAST(strftime('%W', c.Data) AS INTEGER) + p.NrEto) % 2 END AS NumerZmiany,
             CASE WHEN p.Jedn = 'PIEK' THEN 'N'
                  WHEN p.Jedn IN ('ADM', 'HAND', 'TRANS') THEN '1'
                  ELSE CAST(1 + (CAST(strftime('%W', c.Data) AS INTEGER) + p.NrEto) % 2 AS TEXT) END AS Zmiana
      FROM tblPracownicy p
      JOIN kdsKalendarz c ON c.Data BETWEEN '2024-01-01' AND '2025-06-30 23:59'
      WHERE p.Pracownik = 1 AND c.Data >= p.DataZatrudnienia
        AND (p.DataZwolnienia IS NULL OR c.Data <= p.DataZwolnienia));

-- The bakers bake on Easter Monday.
UPDATE kdtKalendarzIndywidualny SET KodDnia = 'PN', NumerZmiany = 3, CzasNom = 480
WHERE Data IN ('2024-04-01 00:00:00.000', '2025-04-21 00:00:00.000')
  AND UID_tblPracownicy IN (SELECT UID FROM tblPracownicy WHERE JK = 2 AND Jedn = 'PIEK');

-- Absences
INSERT INTO kdtAbsencje (UID_tblPracownicy, TypAbsencji, DataOd, DataDo) VALUES
    ('{A938B7BF-4350-5635-905D-FAAFCE885AC8}', 'UW', '2025-02-17 00:00:00.000', '2025-02-21 00:00:00.000'),
    ('{029ADAB5-F0E6-52F8-B959-8D4B5D587E76}', 'UW', '2025-04-22 00:00:00.000', '2025-04-30 00:00:00.000'),
    ('{B566DDFB-DE46-58A9-BAF9-A8273BA8B72D}', 'CH', '2025-01-13 00:00:00.000', '2025-01-19 00:00:00.000'),
    ('{B8F4E072-8320-51E7-A124-01D07720B07A}', 'UŻ', '2025-03-07 00:00:00.000', '2025-03-07 00:00:00.000'),
    ('{7C542492-9F81-5937-AF45-D95664BD7FDF}', 'UW', '2025-06-23 00:00:00.000', '2025-06-30 00:00:00.000'),
    ('{3D72446E-0D3E-5C72-9A7D-9266E70FB7B9}', 'OP', '2025-03-20 00:00:00.000', '2025-03-20 00:00:00.000'),
    ('{61972B7F-49DD-50C8-A133-D51AA0575076}', 'CH', '2025-02-03 00:00:00.000', '2025-02-14 00:00:00.000'),
    ('{EA748443-93B7-5681-A45E-6F35109BB58D}', 'UW', '2025-01-02 00:00:00.000', '2025-01-03 00:00:00.000'),
    ('{FEE2EBFF-C355-5EAF-B48E-81E4FF927996}', 'UW', '2025-05-05 00:00:00.000', '2025-05-16 00:00:00.000'),
    ('{F94EFDA7-7745-5664-94F0-CE7FC98CEE6D}', 'UO', '2025-03-27 00:00:00.000', '2025-03-28 00:00:00.000'),
    ('{0329B508-FBEC-5776-B132-F25B05087215}', 'CH', '2025-04-07 00:00:00.000', '2025-04-11 00:00:00.000'),
    ('{B2AE168E-9E5C-541A-B382-61FE8D01AAD1}', 'UW', '2025-01-27 00:00:00.000', '2025-02-07 00:00:00.000'),
    ('{3359CF59-D836-5334-BC55-50345012040A}', 'CH', '2025-03-03 00:00:00.000', '2025-03-05 00:00:00.000'),
    ('{53638F95-84F4-5976-A448-CEE82E981062}', 'UŻ', '2025-06-13 00:00:00.000', '2025-06-13 00:00:00.000'),
    ('{BD34DEC6-4D8D-50D0-9386-0B1563528FB1}', 'UW', '2025-06-02 00:00:00.000', '2025-06-06 00:00:00.000');

-- Recorded hours of the planned days without absence: arrival a few minutes
-- before the shift, departure a few after it, two hours of overtime now and
-- then on the day shifts, the night shift counted as night hours and a working
-- holiday as overtime at 100 %. Grzegorz Żmuda did not come on 12 February.
INSERT INTO kdtCzasPracy (UID_tblPracownicy, Data, Wejscie, Wyjscie, CzasPracy, Nadg50, Nadg100, Nocne)
SELECT UID, Data, Poczatek - Przed, (Poczatek + CzasNom + Nadg + Po) % 1440, CzasNom + Nadg, Nadg,
       CASE WHEN KodDnia LIKE 'P%' THEN CzasNom ELSE 0 END,
       CASE WHEN NumerZmiany = 3 THEN CzasNom ELSE 0 END
FROM (SELECT k.UID_tblPracownicy AS UID, k.Data, k.KodDnia, k.NumerZmiany, k.CzasNom,
             CASE WHEN k.NumerZmiany = 3 THEN 1320 WHEN k.NumerZmiany = 2 THEN 840
                  WHEN p.Jedn IN ('ADM', 'HAND', 'TRANS') THEN 480 ELSE 360 END AS Poczatek,
             (p.NrEto * 7 + CAST(strftime('%d', k.Data) AS INTEGER)) % 6 AS Przed,
             (p.NrEto * 3 + CAST(strftime('%d', k.Data) AS INTEGER)) % 9 AS Po,
             CASE WHEN k.NumerZmiany <> 3 AND (p.NrEto + CAST(strftime('%j', k.Data) AS INTEGER)) % 13 = 0
                  THEN 120 ELSE 0 END AS Nadg
      FROM kdtKalendarzIndywidualny k
      JOIN tblPracownicy p ON p.UID = k.UID_tblPracownicy
      WHERE k.CzasNom > 0
        AND NOT EXISTS (SELECT 1 FROM kdtAbsencje a
                        WHERE a.UID_tblPracownicy = k.UID_tblPracownicy AND k.Data BETWEEN a.DataOd AND a.DataDo)
        AND NOT (k.UID_tblPracownicy = '{A5F72B1B-986C-5C60-84A5-B8FE83DA1548}' AND k.Data = '2025-02-12 00:00:00.000'));

-- Halina Gałązka came for four hours on the day of her childcare leave, and part
-- of production worked a Saturday in March.
INSERT INTO kdtCzasPracy (UID_tblPracownicy, Data, Wejscie, Wyjscie, CzasPracy)
VALUES ('{3D72446E-0D3E-5C72-9A7D-9266E70FB7B9}', '2025-03-20 00:00:00.000', 358, 600, 240);
INSERT INTO kdtCzasPracy (UID_tblPracownicy, Data, Wejscie, Wyjscie, CzasPracy, Nadg100)
SELECT k.UID_tblPracownicy, k.Data, 415, 782, 360, 360
FROM kdtKalendarzIndywidualny k
JOIN tblPracownicy p ON p.UID = k.UID_tblPracownicy
WHERE k.Data = '2025-03-15 00:00:00.000' AND p.JK = 1 AND p.Jedn = 'PROD' AND p.NrEto % 3 = 0;
