-- The pay algorithms of a position, from the person's positions and allowances in
-- force in the list's month, on the positions that carry the month's pay
-- (kdvPozycjeAlgorytmow; on any other, a bonus list's, a board appointment's or a
-- contract's, nothing is changed). @Typ 1 (before the taxes): the basic pay W001
-- of each position for the working days of the month it covers (a working day is
-- one of the calendar kdsKalendarz, or a weekday where the calendar has no days of
-- the month): the monthly rate by the part of the full-time post, for a post held
-- part of the month in the share of the month's working days it holds; or the
-- hourly rate by the working hours of the part (8 for each working day the post
-- covers); and the pay and other allowances in force during the month (an amount,
-- or a percentage of the larger basic pay where two posts are paid); @Typ 2 (after the taxes): the deductions of the
-- allowances; @Typ 3 has no algorithms here. A part of a post with a denominator
-- of 0 fails with division by zero.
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
workday(d) AS (
    SELECT day.d FROM day, month
    WHERE CASE WHEN EXISTS (SELECT 1 FROM kdsKalendarz c WHERE c.Data BETWEEN month.first AND month.last || ' 23:59')
               THEN EXISTS (SELECT 1 FROM kdsKalendarz c WHERE c.TypDnia = 'R' AND substr(c.Data, 1, 10) = day.d)
               ELSE strftime('%w', day.d) NOT IN ('0', '6') END),
post(Nr, SystemPlac, Stawka, LicznikE, MianownikE, days, monthDays) AS (
    SELECT s.Nr, s.SystemPlac, s.Stawka, s.LicznikE, s.MianownikE,
           (SELECT count(*) FROM workday WHERE workday.d >= substr(s.DataOd, 1, 10)
                                             AND (s.DataDo IS NULL OR workday.d <= substr(s.DataDo, 1, 10))),
           (SELECT count(*) FROM workday)
    FROM kdtListy_pozycje p
    JOIN kdtStanowiska s ON s.UID_tblPracownicy = p.UID_tblPracownicy
    CROSS JOIN month
    WHERE p.UID = @UID AND s.Stawka IS NOT NULL
      AND substr(s.DataOd, 1, 10) <= month.last AND (s.DataDo IS NULL OR substr(s.DataDo, 1, 10) >= month.first))
INSERT INTO kdtListy_kwoty (UID, UID_kdtListy_pozycje, SkladnikPlac, Kwota, Aktualizacja)
SELECT tsql_newid(), @UID, 'W001',
       CASE WHEN post.SystemPlac = 'G'
            THEN tsql_round(tsql_multiply(post.Stawka, tsql_round(tsql_divide(tsql_multiply(8 * post.days, post.LicznikE), post.MianownikE), 0)), 2)
            WHEN post.days = post.monthDays
            THEN tsql_round(tsql_divide(tsql_multiply(post.Stawka, post.LicznikE), post.MianownikE), 2)
            ELSE tsql_round(tsql_divide(tsql_multiply(tsql_divide(tsql_multiply(post.Stawka, post.LicznikE), post.MianownikE), post.days),
                                        post.monthDays), 2) END,
       tsql_getdate()
FROM post
WHERE @Typ = 1 AND @UID IN (SELECT UID FROM kdvPozycjeAlgorytmow)
ORDER BY post.Nr;
WITH month(first, last) AS (
    SELECT printf('%04d-%02d-01', w.Rok, w.Miesiac), date(printf('%04d-%02d-01', w.Rok, w.Miesiac), '+1 month', '-1 day')
    FROM kdtListy_pozycje p JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz WHERE p.UID = @UID),
basic(amount) AS (
    SELECT ifnull((SELECT max(k.Kwota) FROM kdtListy_kwoty k WHERE k.UID_kdtListy_pozycje = @UID AND k.SkladnikPlac = 'W001'), 0))
INSERT INTO kdtListy_kwoty (UID, UID_kdtListy_pozycje, SkladnikPlac, Kwota, Aktualizacja)
SELECT tsql_newid(), @UID, d.SkladnikPlac,
       CASE WHEN d.Typ = 'P' THEN tsql_round(tsql_divide(tsql_multiply(basic.amount, d.Kwota), 100), 2) ELSE d.Kwota END,
       tsql_getdate()
FROM kdtListy_pozycje p
JOIN kdtDodatki d ON d.UID_tblPracownicy = p.UID_tblPracownicy
CROSS JOIN month CROSS JOIN basic
WHERE p.UID = @UID AND p.UID IN (SELECT UID FROM kdvPozycjeAlgorytmow)
  AND ((@Typ = 1 AND substr(d.SkladnikPlac, 1, 1) IN ('W', 'N')) OR (@Typ = 2 AND substr(d.SkladnikPlac, 1, 1) = 'P'))
  AND substr(d.DataOd, 1, 10) <= month.last AND (d.DataDo IS NULL OR substr(d.DataDo, 1, 10) >= month.first)
