-- The lists reckon by the same law as the bills.

-- The contribution rates of each position: those in force on the first day of the
-- month of its list's pay date, the unit's own row before the common one; a row
-- from the first of a month holds for that month (its stored day is compared as a
-- day, without its time).
DROP VIEW kdvListyStawkiUbezp;
CREATE VIEW kdvListyStawkiUbezp AS
SELECT p.UID, r.*
FROM kdtListy_pozycje p
JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
JOIN kdsParUbezp r ON r.ID = (SELECT r1.ID FROM kdsParUbezp r1
                              WHERE (r1.JK = w.JK OR r1.JK IS NULL)
                                AND substr(r1.DataOd, 1, 10) <= substr(w.DataWyplaty, 1, 8) || '01'
                              ORDER BY r1.DataOd DESC, r1.JK IS NULL LIMIT 1);

-- What the law of a position's pay date lacks, as the bills name it: the tax scale
-- of the pay year (from 2022 also that of 2021, whose rules the advance is
-- compared with) and the contribution rates of the pay month. Brak is NULL when
-- nothing lacks.
CREATE VIEW kdvListyBrakiPrawa AS
SELECT b.UID,
       nullif(CASE WHEN b.Skala IS NULL THEN char(13, 10) || 'Brak tabeli podatkowej na rok ' || b.Rok || '.' ELSE '' END
              || CASE WHEN b.Rok >= 2022 AND b.Skala2021 IS NULL THEN char(13, 10) || 'Brak tabeli podatkowej na rok 2021.' ELSE '' END
              || CASE WHEN b.Stawki IS NULL
                      THEN char(13, 10) || 'Brak stawek składek ubezpieczeniowych na '
                           || CASE b.Miesiac WHEN 1 THEN 'styczeń' WHEN 2 THEN 'luty' WHEN 3 THEN 'marzec' WHEN 4 THEN 'kwiecień'
                                             WHEN 5 THEN 'maj' WHEN 6 THEN 'czerwiec' WHEN 7 THEN 'lipiec' WHEN 8 THEN 'sierpień'
                                             WHEN 9 THEN 'wrzesień' WHEN 10 THEN 'październik' WHEN 11 THEN 'listopad'
                                             ELSE 'grudzień' END
                           || ' ' || b.Rok || '.'
                      ELSE '' END, '')
           || char(13, 10) || 'Pozycji listy nie można przeliczyć.' AS Brak
FROM (SELECT p.UID, CAST(substr(w.DataWyplaty, 1, 4) AS INTEGER) AS Rok, CAST(substr(w.DataWyplaty, 6, 2) AS INTEGER) AS Miesiac,
             (SELECT t.Rok FROM kdsTabelaPodatkowa t WHERE t.Rok = CAST(substr(w.DataWyplaty, 1, 4) AS INTEGER)) AS Skala,
             (SELECT t.Rok FROM kdsTabelaPodatkowa t WHERE t.Rok = 2021) AS Skala2021,
             (SELECT r.UID FROM kdvListyStawkiUbezp r WHERE r.UID = p.UID) AS Stawki
      FROM kdtListy_pozycje p
      JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz) b;

-- The taxable income of each position: pay and benefits less the income exempt
-- for persons under 26 and less the person's social contributions, in the month
-- the yearly limit is crossed only their share that falls on the taxed revenue
-- (the contributions paid from exempt revenue are not deducted); with what its
-- tax type says as on a bill: StawkaTypu the rate of a type whose Podatek is a number (NULL for the
-- scale), and Oswiadczenie whether the person asked for the monthly relief: 1 for
-- the type "UST", and from 2022 for a numeric type when the person's statement
-- (parameter type 10) covers the pay date; 0 for any other type in the dictionary;
-- NULL for a position without a type of the dictionary.
DROP VIEW kdvListyDochod;
CREATE VIEW kdvListyDochod AS
SELECT p.UID, p.RodzajZatrudnienia, w.DataWyplaty, t.Rok, coalesce(l.Ulga, t.Ulga) AS UlgaMies,
       coalesce(l.Koszt1, t.Koszt1) AS Koszt1, coalesce(l.Pr1, t.Pr1) AS Pr1,
       max(0, tsql_subtract(tsql_subtract(tsql_add(s.Place, s.Inne), ifnull(p.Zwoln26, 0)),
                            CASE WHEN ifnull(p.Zwoln26, 0) <= 0 THEN s.Ubezpieczenia
                                 WHEN tsql_add(s.Place, s.Inne) <= ifnull(p.Zwoln26, 0) THEN 0
                                 ELSE tsql_divide(tsql_multiply(s.Ubezpieczenia,
                                                                tsql_subtract(tsql_add(s.Place, s.Inne), p.Zwoln26)),
                                                  tsql_add(s.Place, s.Inne)) END)) AS Dochod,
       CASE WHEN upper(substr(trim(tp.Podatek), 1, 1)) = 'R'
            THEN CAST(replace(substr(trim(tp.Podatek), 2), ',', '.') AS REAL) END AS Ryczalt,
       max(0, tsql_subtract(tsql_add(s.Place, s.Inne), ifnull(p.Zwoln26, 0))) AS Przychod,
       CASE WHEN trim(tp.Podatek) GLOB '[0-9]*' THEN CAST(replace(trim(tp.Podatek), ',', '.') AS REAL) END AS StawkaTypu,
       CASE WHEN tp.TypPodatku IS NULL THEN NULL
            WHEN upper(trim(tp.Podatek)) = 'UST' THEN 1
            WHEN trim(tp.Podatek) GLOB '[0-9]*' AND substr(w.DataWyplaty, 1, 10) >= '2022-01-01'
                 AND EXISTS (SELECT 1 FROM kdtPracownicy_Par o
                             WHERE o.UID_tblPracownicy = p.UID_tblPracownicy AND o.Typ = 10
                               AND substr(w.DataWyplaty, 1, 10) >= substr(o.DataOd, 1, 10)
                               AND (o.DataDo IS NULL OR substr(w.DataWyplaty, 1, 10) <= substr(o.DataDo, 1, 10)))
            THEN 1
            ELSE 0 END AS Oswiadczenie
FROM kdtListy_pozycje p
JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
JOIN kdvListySumy s ON s.UID = p.UID
LEFT JOIN kdsTypyPodatkow tp ON tp.TypPodatku = p.TypPodatku
LEFT JOIN kdsTabelaPodatkowa t ON t.Rok = CAST(substr(w.DataWyplaty, 1, 4) AS INTEGER)
LEFT JOIN kdvPrawoOkresy l ON substr(w.DataWyplaty, 1, 10) >= l.Od AND (l.Do IS NULL OR substr(w.DataWyplaty, 1, 10) < l.Do);

-- Before 2022 the health contribution of a new unit's lists does not exceed the
-- tax, as the law then said (ZmZdr1 1); the setting keeps its meanings and the
-- units' rows stay as they are: only the column's default changes.
PRAGMA writable_schema = ON;
UPDATE sqlite_schema
SET sql = replace(sql, 'ZmZdr1           SMALLINT NOT NULL DEFAULT 0', 'ZmZdr1           SMALLINT NOT NULL DEFAULT 1')
WHERE type = 'table' AND name = 'kdsParametry';
PRAGMA writable_schema = RESET;
PRAGMA writable_schema = OFF;

-- The costs of each position by its kind: ProcKosztu the share of the income a
-- contract takes (20 % for a mandate, ZL, and a specific work, UD), 0 for none (a
-- board appointment, CZ, or a flat-rate type), NULL for employment, whose
-- statutory costs of the pay date (KosztUst) count once in a calendar month of
-- payment: what the person's earlier positions of employment on the unit's lists
-- paid in that month (by pay date, then list number) left of them. DochodCaly the
-- income as if no part of the pay were exempt under 26 (what the health
-- contribution's cap from 2022 is counted on).
CREATE VIEW kdvListyKoszty AS
SELECT d.UID, d.RodzajZatrudnienia, d.Dochod,
       max(0, tsql_subtract(tsql_add(s.Place, s.Inne), s.Ubezpieczenia)) AS DochodCaly,
       CASE WHEN d.Ryczalt IS NOT NULL OR d.RodzajZatrudnienia = 'CZ' THEN 0
            WHEN d.RodzajZatrudnienia IN ('ZL', 'UD') THEN 0.2 END AS ProcKosztu,
       max(0, tsql_subtract(ifnull(d.Koszt1, 0),
                            ifnull((SELECT tsql_sum(e.Koszt)
                                    FROM kdtListy_pozycje e
                                    JOIN kdtListy_wykaz we ON we.UID = e.UID_kdtListy_wykaz
                                    WHERE e.UID_tblPracownicy = p.UID_tblPracownicy AND we.JK = w.JK
                                      AND ifnull(e.RodzajZatrudnienia, '') NOT IN ('ZL', 'UD', 'CZ')
                                      AND substr(we.DataWyplaty, 1, 7) = substr(w.DataWyplaty, 1, 7)
                                      AND (substr(we.DataWyplaty, 1, 10), we.Numer, e.UID)
                                          < (substr(w.DataWyplaty, 1, 10), w.Numer, p.UID)), 0))) AS KosztUst
FROM kdvListyDochod d
JOIN kdtListy_pozycje p ON p.UID = d.UID
JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
JOIN kdvListySumy s ON s.UID = d.UID;

-- The monthly relief a position may take by the law of its pay date, before the
-- exemption under 26 and the chain's switches: none on a flat rate; for
-- employment with the statement (a position without a type of the dictionary
-- keeps it as before); for a mandate, a specific work and a board appointment
-- (art. 41 ust. 1 of the income-tax act) only from 2022 and with the statement or
-- the position's LiczUlgeZlec; and once in a calendar month of payment: none when
-- the person's earlier position on the unit's lists paid in that month, or a bill
-- of the unit dated in that month up to the pay date and on no list, took it.
CREATE VIEW kdvListyUlga AS
SELECT d.UID,
       CASE WHEN d.Ryczalt IS NOT NULL THEN 0
            WHEN ifnull(d.RodzajZatrudnienia, '') IN ('ZL', 'UD', 'CZ')
                 AND (substr(d.DataWyplaty, 1, 10) < '2022-01-01' OR (ifnull(d.Oswiadczenie, 0) = 0 AND ifnull(p.LiczUlgeZlec, 0) <= 0))
            THEN 0
            WHEN ifnull(d.RodzajZatrudnienia, '') NOT IN ('ZL', 'UD', 'CZ') AND ifnull(d.Oswiadczenie, 1) = 0 THEN 0
            WHEN EXISTS (SELECT 1 FROM kdtListy_pozycje e
                         JOIN kdtListy_wykaz we ON we.UID = e.UID_kdtListy_wykaz
                         WHERE e.UID_tblPracownicy = p.UID_tblPracownicy AND we.JK = w.JK AND ifnull(e.Ulga, 0) > 0
                           AND substr(we.DataWyplaty, 1, 7) = substr(w.DataWyplaty, 1, 7)
                           AND (substr(we.DataWyplaty, 1, 10), we.Numer, e.UID)
                               < (substr(w.DataWyplaty, 1, 10), w.Numer, p.UID))
            THEN 0
            WHEN EXISTS (SELECT 1 FROM kdtRachunki r
                         JOIN kdtZlecenia z ON z.UID = r.UID_kdtZlecenia
                         WHERE z.UID_tblPracownicy = p.UID_tblPracownicy AND z.JK = w.JK AND r.UID_kdtListy_wykaz IS NULL
                           AND ifnull(r.Ulga, 0) > 0
                           AND substr(r.DataRach, 1, 7) = substr(w.DataWyplaty, 1, 7)
                           AND substr(r.DataRach, 1, 10) <= substr(w.DataWyplaty, 1, 10))
            THEN 0
            ELSE ifnull(d.UlgaMies, 0) END AS Ulga
FROM kdvListyDochod d
JOIN kdtListy_pozycje p ON p.UID = d.UID
JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz;

-- The positions the pay algorithms compute (basic pay and allowances): of
-- employment (not a board appointment, CZ, nor a contract, ZL or UD), on a list
-- below the unit's special numbers, and the person's first such position among
-- the unit's lists of that accounting month (by list number): the month's pay is
-- paid once, not again on a bonus list of the month.
CREATE VIEW kdvPozycjeAlgorytmow AS
SELECT p.UID
FROM kdtListy_pozycje p
JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
LEFT JOIN kdsParametry s ON s.JK = w.JK
WHERE ifnull(p.RodzajZatrudnienia, '') NOT IN ('CZ', 'ZL', 'UD')
  AND w.Numer < ifnull(s.ListaSpecjalna, 500)
  AND NOT EXISTS (SELECT 1 FROM kdtListy_pozycje e
                  JOIN kdtListy_wykaz we ON we.UID = e.UID_kdtListy_wykaz
                  WHERE e.UID_tblPracownicy = p.UID_tblPracownicy AND we.JK = w.JK
                    AND we.Rok = w.Rok AND we.Miesiac = w.Miesiac
                    AND ifnull(e.RodzajZatrudnienia, '') NOT IN ('CZ', 'ZL', 'UD')
                    AND (we.Numer, e.UID) < (w.Numer, p.UID));
