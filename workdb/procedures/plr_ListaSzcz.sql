-- One payroll list person by person (report 7): for every person the lines of up
-- to four items, column 1 pay and deductions, column 2 benefits and insurance
-- contributions (the employer's too with @Pracodawca 1), column 3 other payments,
-- tax and transfers, column 4 gross, to pay and cash (Nazwa4). Typ1..Typ3 1 marks a
-- total. The persons come in name order, then the list's total section "Razem".
-- Every row carries the list's number, name and pay date and the cash and transfer
-- totals in figures and in words. Persons locked for @Uz are left out.
-- @JK smallint
-- @UIDl uniqueidentifier
-- @Uz varchar(20) = ''
-- @Pracodawca smallint = 0
WITH lista AS (
    SELECT * FROM kdtListy_wykaz WHERE UID = @UIDl AND JK = @JK
),
poz AS (
    SELECT p.UID, p.UID_tblPracownicy AS UIDp, p.Jedn, p.Komorka, p.SklEm, p.SklRe, p.SklCh, p.SklZdr,
           p.SklEm1, p.SklRe1, p.SklWy, p.SklFP, p.SklFG, p.SklFEP, p.ZalPod, p.NadwZal, p.PPK,
           s.Place, s.Inne, s.Pozostale, s.Brutto, s.Potracenia, s.Ubezpieczenia, s.UbezpPrac, s.Przelewy,
           s.DoWypl, s.Kasa
    FROM kdtListy_pozycje p
    JOIN lista w ON w.UID = p.UID_kdtListy_wykaz
    JOIN kdvListySumy s ON s.UID = p.UID
    WHERE p.UID_tblPracownicy NOT IN (SELECT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), ''))
),
-- A person's totals over its positions on the list.
osoba AS (
    SELECT UIDp, min(Jedn) AS Jedn, min(Komorka) AS Komorka,
           tsql_sum(SklEm) AS SklEm, tsql_sum(SklRe) AS SklRe, tsql_sum(SklCh) AS SklCh, tsql_sum(SklZdr) AS SklZdr,
           tsql_sum(SklEm1) AS SklEm1, tsql_sum(SklRe1) AS SklRe1, tsql_sum(SklWy) AS SklWy,
           tsql_sum(SklFP) AS SklFP, tsql_sum(SklFG) AS SklFG, tsql_sum(SklFEP) AS SklFEP,
           tsql_sum(tsql_subtract(ifnull(ZalPod, 0), ifnull(NadwZal, 0))) AS Zaliczka, tsql_sum(PPK) AS PPK,
           tsql_sum(Place) AS Place, tsql_sum(Inne) AS Inne, tsql_sum(Pozostale) AS Pozostale,
           tsql_sum(Brutto) AS Brutto, tsql_sum(Potracenia) AS Potracenia, tsql_sum(Ubezpieczenia) AS Ubezpieczenia,
           tsql_sum(UbezpPrac) AS UbezpPrac, tsql_sum(Przelewy) AS Przelewy, tsql_sum(DoWypl) AS DoWypl,
           tsql_sum(Kasa) AS Kasa
    FROM poz GROUP BY UIDp
),
skladniki AS (
    SELECT p.UIDp, substr(k.SkladnikPlac, 1, 1) AS Rodzaj, k.SkladnikPlac AS Sym,
           ifnull(sp.Nazwa, k.SkladnikPlac) AS Nazwa, tsql_sum(k.Kwota) AS Kwota
    FROM kdtListy_kwoty k
    JOIN poz p ON p.UID = k.UID_kdtListy_pozycje
    LEFT JOIN kdsSkladnikiPlac sp ON sp.JK = @JK AND sp.Symbol = k.SkladnikPlac
    GROUP BY p.UIDp, k.SkladnikPlac
),
-- The items of each person: column, order group, order inside it, name, amount, total flag.
pozycje(UIDp, Kol, Grp, Sym, Nazwa, Kwota, Typ) AS (
    SELECT UIDp, 1, 1, Sym, Nazwa, Kwota, 0 FROM skladniki WHERE Rodzaj = 'W'
    UNION ALL SELECT UIDp, 1, 2, '', 'Wynagrodzenia', Place, 1 FROM osoba
    UNION ALL SELECT UIDp, 1, 3, Sym, Nazwa, Kwota, 0 FROM skladniki WHERE Rodzaj = 'P'
    UNION ALL SELECT UIDp, 1, 4, '', 'Potrącenia', Potracenia, 1 FROM osoba
    UNION ALL SELECT UIDp, 2, 1, Sym, Nazwa, Kwota, 0 FROM skladniki WHERE Rodzaj = 'S'
    UNION ALL SELECT UIDp, 2, 2, '', 'Świadczenia', Inne, 1 FROM osoba WHERE Inne <> 0
    UNION ALL SELECT UIDp, 2, 3, '1', 'Emerytalne', SklEm, 0 FROM osoba
    UNION ALL SELECT UIDp, 2, 3, '2', 'Rentowe', SklRe, 0 FROM osoba
    UNION ALL SELECT UIDp, 2, 3, '3', 'Chorobowe', SklCh, 0 FROM osoba
    UNION ALL SELECT UIDp, 2, 4, '', 'Ubezpieczenia', Ubezpieczenia, 1 FROM osoba
    UNION ALL SELECT UIDp, 2, 5, '', 'Zdrowotne', SklZdr, 0 FROM osoba
    UNION ALL SELECT UIDp, 2, 6, '1', 'Emerytalne pracod.', SklEm1, 0 FROM osoba WHERE ifnull(@Pracodawca, 0) = 1
    UNION ALL SELECT UIDp, 2, 6, '2', 'Rentowe pracod.', SklRe1, 0 FROM osoba WHERE ifnull(@Pracodawca, 0) = 1
    UNION ALL SELECT UIDp, 2, 6, '3', 'Wypadkowe', SklWy, 0 FROM osoba WHERE ifnull(@Pracodawca, 0) = 1
    UNION ALL SELECT UIDp, 2, 6, '4', 'FP', SklFP, 0 FROM osoba WHERE ifnull(@Pracodawca, 0) = 1
    UNION ALL SELECT UIDp, 2, 6, '5', 'FGŚP', SklFG, 0 FROM osoba WHERE ifnull(@Pracodawca, 0) = 1
    UNION ALL SELECT UIDp, 2, 6, '6', 'FEP', SklFEP, 0 FROM osoba WHERE ifnull(@Pracodawca, 0) = 1
    UNION ALL SELECT UIDp, 2, 7, '', 'Składki pracodawcy', UbezpPrac, 1 FROM osoba WHERE ifnull(@Pracodawca, 0) = 1
    UNION ALL SELECT UIDp, 3, 1, Sym, Nazwa, Kwota, 0 FROM skladniki WHERE Rodzaj = 'N'
    UNION ALL SELECT UIDp, 3, 2, '', 'Inne', Pozostale, 1 FROM osoba WHERE Pozostale <> 0
    UNION ALL SELECT UIDp, 3, 3, '', 'Zaliczka podatku', Zaliczka, 1 FROM osoba
    UNION ALL SELECT UIDp, 3, 4, '', 'PPK', PPK, 0 FROM osoba WHERE PPK <> 0
    UNION ALL SELECT UIDp, 3, 5, Sym, Nazwa, Kwota, 0 FROM skladniki WHERE Rodzaj = 'B'
    UNION ALL SELECT UIDp, 3, 6, '', 'Przelewy', Przelewy, 1 FROM osoba
    UNION ALL SELECT UIDp, 4, 1, '', 'Brutto', Brutto, 0 FROM osoba
    UNION ALL SELECT UIDp, 4, 2, '', 'Do wypłaty', DoWypl, 0 FROM osoba
    UNION ALL SELECT UIDp, 4, 3, '', 'Kasa', Kasa, 0 FROM osoba
),
-- The persons, then the total section (no person) with the items added up.
wszystkie AS (
    SELECT 0 AS Sekcja, * FROM pozycje
    UNION ALL
    SELECT 1, NULL, Kol, Grp, Sym, Nazwa, tsql_sum(Kwota), Typ FROM pozycje GROUP BY Kol, Grp, Sym, Nazwa, Typ
),
linie AS (
    SELECT *, row_number() OVER (PARTITION BY Sekcja, UIDp, Kol ORDER BY Grp, Sym) AS Nr FROM wszystkie
),
wiersze AS (
    SELECT Sekcja, UIDp, Nr,
           max(CASE WHEN Kol = 1 THEN Nazwa END) AS Nazwa1, max(CASE WHEN Kol = 1 THEN Kwota END) AS Kwota1,
           max(CASE WHEN Kol = 1 THEN Typ END) AS Typ1,
           max(CASE WHEN Kol = 2 THEN Nazwa END) AS Nazwa2, max(CASE WHEN Kol = 2 THEN Kwota END) AS Kwota2,
           max(CASE WHEN Kol = 2 THEN Typ END) AS Typ2,
           max(CASE WHEN Kol = 3 THEN Nazwa END) AS Nazwa3, max(CASE WHEN Kol = 3 THEN Kwota END) AS Kwota3,
           max(CASE WHEN Kol = 3 THEN Typ END) AS Typ3,
           ifnull(max(CASE WHEN Kol = 4 THEN Nazwa END), '') AS Nazwa4, max(CASE WHEN Kol = 4 THEN Kwota END) AS Kwota4
    FROM linie GROUP BY Sekcja, UIDp, Nr
),
suma AS (
    SELECT ifnull(tsql_sum(Kasa), 0) AS SKasa, ifnull(tsql_sum(Przelewy), 0) AS SPrzelewy, count(*) AS Osob FROM osoba
)
SELECT r.UIDp,
       CASE WHEN r.Sekcja = 1 THEN 'Razem'
            ELSE rtrim(rtrim(o.Nazwisko || ' ' || ifnull(o.Imie, '')) || ' ' || ifnull(o.ImieDrugie, '')) || ' (' || o.NrEto || ')'
       END AS Osoba,
       CASE WHEN r.Sekcja = 1 THEN 'osób: ' || s.Osob
            ELSE trim(CASE WHEN ifnull(x.Jedn, '') <> '' THEN 'jedn.: ' || x.Jedn ELSE '' END ||
                      CASE WHEN ifnull(x.Komorka, '') <> '' THEN '   komórka: ' || x.Komorka ELSE '' END) END AS Opis,
       w.Numer || '/' || substr('0' || w.Miesiac, -2) || '/' || w.Rok AS Lista, w.Nazwa AS Nazwal, w.DataWyplaty AS DataWypl,
       r.Nazwa1, r.Kwota1, r.Typ1, r.Nazwa2, r.Kwota2, r.Typ2, r.Nazwa3, r.Kwota3, r.Typ3, r.Nazwa4, r.Kwota4,
       s.SKasa, s.SPrzelewy, 'słownie: ' || pl_Slownie(s.SKasa) AS SlownieK, 'słownie: ' || pl_Slownie(s.SPrzelewy) AS SlownieP
FROM wiersze r
CROSS JOIN lista w
CROSS JOIN suma s
LEFT JOIN tblPracownicy o ON o.UID = r.UIDp
LEFT JOIN osoba x ON x.UIDp = r.UIDp
ORDER BY r.Sekcja, o.Nazwisko COLLATE PL_CI, o.Imie COLLATE PL_CI, o.NrEto, r.Nr
