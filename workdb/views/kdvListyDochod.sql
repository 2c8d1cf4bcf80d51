-- The taxable income of each position: pay and benefits less the income exempt
-- for persons under 26 and less the person's social contributions, in the month
-- the yearly limit is crossed only their share that falls on the taxed revenue
-- (the contributions paid from exempt revenue are not deducted); with what its
-- tax type says as on a bill: StawkaTypu the rate of a type whose Podatek is a number (NULL for the
-- scale), and Oswiadczenie whether the person asked for the monthly relief: 1 for
-- the type "UST", and from 2022 for a numeric type when the person's statement
-- (parameter type 10) covers the pay date; 0 for any other type in the dictionary;
-- NULL for a position without a type of the dictionary.
-- The taxable income of each position: pay and benefits less the
-- income exempt under 26 and less the person's social contributions, which the pay
-- alone bears: in the month the yearly limit is crossed only their share that falls
-- on the taxed pay. DochodPlac the part of that income earned by the pay (the
-- benefits' left out), on which the health contribution was collected.
CREATE VIEW kdvListyDochod AS
SELECT i.*, max(0, tsql_subtract(i.Dochod, i.Inne)) AS DochodPlac
FROM (SELECT p.UID, p.RodzajZatrudnienia, w.DataWyplaty, t.Rok, coalesce(l.Ulga, t.Ulga) AS UlgaMies,
             coalesce(l.Koszt1, t.Koszt1) AS Koszt1, coalesce(l.Pr1, t.Pr1) AS Pr1,
             max(0, tsql_subtract(tsql_subtract(tsql_add(s.Place, s.Inne), ifnull(p.Zwoln26, 0)),
                                  CASE WHEN ifnull(p.Zwoln26, 0) <= 0 THEN s.Ubezpieczenia
                                       WHEN s.Place <= ifnull(p.Zwoln26, 0) THEN 0
                                       ELSE tsql_divide(tsql_multiply(s.Ubezpieczenia, tsql_subtract(s.Place, p.Zwoln26)),
                                                        s.Place) END)) AS Dochod,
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
                  ELSE 0 END AS Oswiadczenie,
             s.Inne
      FROM kdtListy_pozycje p
      JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
      JOIN kdvListySumy s ON s.UID = p.UID
      LEFT JOIN kdsTypyPodatkow tp ON tp.TypPodatku = p.TypPodatku
      LEFT JOIN kdsTabelaPodatkowa t ON t.Rok = CAST(substr(w.DataWyplaty, 1, 4) AS INTEGER)
      LEFT JOIN kdvPrawoOkresy l ON substr(w.DataWyplaty, 1, 10) >= l.Od
                                AND (l.Do IS NULL OR substr(w.DataWyplaty, 1, 10) < l.Do)) i;
