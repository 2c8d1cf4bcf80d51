-- Run after the dated rows have moved to the day the demo is built (see
-- workdb/demo_dates.h): the common calendar from the first year of the lists'
-- history to next year on the real dates, the individual calendars made to agree
-- with its public holidays (which do not keep their weekdays as the rest of work time does), no hours recorded after
-- today, this year's overtime of two in production, the clock readings of last
-- week and of this week up to today, the end of a fixed-term contract today, a
-- rise for three from today, the years and months the certificates hold as text, the latest year's tax scale
-- and contribution limit standing for the years after it up to this year (the
-- demo's pay of those years needs them; the scale rows say whose copy they are),
-- and an employee who turns 50 before the month is out.

DELETE FROM kdsKalendarz;
INSERT INTO kdsKalendarz (Data, TypDnia, Opis)
WITH RECURSIVE dni(d) AS (SELECT demo_years(2021) || '-01-01'
                          UNION ALL SELECT date(d, '+1 day') FROM dni WHERE d < demo_years(2026) || '-12-31')
SELECT d || ' 00:00:00.000', demo_day_type(d), nullif(demo_day_description(d), '') FROM dni;

-- A planned working day that is now a holiday or a day off for one: nobody works
-- it, except the bakers, who bake on holidays.
CREATE TEMP TABLE DniWolne AS
SELECT k.ID, k.UID_tblPracownicy, k.Data, c.TypDnia
FROM kdtKalendarzIndywidualny k
JOIN kdsKalendarz c ON c.Data = k.Data
JOIN tblPracownicy p ON p.UID = k.UID_tblPracownicy
WHERE c.TypDnia <> 'R' AND k.KodDnia LIKE 'R%' AND p.Jedn <> 'PIEK';
DELETE FROM kdtCzasPracy
WHERE EXISTS (SELECT 1 FROM DniWolne d WHERE d.UID_tblPracownicy = kdtCzasPracy.UID_tblPracownicy AND d.Data = kdtCzasPracy.Data);
UPDATE kdtKalendarzIndywidualny SET KodDnia = d.TypDnia, NumerZmiany = NULL, CzasNom = 0
FROM DniWolne d WHERE d.ID = kdtKalendarzIndywidualny.ID;
DROP TABLE DniWolne;

-- A former holiday that is now a working day: the first shift of eight hours,
-- worked by whoever is not absent.
CREATE TEMP TABLE DniRobocze AS
SELECT k.ID, k.UID_tblPracownicy, k.Data
FROM kdtKalendarzIndywidualny k
JOIN kdsKalendarz c ON c.Data = k.Data
WHERE c.TypDnia = 'R' AND k.KodDnia IN ('S', 'W');
UPDATE kdtKalendarzIndywidualny SET KodDnia = 'R1', NumerZmiany = 1, CzasNom = 480
FROM DniRobocze d WHERE d.ID = kdtKalendarzIndywidualny.ID;
INSERT INTO kdtCzasPracy (UID_tblPracownicy, Data, Wejscie, Wyjscie, CzasPracy)
SELECT d.UID_tblPracownicy, d.Data, 477, 962, 480
FROM DniRobocze d
WHERE NOT EXISTS (SELECT 1 FROM kdtAbsencje a
                  WHERE a.UID_tblPracownicy = d.UID_tblPracownicy AND d.Data BETWEEN a.DataOd AND a.DataDo)
  AND NOT EXISTS (SELECT 1 FROM kdtCzasPracy c WHERE c.UID_tblPracownicy = d.UID_tblPracownicy AND c.Data = d.Data);
DROP TABLE DniRobocze;

DELETE FROM kdtCzasPracy WHERE Data > demo_today();

-- Since the start of the year, and all through last month, Wojciech Szczęsny and
-- Kacper Michalski of production have worked three hours beyond their shift on
-- every working day they came: beyond the overtime limits of both the period and
-- the year.
UPDATE kdtCzasPracy
SET Wyjscie = (Wyjscie + 180 - Nadg50) % 1440, CzasPracy = CzasPracy + 180 - Nadg50, Nadg50 = 180
WHERE UID_tblPracownicy IN ('{43D6DFB6-06C7-5A9C-AE7B-0452261CC6C2}', '{2E575B83-B93F-5AF6-B26F-7F6E0372A86B}')
  AND Data >= min(date(demo_today(), 'start of year'), date(demo_today(), 'start of month', '-1 month'))
  AND Nadg100 = 0 AND Nadg50 < 180
  AND EXISTS (SELECT 1 FROM kdtKalendarzIndywidualny k
              WHERE k.UID_tblPracownicy = kdtCzasPracy.UID_tblPracownicy AND k.Data = kdtCzasPracy.Data AND k.KodDnia LIKE 'R%');

-- The clock readings are a week from Monday to Saturday morning: last week, every
-- reading keeping its weekday and time; this week's days up to today read the same,
-- but for those absent on the day.
UPDATE kdtRcpOdczyty
SET Czas = strftime('%Y-%m-%d %H:%M:%f', Czas,
                    (julianday(date(demo_today(), '-6 days', 'weekday 1', '-7 days'))
                     - julianday(date((SELECT min(Czas) FROM kdtRcpOdczyty), 'weekday 1'))) || ' days');
INSERT INTO kdtRcpOdczyty (JK, NrPrzepustki, Czas, Kierunek, NrZegara, Typ)
SELECT r.JK, r.NrPrzepustki, strftime('%Y-%m-%d %H:%M:%f', r.Czas, '+7 days'), r.Kierunek, r.NrZegara, r.Typ
FROM kdtRcpOdczyty r
WHERE date(r.Czas, '+7 days') <= date(demo_today())
  AND NOT EXISTS (SELECT 1 FROM kdtRcpKarty c JOIN kdtAbsencje a ON a.UID_tblPracownicy = c.UID_tblPracownicy
                  WHERE c.JK = r.JK AND c.NrPrzepustki = r.NrPrzepustki
                    AND date(r.Czas, '+7 days') BETWEEN date(a.DataOd) AND date(a.DataDo));

-- Today two of the first shift came late and one came in through the other gate.
UPDATE kdtRcpOdczyty
SET Czas = strftime('%Y-%m-%d %H:%M:%f', Czas, CASE NrPrzepustki WHEN 'D116' THEN '+25 minutes' ELSE '+18 minutes' END)
WHERE JK = 1 AND NrPrzepustki IN ('D116', 'D120') AND Kierunek = 'We' AND date(Czas) = date(demo_today());
UPDATE kdtRcpOdczyty SET NrZegara = 2
WHERE JK = 1 AND NrPrzepustki = 'D102' AND Kierunek = 'We' AND date(Czas) = date(demo_today());

-- On a working day a card that nobody holds was read at the gate this morning.
INSERT INTO kdtRcpOdczyty (JK, NrPrzepustki, Czas, Kierunek, NrZegara, Typ)
SELECT 1, 'D999', date(demo_today()) || ' 07:52:00.000', 'We', 1, 'P'
WHERE strftime('%w', demo_today()) BETWEEN '1' AND '5';

-- A period of a post that ended on its month's last day, the next starting on the
-- first of the month after, ends on the last day of its moved month again (a month
-- moved into a shorter one keeps only the shorter one's last day): a rise or a new
-- contract goes on without a day's break.
UPDATE kdtStanowiska
SET DataDo = (SELECT date(min(n.DataOd), '-1 day') || ' 00:00:00.000' FROM kdtStanowiska n
              WHERE n.UID_tblPracownicy = kdtStanowiska.UID_tblPracownicy AND substr(n.DataOd, 9, 2) = '01'
                AND substr(n.DataOd, 1, 10) > substr(kdtStanowiska.DataDo, 1, 10)
                AND substr(date(n.DataOd, '-1 day'), 1, 7) = substr(kdtStanowiska.DataDo, 1, 7))
WHERE CAST(substr(DataDo, 9, 2) AS INTEGER) >= 28
  AND EXISTS (SELECT 1 FROM kdtStanowiska n
                  WHERE n.UID_tblPracownicy = kdtStanowiska.UID_tblPracownicy AND substr(n.DataOd, 9, 2) = '01'
                    AND substr(n.DataOd, 1, 10) > date(substr(kdtStanowiska.DataDo, 1, 10), '+1 day')
                    AND substr(date(n.DataOd, '-1 day'), 1, 7) = substr(kdtStanowiska.DataDo, 1, 7));

-- Nowak's fixed-term contract ends today; the one for an indefinite period starts
-- tomorrow.
UPDATE kdtStanowiska SET DataDo = date(demo_today()) || ' 00:00:00.000'
WHERE UID = '{CB297352-9120-511B-9D91-860CAAED96FA}';
UPDATE kdtStanowiska SET DataOd = date(demo_today(), '+1 day') || ' 00:00:00.000'
WHERE UID = '{5D0C6A41-8E0F-5B7A-9A55-0C3E2B7D9411}';

-- Three of production get a rise of 400.00 a month from today on the posts they
-- hold: the period of each position ends yesterday and the next, at the new rate,
-- starts today.
CREATE TEMP TABLE Podwyzki (UID, UIDNowy);
INSERT INTO Podwyzki VALUES
    ('{CFD57D28-965F-58B6-A5C9-80127F80DFC6}', '{5D0C6A41-8E0F-5B7A-9A55-0C3E2B7D9421}'),
    ('{1FD37BC8-EA68-5C26-972C-CD7EA675C71E}', '{5D0C6A41-8E0F-5B7A-9A55-0C3E2B7D9422}'),
    ('{E93497B1-83B8-5EDD-8D5B-9EDE82C2AA4B}', '{5D0C6A41-8E0F-5B7A-9A55-0C3E2B7D9423}');
INSERT INTO kdtStanowiska (UID, UID_tblPracownicy, Nr, Stanowisko, TypUmowy, Zatrudnienie, LicznikE, MianownikE, DataOd, DataDo,
                           RodzajZatrudnienia, SystemPlac, Stawka)
SELECT z.UIDNowy, s.UID_tblPracownicy, s.Nr, s.Stanowisko, s.TypUmowy, s.Zatrudnienie, s.LicznikE, s.MianownikE,
       date(demo_today()) || ' 00:00:00.000', s.DataDo, s.RodzajZatrudnienia, s.SystemPlac, s.Stawka + 400
FROM kdtStanowiska s JOIN Podwyzki z ON z.UID = s.UID;
UPDATE kdtStanowiska SET DataDo = date(demo_today(), '-1 day') || ' 00:00:00.000'
WHERE UID IN (SELECT UID FROM Podwyzki);
DROP TABLE Podwyzki;

-- A scale row the law has not set yet is the latest one's copy, with the year it
-- was copied from as its user: the scale of the act stays until the act changes
-- it. In December the next year has its row too, as the lists of December are
-- paid in January; otherwise the next year has none, as in a new year before the
-- law's figures are entered.
INSERT INTO kdsTabelaPodatkowa (Rok, Ulga, UlgaR, Koszt1, Koszt1R, Koszt2, Koszt2R, IlPr, Kw1, Kw2, Pr1, Pr2, SklA, TypA, KwotaA,
                                Uzytkownik)
WITH RECURSIVE ostatni(Rok) AS (SELECT demo_years(2024) + (strftime('%m', demo_today()) = '12')),
     lata(Rok) AS (SELECT (SELECT max(Rok) FROM kdsTabelaPodatkowa) + 1
                   UNION ALL SELECT Rok + 1 FROM lata WHERE Rok < (SELECT Rok FROM ostatni))
SELECT l.Rok, t.Ulga, t.UlgaR, t.Koszt1, t.Koszt1R, t.Koszt2, t.Koszt2R, t.IlPr, t.Kw1, t.Kw2, t.Pr1, t.Pr2, t.SklA, t.TypA, t.KwotaA,
       'DEMO: kopia z ' || t.Rok
FROM lata l JOIN kdsTabelaPodatkowa t ON t.Rok = (SELECT max(Rok) FROM kdsTabelaPodatkowa)
WHERE l.Rok <= (SELECT Rok FROM ostatni);

INSERT INTO kdsLimitZus (Rok, Kwota)
WITH RECURSIVE lata(Rok) AS (SELECT (SELECT max(Rok) FROM kdsLimitZus) + 1
                             UNION ALL SELECT Rok + 1 FROM lata WHERE Rok < demo_years(2024))
SELECT l.Rok, (SELECT Kwota FROM kdsLimitZus WHERE Rok = (SELECT max(Rok) FROM kdsLimitZus))
FROM lata l
WHERE l.Rok <= demo_years(2024);

-- The certificates: the Z-3's monthly wage table, the years of the Rp-7's and the
-- ERP-7's wages and of the ERP-7's excess pay (the demo fills its first two).
UPDATE kdtZusZ3 SET
    P12_011 = demo_moved_year(P12_011, P12_012), P12_012 = demo_moved_month(P12_011, P12_012),
    P12_021 = demo_moved_year(P12_021, P12_022), P12_022 = demo_moved_month(P12_021, P12_022),
    P12_031 = demo_moved_year(P12_031, P12_032), P12_032 = demo_moved_month(P12_031, P12_032),
    P12_041 = demo_moved_year(P12_041, P12_042), P12_042 = demo_moved_month(P12_041, P12_042),
    P12_051 = demo_moved_year(P12_051, P12_052), P12_052 = demo_moved_month(P12_051, P12_052),
    P12_061 = demo_moved_year(P12_061, P12_062), P12_062 = demo_moved_month(P12_061, P12_062),
    P12_071 = demo_moved_year(P12_071, P12_072), P12_072 = demo_moved_month(P12_071, P12_072),
    P12_081 = demo_moved_year(P12_081, P12_082), P12_082 = demo_moved_month(P12_081, P12_082),
    P12_091 = demo_moved_year(P12_091, P12_092), P12_092 = demo_moved_month(P12_091, P12_092),
    P12_101 = demo_moved_year(P12_101, P12_102), P12_102 = demo_moved_month(P12_101, P12_102),
    P12_111 = demo_moved_year(P12_111, P12_112), P12_112 = demo_moved_month(P12_111, P12_112),
    P12_121 = demo_moved_year(P12_121, P12_122), P12_122 = demo_moved_month(P12_121, P12_122);
UPDATE kdtZusRp7_w SET W1 = demo_years(W1);
UPDATE kdtZusERP7w SET W1 = demo_years(W1);
UPDATE kdtZusERP7 SET PwR1 = demo_years(PwR1), PwR2 = demo_years(PwR2);

-- An award given today, and a second, quarter-time post that a warehouseman took on
-- from the first of this month.
INSERT INTO kdtNK (UID_tblPracownicy, Data, TypNK, Symbol, Opis)
VALUES ('{61972B7F-49DD-50C8-A133-D51AA0575076}', date(demo_today()) || ' 00:00:00.000', 0, 'DYP', 'Za wzorową obsługę nowej okleiniarki');
INSERT INTO kdtStanowiska (UID, UID_tblPracownicy, Nr, Stanowisko, TypUmowy, Zatrudnienie, LicznikE, MianownikE, DataOd, DataDo,
                           RodzajZatrudnienia, SystemPlac, Stawka)
VALUES ('{5D0C6A41-8E0F-5B7A-9A55-0C3E2B7D9412}', '{EA748443-93B7-5681-A45E-6F35109BB58D}', 2, 'SPRZAT', 'UO', 1, 1, 4,
        date(demo_today(), 'start of month') || ' 00:00:00.000', date(demo_today(), 'start of month', '+2 months', '-1 day') || ' 00:00:00.000',
        'NE', 'G', 27.7);

-- Michał Sołtys of production turns 50 a week from today, or on the month's last
-- day when that comes sooner; his PESEL follows the new birth date, keeping its
-- serial number. On 29 February nobody turns 50: 50 years before it is no leap
-- year, so a week before that day he turns 50 on the 28th.
CREATE TEMP TABLE Urodziny AS
WITH dzien (d) AS (SELECT min(date(demo_today(), '+7 days'), date(demo_today(), 'start of month', '+1 month', '-1 day'))),
urodzony (d) AS (
    SELECT date(CASE WHEN strftime('%m-%d', d) = '02-29' AND d > date(demo_today()) THEN date(d, '-1 day') ELSE d END,
                '-50 years')
    FROM dzien
)
SELECT d AS Data,
       printf('%02d%02d%s', CAST(strftime('%Y', d) AS INTEGER) % 100,
              CAST(strftime('%m', d) AS INTEGER) + CASE WHEN d >= '2000' THEN 20 ELSE 0 END, strftime('%d', d))
           || (SELECT substr(Pesel, 7, 4) FROM tblPracownicy WHERE UID = '{9EE503F2-8B52-5FDC-8436-BBEAE05BAFFB}') AS Cyfry
FROM urodzony;
UPDATE tblPracownicy
SET DataUrodzenia = u.Data || ' 00:00:00.000',
    Pesel = u.Cyfry || ((10 - (substr(u.Cyfry, 1, 1) * 1 + substr(u.Cyfry, 2, 1) * 3 + substr(u.Cyfry, 3, 1) * 7
                               + substr(u.Cyfry, 4, 1) * 9 + substr(u.Cyfry, 5, 1) * 1 + substr(u.Cyfry, 6, 1) * 3
                               + substr(u.Cyfry, 7, 1) * 7 + substr(u.Cyfry, 8, 1) * 9 + substr(u.Cyfry, 9, 1) * 1
                               + substr(u.Cyfry, 10, 1) * 3) % 10) % 10)
FROM Urodziny u
WHERE tblPracownicy.UID = '{9EE503F2-8B52-5FDC-8436-BBEAE05BAFFB}';
DROP TABLE Urodziny;
