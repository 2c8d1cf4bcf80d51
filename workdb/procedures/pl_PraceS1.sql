-- The persons of one list of public works.
-- @UID uniqueidentifier
SELECT o.ID, o.UID_kdtPraceS, o.UID_tblPracownicy, o.Godziny,
       p.NrEto || ' - ' || p.Osoba AS Osoba, p.Stanowisko
FROM kdtPraceS1 o
LEFT JOIN kdvOsoby p ON p.UID = o.UID_tblPracownicy
WHERE o.UID_kdtPraceS = @UID
  AND o.UID_tblPracownicy NOT IN (SELECT UID FROM kdvOsobyZablokowane)
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto
