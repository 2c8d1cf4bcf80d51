-- The day grid of a person's month: per kind of line (Rodzaj) the values of days
-- 1 to 31 and, for the amounts of time, their total in minutes. The kinds are
-- texts (DT weekday, TD day type, KD day code, AB absence type), times of day (WE
-- arrival, WY departure) and amounts of time that add up (NO nominal, PR worked,
-- N5 and N1 overtime at 50 % and 100 %, NC night hours, GA absence); times print
-- "h:mm" as dbo.pl_czasM writes them (written out here, as the function costs a
-- statement per call and a month of cells are thousands), an amount of none as
-- an empty cell. The kind SU is an empty line, the place of a month's summary
-- lines.
CREATE VIEW kdvCzasSiatka AS
WITH r (Rodzaj, Czas, Suma) AS (VALUES
    ('DT', 0, 0), ('TD', 0, 0), ('KD', 0, 0), ('AB', 0, 0), ('WE', 1, 0), ('WY', 1, 0),
    ('NO', 1, 1), ('PR', 1, 1), ('N5', 1, 1), ('N1', 1, 1), ('NC', 1, 1), ('GA', 1, 1), ('SU', 0, 0))
SELECT UID, Rok, Mies, Rodzaj,
       max(CASE WHEN Dzien = 1 THEN Wartosc END) AS x1,
       max(CASE WHEN Dzien = 2 THEN Wartosc END) AS x2,
       max(CASE WHEN Dzien = 3 THEN Wartosc END) AS x3,
       max(CASE WHEN Dzien = 4 THEN Wartosc END) AS x4,
       max(CASE WHEN Dzien = 5 THEN Wartosc END) AS x5,
       max(CASE WHEN Dzien = 6 THEN Wartosc END) AS x6,
       max(CASE WHEN Dzien = 7 THEN Wartosc END) AS x7,
       max(CASE WHEN Dzien = 8 THEN Wartosc END) AS x8,
       max(CASE WHEN Dzien = 9 THEN Wartosc END) AS x9,
       max(CASE WHEN Dzien = 10 THEN Wartosc END) AS x10,
       max(CASE WHEN Dzien = 11 THEN Wartosc END) AS x11,
       max(CASE WHEN Dzien = 12 THEN Wartosc END) AS x12,
       max(CASE WHEN Dzien = 13 THEN Wartosc END) AS x13,
       max(CASE WHEN Dzien = 14 THEN Wartosc END) AS x14,
       max(CASE WHEN Dzien = 15 THEN Wartosc END) AS x15,
       max(CASE WHEN Dzien = 16 THEN Wartosc END) AS x16,
       max(CASE WHEN Dzien = 17 THEN Wartosc END) AS x17,
       max(CASE WHEN Dzien = 18 THEN Wartosc END) AS x18,
       max(CASE WHEN Dzien = 19 THEN Wartosc END) AS x19,
       max(CASE WHEN Dzien = 20 THEN Wartosc END) AS x20,
       max(CASE WHEN Dzien = 21 THEN Wartosc END) AS x21,
       max(CASE WHEN Dzien = 22 THEN Wartosc END) AS x22,
       max(CASE WHEN Dzien = 23 THEN Wartosc END) AS x23,
       max(CASE WHEN Dzien = 24 THEN Wartosc END) AS x24,
       max(CASE WHEN Dzien = 25 THEN Wartosc END) AS x25,
       max(CASE WHEN Dzien = 26 THEN Wartosc END) AS x26,
       max(CASE WHEN Dzien = 27 THEN Wartosc END) AS x27,
       max(CASE WHEN Dzien = 28 THEN Wartosc END) AS x28,
       max(CASE WHEN Dzien = 29 THEN Wartosc END) AS x29,
       max(CASE WHEN Dzien = 30 THEN Wartosc END) AS x30,
       max(CASE WHEN Dzien = 31 THEN Wartosc END) AS x31,
       CASE WHEN Suma = 1 THEN sum(Minuty) END AS Minuty
FROM (SELECT UID, Rok, Mies, Dzien, Rodzaj, Suma, Minuty,
             CASE WHEN Czas = 0 THEN Tekst
                  WHEN Minuty IS NOT NULL THEN (Minuty / 60) || ':' || substr('0' || (Minuty % 60), -2) END AS Wartosc
      FROM (SELECT d.UID, d.Rok, d.Mies, d.Dzien, r.Rodzaj, r.Czas, r.Suma,
                   CASE r.Rodzaj WHEN 'DT' THEN d.DzienTyg
                                 WHEN 'TD' THEN d.TypDnia
                                 WHEN 'KD' THEN d.KodDnia
                                 WHEN 'AB' THEN d.TypAbsencji END AS Tekst,
                   CASE r.Rodzaj WHEN 'WE' THEN d.Wejscie
                                 WHEN 'WY' THEN d.Wyjscie
                                 WHEN 'NO' THEN nullif(d.CzasNom, 0)
                                 WHEN 'PR' THEN nullif(d.CzasPracy, 0)
                                 WHEN 'N5' THEN nullif(d.Nadg50, 0)
                                 WHEN 'N1' THEN nullif(d.Nadg100, 0)
                                 WHEN 'NC' THEN nullif(d.Nocne, 0)
                                 WHEN 'GA' THEN CASE WHEN d.TypAbsencji IS NOT NULL AND d.CzasNom > d.CzasPracy
                                                     THEN d.CzasNom - d.CzasPracy END END AS Minuty
            FROM kdvCzasDzien d CROSS JOIN r))
GROUP BY UID, Rok, Mies, Rodzaj, Suma;
