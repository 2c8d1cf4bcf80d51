-- wdb_OsobaWybrana(person, unit, kind, list numbers, unit mask, cost centre mask,
-- login, from, to): 1 when the person passes the filters that the person reports'
-- stand-ins share, else 0: the person belongs to the calculation unit, is not
-- locked for the login (none: the connection's own), is of the kind (0 or Null
-- everybody, 1 employees, 2 other persons), has a payroll list number among those
-- joined by ",", matches the unit and cost centre masks and, as an employee, is
-- employed on a day from `from` to `to` when they are given. A filter given as
-- Null lets every person by. Only the stand-ins call it; the client never does.
SELECT count(*)
FROM tblPracownicy p
WHERE p.UID = ?1
  AND p.JK = ?2
  AND NOT EXISTS (SELECT 1 FROM kdvOgrDostepOsob o WHERE o.UID = p.UID AND o.Uz IN (trim(ifnull(?7, '')), ''))
  AND (ifnull(?3, 0) = 0 OR p.Pracownik = (?3 = 1))
  AND (?4 IS NULL OR instr(',' || replace(?4, ' ', '') || ',', ',' || p.NrListy || ',') > 0)
  AND (?5 IS NULL OR ifnull(p.Jedn, '') LIKE ?5)
  AND (?6 IS NULL OR ifnull(p.Komorka, '') LIKE ?6)
  AND (?8 IS NULL OR p.Pracownik = 0
       OR (substr(p.DataZatrudnienia, 1, 10) <= substr(?9, 1, 10)
           AND (p.DataZwolnienia IS NULL OR substr(p.DataZwolnienia, 1, 10) >= substr(?8, 1, 10))))
