-- The base of a sickness benefit (report 547) of the person @UID: the twelve
-- months of pay before the month of the person's latest sickness absence (before
-- the current month when there is none), one row per month with a payroll list:
-- the pay (W components, Place), the employee's contributions (Ubezpieczenia), the
-- base of the month (Podstawa: pay less contributions), and on every row the
-- number of months (Miesiecy), the sum of the bases and their monthly average
-- (Srednia, to the grosz). Persons locked for the connection's login give no rows.
-- @UID uniqueidentifier
WITH okres AS (
    SELECT date(ifnull((SELECT max(substr(a.DataOd, 1, 10)) FROM kdvAbsencje a
                        WHERE a.UID = @UID AND a.KodZus IN ('331', '332', '313', '314')), substr(tsql_getdate(), 1, 10)), 'start of month') AS Do
),
miesiace AS (
    SELECT r.Rok, r.Miesiac, tsql_sum(r.Place) AS Place,
           tsql_sum(tsql_add(tsql_add(ifnull(r.SklEm, 0), ifnull(r.SklRe, 0)), ifnull(r.SklCh, 0))) AS Ubezpieczenia
    FROM kdvRaportyPozycje r, okres z
    WHERE r.UID_tblPracownicy = @UID
      AND r.UID_tblPracownicy NOT IN (SELECT UID FROM kdvOsobyZablokowane)
      AND printf('%04d-%02d-01', r.Rok, r.Miesiac) >= date(z.Do, '-12 months')
      AND printf('%04d-%02d-01', r.Rok, r.Miesiac) < z.Do
    GROUP BY r.Rok, r.Miesiac
),
podstawy AS (
    SELECT m.*, tsql_subtract(m.Place, m.Ubezpieczenia) AS Podstawa FROM miesiace m
)
SELECT p.UID AS UIDp, p.NrEto, p.Osoba, b.Rok, b.Miesiac, b.Place, b.Ubezpieczenia, b.Podstawa,
       (SELECT count(*) FROM podstawy) AS Miesiecy, (SELECT tsql_sum(Podstawa) FROM podstawy) AS Suma,
       (SELECT tsql_round(tsql_divide(tsql_sum(Podstawa), count(*)), 2) FROM podstawy) AS Srednia
FROM podstawy b
JOIN kdvOsoby p ON p.UID = @UID
ORDER BY b.Rok, b.Miesiac
