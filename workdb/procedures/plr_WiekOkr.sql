-- The persons who reach the age @Wiek from @DataOd to @DataDo (report 539): one row
-- per person employed on a day of the period (or not an employee) whose birthday
-- of that age falls in it, with the day (DataWieku). @Osoby 1 only employees, 2
-- only the others; the unit and cost-centre masks come as typed ("*" and "?"
-- wildcards); @Uklad groups by unit (1), cost centre (2) or payroll list (3)
-- (Symbol, SymbolN). Tak 1: persons were left out for the restricted login @Uz.
-- @JK smallint
-- @Osoby smallint
-- @Wiek int
-- @DataOd datetime
-- @DataDo datetime
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Uklad smallint
-- @Uz varchar(20)
WITH osoby AS (
    SELECT p.*, date(p.DataUrodzenia, '+' || @Wiek || ' years') AS DataWieku, t.Stanowisko
    FROM kdvOsobyRaport p
    JOIN kdvOsoby t ON t.UID = p.UID
    WHERE wdb_OsobaWybrana(p.UID, @JK, @Osoby, @Listy, replace(replace(@Jedn, '*', '%'), '?', '_'),
                           replace(replace(@Komorka, '*', '%'), '?', '_'), @Uz, @DataOd, @DataDo) = 1
      AND p.DataUrodzenia IS NOT NULL
)
SELECT CASE @Uklad WHEN 1 THEN ifnull(o.Jedn, '') WHEN 2 THEN ifnull(o.Komorka, '') WHEN 3 THEN ifnull(o.NrListy, '') || '' ELSE '' END AS Symbol,
       CASE @Uklad WHEN 1 THEN o.JednN WHEN 2 THEN o.KomorkaN WHEN 3 THEN o.ListaN ELSE '' END AS SymbolN,
       o.UID AS UIDp, o.NrEto, o.Osoba, o.Plec, o.Jedn, o.Komorka, o.Stanowisko, o.DataUrodzenia, o.DataZatrudnienia,
       @Wiek AS Wiek, o.DataWieku,
       wdb_OsobyUkryte(@JK, @Uz) AS Tak
FROM osoby o
WHERE o.DataWieku BETWEEN substr(@DataOd, 1, 10) AND substr(@DataDo, 1, 10)
ORDER BY 1, o.Nazwisko COLLATE PL_CI, o.Imie COLLATE PL_CI, o.NrEto
