-- wdb_OkresPozycji(position, year from, month from, year to, month to, pay date
-- from, pay date to): 1 when the payroll list position lies in the period that the
-- pay reports' stand-ins share, else 0: its list's month in the period of months
-- as wdb_MiesiacWOkresie reads it, its pay date from the first to the last date. A
-- pay date given as Null leaves that side open. Only the stand-ins call it; the
-- client never does.
SELECT count(*)
FROM kdtListy_pozycje p
JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
WHERE p.UID = ?1
  AND wdb_MiesiacWOkresie(w.Rok * 100 + w.Miesiac, ?2, ?3, ?4, ?5) = 1
  AND (?6 IS NULL OR w.DataWyplaty >= ?6)
  AND (?7 IS NULL OR w.DataWyplaty <= ?7)
