-- wdb_ZatrudnionyDnia(person, day, position): 1 when an employment period of the
-- person (a position with Zatrudnienie 1) other than the position given runs on
-- the day, else 0: whether an employment that starts the next day or ended the day
-- before goes on without a break. Only the stand-ins call it; the client never does.
SELECT count(*) > 0
FROM kdtStanowiska s
WHERE s.UID_tblPracownicy = ?1 AND s.UID <> ifnull(?3, '') AND s.Zatrudnienie = 1
  AND substr(s.DataOd, 1, 10) <= substr(?2, 1, 10)
  AND (s.DataDo IS NULL OR substr(s.DataDo, 1, 10) >= substr(?2, 1, 10))
