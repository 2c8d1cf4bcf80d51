-- The bank accounts of the persons (report 545): one row per person with the
-- account number and the bank's sort code (its third to tenth digit), a person
-- without an account with an empty one. @Osoby 1 only employees, 2 only the
-- others; @Kto 1 only the persons still employed, 2 only those dismissed before
-- today; @Sort groups by unit (1), cost centre (2) or payroll list (3) (Symbol,
-- SymbolN). Tak 1: persons were left out for the restricted login @Uz.
-- @JK smallint
-- @Osoby smallint
-- @Kto smallint
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Sort smallint
-- @Uz varchar(20)
WITH osoby AS (
    SELECT p.*, t.KontoBankowe, replace(ifnull(t.KontoBankowe, ''), ' ', '') AS Cyfry,
           t.DataZwolnienia IS NOT NULL AND substr(t.DataZwolnienia, 1, 10) < date('now', 'localtime') AS Zwolniony
    FROM kdvOsobyRaport p
    JOIN tblPracownicy t ON t.UID = p.UID
    WHERE wdb_OsobaWybrana(p.UID, @JK, @Osoby, @Listy, @Jedn, @Komorka, @Uz, NULL, NULL) = 1
)
SELECT CASE @Sort WHEN 1 THEN ifnull(o.Jedn, '') WHEN 2 THEN ifnull(o.Komorka, '') WHEN 3 THEN ifnull(o.NrListy, '') || '' ELSE '' END AS Symbol,
       CASE @Sort WHEN 1 THEN o.JednN WHEN 2 THEN o.KomorkaN WHEN 3 THEN o.ListaN ELSE '' END AS SymbolN,
       o.UID AS UIDp, o.NrEto, o.Osoba, o.Jedn, o.Komorka, o.NrListy, o.DataZatrudnienia, o.DataZwolnienia,
       ifnull(o.KontoBankowe, '') AS KontoBankowe,
       CASE WHEN length(o.Cyfry) = 26 THEN substr(o.Cyfry, 3, 8) ELSE '' END AS NrBanku,
       wdb_OsobyUkryte(@JK, @Uz) AS Tak
FROM osoby o
WHERE CASE ifnull(@Kto, 0) WHEN 1 THEN NOT o.Zwolniony WHEN 2 THEN o.Zwolniony ELSE 1 END
ORDER BY 1, o.Nazwisko COLLATE PL_CI, o.Imie COLLATE PL_CI, o.NrEto
