-- The empty list of working times of a month (report 540): one row per chosen
-- person and day of the month (Dzien) with its day type (TypDnia: R working day,
-- W day off, S holiday, by the person's own calendar where there is one) and x
-- marked "X" where the list is not filled in: @IleX 0 nowhere, 1 on holidays and
-- Sundays, 2 on every day off. @Lista keeps the persons of that payroll list
-- number; @Kto1: 0 everybody, 1 employees employed in the month, 2 other persons.
-- @JK smallint
-- @Rok smallint
-- @Mies smallint
-- @UIDp uniqueidentifier
-- @Lista int
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Kto1 smallint
-- @IleX smallint
WITH miesiac AS (SELECT printf('%04d-%02d-01', @Rok, @Mies) AS Od,
                        date(printf('%04d-%02d-01', @Rok, @Mies), '+1 month') AS Do),
osoby AS (
    SELECT p.* FROM kdvCzasOsoby p, miesiac m
    WHERE wdb_OsobaWybrana(p.UID, @JK, @Kto1, @Lista, @Jedn, @Komorka, NULL, m.Od, date(m.Do, '-1 day')) = 1
      AND (@UIDp IS NULL OR p.UID = @UIDp)),
dni AS (
    SELECT o.UID, o.Osoba, o.Nazwisko, o.Imie, o.NrEto, c.Data, coalesce(d.TypDnia, c.TypDnia) AS TypDnia
    FROM osoby o
    JOIN kdsKalendarz c ON c.Data >= (SELECT Od FROM miesiac) AND c.Data < (SELECT Do FROM miesiac)
    LEFT JOIN kdvCzasDzien d ON d.UID = o.UID AND d.Data = c.Data)
SELECT UID AS UIDx, Osoba, CAST(strftime('%d', Data) AS INTEGER) AS Dzien, TypDnia,
       CASE WHEN ifnull(@IleX, 0) = 2 AND TypDnia IN ('S', 'W') THEN 'X'
            WHEN ifnull(@IleX, 0) = 1 AND (TypDnia = 'S' OR strftime('%w', Data) = '0') THEN 'X' END AS x
FROM dni
ORDER BY Nazwisko COLLATE PL_CI, Imie COLLATE PL_CI, NrEto, UID, Data
