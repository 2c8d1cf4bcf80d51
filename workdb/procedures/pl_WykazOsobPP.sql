-- Persons of a calculation unit for the employees window, with OsobaG: the person
-- with whom each one's ZUS and tax matters are settled. Filters and order as
-- pl_WykazOsob.
-- @JK smallint
-- @Kto1 tinyint = 0
-- @Kto2 tinyint = 0
-- @Kolejnosc tinyint = 0
-- @Uz varchar(20) = ''
SELECT p.UID,
       CASE WHEN z.UID IS NULL THEN ' ' ELSE 'V' END AS OgrDostep,
       p.NrEto, p.Osoba, p.Nazwisko, p.Imie, p.ImieDrugie, p.Stanowisko, p.Jedn, p.Komorka,
       p.Pracownik, p.DataZatrudnienia, p.DataZwolnienia,
       g.NrEto || ' - ' || g.Osoba AS OsobaG
FROM kdvOsoby p
LEFT JOIN kdtPracownicy_UID u ON u.UID = p.UID
LEFT JOIN kdvOsoby g ON g.UID = u.UID_tblPracownicy
LEFT JOIN (SELECT DISTINCT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), '')) z ON z.UID = p.UID
WHERE p.JK = @JK
  AND (ifnull(@Kto1, 0) = 0 OR (@Kto1 = 1 AND p.Pracownik = 1) OR (@Kto1 = 2 AND p.Pracownik = 0))
  AND (ifnull(@Kto2, 0) = 0 OR (@Kto2 = 1 AND p.DataZwolnienia IS NULL) OR (@Kto2 = 2 AND p.DataZwolnienia IS NOT NULL))
ORDER BY CASE WHEN @Kolejnosc = 2 THEN p.Jedn END COLLATE PL_CI,
         CASE WHEN @Kolejnosc IN (1, 2) THEN p.Nazwisko END COLLATE PL_CI,
         CASE WHEN @Kolejnosc IN (1, 2) THEN p.Imie END COLLATE PL_CI,
         CASE WHEN @Kolejnosc IN (1, 2) THEN p.ImieDrugie END COLLATE PL_CI,
         p.NrEto
