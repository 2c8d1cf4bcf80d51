-- The figures of the working-conditions report for @Rok: the employees on 31
-- December (IlOs), and by section (Typ): 1 the hazards and the employees exposed
-- to them, 2 the persons at risk counted once, 4 the persons given preventive meals
-- and drinks, 5 the benefits for accidents at work and occupational diseases (the
-- pay components @Odszk, of them accidents at work @Odszk1, joined by ","): the
-- number of payments on the year's lists and their cost in thousands of złoty.
-- The work database records no harmful factor, no post marked as hazardous and no
-- preventive meal or drink (its medical examinations are only initial, periodic
-- or sanitary ones), so sections 1, 2 and 4 answer their rows with zeros.
-- @JK smallint
-- @Rok smallint
-- @Odszk varchar(200) = ''
-- @Odszk1 varchar(200) = ''
WITH zatrudnieni AS (
    SELECT p.UID FROM tblPracownicy p
    WHERE p.JK = @JK AND p.Pracownik = 1
      AND substr(p.DataZatrudnienia, 1, 10) <= @Rok || '-12-31'
      AND (p.DataZwolnienia IS NULL OR substr(p.DataZwolnienia, 1, 10) >= @Rok || '-12-31')
), wyplaty AS (
    SELECT k.SkladnikPlac, k.Kwota FROM kdtListy_kwoty k
    JOIN kdtListy_pozycje p ON p.UID = k.UID_kdtListy_pozycje
    JOIN kdtListy_wykaz l ON l.UID = p.UID_kdtListy_wykaz
    WHERE l.JK = @JK AND l.Rok = @Rok
), swiadczenia (Lista, Ile, Koszt) AS (
    SELECT 0, count(*), ifnull(tsql_sum(Kwota), 0) FROM wyplaty
    WHERE ',' || replace(ifnull(@Odszk, ''), ' ', '') || ',' LIKE '%,' || SkladnikPlac || ',%'
    UNION ALL
    SELECT 1, count(*), ifnull(tsql_sum(Kwota), 0) FROM wyplaty
    WHERE ',' || replace(ifnull(@Odszk1, ''), ' ', '') || ',' LIKE '%,' || SkladnikPlac || ',%'
), wiersze (Typ, Dzial, Lp, Nazwa, Ilosc1, Ilosc2, Ilosc3, Ilosc4, Ilosc5) AS (
    SELECT 1, 'Dział 1. Zagrożenia czynnikami szkodliwymi dla zdrowia', 1, 'Zagrożenia związane ze środowiskiem pracy', 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'Dział 1. Zagrożenia czynnikami szkodliwymi dla zdrowia', 2, 'w tym: hałas', 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'Dział 1. Zagrożenia czynnikami szkodliwymi dla zdrowia', 3, '           pyły przemysłowe', 0, 0, 0, 0, 0
    UNION ALL SELECT 1, 'Dział 1. Zagrożenia czynnikami szkodliwymi dla zdrowia', 4, 'Zagrożenia związane z uciążliwością pracy', 0, 0, 0, 0, 0
    UNION ALL SELECT 2, 'Dział 2. Osoby zagrożone', 1, 'Ogółem', 0, 0, 0, 0, NULL
    UNION ALL SELECT 4, 'Dział 3. Świadczenia z tytułu pracy w warunkach szkodliwych', 1, 'Posiłki profilaktyczne', 0, 0, NULL, NULL, NULL
    UNION ALL SELECT 4, 'Dział 3. Świadczenia z tytułu pracy w warunkach szkodliwych', 2, 'Napoje', 0, 0, NULL, NULL, NULL
    UNION ALL SELECT 5, 'Dział 4. Wypadki przy pracy i choroby zawodowe', 1, 'Świadczenia z tytułu wypadków przy pracy i chorób zawodowych',
           Ile, tsql_round(tsql_divide(Koszt, 1000), 1), NULL, NULL, NULL FROM swiadczenia WHERE Lista = 0
    UNION ALL SELECT 5, 'Dział 4. Wypadki przy pracy i choroby zawodowe', 2, 'w tym: wypadki przy pracy',
           Ile, tsql_round(tsql_divide(Koszt, 1000), 1), NULL, NULL, NULL FROM swiadczenia WHERE Lista = 1
)
SELECT (SELECT count(*) FROM zatrudnieni) AS IlOs, w.* FROM wiersze w ORDER BY w.Typ, w.Lp
