-- Persons per XML file of a unit's year: @Co 1 the PIT-11 files, 2 the PIT-40 files.
-- @JK smallint
-- @Rok smallint
-- @Co tinyint = 1
SELECT z.ID, o.NrEto || ' - ' || o.Osoba AS Osoba, z.Zbior, substr(z.Aktualizacja, 1, 10) AS DataZ,
       ifnull(z.Uzytkownik, '') AS KtoZ, z.UID, z.UID_tblPracownicy, z.JK, z.Rok, z.Typ, z.Aktualizacja, z.Uzytkownik
FROM kdtPityZ z
JOIN kdvOsoby o ON o.UID = z.UID_tblPracownicy
WHERE z.JK = @JK AND z.Rok = @Rok AND z.Typ = ifnull(@Co, 1)
  AND z.UID_tblPracownicy NOT IN (SELECT UID FROM kdvOsobyZablokowane)
ORDER BY z.Aktualizacja DESC, o.Nazwisko COLLATE PL_CI, o.Imie COLLATE PL_CI
