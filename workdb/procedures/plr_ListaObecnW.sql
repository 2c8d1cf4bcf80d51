-- The shortened attendance list of a month (report 521): the rows of the attendance
-- list (one per chosen person and day, Dzien, with x the absence type of the day)
-- for the person's working days and the days of an absence only; the days off and
-- holidays of the person's own calendar, or the common one, are left out. @Kto1: 0
-- everybody, 1 employees employed in the month, 2 other persons.
-- @JK smallint
-- @Rok smallint
-- @Mies smallint
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Kto1 smallint
WITH miesiac AS (SELECT printf('%04d-%02d-01', @Rok, @Mies) AS Od,
                        date(printf('%04d-%02d-01', @Rok, @Mies), '+1 month') AS Do)
SELECT p.UID AS UIDx, p.Osoba, CAST(strftime('%d', c.Data) AS INTEGER) AS Dzien, d.TypAbsencji AS x
FROM kdvCzasOsoby p
CROSS JOIN miesiac m
JOIN kdsKalendarz c ON c.Data >= m.Od AND c.Data < m.Do
LEFT JOIN kdvCzasDzien d ON d.UID = p.UID AND d.Data = c.Data
WHERE wdb_OsobaWybrana(p.UID, @JK, @Kto1, @Listy, @Jedn, @Komorka, NULL, m.Od, date(m.Do, '-1 day')) = 1
  AND (@UIDp IS NULL OR p.UID = @UIDp)
  AND (d.TypAbsencji IS NOT NULL OR coalesce(d.TypDnia, c.TypDnia) NOT IN ('S', 'W'))
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto, p.UID, c.Data
