-- Pay by components over the months of a year (report 4): per group a row per
-- measure with the year's total and the twelve months; @Typ 0 by the lists'
-- accounting months, 1 by the months of their pay dates (tax months).
-- Lp: 10 a group's total, 11 the amount to pay, 5 the rest.
-- Positions of persons locked for @Uz are left out; Tak is then 1.
-- @JK smallint
-- @Rok smallint
-- @Typ bit = 0
-- @Zatw bit = 0
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Rz varchar(3)
-- @Sp smallint
-- @TypyPod varchar(20)
-- @Uz varchar(20) = ''
WITH wybrane AS (
    SELECT r.*, CASE WHEN ifnull(@Typ, 0) = 1 THEN r.MiesWypl ELSE r.Miesiac END AS M,
           CASE WHEN z.UID IS NULL THEN 0 ELSE 1 END AS Zablokowana
    FROM kdvRaportyPozycje r
    LEFT JOIN (SELECT DISTINCT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), '')) z ON z.UID = r.UID_tblPracownicy
    WHERE r.JK = @JK
      AND CASE WHEN ifnull(@Typ, 0) = 1 THEN r.RokWypl ELSE r.Rok END = @Rok
      AND (ifnull(@Zatw, 0) = 0 OR r.DataZatw IS NOT NULL)
      AND (@UIDp IS NULL OR r.UID_tblPracownicy = @UIDp)
      AND (@Listy IS NULL OR instr(',' || replace(@Listy, ' ', '') || ',', ',' || r.Numer || ',') > 0)
      AND (@Jedn IS NULL OR r.Jedn LIKE @Jedn)
      AND (@Komorka IS NULL OR r.Komorka LIKE @Komorka)
      AND (@Rz IS NULL OR r.RodzajZatrudnienia LIKE @Rz)
      AND (@Sp IS NULL OR r.SystemPlac = @Sp)
      AND (@TypyPod IS NULL OR instr(',' || @TypyPod || ',', ',' || r.TypPod || ',') > 0)
),
poz AS (SELECT * FROM wybrane WHERE Zablokowana = 0),
skladniki AS (
    SELECT CASE WHEN substr(k.SkladnikPlac, 1, 1) IN ('W', 'S', 'N') THEN 1 ELSE 2 END AS Grupa,
           instr('WSNPB', substr(k.SkladnikPlac, 1, 1)) || k.SkladnikPlac AS Sort,
           ifnull(d.Nazwa, k.SkladnikPlac) AS NazwaS, p.M, k.Kwota
    FROM kdtListy_kwoty k
    JOIN poz p ON p.UID = k.UID_kdtListy_pozycje
    LEFT JOIN kdsSkladnikiPlac d ON d.JK = @JK AND d.Symbol = k.SkladnikPlac
),
miary (Grupa, Sort, NazwaS, Lp, M, Kwota) AS (
    SELECT Grupa, Sort, NazwaS, 5, M, Kwota FROM skladniki
    UNION ALL SELECT Grupa, 'ZZZ', CASE Grupa WHEN 1 THEN 'Razem brutto' ELSE 'Razem potrącenia i przelewy' END, 10, M, Kwota FROM skladniki
    UNION ALL SELECT 3, '1', 'emerytalne', 5, M, SklEm FROM poz
    UNION ALL SELECT 3, '2', 'rentowe', 5, M, SklRe FROM poz
    UNION ALL SELECT 3, '3', 'chorobowe', 5, M, SklCh FROM poz
    UNION ALL SELECT 3, '9', 'Razem składki pracownika', 10, M, tsql_add(tsql_add(SklEm, SklRe), SklCh) FROM poz
    UNION ALL SELECT 4, '1', 'emerytalne', 5, M, SklEm1 FROM poz
    UNION ALL SELECT 4, '2', 'rentowe', 5, M, SklRe1 FROM poz
    UNION ALL SELECT 4, '3', 'wypadkowe', 5, M, SklWy FROM poz
    UNION ALL SELECT 4, '4', 'Fundusz Pracy', 5, M, SklFP FROM poz
    UNION ALL SELECT 4, '5', 'FGŚP', 5, M, SklFG FROM poz
    UNION ALL SELECT 4, '6', 'FEP', 5, M, SklFEP FROM poz
    UNION ALL SELECT 4, '9', 'Razem składki pracodawcy', 10, M,
                     tsql_add(tsql_add(tsql_add(SklEm1, SklRe1), SklWy), tsql_add(tsql_add(SklFP, SklFG), SklFEP)) FROM poz
    UNION ALL SELECT 5, '1', 'Składka zdrowotna', 5, M, SklZdr FROM poz
    UNION ALL SELECT 5, '2', 'Zaliczka na podatek', 5, M, ZalPod FROM poz
    UNION ALL SELECT 5, '3', 'PPK pracownika', 5, M, PPK FROM poz
    UNION ALL SELECT 5, '4', 'PPK pracodawcy', 5, M, PPKz FROM poz
    UNION ALL SELECT 6, '1', 'Do wypłaty', 11, M, DoWypl FROM poz
),
grupy (Grupa, NazwaG) AS (
    VALUES (1, 'Wynagrodzenia i świadczenia'), (2, 'Potrącenia i przelewy'),
           (3, 'Składki na ubezpieczenia społeczne finansowane przez pracownika'),
           (4, 'Składki finansowane przez pracodawcę'), (5, 'Podatek, składka zdrowotna i PPK'), (6, 'Wypłata')
)
SELECT m.Grupa, g.NazwaG, m.NazwaS, m.Lp, tsql_sum(m.Kwota) AS KwotaS,
       tsql_sum(CASE WHEN M = 1 THEN Kwota END) AS Kwota1,
       tsql_sum(CASE WHEN M = 2 THEN Kwota END) AS Kwota2,
       tsql_sum(CASE WHEN M = 3 THEN Kwota END) AS Kwota3,
       tsql_sum(CASE WHEN M = 4 THEN Kwota END) AS Kwota4,
       tsql_sum(CASE WHEN M = 5 THEN Kwota END) AS Kwota5,
       tsql_sum(CASE WHEN M = 6 THEN Kwota END) AS Kwota6,
       tsql_sum(CASE WHEN M = 7 THEN Kwota END) AS Kwota7,
       tsql_sum(CASE WHEN M = 8 THEN Kwota END) AS Kwota8,
       tsql_sum(CASE WHEN M = 9 THEN Kwota END) AS Kwota9,
       tsql_sum(CASE WHEN M = 10 THEN Kwota END) AS Kwota10,
       tsql_sum(CASE WHEN M = 11 THEN Kwota END) AS Kwota11,
       tsql_sum(CASE WHEN M = 12 THEN Kwota END) AS Kwota12,
       (SELECT count(*) FROM wybrane WHERE Zablokowana = 1) > 0 AS Tak
FROM miary m
JOIN grupy g ON g.Grupa = m.Grupa
GROUP BY m.Grupa, g.NazwaG, m.Sort, m.NazwaS, m.Lp
ORDER BY m.Grupa, m.Sort
