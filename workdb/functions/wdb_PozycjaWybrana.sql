-- wdb_PozycjaWybrana(position, unit, approved only, person, list numbers, unit mask,
-- cost centre mask, employment kind mask, pay system, login): 1 when the payroll list
-- position passes the filters that the pay reports' stand-ins share, else 0: its
-- list belongs to the calculation unit (and is approved when asked), its person is
-- the one given and not locked for the login, its list's number is one of those
-- joined by ",", and its unit, cost centre and employment kind match their masks
-- and its pay system the one given. A filter given as Null lets every position by.
-- Only the stand-ins call it; the client never does.
SELECT count(*)
FROM kdtListy_pozycje p
JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
WHERE p.UID = ?1
  AND w.JK = ?2
  AND (ifnull(?3, 0) = 0 OR w.DataZatw IS NOT NULL)
  AND (?4 IS NULL OR p.UID_tblPracownicy = ?4)
  AND (?5 IS NULL OR instr(',' || replace(?5, ' ', '') || ',', ',' || w.Numer || ',') > 0)
  AND (?6 IS NULL OR p.Jedn LIKE ?6)
  AND (?7 IS NULL OR p.Komorka LIKE ?7)
  AND (?8 IS NULL OR p.RodzajZatrudnienia LIKE ?8)
  AND (?9 IS NULL OR p.SystemPlac = ?9)
  AND NOT EXISTS (SELECT 1 FROM kdvOgrDostepOsob o WHERE o.UID = p.UID_tblPracownicy AND o.Uz IN (trim(ifnull(?10, '')), ''))
