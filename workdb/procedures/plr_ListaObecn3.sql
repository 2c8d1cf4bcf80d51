-- The attendance list of a month, @Ile persons to a page (report 520): the rows of
-- the attendance list (one per chosen person and day of the month, Dzien, with x
-- the absence type of the day, "święto" on a holiday and "wolne" on a day off, by
-- the person's own calendar where there is one) with the page of the person
-- (Strona, from 1) and its place on the page (Miejsce, from 1). @Kto1: 0
-- everybody, 1 employees employed in the month, 2 other persons.
-- @JK smallint
-- @Rok smallint
-- @Mies smallint
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Kto1 smallint
-- @Ile smallint
WITH miesiac AS (SELECT printf('%04d-%02d-01', @Rok, @Mies) AS Od,
                        date(printf('%04d-%02d-01', @Rok, @Mies), '+1 month') AS Do),
osoby AS (
    SELECT p.*, row_number() OVER (ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto, p.UID) - 1 AS Nr
    FROM kdvCzasOsoby p, miesiac m
    WHERE wdb_OsobaWybrana(p.UID, @JK, @Kto1, @Listy, @Jedn, @Komorka, NULL, m.Od, date(m.Do, '-1 day')) = 1
      AND (@UIDp IS NULL OR p.UID = @UIDp))
SELECT o.UID AS UIDx, o.Osoba, o.Nr / max(ifnull(@Ile, 3), 1) + 1 AS Strona, o.Nr % max(ifnull(@Ile, 3), 1) + 1 AS Miejsce,
       CAST(strftime('%d', c.Data) AS INTEGER) AS Dzien,
       coalesce(d.TypAbsencji,
                CASE coalesce(d.TypDnia, c.TypDnia) WHEN 'S' THEN 'święto' WHEN 'W' THEN 'wolne' END) AS x
FROM osoby o
JOIN kdsKalendarz c ON c.Data >= (SELECT Od FROM miesiac) AND c.Data < (SELECT Do FROM miesiac)
LEFT JOIN kdvCzasDzien d ON d.UID = o.UID AND d.Data = c.Data
ORDER BY o.Nr, c.Data
