-- wdb_ZmianaStanowiska(position period): 1 when the period goes on from the
-- position's earlier period (the same person and position number) that is in
-- force the day before it starts: a change of the terms of an employment (a
-- rise, another post), not an engagement; else 0. Only the stand-ins call it.
SELECT count(*) > 0
FROM kdtStanowiska s
JOIN kdtStanowiska b ON b.UID = (SELECT b1.UID FROM kdtStanowiska b1
                                 WHERE b1.UID_tblPracownicy = s.UID_tblPracownicy AND b1.Nr = s.Nr
                                   AND b1.DataOd < s.DataOd
                                 ORDER BY b1.DataOd DESC LIMIT 1)
WHERE s.UID = ?1
  AND (b.DataDo IS NULL OR substr(b.DataDo, 1, 10) >= date(substr(s.DataOd, 1, 10), '-1 day'))
