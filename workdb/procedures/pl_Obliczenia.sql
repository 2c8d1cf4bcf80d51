-- The pay algorithms of a position, from the person's positions and allowances in
-- force in the list's month, on the positions that carry the month's pay
-- (kdvPozycjeAlgorytmow; on any other, a bonus list's, a board appointment's or a
-- contract's, nothing is changed). @Typ 1 (before the taxes): the basic pay W001
-- of each position (the monthly rate by the part of the full-time post, or the
-- hourly rate by the month's working hours of the part: 8 for each working day
-- of the calendar kdsKalendarz, or for each weekday where the calendar has no
-- days of the month) and the pay and other allowances (an amount, or a
-- percentage of the first position's basic pay); @Typ 2 (after the taxes): the
-- deductions of the allowances; @Typ 3 has no algorithms here. A part of a post
-- with a denominator of 0 fails with division by zero.
-- @UID uniqueidentifier REQUIRED
-- @Typ tinyint = 1
DELETE FROM kdtListy_kwoty
WHERE UID_kdtListy_pozycje = @UID AND @UID IN (SELECT UID FROM kdvPozycjeAlgorytmow)
  AND ((@Typ = 1 AND (SkladnikPlac = 'W001' OR substr(SkladnikPlac, 1, 1) IN ('W', 'N')
                      AND SkladnikPlac IN (SELECT d.SkladnikPlac FROM kdtDodatki d JOIN kdtListy_pozycje p
                                           ON p.UID_tblPracownicy = d.UID_tblPracownicy WHERE p.UID = @UID)))
    OR (@Typ = 2 AND substr(SkladnikPlac, 1, 1) = 'P'
                 AND SkladnikPlac IN (SELECT d.SkladnikPlac FROM kdtDodatki d JOIN kdtListy_pozycje p
                                      ON p.UID_tblPracownicy = d.UID_tblPracownicy WHERE p.UID = @UID)));
WITH RECURSIVE
month(first, last) AS (
    SELECT printf('%04d-%02d-01', w.Rok, w.Miesiac), date(printf('%04d-%02d-01', w.Rok, w.Miesiac), '+1 month', '-1 day')
    FROM kdtListy_pozycje p JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz WHERE p.UID = @UID),
day(d) AS (SELECT first FROM month UNION ALL SELECT date(d, '+1 day') FROM day, month WHERE d < month.last),
norm(hours) AS (
    SELECT 8 * CASE WHEN EXISTS (SELECT 1 FROM kdsKalendarz c WHERE c.Data BETWEEN month.first AND month.last || ' 23:59')
                    THEN (SELECT count(*) FROM kdsKalendarz c
                          WHERE c.TypDnia = 'R' AND c.Data BETWEEN month.first AND month.last || ' 23:59')
                    ELSE (SELECT count(*) FROM day WHERE strftime('%w', d) NOT IN ('0', '6')) END
    FROM month)
INSERT INTO kdtListy_kwoty (UID, UID_kdtListy_pozycje, SkladnikPlac, Kwota, Aktualizacja)
SELECT tsql_newid(), @UID, 'W001',
       CASE WHEN s.SystemPlac = 'G'
            THEN tsql_round(tsql_multiply(s.Stawka, tsql_round(tsql_divide(tsql_multiply(norm.hours, s.LicznikE), s.MianownikE), 0)), 2)
            ELSE tsql_round(tsql_divide(tsql_multiply(s.Stawka, s.LicznikE), s.MianownikE), 2) END,
       tsql_getdate()
FROM kdtListy_pozycje p
JOIN kdtStanowiska s ON s.UID_tblPracownicy = p.UID_tblPracownicy
CROSS JOIN month CROSS JOIN norm
WHERE p.UID = @UID AND @Typ = 1 AND s.Stawka IS NOT NULL AND p.UID IN (SELECT UID FROM kdvPozycjeAlgorytmow)
  AND substr(s.DataOd, 1, 10) <= month.last AND (s.DataDo IS NULL OR substr(s.DataDo, 1, 10) >= month.first)
ORDER BY s.Nr;
WITH month(first) AS (
    SELECT printf('%04d-%02d-01', w.Rok, w.Miesiac)
    FROM kdtListy_pozycje p JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz WHERE p.UID = @UID),
basic(amount) AS (
    SELECT ifnull((SELECT k.Kwota FROM kdtListy_kwoty k WHERE k.UID_kdtListy_pozycje = @UID AND k.SkladnikPlac = 'W001'
                   ORDER BY k.rowid LIMIT 1), 0))
INSERT INTO kdtListy_kwoty (UID, UID_kdtListy_pozycje, SkladnikPlac, Kwota, Aktualizacja)
SELECT tsql_newid(), @UID, d.SkladnikPlac,
       CASE WHEN d.Typ = 'P' THEN tsql_round(tsql_divide(tsql_multiply(basic.amount, d.Kwota), 100), 2) ELSE d.Kwota END,
       tsql_getdate()
FROM kdtListy_pozycje p
JOIN kdtDodatki d ON d.UID_tblPracownicy = p.UID_tblPracownicy
CROSS JOIN month CROSS JOIN basic
WHERE p.UID = @UID AND p.UID IN (SELECT UID FROM kdvPozycjeAlgorytmow)
  AND ((@Typ = 1 AND substr(d.SkladnikPlac, 1, 1) IN ('W', 'N')) OR (@Typ = 2 AND substr(d.SkladnikPlac, 1, 1) = 'P'))
  AND substr(d.DataOd, 1, 10) <= month.first AND (d.DataDo IS NULL OR substr(d.DataDo, 1, 10) >= month.first)
