-- wdb_StanowiskoDokumentu(person, position): the position of employment a document
-- of the person is about: the position given when it is the person's, else (none
-- given) the one held now, the newest begun by today (else the newest; the lowest
-- number first); Null when there is none. Only the stand-ins call it; the client
-- never does.
SELECT CASE WHEN ?2 IS NULL
            THEN (SELECT s.UID FROM kdtStanowiska s WHERE s.UID_tblPracownicy = ?1 AND s.Zatrudnienie = 1
                  ORDER BY substr(s.DataOd, 1, 10) > substr(tsql_getdate(), 1, 10), s.DataOd DESC, s.Nr LIMIT 1)
            ELSE (SELECT s.UID FROM kdtStanowiska s WHERE s.UID = ?2 AND s.UID_tblPracownicy = ?1) END
