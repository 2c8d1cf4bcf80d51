-- Persons of a calculation unit with individual conditions for taking times over
-- from clock cards.
-- @JK smallint
SELECT w.ID, w.UID_tblPracownicy, p.NrEto, p.Osoba, p.Stanowisko, w.TylkoNom, w.Spoznienia
FROM kdtRcpWar w
JOIN kdvOsoby p ON p.UID = w.UID_tblPracownicy
WHERE p.JK = @JK AND p.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane)
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto
