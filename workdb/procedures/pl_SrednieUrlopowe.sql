-- The holiday-pay averages of a person for a list's month: the month and the
-- three before it, each with its nominal days (the working days the pay
-- algorithms count, wdb_DniRobocze) and worked
-- days and time (minutes, and as text), the pay of the month's lists (approved or
-- not, without holiday and sick pay, equivalents, awards and contracts) as the
-- base, and the hour rate; the averages of the month (St1) and of the three months before
-- (St3, by their base and by the month's rate) by the day (8 hours) and the hour
-- come with every row.
-- @JK smallint
-- @UIDp uniqueidentifier
-- @Rok smallint
-- @Mies smallint
WITH RECURSIVE
months(n, first) AS (
    SELECT 0, printf('%04d-%02d-01', @Rok, @Mies)
    UNION ALL SELECT n + 1, date(first, '-1 month') FROM months WHERE n < 3),
nominal(n, DniN) AS (
    SELECT m.n, wdb_DniRobocze(CAST(substr(m.first, 1, 4) AS INTEGER), CAST(substr(m.first, 6, 2) AS INTEGER), NULL, NULL)
    FROM months m),
rows(n, Rok, Miesiac, DniN, DniP, Kwota) AS (
    SELECT m.n, CAST(substr(m.first, 1, 4) AS INTEGER), CAST(substr(m.first, 6, 2) AS INTEGER), nm.DniN,
           max(0, nm.DniN - ifnull((SELECT sum(a.DniRob) FROM kdtAbsencjeWypl a
                                    WHERE a.UID_tblPracownicy = @UIDp AND a.Rok = CAST(substr(m.first, 1, 4) AS INTEGER)
                                      AND a.Miesiac = CAST(substr(m.first, 6, 2) AS INTEGER)), 0)),
           ifnull((SELECT tsql_sum(k.Kwota) FROM kdtListy_kwoty k
                   JOIN kdtListy_pozycje p ON p.UID = k.UID_kdtListy_pozycje
                   JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
                   WHERE p.UID_tblPracownicy = @UIDp AND w.JK = @JK
                     AND w.Rok = CAST(substr(m.first, 1, 4) AS INTEGER) AND w.Miesiac = CAST(substr(m.first, 6, 2) AS INTEGER)
                     AND substr(k.SkladnikPlac, 1, 1) = 'W'
                     AND k.SkladnikPlac NOT IN ('W006', 'W007', 'W008', 'W009', 'W010', 'W011')), 0)
    FROM months m JOIN nominal nm ON nm.n = m.n),
rated AS (
    SELECT r.*, r.DniN * 480 AS CzasN, r.DniP * 480 AS CzasP,
           CASE WHEN r.DniP > 0 THEN tsql_round(tsql_divide(r.Kwota, r.DniP * 8), 2) END AS Stawka
    FROM rows r),
averages AS (
    SELECT (SELECT Stawka FROM rated WHERE n = 0) AS St1G,
           CASE WHEN (SELECT sum(DniP) FROM rated WHERE n > 0) > 0
                THEN tsql_round(tsql_divide((SELECT tsql_sum(Kwota) FROM rated WHERE n > 0),
                                            (SELECT sum(DniP) FROM rated WHERE n > 0) * 8), 2) END AS St3G)
SELECT r.Rok, r.Miesiac, r.Kwota,
       a.St3G, tsql_multiply(a.St3G, 8) AS St3D, a.St1G, tsql_multiply(a.St1G, 8) AS St1D,
       r.DniN, r.CzasN, r.DniP, r.CzasP, pl_czasM(r.CzasN) AS CzasNG, pl_czasM(r.CzasP) AS CzasPG,
       r.Stawka, r.Kwota AS KwotaP, tsql_multiply(a.St3G, 8) AS St3Dp, a.St3G AS St3Gp
FROM rated r CROSS JOIN averages a
WHERE @UIDp NOT IN (SELECT UID FROM kdvOsobyZablokowane)
ORDER BY r.Rok DESC, r.Miesiac DESC
