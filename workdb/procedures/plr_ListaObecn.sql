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
    WHERE p.JK = @JK AND p.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane)
      AND (@UIDp IS NULL OR p.UID = @UIDp)
      AND (@Listy IS NULL OR ',' || replace(@Listy, ' ', '') || ',' LIKE '%,' || p.NrListy || ',%')
      AND (@Jedn IS NULL OR p.Jedn LIKE @Jedn)
      AND (@Komorka IS NULL OR p.Komorka LIKE @Komorka)
      AND (ifnull(@Kto1, 0) = 0 OR (@Kto1 = 1 AND p.Pracownik = 1) OR (@Kto1 = 2 AND p.Pracownik = 0))
      AND (p.Pracownik = 0 OR (p.DataZatrudnienia < m.Do AND (p.DataZwolnienia IS NULL OR p.DataZwolnienia >= m.Od))))
SELECT o.UID AS UIDx, o.Osoba, CAST(strftime('%d', c.Data) AS INTEGER) AS Dzien,
       coalesce(d.TypAbsencji,
                CASE coalesce(d.TypDnia, c.TypDnia) WHEN 'S' THEN 'święto' WHEN 'W' THEN 'wolne' END) AS x
FROM osoby o
JOIN kdsKalendarz c ON c.Data >= (SELECT Od FROM miesiac) AND c.Data < (SELECT Do FROM miesiac)
LEFT JOIN kdvCzasDzien d ON d.UID = o.UID AND d.Data = c.Data
ORDER BY o.Nazwisko COLLATE PL_CI, o.Imie COLLATE PL_CI, o.NrEto, o.UID, c.Data
