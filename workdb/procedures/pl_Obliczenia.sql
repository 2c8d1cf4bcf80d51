-- The pay algorithms of a position, from the person's positions and allowances in
-- force in the list's month, on the positions that carry the month's pay
-- (kdvPozycjeAlgorytmow; on any other, a bonus list's, a board appointment's or a
-- contract's, nothing is changed). @Typ 1 (before the taxes): the basic pay W001
-- of each position (one line for its periods of the month: a rise in the month
-- pays each period at its rate) for the working days of the month it covers (wdb_DniRobocze:
-- by the calendar kdsKalendarz, or the weekdays where it has no days of the
-- month): the monthly rate by the part of the full-time post, for a post held
-- part of the month in the share of the month's working days it holds; or the
-- hourly rate by the hours worked: the working hours of the part (8 for each working
-- day the post covers) less the post's share, in its working hours of all the
-- person's posts of the month, of the working hours of the month's days of sickness
-- and care (Labour Code art. 80); a monthly post's pay less a thirtieth of its monthly
-- rate (of its last period in the month) for each day of sickness and care of the
-- month (kdvAbsencjeWyplaty); each such day paid as the employer's sick pay or the
-- benefit (kdvListyAbsencjeChorobowe: the employer's days of the year past, the
-- sickness benefit), at the share of a thirtieth of the benefit base that its kind of
-- absence takes (the benefit's day cut to the grosz). The base (Labour Code art. 92
-- § 2, sickness benefits act art. 36-38, 43, 45) belongs to the incapacity: the 12
-- calendar months before the month in which it began, where an absence of sickness
-- or care that begins before the whole calendar months of the law in force on its
-- first day (kdsPrawoOdDnia.PrzerwaZasilkowa: three until 2021, one from 2022) have
-- passed since the end of an earlier one keeps the earlier one's months (an absence continuing one of the month
-- before is the same incapacity); the average monthly sickness-contribution base of
-- the person's positions of employment on the unit's lists of those months, of the
-- months the person was employed from their first day and was paid in, leaving out a
-- month with less than half its working days worked and making a month with fewer
-- up to what the full month pays (the monthly posts' rates and the allowances for
-- the calendar days absent by thirtieths, an hourly post's rate for the hours
-- absent); with no such month, the monthly rates of the person's monthly posts in
-- force in the list's month; less the insured's pension, disability and sickness
-- contribution rates in force (13,71 %); never below the minimum wage in force in
-- the list's month (kdsPrawoOdDnia.PlacaMin) less the same rates for a person whose
-- posts make up full time (art. 45 ust. 1 sets no floor for part time); and the pay and other allowances in force during the month,
-- cut like the basic pay for the days of sickness and care, so that they stay in
-- the base (an amount less a thirtieth for each such day, or a percentage of the
-- larger basic pay where two posts are paid); @Typ 2 (after the taxes): the
-- deductions of the allowances; @Typ 3 has no algorithms here. A part of a post with
-- a denominator of 0 fails with division by zero.
-- @UID uniqueidentifier REQUIRED
-- @Typ tinyint = 1
DELETE FROM kdtListy_kwoty
WHERE UID_kdtListy_pozycje = @UID AND EXISTS (SELECT 1 FROM kdvPozycjeAlgorytmow a WHERE a.UID = @UID)
  AND ((@Typ = 1 AND (SkladnikPlac = 'W001' OR SkladnikPlac IN (SELECT c.SkladnikPlac FROM kdvListyAbsencjeChorobowe c WHERE c.UID = @UID)
                      OR substr(SkladnikPlac, 1, 1) IN ('W', 'N')
                      AND SkladnikPlac IN (SELECT d.SkladnikPlac FROM kdtDodatki d JOIN kdtListy_pozycje p
                                           ON p.UID_tblPracownicy = d.UID_tblPracownicy WHERE p.UID = @UID)))
    OR (@Typ = 2 AND substr(SkladnikPlac, 1, 1) = 'P'
                 AND SkladnikPlac IN (SELECT d.SkladnikPlac FROM kdtDodatki d JOIN kdtListy_pozycje p
                                      ON p.UID_tblPracownicy = d.UID_tblPracownicy WHERE p.UID = @UID)));
WITH
month(Rok, Miesiac, first, last, workingDays, sickDays, sickHours) AS (
    SELECT w.Rok, w.Miesiac, printf('%04d-%02d-01', w.Rok, w.Miesiac), date(printf('%04d-%02d-01', w.Rok, w.Miesiac), '+1 month', '-1 day'),
           wdb_DniRobocze(w.Rok, w.Miesiac, NULL, NULL),
           ifnull((SELECT sum(a.DniKal) FROM kdvAbsencjeRodzaje a
                   WHERE a.UID_tblPracownicy = p.UID_tblPracownicy AND a.Rok = w.Rok AND a.Miesiac = w.Miesiac
                     AND a.SkladnikPlac IS NOT NULL), 0),
           ifnull((SELECT sum(ifnull(a.GodzRob + ifnull(a.MinRob, 0) / 60.0, 8 * ifnull(a.DniRob, a.DniKal))) FROM kdvAbsencjeRodzaje a
                   WHERE a.UID_tblPracownicy = p.UID_tblPracownicy AND a.Rok = w.Rok AND a.Miesiac = w.Miesiac
                     AND a.SkladnikPlac IS NOT NULL), 0)
    FROM kdtListy_pozycje p JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz WHERE p.UID = @UID AND @Typ = 1),
post(Nr, DataOd, SystemPlac, Stawka, LicznikE, MianownikE, monthly, days, monthDays, sickDays, sickHours, hours) AS (
    SELECT s.Nr, s.DataOd, s.SystemPlac, s.Stawka, s.LicznikE, s.MianownikE, tsql_divide(tsql_multiply(s.Stawka, s.LicznikE), s.MianownikE),
           wdb_DniRobocze(month.Rok, month.Miesiac, s.DataOd, s.DataDo),
           month.workingDays, month.sickDays, month.sickHours,
           tsql_round(tsql_divide(tsql_multiply(8 * wdb_DniRobocze(month.Rok, month.Miesiac, s.DataOd, s.DataDo), s.LicznikE), s.MianownikE), 0)
    FROM kdtListy_pozycje p
    JOIN kdtStanowiska s ON s.UID_tblPracownicy = p.UID_tblPracownicy
    CROSS JOIN month
    WHERE p.UID = @UID AND s.Stawka IS NOT NULL
      AND substr(s.DataOd, 1, 10) <= month.last AND (s.DataDo IS NULL OR substr(s.DataDo, 1, 10) >= month.first)),
worked(Nr, DataOd, SystemPlac, monthly, sickDays, amount) AS (
    SELECT Nr, DataOd, SystemPlac, monthly, sickDays,
           CASE WHEN SystemPlac = 'G'
                THEN tsql_multiply(Stawka, max(0, tsql_subtract(hours, tsql_divide(tsql_multiply(sickHours, hours),
                                                                                  (SELECT sum(x.hours) FROM post x)))))
                WHEN days = monthDays THEN monthly
                ELSE tsql_divide(tsql_multiply(monthly, days), monthDays) END
    FROM post),
position(Nr, amount) AS (
    SELECT Nr, tsql_round(sum(tsql_round(amount, 2)), 2) FROM worked GROUP BY Nr),
latest(Nr, SystemPlac, monthly, sickDays) AS (
    SELECT Nr, SystemPlac, monthly, sickDays FROM worked w
    WHERE DataOd = (SELECT max(x.DataOd) FROM worked x WHERE x.Nr = w.Nr))
INSERT INTO kdtListy_kwoty (UID, UID_kdtListy_pozycje, SkladnikPlac, Kwota, Aktualizacja)
SELECT tsql_newid(), @UID, 'W001',
       CASE WHEN ifnull(l.SystemPlac, 'M') = 'G' OR l.sickDays = 0 THEN p.amount
            ELSE max(0, tsql_round(tsql_subtract(p.amount, tsql_divide(tsql_multiply(l.monthly, l.sickDays), 30)), 2)) END,
       tsql_getdate()
FROM position p JOIN latest l ON l.Nr = p.Nr
WHERE @Typ = 1 AND EXISTS (SELECT 1 FROM kdvPozycjeAlgorytmow a WHERE a.UID = @UID)
ORDER BY p.Nr;
WITH RECURSIVE
month(JK, Osoba, Rok, Miesiac, first, last) AS (
    SELECT w.JK, p.UID_tblPracownicy, w.Rok, w.Miesiac, printf('%04d-%02d-01', w.Rok, w.Miesiac),
           date(printf('%04d-%02d-01', w.Rok, w.Miesiac), '+1 month', '-1 day')
    FROM kdtListy_pozycje p JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
    WHERE p.UID = @UID AND @Typ = 1 AND EXISTS (SELECT 1 FROM kdvListyAbsencjeChorobowe c WHERE c.UID = @UID)),
incapacity(DataOd) AS (
    SELECT min(ifnull(a.DataOd, month.first)) FROM month
    JOIN kdvAbsencjeRodzaje a ON a.UID_tblPracownicy = month.Osoba AND a.Rok = month.Rok AND a.Miesiac = month.Miesiac
    WHERE a.SkladnikPlac IS NOT NULL
    UNION
    SELECT e.DataOd FROM incapacity i CROSS JOIN month
    JOIN kdvPrawoChorobowe l ON i.DataOd >= l.Od AND (l.Do IS NULL OR i.DataOd < l.Do)
    JOIN kdvAbsencjeRodzaje e ON e.UID_tblPracownicy = month.Osoba
    WHERE e.SkladnikPlac IS NOT NULL AND e.DataOd < i.DataOd AND e.DataDo < i.DataOd
      AND CAST(substr(i.DataOd, 1, 4) AS INTEGER) * 12 + CAST(substr(i.DataOd, 6, 2) AS INTEGER)
          - CAST(substr(e.DataDo, 1, 4) AS INTEGER) * 12 - CAST(substr(e.DataDo, 6, 2) AS INTEGER) <= l.PrzerwaZasilkowa),
began(first) AS (
    SELECT substr(min(DataOd), 1, 8) || '01' FROM incapacity),
earlier(n, first) AS (
    SELECT 1, date(first, '-1 month') FROM began
    UNION ALL SELECT n + 1, date(began.first, printf('-%d months', n + 1)) FROM earlier, began WHERE n < 12),
paid(first, pay, workingDays, absentDays, absentCalendarDays, absentHours) AS (
    SELECT e.first, tsql_sum(ifnull(x.PodstawaCH, 0)),
           wdb_DniRobocze(we.Rok, we.Miesiac, NULL, NULL),
           ifnull((SELECT sum(ifnull(a.DniRob, a.DniKal)) FROM kdvAbsencjeRodzaje a
                   WHERE a.UID_tblPracownicy = month.Osoba AND a.Rok = we.Rok AND a.Miesiac = we.Miesiac), 0),
           ifnull((SELECT sum(a.DniKal) FROM kdvAbsencjeRodzaje a
                   WHERE a.UID_tblPracownicy = month.Osoba AND a.Rok = we.Rok AND a.Miesiac = we.Miesiac), 0),
           ifnull((SELECT sum(ifnull(a.GodzRob + ifnull(a.MinRob, 0) / 60.0, 8 * ifnull(a.DniRob, a.DniKal))) FROM kdvAbsencjeRodzaje a
                   WHERE a.UID_tblPracownicy = month.Osoba AND a.Rok = we.Rok AND a.Miesiac = we.Miesiac), 0)
    FROM month
    CROSS JOIN kdtListy_pozycje x
    CROSS JOIN kdtListy_wykaz we
    CROSS JOIN earlier e
    WHERE x.UID_tblPracownicy = month.Osoba AND we.UID = x.UID_kdtListy_wykaz AND we.JK = month.JK
      AND e.first = printf('%04d-%02d-01', we.Rok, we.Miesiac)
      AND ifnull(x.RodzajZatrudnienia, '') NOT IN ('CZ', 'ZL', 'UD')
      AND EXISTS (SELECT 1 FROM kdtStanowiska s
                  WHERE s.UID_tblPracownicy = month.Osoba AND s.Zatrudnienie = 1
                    AND substr(s.DataOd, 1, 10) <= e.first AND (s.DataDo IS NULL OR substr(s.DataDo, 1, 10) >= e.first))
    GROUP BY e.first
    HAVING tsql_sum(ifnull(x.PodstawaCH, 0)) > 0),
full(first, monthly, amounts, percents, hourly) AS (
    SELECT d.first,
           ifnull((SELECT tsql_sum(tsql_divide(tsql_multiply(s.Stawka, s.LicznikE), s.MianownikE)) FROM month CROSS JOIN kdtStanowiska s
                   WHERE s.UID_tblPracownicy = month.Osoba AND s.Stawka IS NOT NULL AND ifnull(s.SystemPlac, 'M') <> 'G'
                     AND substr(s.DataOd, 1, 10) <= d.first AND (s.DataDo IS NULL OR substr(s.DataDo, 1, 10) >= d.first)), 0),
           ifnull((SELECT tsql_sum(a.Kwota) FROM month CROSS JOIN kdtDodatki a
                   WHERE a.UID_tblPracownicy = month.Osoba AND substr(a.SkladnikPlac, 1, 1) = 'W' AND ifnull(a.Typ, '') <> 'P'
                     AND substr(a.DataOd, 1, 10) <= d.first AND (a.DataDo IS NULL OR substr(a.DataDo, 1, 10) >= d.first)), 0),
           ifnull((SELECT tsql_sum(a.Kwota) FROM month CROSS JOIN kdtDodatki a
                   WHERE a.UID_tblPracownicy = month.Osoba AND substr(a.SkladnikPlac, 1, 1) = 'W' AND a.Typ = 'P'
                     AND substr(a.DataOd, 1, 10) <= d.first AND (a.DataDo IS NULL OR substr(a.DataDo, 1, 10) >= d.first)), 0),
           ifnull((SELECT tsql_sum(s.Stawka) FROM month CROSS JOIN kdtStanowiska s
                   WHERE s.UID_tblPracownicy = month.Osoba AND s.Stawka IS NOT NULL AND s.SystemPlac = 'G'
                     AND substr(s.DataOd, 1, 10) <= d.first AND (s.DataDo IS NULL OR substr(s.DataDo, 1, 10) >= d.first)), 0)
    FROM paid d WHERE d.absentDays > 0),
insured(first, pay) AS (
    SELECT d.first,
           CASE WHEN f.first IS NULL THEN d.pay
                ELSE tsql_add(d.pay, tsql_round(tsql_add(
                         tsql_divide(tsql_multiply(tsql_add(tsql_add(f.monthly, f.amounts), tsql_divide(tsql_multiply(f.monthly, f.percents), 100)),
                                                   d.absentCalendarDays), 30),
                         tsql_multiply(f.hourly, d.absentHours)), 2)) END
    FROM paid d LEFT JOIN full f ON f.first = d.first
    WHERE 2 * (d.workingDays - d.absentDays) >= d.workingDays),
agreed(pay) AS (
    SELECT tsql_sum(tsql_divide(tsql_multiply(s.Stawka, s.LicznikE), s.MianownikE))
    FROM month CROSS JOIN kdtStanowiska s
    WHERE s.UID_tblPracownicy = month.Osoba AND s.Stawka IS NOT NULL AND ifnull(s.SystemPlac, 'M') <> 'G'
      AND substr(s.DataOd, 1, 10) <= month.last AND (s.DataDo IS NULL OR substr(s.DataDo, 1, 10) >= month.first)
      AND NOT EXISTS (SELECT 1 FROM kdtStanowiska later
                      WHERE later.UID_tblPracownicy = s.UID_tblPracownicy AND later.Nr = s.Nr AND later.Stawka IS NOT NULL
                        AND later.DataOd > s.DataOd AND substr(later.DataOd, 1, 10) <= month.last)),
minimum(amount) AS (
    SELECT CASE WHEN ifnull((SELECT tsql_sum(tsql_divide(tsql_multiply(l.PlacaMin, s.LicznikE), s.MianownikE)) FROM kdtStanowiska s
                       WHERE s.UID_tblPracownicy = month.Osoba AND s.Zatrudnienie = 1
                         AND substr(s.DataOd, 1, 10) <= month.first
                         AND (s.DataDo IS NULL OR substr(s.DataDo, 1, 10) >= month.first)
                         AND NOT EXISTS (SELECT 1 FROM kdtStanowiska later
                                         WHERE later.UID_tblPracownicy = s.UID_tblPracownicy AND later.Nr = s.Nr
                                           AND later.DataOd > s.DataOd AND substr(later.DataOd, 1, 10) <= month.first)), l.PlacaMin)
                >= l.PlacaMin - 0.01 THEN l.PlacaMin ELSE 0 END
    FROM month JOIN kdvPrawoChorobowe l ON month.first >= l.Od AND (l.Do IS NULL OR month.first < l.Do)),
base(amount) AS (
    SELECT tsql_round(tsql_divide(tsql_multiply(
               max(CASE WHEN EXISTS (SELECT 1 FROM insured)
                        THEN tsql_divide((SELECT tsql_sum(pay) FROM insured), (SELECT count(*) FROM insured))
                        ELSE ifnull((SELECT pay FROM agreed), 0) END,
                   ifnull((SELECT amount FROM minimum), 0)),
               tsql_subtract(100, tsql_add(tsql_add(r.SklEm, r.SklRe), r.SklCh))), 100), 2)
    FROM kdvListyStawkiUbezp r WHERE r.UID = @UID)
INSERT INTO kdtListy_kwoty (UID, UID_kdtListy_pozycje, SkladnikPlac, Kwota, Aktualizacja)
SELECT tsql_newid(), @UID, c.SkladnikPlac,
       tsql_round(tsql_multiply(tsql_round(tsql_divide(tsql_multiply(base.amount, c.Procent), 3000), 2, c.Obciecie), c.DniKal), 2),
       tsql_getdate()
FROM (SELECT SkladnikPlac, Obciecie, Procent, sum(DniKal) AS DniKal FROM kdvListyAbsencjeChorobowe
      WHERE UID = @UID GROUP BY SkladnikPlac, Obciecie, Procent) c
CROSS JOIN base
WHERE @Typ = 1 AND EXISTS (SELECT 1 FROM kdvPozycjeAlgorytmow a WHERE a.UID = @UID) AND base.amount > 0
ORDER BY c.SkladnikPlac, c.Procent;
WITH month(first, last, sickDays) AS (
    SELECT printf('%04d-%02d-01', w.Rok, w.Miesiac), date(printf('%04d-%02d-01', w.Rok, w.Miesiac), '+1 month', '-1 day'),
           ifnull((SELECT sum(a.DniKal) FROM kdvAbsencjeRodzaje a
                   WHERE a.UID_tblPracownicy = p.UID_tblPracownicy AND a.Rok = w.Rok AND a.Miesiac = w.Miesiac
                     AND a.SkladnikPlac IS NOT NULL), 0)
    FROM kdtListy_pozycje p JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz WHERE p.UID = @UID),
basic(amount) AS (
    SELECT ifnull((SELECT max(k.Kwota) FROM kdtListy_kwoty k WHERE k.UID_kdtListy_pozycje = @UID AND k.SkladnikPlac = 'W001'), 0))
INSERT INTO kdtListy_kwoty (UID, UID_kdtListy_pozycje, SkladnikPlac, Kwota, Aktualizacja)
SELECT tsql_newid(), @UID, d.SkladnikPlac,
       CASE WHEN d.Typ = 'P' THEN tsql_round(tsql_divide(tsql_multiply(basic.amount, d.Kwota), 100), 2)
            WHEN @Typ = 1 AND month.sickDays > 0 AND substr(d.SkladnikPlac, 1, 1) = 'W'
            THEN max(0, tsql_round(tsql_subtract(d.Kwota, tsql_divide(tsql_multiply(d.Kwota, month.sickDays), 30)), 2))
            ELSE d.Kwota END,
       tsql_getdate()
FROM kdtListy_pozycje p
JOIN kdtDodatki d ON d.UID_tblPracownicy = p.UID_tblPracownicy
CROSS JOIN month CROSS JOIN basic
WHERE p.UID = @UID AND EXISTS (SELECT 1 FROM kdvPozycjeAlgorytmow a WHERE a.UID = p.UID)
  AND ((@Typ = 1 AND substr(d.SkladnikPlac, 1, 1) IN ('W', 'N')) OR (@Typ = 2 AND substr(d.SkladnikPlac, 1, 1) = 'P'))
  AND substr(d.DataOd, 1, 10) <= month.last AND (d.DataDo IS NULL OR substr(d.DataDo, 1, 10) >= month.first)
