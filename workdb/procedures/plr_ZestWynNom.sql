-- Nominal pay on the day @Dzien (report 543): one row per position in force that
-- day with its post, full-time fraction, pay system and rate; the monthly and the
-- hourly pay for @Godz nominal hours of the month (Miesiecznie, Godzinowo: see
-- wdb_PlacaStanowiska), the allowances in force that day (Dodatki: amounts, and
-- percentages of the monthly pay) and their sum (Razem). @Osoby 1 only employees,
-- 2 only the others; @Sort 0 by name, 1 by personnel number, 2 by unit, 3 by cost
-- centre.
-- @JK smallint
-- @Osoby smallint
-- @Dzien datetime
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Sort smallint
-- @Godz decimal(19,4)
-- @Uz varchar(20)
WITH placa AS (
    SELECT p.UID AS UIDp, p.NrEto, p.Osoba, p.Nazwisko, p.Imie, p.Jedn, p.Komorka,
           s.UID AS UIDs, s.Nr, s.Stanowisko, n.Nazwa AS NazwaStanowiska,
           ifnull(s.LicznikE, 1) || '/' || ifnull(s.MianownikE, 1) AS Etat, s.SystemPlac, ifnull(s.Stawka, 0) AS Stawka,
           wdb_PlacaStanowiska(s.UID, @Godz, 1) AS Miesiecznie, wdb_PlacaStanowiska(s.UID, @Godz, 0) AS Godzinowo
    FROM kdvOsoby p
    JOIN kdtStanowiska s ON s.UID_tblPracownicy = p.UID
    LEFT JOIN kdsStanowiska n ON n.Symbol = s.Stanowisko
    WHERE wdb_OsobaWybrana(p.UID, @JK, @Osoby, @Listy, @Jedn, @Komorka, @Uz, @Dzien, @Dzien) = 1
      AND substr(s.DataOd, 1, 10) <= substr(@Dzien, 1, 10)
      AND (s.DataDo IS NULL OR substr(s.DataDo, 1, 10) >= substr(@Dzien, 1, 10))
),
dodatki AS (
    SELECT p.UIDs,
           ifnull((SELECT tsql_sum(CASE WHEN d.Typ = 'P' THEN tsql_round(tsql_divide(tsql_multiply(p.Miesiecznie, d.Kwota), 100), 2)
                                        ELSE d.Kwota END)
                   FROM kdtDodatki d
                   WHERE d.UID_tblPracownicy = p.UIDp AND p.Nr = 1
                     AND substr(d.DataOd, 1, 10) <= substr(@Dzien, 1, 10)
                     AND (d.DataDo IS NULL OR substr(d.DataDo, 1, 10) >= substr(@Dzien, 1, 10))), 0) AS Dodatki
    FROM placa p
)
SELECT p.UIDp, p.NrEto, p.Osoba, p.Jedn, p.Komorka, p.Nr, p.Stanowisko, p.NazwaStanowiska, p.Etat, p.SystemPlac,
       p.Stawka, p.Miesiecznie, p.Godzinowo, d.Dodatki, tsql_add(p.Miesiecznie, d.Dodatki) AS Razem
FROM placa p
JOIN dodatki d ON d.UIDs = p.UIDs
ORDER BY CASE ifnull(@Sort, 0) WHEN 2 THEN ifnull(p.Jedn, '') WHEN 3 THEN ifnull(p.Komorka, '') END COLLATE PL_CI,
         CASE WHEN ifnull(@Sort, 0) = 1 THEN p.NrEto END,
         p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto, p.Nr
