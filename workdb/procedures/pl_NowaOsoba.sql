-- Puts a person on a payroll list with the unit, cost centre, kind of employment and
-- pay system of the person's first position and the current insurance record. A
-- person already on the list stays as it is; a person without a position with a
-- kind of employment and a pay system cannot be put on a list (the insert fails).
-- A person locked for the connection's login is never put on a list.
-- @UIDl uniqueidentifier REQUIRED
-- @UIDp uniqueidentifier REQUIRED
INSERT INTO kdtListy_pozycje (UID, UID_kdtListy_wykaz, UID_tblPracownicy, Jedn, Komorka, RodzajZatrudnienia,
                              SystemPlac, Ubezpieczenie, TypPodatku, Aktualizacja)
SELECT tsql_newid(), @UIDl, s.UID_tblPracownicy, o.Jedn, o.Komorka, s.RodzajZatrudnienia,
       CASE s.SystemPlac WHEN 'M' THEN 1 WHEN 'G' THEN 2 ELSE CAST(s.SystemPlac AS INTEGER) END,
       (SELECT max(u.NrKolejny) FROM kdtUbezpieczenia u WHERE u.UID_tblPracownicy = @UIDp), NULL, tsql_getdate()
FROM (SELECT @UIDp AS UID) x
LEFT JOIN tblPracownicy o ON o.UID = x.UID
LEFT JOIN (SELECT * FROM kdtStanowiska
           WHERE UID_tblPracownicy = @UIDp AND RodzajZatrudnienia IS NOT NULL AND SystemPlac IS NOT NULL
           ORDER BY Nr, DataOd DESC LIMIT 1) s ON 1 = 1
WHERE NOT EXISTS (SELECT 1 FROM kdtListy_pozycje p WHERE p.UID_kdtListy_wykaz = @UIDl AND p.UID_tblPracownicy = @UIDp)
  AND x.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane)
