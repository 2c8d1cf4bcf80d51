-- The list of public works of month @Miesiac of @Rok (report 522): one row per
-- person of each list of public works that runs in that month, with the hours
-- worked and what the payroll list number @Numer of the month paid the person
-- (gross, Brutto, and the amount to pay, DoWyplaty; 0 when it did not pay the
-- person). @Sortowanie 0 name, 1 unit and name. Persons locked for the
-- connection's login are left out.
-- @JK smallint
-- @Rok smallint
-- @Miesiac smallint
-- @Numer int
-- @Sortowanie smallint
WITH miesiac(Od, Do) AS (
    SELECT printf('%04d-%02d-01', @Rok, @Miesiac), date(printf('%04d-%02d-01', @Rok, @Miesiac), '+1 month', '-1 day')
),
placa AS (
    SELECT r.UID_tblPracownicy AS UIDp, tsql_sum(s.Brutto) AS Brutto, tsql_sum(s.DoWypl) AS DoWyplaty
    FROM kdvRaportyPozycje r
    JOIN kdvListySumy s ON s.UID = r.UID
    WHERE r.JK = @JK AND r.Rok = @Rok AND r.Miesiac = @Miesiac AND r.Numer = @Numer
    GROUP BY r.UID_tblPracownicy
)
SELECT row_number() OVER (ORDER BY CASE WHEN @Sortowanie = 1 THEN ifnull(p.Jedn, '') END COLLATE PL_CI,
                                   p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto, l.DataOd) AS Lp,
       l.UID AS UIDl, l.Nazwa, l.DataOd, l.DataDo, @Rok AS Rok, @Miesiac AS Miesiac, @Numer AS Numer,
       p.UID AS UIDp, p.NrEto, p.Osoba, p.Pesel, p.Jedn, p.Komorka, ifnull(o.Godziny, 0) AS Godziny,
       ifnull(z.Brutto, 0) AS Brutto, ifnull(z.DoWyplaty, 0) AS DoWyplaty
FROM kdtPraceS l
JOIN miesiac m
JOIN kdtPraceS1 o ON o.UID_kdtPraceS = l.UID
JOIN kdvOsoby p ON p.UID = o.UID_tblPracownicy
LEFT JOIN placa z ON z.UIDp = p.UID
WHERE l.JK = @JK
  AND (l.DataOd IS NULL OR substr(l.DataOd, 1, 10) <= m.Do)
  AND (l.DataDo IS NULL OR substr(l.DataDo, 1, 10) >= m.Od)
  AND p.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane)
ORDER BY Lp
