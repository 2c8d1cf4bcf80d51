-- Military records of the persons of a calculation unit; @Sortowanie 1 orders by
-- WKU, otherwise by name.
-- @JK smallint
-- @Sortowanie tinyint = 0
SELECT w.ID, w.UID_tblPracownicy, p.NrEto, p.Osoba, p.Stanowisko, w.WKU, w.Kategoria, w.Przydzial
FROM kdtWKU w
JOIN kdvOsoby p ON p.UID = w.UID_tblPracownicy
WHERE p.JK = @JK AND p.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane)
ORDER BY CASE WHEN @Sortowanie = 1 THEN w.WKU END COLLATE PL_CI,
         p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto
