-- The persons of the connection's table #Osoby (made by the calling window) with
-- their marks, for the multi-person picker. Persons of the unit missing from the
-- table are entered unmarked; the locks of @Uz are brought up to date. @Bez 1 leaves
-- the locked persons out. Filters and order as pl_WykazOsob.
-- @JK smallint
-- @Kto1 tinyint = 0
-- @Kto2 tinyint = 0
-- @Kolejnosc tinyint = 0
-- @Uz varchar(20) = ''
-- @Bez tinyint = 0
INSERT INTO temp."#Osoby" (UID, NrEto, Jedn, Komorka, Nazwisko, Imie, ImieDrugie, OgrDostep, Pracownik, DataZwolnienia, Tak)
SELECT p.UID, p.NrEto, p.Jedn, p.Komorka, p.Nazwisko, p.Imie, p.ImieDrugie, ' ', p.Pracownik, p.DataZwolnienia, ' '
FROM tblPracownicy p
WHERE p.JK = @JK AND NOT EXISTS (SELECT 1 FROM temp."#Osoby" o WHERE o.UID = p.UID);
UPDATE temp."#Osoby"
SET OgrDostep = CASE WHEN EXISTS (SELECT 1 FROM kdvOgrDostepOsob z
                                  WHERE z.UID = temp."#Osoby".UID AND z.Uz IN (trim(ifnull(@Uz, '')), ''))
                     THEN 'V' ELSE ' ' END;
SELECT o.Tak, o.OgrDostep, p.NrEto, p.Osoba, p.Nazwisko, p.Imie, p.ImieDrugie, p.Stanowisko, p.Jedn, p.Komorka, o.UID
FROM temp."#Osoby" o
JOIN kdvOsoby p ON p.UID = o.UID
WHERE p.JK = @JK
  AND (ifnull(@Bez, 0) = 0 OR o.OgrDostep <> 'V')
  AND (ifnull(@Kto1, 0) = 0 OR (@Kto1 = 1 AND p.Pracownik = 1) OR (@Kto1 = 2 AND p.Pracownik = 0))
  AND (ifnull(@Kto2, 0) = 0 OR (@Kto2 = 1 AND p.DataZwolnienia IS NULL) OR (@Kto2 = 2 AND p.DataZwolnienia IS NOT NULL))
ORDER BY CASE WHEN @Kolejnosc = 2 THEN p.Jedn END COLLATE PL_CI,
         CASE WHEN @Kolejnosc IN (1, 2) THEN p.Nazwisko END COLLATE PL_CI,
         CASE WHEN @Kolejnosc IN (1, 2) THEN p.Imie END COLLATE PL_CI,
         CASE WHEN @Kolejnosc IN (1, 2) THEN p.ImieDrugie END COLLATE PL_CI,
         p.NrEto
