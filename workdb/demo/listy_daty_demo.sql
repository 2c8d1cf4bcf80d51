-- Run after daty_demo.sql: the pay of the 24 months up to the current one, laid for
-- the day the demo is built.
-- - The demo scripts hold the lists of the last twelve months (written as 2024). The
--   twelve months before them get the same pay lists and quarterly bonus lists in
--   both units, for whoever held a post on the month's first day, at the pay of the
--   year before the rise at the turn of the year (4 % less, the posts' period
--   before it, listy_demo.sql), without sickness (no absences are recorded for
--   that year); and the same lists of
--   civil-law contracts (number 3), whose contractors' amounts stay as agreed.
-- - Jarosław Wójcik, the managing director, also chairs the board: his monthly
--   remuneration on the board's own list (number 4 of unit 1, paid on the 10th of
--   the next month as the unit's pay) takes his pension and disability base beyond
--   the year's limit and his income beyond the first tax threshold as the year goes
--   on: from then on his base stops at the limit and the part of his income beyond
--   the threshold takes the second rate, as for anyone else who passes them. His
--   annual bonus for the year before, paid with January's remuneration, takes his
--   base beyond the limit by spring on the approved lists alone.
-- - Teresa Kubiak, a working pensioner, kept the house on a quarter post from the
--   first day of the month six months ago until yesterday (or this month's first
--   day). She earned so little that her health contribution is cut to the tax
--   advance reckoned by the rules of 2021; her last pay, for the days of this month
--   she worked, was paid on her last day on a list of its own (number 5).
-- - Last, every list is named after its own month.
-- Only what a clerk types is laid here (positions, pay components); the demo's
-- build then computes every position as the lists' own computation does
-- (workdb/demo_pay.h).

CREATE TEMP TABLE Miesiace AS
WITH RECURSIVE wstecz(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM wstecz WHERE i < 23)
SELECT i AS Wstecz, date(demo_today(), 'start of month', '-' || i || ' months') AS Pierwszy,
       date(demo_today(), 'start of month', '-' || i || ' months', '+1 month', '-1 day') AS Ostatni
FROM wstecz;

-- The same day a year earlier; the 29th of February becomes the 28th.
CREATE TEMP TABLE KopieList AS
SELECT w.UID AS Zrodlo, substr(w.UID, 1, 15) || 'A' || substr(w.UID, 17) AS UID, w.JK, w.Rok - 1 AS Rok, w.Miesiac,
       w.NrListy, w.Numer, w.Nazwa, printf('%04d-%02d-01', w.Rok - 1, w.Miesiac) AS Pierwszy,
       min(date(w.DataWyplaty, 'start of month', '-1 year', '+' || (CAST(substr(w.DataWyplaty, 9, 2) AS INTEGER) - 1) || ' days'),
           date(w.DataWyplaty, 'start of month', '-1 year', '+1 month', '-1 day')) AS DataWyplaty
FROM kdtListy_wykaz w
WHERE w.Numer IN (1, 2, 3) AND printf('%04d-%02d-01', w.Rok, w.Miesiac) >= (SELECT min(Pierwszy) FROM Miesiace WHERE Wstecz < 12);

INSERT INTO kdtListy_wykaz (UID, JK, Rok, Miesiac, NrListy, Numer, Nazwa, DataWyplaty, DataZatw, Aktualizacja, Uzytkownik)
SELECT UID, JK, Rok, Miesiac, NrListy, Numer, Nazwa, DataWyplaty || ' 00:00:00.000',
       date(DataWyplaty, '-2 days') || ' 00:00:00.000', date(DataWyplaty, '-2 days') || ' 00:00:00.000', 'KADRY'
FROM KopieList;

INSERT INTO kdtListy_pozycje (UID, UID_kdtListy_wykaz, UID_tblPracownicy, Jedn, Komorka, RodzajZatrudnienia, SystemPlac,
                              Ubezpieczenie, TypPodatku, LiczUlgeZlec, KwotaOB, PodstawaCHobn, PodstawaUKS, UlgaUKS,
                              Aktualizacja, Uzytkownik)
SELECT substr(p.UID, 1, 15) || 'A' || substr(p.UID, 17), c.UID, p.UID_tblPracownicy, p.Jedn, p.Komorka,
       p.RodzajZatrudnienia, p.SystemPlac, p.Ubezpieczenie, p.TypPodatku, p.LiczUlgeZlec, p.KwotaOB, p.PodstawaCHobn,
       p.PodstawaUKS, p.UlgaUKS, c.DataWyplaty || ' 00:00:00.000', p.Uzytkownik
FROM kdtListy_pozycje p
JOIN KopieList c ON c.Zrodlo = p.UID_kdtListy_wykaz
WHERE c.Numer = 3
   OR EXISTS (SELECT 1 FROM kdtStanowiska s
              WHERE s.UID_tblPracownicy = p.UID_tblPracownicy AND substr(s.DataOd, 1, 10) <= c.Pierwszy
                AND (s.DataDo IS NULL OR substr(s.DataDo, 1, 10) >= c.Pierwszy));

INSERT INTO kdtListy_kwoty (UID, UID_kdtListy_pozycje, SkladnikPlac, Kwota, Aktualizacja, Uzytkownik)
SELECT substr(k.UID, 1, 15) || 'A' || substr(k.UID, 17), p.UID, k.SkladnikPlac, k.Kwota, p.Aktualizacja, k.Uzytkownik
FROM kdtListy_kwoty k
JOIN kdtListy_pozycje p ON p.UID = substr(k.UID_kdtListy_pozycje, 1, 15) || 'A' || substr(k.UID_kdtListy_pozycje, 17)
WHERE k.SkladnikPlac NOT IN ('W007', 'S001', 'S002');

DELETE FROM kdtListy_wykaz
WHERE UID IN (SELECT UID FROM KopieList)
  AND NOT EXISTS (SELECT 1 FROM kdtListy_pozycje p WHERE p.UID_kdtListy_wykaz = kdtListy_wykaz.UID);
DROP TABLE KopieList;

-- The copies' pay and benefits before the rise.
UPDATE kdtListy_kwoty SET Kwota = tsql_round(tsql_multiply(Kwota, 0.96), 2)
WHERE substr(SkladnikPlac, 1, 1) IN ('W', 'S') AND substr(UID_kdtListy_pozycje, 16, 1) = 'A'
  AND UID_kdtListy_pozycje IN (SELECT p.UID FROM kdtListy_pozycje p JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
                               WHERE substr(w.UID, 16, 1) = 'A' AND w.Numer IN (1, 2));

-- The board's remuneration, paid on the 10th of the next month, December's on the
-- year's last day (within its tax year, whose scale the demo holds).
INSERT INTO kdtListy_wykaz (UID, JK, Rok, Miesiac, Numer, Nazwa, DataWyplaty, DataZatw, Aktualizacja, Uzytkownik)
SELECT printf('{7E4B2C19-3A5D-5F21-8C6E-%012d}', 100 + Wstecz), 1, CAST(substr(Pierwszy, 1, 4) AS INTEGER),
       CAST(substr(Pierwszy, 6, 2) AS INTEGER), 4, 'Wynagrodzenia zarządu - ', Wyplata || ' 00:00:00.000',
       CASE WHEN Wstecz > 0 THEN date(Wyplata, '-2 days') || ' 00:00:00.000' END,
       date(Wyplata, '-2 days') || ' 00:00:00.000', 'KADRY'
FROM (SELECT Wstecz, Pierwszy, min(date(Pierwszy, '+1 month', '+9 days'), date(Pierwszy, 'start of year', '+1 year', '-1 day')) AS Wyplata
      FROM Miesiace);

INSERT INTO kdtListy_pozycje (UID, UID_kdtListy_wykaz, UID_tblPracownicy, Jedn, Komorka, RodzajZatrudnienia, SystemPlac,
                              Ubezpieczenie, TypPodatku, Aktualizacja, Uzytkownik)
SELECT printf('{7E4B2C19-3A5D-5F21-8C6E-%012d}', 200 + Wstecz), printf('{7E4B2C19-3A5D-5F21-8C6E-%012d}', 100 + Wstecz),
       '{A938B7BF-4350-5635-905D-FAAFCE885AC8}', 'ADM', '550', 'CZ', 1, 1, 'S', date(Pierwszy, '+1 month', '+7 days') || ' 00:00:00.000', 'KADRY'
FROM Miesiace;
INSERT INTO kdtListy_kwoty (UID, UID_kdtListy_pozycje, SkladnikPlac, Kwota, Aktualizacja, Uzytkownik)
SELECT printf('{7E4B2C19-3A5D-5F21-8C6E-%012d}', 300 + Wstecz), printf('{7E4B2C19-3A5D-5F21-8C6E-%012d}', 200 + Wstecz),
       'W001', 46000, date(Pierwszy, '+1 month', '+7 days') || ' 00:00:00.000', 'KADRY'
FROM Miesiace;
INSERT INTO kdtListy_kwoty (UID, UID_kdtListy_pozycje, SkladnikPlac, Kwota, Aktualizacja, Uzytkownik)
SELECT printf('{7E4B2C19-3A5D-5F21-8C6E-%012d}', 600 + Wstecz), printf('{7E4B2C19-3A5D-5F21-8C6E-%012d}', 200 + Wstecz),
       'W031', 150000, date(Pierwszy, '+1 month', '+7 days') || ' 00:00:00.000', 'KADRY'
FROM Miesiace
WHERE substr(Pierwszy, 6, 2) = '01';

-- Teresa Kubiak, her post and her insurance (a pensioner's code; no Labour Fund
-- contribution on pay below the minimum wage), up to her last day.
CREATE TEMP TABLE Kubiak AS
SELECT '{7E4B2C19-3A5D-5F21-8C6E-000000000001}' AS UID, (SELECT Pierwszy FROM Miesiace WHERE Wstecz = 6) AS Od,
       max(date(demo_today(), '-1 day'), date(demo_today(), 'start of month')) AS Do;
INSERT INTO tblPracownicy (UID, JK, NrEto, Nazwisko, Imie, ImieOjca, ImieMatki, Plec, DataUrodzenia, MiejsceUrodzenia,
                           Pesel, NrDowoduOsob, Obywatelstwo, Ulica, NrDomu, NrLokalu, Kod, Miasto, Poczta, IDGminy, Telefon,
                           Pracownik, DataZatrudnienia, DataZwolnienia, Jedn, Komorka, NrListy, UrzSkarbowyID, KontoBankowe,
                           CzasNomG, CzasNomM, KasaChorych, Wyksztalcenie)
SELECT k.UID, 1, max(p.NrEto) + 1, 'Kubiak', 'Teresa', 'Jan', 'Helena', 'K', '1962-09-14 00:00:00.000', 'Myślenice',
       '62091408644', 'CKD402517', 'polskie', 'ul. Zakopiańska', '118', '4', '30-418', 'Kraków', 'Kraków', '1261011',
       '512 604 318', 1, k.Od || ' 00:00:00.000', k.Do || ' 00:00:00.000', 'ADM', '550', 1, 1208,
       '89 1020 5011 7318 4026 5913 4072', 2, 0, '06R', 'P'
FROM Kubiak k, tblPracownicy p WHERE p.JK = 1;
INSERT INTO kdtStanowiska (UID, UID_tblPracownicy, Nr, Stanowisko, TypUmowy, Zatrudnienie, LicznikE, MianownikE, DataOd,
                           DataDo, RodzajZatrudnienia, SystemPlac, Stawka)
SELECT '{7E4B2C19-3A5D-5F21-8C6E-000000000002}', UID, 1, 'SPRZAT', 'UN', 1, 1, 4, Od || ' 00:00:00.000',
       Do || ' 00:00:00.000', 'NE', 'M', 4650
FROM Kubiak;
INSERT INTO kdtUbezpieczenia (UID_tblPracownicy, NrKolejny, KodUbezp, DataOd, DataDo, LicznikE, MianownikE, UbezpEmerytalne,
                              UbezpRentowe, UbezpChorobowe, UbezpWypadkowe, UbezpZdrowotne, FP, FG, FEP)
SELECT UID, 1, '011010', Od || ' 00:00:00.000', Do || ' 00:00:00.000', 1, 4, 1, 1, 1, 1, 1, 0, 1, 0
FROM Kubiak;

-- Her working days: two hours from 6:00 in the morning.
INSERT INTO kdtKalendarzIndywidualny (UID_tblPracownicy, Data, KodDnia, NumerZmiany, CzasNom)
SELECT k.UID, c.Data, CASE WHEN c.TypDnia = 'R' THEN 'R1' ELSE c.TypDnia END,
       CASE WHEN c.TypDnia = 'R' THEN 1 END, CASE WHEN c.TypDnia = 'R' THEN 120 ELSE 0 END
FROM kdsKalendarz c, Kubiak k
WHERE c.Data >= k.Od AND c.Data <= k.Do || ' 23:59';
INSERT INTO kdtCzasPracy (UID_tblPracownicy, Data, Wejscie, Wyjscie, CzasPracy)
SELECT UID_tblPracownicy, Data, 356, 483, 120
FROM kdtKalendarzIndywidualny
WHERE UID_tblPracownicy = (SELECT UID FROM Kubiak) AND CzasNom > 0;

-- Her pay: the rate of her part of the post on the unit's pay lists, and this
-- month's hours she worked at the month's hourly rate on her last day.
INSERT INTO kdtListy_wykaz (UID, JK, Rok, Miesiac, Numer, Nazwa, DataWyplaty, DataZatw, Aktualizacja, Uzytkownik)
SELECT '{7E4B2C19-3A5D-5F21-8C6E-000000000003}', 1, CAST(substr(Do, 1, 4) AS INTEGER), CAST(substr(Do, 6, 2) AS INTEGER), 5,
       'Wypłata końcowa - ', Do || ' 00:00:00.000', Do || ' 00:00:00.000', Do || ' 00:00:00.000', 'KADRY'
FROM Kubiak;
INSERT INTO kdtListy_pozycje (UID, UID_kdtListy_wykaz, UID_tblPracownicy, Jedn, Komorka, RodzajZatrudnienia, SystemPlac,
                              Ubezpieczenie, TypPodatku, Aktualizacja, Uzytkownik)
SELECT printf('{7E4B2C19-3A5D-5F21-8C6E-%012d}', 400 + m.Wstecz), w.UID, (SELECT UID FROM Kubiak),
       'ADM', '550', 'NE', 1, 1, 'U', w.DataWyplaty, 'KADRY'
FROM Miesiace m
JOIN kdtListy_wykaz w ON w.JK = 1 AND w.Numer = CASE WHEN m.Wstecz = 0 THEN 5 ELSE 1 END
                     AND printf('%04d-%02d-01', w.Rok, w.Miesiac) = m.Pierwszy
WHERE m.Wstecz <= 6;
INSERT INTO kdtListy_kwoty (UID, UID_kdtListy_pozycje, SkladnikPlac, Kwota, Aktualizacja, Uzytkownik)
SELECT printf('{7E4B2C19-3A5D-5F21-8C6E-%012d}', 500 + m.Wstecz), p.UID, 'W001',
       tsql_round(tsql_divide(tsql_multiply(e.Kwota, m.Przepracowane), m.Nominalne), 2), p.Aktualizacja, 'KADRY'
FROM (SELECT m.Wstecz,
             (SELECT count(*) FROM kdsKalendarz c WHERE c.TypDnia = 'R' AND c.Data BETWEEN m.Pierwszy AND m.Ostatni || ' 23:59') AS Nominalne,
             (SELECT count(*) FROM kdtCzasPracy c
              WHERE c.UID_tblPracownicy = (SELECT UID FROM Kubiak) AND c.Data BETWEEN m.Pierwszy AND m.Ostatni || ' 23:59') AS Przepracowane
      FROM Miesiace m WHERE m.Wstecz <= 6) m
JOIN kdtListy_pozycje p ON p.UID = printf('{7E4B2C19-3A5D-5F21-8C6E-%012d}', 400 + m.Wstecz)
JOIN (SELECT tsql_round(tsql_divide(tsql_multiply(Stawka, LicznikE), MianownikE), 2) AS Kwota
      FROM kdtStanowiska WHERE UID = '{7E4B2C19-3A5D-5F21-8C6E-000000000002}') e;
DROP TABLE Kubiak;
DROP TABLE Miesiace;

-- Each list named after its own month: "<kind> - <month> <year>", a quarterly
-- bonus after its quarter, a yearly list after its year.
WITH nazwyMiesiecy(Nr, NazwaMiesiaca) AS (
    VALUES (1, 'styczeń'), (2, 'luty'), (3, 'marzec'), (4, 'kwiecień'), (5, 'maj'), (6, 'czerwiec'), (7, 'lipiec'),
           (8, 'sierpień'), (9, 'wrzesień'), (10, 'październik'), (11, 'listopad'), (12, 'grudzień'))
UPDATE kdtListy_wykaz
SET Nazwa = CASE
    WHEN Nazwa LIKE 'Premia kwartalna - %'
        THEN 'Premia kwartalna - ' || CASE (Miesiac + 2) / 3 WHEN 1 THEN 'I' WHEN 2 THEN 'II' WHEN 3 THEN 'III' ELSE 'IV' END
             || ' kw. ' || Rok
    WHEN Nazwa LIKE '% - %'
        THEN substr(Nazwa, 1, instr(Nazwa, ' - ') + 2) || (SELECT NazwaMiesiaca FROM nazwyMiesiecy WHERE Nr = Miesiac) || ' ' || Rok
    WHEN Nazwa GLOB '* [0-9][0-9][0-9][0-9]' THEN substr(Nazwa, 1, length(Nazwa) - 4) || Rok
    ELSE Nazwa END;

-- Every employment that ended before today records how it ended, as the clerk does
-- on the dismissal: a fixed-term contract by running out, any other by agreement.
-- A period that another of the person goes on from the next day ended nothing (a
-- rise, another post, a contract renewed without a break).
UPDATE kdtStanowiska SET SposobZwolnienia = CASE WHEN TypUmowy = 'UN' THEN 'PS' ELSE 'U' END
WHERE Zatrudnienie = 1 AND ifnull(SposobZwolnienia, '') = ''
  AND substr(DataDo, 1, 10) < date(demo_today())
  AND NOT EXISTS (SELECT 1 FROM kdtStanowiska n
                  WHERE n.UID_tblPracownicy = kdtStanowiska.UID_tblPracownicy
                    AND substr(n.DataOd, 1, 10) = date(substr(kdtStanowiska.DataDo, 1, 10), '+1 day'));
