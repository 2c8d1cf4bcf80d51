-- The attendance list of a month: for every chosen person (@Kto1: 0 everybody, 1
-- employees employed in the month, 2 other persons) one row per day of the month
-- (Dzien), with x the absence type of the day, "święto" on a holiday and "wolne"
-- on a day off, by the person's own calendar where there is one.
-- @JK smallint
-- @Rok smallint
-- @Mies tinyint
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Kto1 tinyint = 0
WITH miesiac AS (SELECT printf('%04d-%02d-01', @Rok, @Mies) AS Od,
                        date(printf('%04d-%02d-01', @Rok, @Mies), '+1 month') AS Do),
osoby AS (
    SELECT p.* FROM kdvCzasOsoby p, miesiac m
    WHERE wdb_OsobaWybrana(p.UID, @JK, @Kto1, @Listy, @Jedn, @Komorka, NULL, m.Od, date(m.Do, '-1 day')) = 1
      AND (@UIDp IS NULL OR p.UID = @UIDp))
SELECT o.UID AS UIDx, o.Osoba, CAST(strftime('%d', c.Data) AS INTEGER) AS Dzien,
       coalesce(d.TypAbsencji,
                CASE coalesce(d.TypDnia, c.TypDnia) WHEN 'S' THEN 'święto' WHEN 'W' THEN 'wolne' END) AS x
FROM osoby o
JOIN kdsKalendarz c ON c.Data >= (SELECT Od FROM miesiac) AND c.Data < (SELECT Do FROM miesiac)
LEFT JOIN kdvCzasDzien d ON d.UID = o.UID AND d.Data = c.Data
ORDER BY o.Nazwisko COLLATE PL_CI, o.Imie COLLATE PL_CI, o.NrEto, o.UID, c.Data
