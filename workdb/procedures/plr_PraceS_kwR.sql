-- The application for the refund of public works of month @Miesiac of @Rok
-- (report 523): one row per list of public works running in that month and payroll
-- list of the month that paid its persons (@Numer one list number, Null every
-- list), with the number of persons, their hours and what the list paid them
-- (gross, the employer's contributions and the amount to pay). Persons locked for
-- the connection's login are left out.
-- @JK smallint
-- @Rok smallint
-- @Miesiac smallint
-- @Numer int
WITH uczestnicy AS (
    SELECT l.UID AS UIDl, l.Nazwa, l.DataOd, l.DataDo, o.UID_tblPracownicy AS UIDp, ifnull(o.Godziny, 0) AS Godziny
    FROM kdtPraceS l
    JOIN kdtPraceS1 o ON o.UID_kdtPraceS = l.UID
    WHERE l.JK = @JK AND wdb_PraceWMiesiacu(l.UID, @Rok, @Miesiac) = 1
      AND o.UID_tblPracownicy NOT IN (SELECT UID FROM kdvOsobyZablokowane)
),
placa AS (
    SELECT r.UID_tblPracownicy AS UIDp, r.Numer, tsql_sum(s.Brutto) AS Brutto, tsql_sum(s.UbezpPrac) AS SkladkiPracodawcy,
           tsql_sum(s.DoWypl) AS DoWyplaty
    FROM kdvRaportyPozycje r
    JOIN kdvListySumy s ON s.UID = r.UID
    WHERE r.JK = @JK AND r.Rok = @Rok AND r.Miesiac = @Miesiac AND (@Numer IS NULL OR r.Numer = @Numer)
    GROUP BY r.UID_tblPracownicy, r.Numer
)
SELECT u.UIDl, u.Nazwa, u.DataOd, u.DataDo, @Rok AS Rok, @Miesiac AS Miesiac, z.Numer,
       count(*) AS Osob, sum(u.Godziny) AS Godziny, tsql_sum(z.Brutto) AS Brutto,
       tsql_sum(z.SkladkiPracodawcy) AS SkladkiPracodawcy,
       tsql_add(tsql_sum(z.Brutto), tsql_sum(z.SkladkiPracodawcy)) AS Koszt, tsql_sum(z.DoWyplaty) AS DoWyplaty
FROM uczestnicy u
JOIN placa z ON z.UIDp = u.UIDp
GROUP BY u.UIDl, u.Nazwa, u.DataOd, u.DataDo, z.Numer
ORDER BY u.DataOd, u.Nazwa COLLATE PL_CI, z.Numer
