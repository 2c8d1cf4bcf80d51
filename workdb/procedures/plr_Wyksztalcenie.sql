-- The education of the persons employed on @Dzien (report 550): for each person
-- its level of education and one row per school (Typ 1: finished by the day, or
-- still in progress, WToku 1) and, when @Uprawnienia is 1, per entitlement
-- obtained by the day (Typ 2: kind, document, obtained, valid until); a person
-- without either gets one row of Typ 0. The unit and cost-centre masks come as
-- typed ("*" and "?" wildcards); @Sortowanie groups by unit (1), cost centre (2)
-- or payroll list (3) (Symbol, SymbolN). Tak 1: persons were left out for the
-- restricted login @Uz.
-- @JK smallint
-- @Dzien datetime
-- @Uprawnienia smallint
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Sortowanie smallint
-- @Uz varchar(20)
WITH osoby AS (
    SELECT p.*, w.Nazwa AS Poziom
    FROM kdvOsobyRaport p
    LEFT JOIN kdsWyksztalcenie w ON w.Symbol = p.Wyksztalcenie
    WHERE wdb_OsobaWybrana(p.UID, @JK, NULL, @Listy, replace(replace(@Jedn, '*', '%'), '?', '_'),
                           replace(replace(@Komorka, '*', '%'), '?', '_'), @Uz, @Dzien, @Dzien) = 1
      AND (@UIDp IS NULL OR p.UID = @UIDp)
),
pozycje AS (
    SELECT s.UID_tblPracownicy AS UID, 1 AS Typ, s.Szkola AS Nazwa, s.Kierunek AS Opis, s.DataUkonczenia AS Data,
           NULL AS DataWaznosci, s.WToku
    FROM kdtWyksztalcenie s
    WHERE s.WToku = 1 OR s.DataUkonczenia IS NULL OR substr(s.DataUkonczenia, 1, 10) <= substr(@Dzien, 1, 10)
    UNION ALL
    SELECT u.UID_tblPracownicy, 2, t.Nazwa, u.NrDokumentu, u.DataZdobycia, u.DataWaznosci, 0
    FROM kdtUprawnienia u
    LEFT JOIN kdsTypyUprawnien t ON t.Symbol = u.TypUprawnienia
    WHERE @Uprawnienia = 1 AND substr(u.DataZdobycia, 1, 10) <= substr(@Dzien, 1, 10)
)
SELECT CASE @Sortowanie WHEN 1 THEN ifnull(o.Jedn, '') WHEN 2 THEN ifnull(o.Komorka, '') WHEN 3 THEN ifnull(o.NrListy, '') || '' ELSE '' END AS Symbol,
       CASE @Sortowanie WHEN 1 THEN o.JednN WHEN 2 THEN o.KomorkaN WHEN 3 THEN o.ListaN ELSE '' END AS SymbolN,
       o.UID AS UIDp, o.NrEto, o.Osoba, o.Jedn, o.Komorka, ifnull(o.Wyksztalcenie, '') AS Wyksztalcenie, ifnull(o.Poziom, '') AS Poziom,
       ifnull(z.Typ, 0) AS Typ, z.Nazwa, z.Opis, z.Data, z.DataWaznosci, ifnull(z.WToku, 0) AS WToku,
       wdb_OsobyUkryte(@JK, @Uz) AS Tak
FROM osoby o
LEFT JOIN pozycje z ON z.UID = o.UID
ORDER BY 1, o.Nazwisko COLLATE PL_CI, o.Imie COLLATE PL_CI, o.NrEto, z.Typ, z.Data
