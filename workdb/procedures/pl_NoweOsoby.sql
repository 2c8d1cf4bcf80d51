-- Puts the persons marked "V" in the connection's #Osoby on a payroll list, as
-- pl_NowaOsoba does for one; when one of them has no position with a kind of
-- employment and a pay system, nobody is put on the list (the insert fails).
-- Persons locked for the connection's login are never put on a list.
-- @UIDl uniqueidentifier REQUIRED
INSERT INTO kdtListy_pozycje (UID, UID_kdtListy_wykaz, UID_tblPracownicy, Jedn, Komorka, RodzajZatrudnienia,
                              SystemPlac, Ubezpieczenie, TypPodatku, Aktualizacja)
SELECT tsql_newid(), @UIDl,
       (SELECT s.UID_tblPracownicy FROM kdtStanowiska s
        WHERE s.UID_tblPracownicy = m.UID AND s.RodzajZatrudnienia IS NOT NULL AND s.SystemPlac IS NOT NULL LIMIT 1),
       o.Jedn, o.Komorka,
       (SELECT s.RodzajZatrudnienia FROM kdtStanowiska s WHERE s.UID_tblPracownicy = m.UID ORDER BY s.Nr, s.DataOd DESC LIMIT 1),
       (SELECT CASE s.SystemPlac WHEN 'M' THEN 1 WHEN 'G' THEN 2 ELSE CAST(s.SystemPlac AS INTEGER) END
        FROM kdtStanowiska s WHERE s.UID_tblPracownicy = m.UID ORDER BY s.Nr, s.DataOd DESC LIMIT 1),
       (SELECT max(u.NrKolejny) FROM kdtUbezpieczenia u WHERE u.UID_tblPracownicy = m.UID), NULL, tsql_getdate()
FROM (SELECT DISTINCT UID FROM temp."#Osoby" WHERE Tak = 'V') m
JOIN tblPracownicy o ON o.UID = m.UID
WHERE NOT EXISTS (SELECT 1 FROM kdtListy_pozycje p WHERE p.UID_kdtListy_wykaz = @UIDl AND p.UID_tblPracownicy = m.UID)
  AND m.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane)
