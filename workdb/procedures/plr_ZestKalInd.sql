-- The days of the individual calendars from @DataOd to @DataDo (report 555): one
-- row per person and day, with the day code and its name, the shift, the nominal
-- time (minutes, CzasNom, and "h:mm", Nom) and the absence. @Sort 0 name and day,
-- 1 personnel number and day, 2 day and name, 3 day and personnel number.
-- Tak 1: persons were left out for the restricted login @Uz.
-- @JK smallint
-- @DataOd datetime
-- @DataDo datetime
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Uz varchar(20)
-- @Sort smallint
SELECT p.UID AS UIDp, p.NrEto, p.Osoba, p.Jedn, p.Komorka, substr(d.Data, 1, 10) AS Data, d.DzienTyg, d.KodDnia,
       ifnull(n.NazwaDnia, '') AS NazwaDnia, d.NumerZmiany, d.CzasNom, pl_czasM(d.CzasNom) AS Nom,
       ifnull(d.TypAbsencji, '') AS TypAbsencji,
       wdb_OsobyUkryte(@JK, @Uz) AS Tak
FROM kdvCzasDzien d
JOIN kdvOsobyRaport p ON p.UID = d.UID
LEFT JOIN kdsKodDnia n ON n.KodDnia = d.TypDnia
WHERE wdb_OsobaWybrana(p.UID, @JK, NULL, @Listy, @Jedn, @Komorka, @Uz, NULL, NULL) = 1
  AND (@UIDp IS NULL OR p.UID = @UIDp)
  AND (@DataOd IS NULL OR substr(d.Data, 1, 10) >= substr(@DataOd, 1, 10))
  AND (@DataDo IS NULL OR substr(d.Data, 1, 10) <= substr(@DataDo, 1, 10))
ORDER BY CASE WHEN ifnull(@Sort, 0) >= 2 THEN d.Data END,
         CASE WHEN ifnull(@Sort, 0) IN (1, 3) THEN p.NrEto END,
         p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto, d.Data
