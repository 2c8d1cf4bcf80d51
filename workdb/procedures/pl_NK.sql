-- Awards and penalties, newest first; with @JK only those of the unit's persons.
-- @JK smallint
SELECT n.ID, n.UID_tblPracownicy, n.Data, n.TypNK, n.Symbol, n.Opis,
       p.NrEto || ' - ' || p.Osoba AS Osoba, p.Stanowisko
FROM kdtNK n
JOIN kdvOsoby p ON p.UID = n.UID_tblPracownicy
WHERE (@JK IS NULL OR p.JK = @JK)
  AND p.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane)
ORDER BY n.Data DESC, p.Nazwisko COLLATE PL_CI
