-- The anniversaries of seniority in @Rok (report 548): the persons employed in the
-- year whose seniority reaches in it one of the years listed in @Lata (joined by
-- ","), one row per anniversary with the date it falls on. @Typ 0 the seniority at
-- this employer, 1 in total (with the counted previous employers and, unless
-- @BezWykszt is 1, the schooling), both in the 30-day months of pl_StazDni, so the
-- date of a total seniority falls where those months put it. @Osoby 1 only
-- employees, 2 only the others; @Sort groups by unit (1), cost centre (2) or
-- payroll list (3) (Symbol, SymbolN), 4 orders by the date. Tak 1: persons were
-- left out for the restricted login @Uz.
-- @JK smallint
-- @Osoby smallint
-- @Rok smallint
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Sort smallint
-- @Typ smallint
-- @BezWykszt smallint
-- @Lata varchar(100)
-- @Uz varchar(20)
WITH RECURSIVE lata(L, Reszta) AS (
    SELECT NULL, replace(ifnull(@Lata, ''), ' ', '') || ','
    UNION ALL
    SELECT CAST(substr(Reszta, 1, instr(Reszta, ',') - 1) AS INTEGER), substr(Reszta, instr(Reszta, ',') + 1)
    FROM lata WHERE Reszta <> ''
),
rok(Od, Koniec, Po) AS (
    SELECT printf('%04d-01-01', @Rok), printf('%04d-12-31', @Rok), printf('%04d-01-01', @Rok + 1)
),
osoby AS (
    SELECT p.*, pl_StazDni(p.UID, r.Koniec, CASE WHEN @Typ = 1 THEN 0 ELSE 1 END, ifnull(@BezWykszt, 0)) AS Staz,
           pl_StazDni(p.UID, date(r.Od, '-1 day'), CASE WHEN @Typ = 1 THEN 0 ELSE 1 END, ifnull(@BezWykszt, 0)) AS StazPrzed
    FROM kdvOsobyRaport p
    JOIN rok r
    WHERE wdb_OsobaWybrana(p.UID, @JK, @Osoby, @Listy, @Jedn, @Komorka, @Uz, r.Od, r.Koniec) = 1
),
-- An anniversary falls on the day after the years are complete: one that the
-- seniority at the end of the year passes falls in the year, one it reaches
-- exactly on 31 December on the next 1 January, in the next year's list.
rocznice AS (
    SELECT o.*, l.L AS Lata,
           CASE WHEN o.StazPrzed = 360 * l.L THEN r.Od
                ELSE date(r.Po, '-' || ((o.Staz - 360 * l.L) / 30) || ' months', '-' || ((o.Staz - 360 * l.L) % 30) || ' days')
           END AS DataRocznicy
    FROM osoby o
    JOIN rok r
    JOIN lata l ON l.L > 0 AND ((o.StazPrzed < 360 * l.L AND o.Staz > 360 * l.L) OR (o.StazPrzed = 360 * l.L AND o.Staz > o.StazPrzed))
)
SELECT CASE @Sort WHEN 1 THEN ifnull(o.Jedn, '') WHEN 2 THEN ifnull(o.Komorka, '') WHEN 3 THEN ifnull(o.NrListy, '') || '' ELSE '' END AS Symbol,
       CASE @Sort WHEN 1 THEN o.JednN WHEN 2 THEN o.KomorkaN WHEN 3 THEN o.ListaN ELSE '' END AS SymbolN,
       o.UID AS UIDp, o.NrEto, o.Osoba, o.DataZatrudnienia, o.Lata,
       o.DataRocznicy,
       o.Staz / 360 AS StazL, o.Staz % 360 / 30 AS StazM, o.Staz % 30 AS StazD,
       wdb_OsobyUkryte(@JK, @Uz) AS Tak
FROM rocznice o
ORDER BY 1, CASE WHEN @Sort = 4 THEN DataRocznicy END, o.Nazwisko COLLATE PL_CI, o.Imie COLLATE PL_CI, o.NrEto
