-- Persons of a calculation unit for the ZUS certificate windows. @Kto1: 0
-- everybody, 1 employees, 2 other persons; @Kto2: 0 everybody, 1 employed,
-- 2 dismissed; @Kto3: 0 everybody, 1 only persons with a certificate of the kind
-- @Typ (0 Z-3, 1 Rp-7, 2 ERP-7), 2 only persons without one; @Kolejnosc: 0 by
-- personal number, 1 by name, 2 by organisational unit, 3 by cost centre, 4 by
-- payroll list. JestZ is "V" for a person with such a certificate, OgrDostep "V"
-- for a person locked for the restricted login @Uz.
-- @JK smallint
-- @Kto1 tinyint = 0
-- @Kto2 tinyint = 0
-- @Kto3 tinyint = 0
-- @Kolejnosc tinyint = 1
-- @Typ tinyint = 0
-- @Uz varchar(20) = ''
SELECT p.UID,
       CASE WHEN z.UID IS NULL THEN ' ' ELSE 'V' END AS OgrDostep,
       CASE WHEN c.UID_tblPracownicy IS NULL THEN ' ' ELSE 'V' END AS JestZ,
       p.NrEto, p.Osoba, p.Nazwisko, p.Imie, p.ImieDrugie, p.Stanowisko, p.Jedn, p.Komorka, p.NrListy,
       p.Pesel AS PESEL, p.DataUrodzenia,
       CAST(NULL AS VARCHAR(50)) AS WersjaKalendarza,
       CAST(NULL AS VARCHAR(10)) AS CzasN,
       CAST(NULL AS INT) AS CzasNomG,
       CAST(NULL AS INT) AS CzasNomM
FROM kdvOsoby p
LEFT JOIN kdvOgrDostepOsob z ON z.UID = p.UID AND z.Uz = trim(ifnull(@Uz, ''))
LEFT JOIN (SELECT UID_tblPracownicy FROM kdtZusZ3 WHERE ifnull(@Typ, 0) = 0
           UNION SELECT UID_tblPracownicy FROM kdtZusRp7 WHERE @Typ = 1
           UNION SELECT UID_tblPracownicy FROM kdtZusERP7 WHERE @Typ = 2) c ON c.UID_tblPracownicy = p.UID
WHERE p.JK = @JK
  AND (ifnull(@Kto1, 0) = 0 OR (@Kto1 = 1 AND p.Pracownik = 1) OR (@Kto1 = 2 AND p.Pracownik = 0))
  AND (ifnull(@Kto2, 0) = 0 OR (@Kto2 = 1 AND p.DataZwolnienia IS NULL) OR (@Kto2 = 2 AND p.DataZwolnienia IS NOT NULL))
  AND (ifnull(@Kto3, 0) = 0 OR (@Kto3 = 1 AND c.UID_tblPracownicy IS NOT NULL) OR (@Kto3 = 2 AND c.UID_tblPracownicy IS NULL))
ORDER BY CASE WHEN @Kolejnosc = 2 THEN p.Jedn WHEN @Kolejnosc = 3 THEN p.Komorka END COLLATE PL_CI,
         CASE WHEN @Kolejnosc = 4 THEN p.NrListy END,
         CASE WHEN @Kolejnosc <> 0 THEN p.Nazwisko END COLLATE PL_CI,
         CASE WHEN @Kolejnosc <> 0 THEN p.Imie END COLLATE PL_CI,
         CASE WHEN @Kolejnosc <> 0 THEN p.ImieDrugie END COLLATE PL_CI,
         p.NrEto
