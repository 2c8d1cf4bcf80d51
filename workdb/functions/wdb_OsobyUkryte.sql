-- wdb_OsobyUkryte(unit, login): 1 when persons of the calculation unit are locked for
-- the login (none: the connection's own), the reports' note that some were left
-- out (Tak); else 0. Only the stand-ins call it; the client never does.
SELECT count(*) > 0
FROM kdvOgrDostepOsob z
JOIN tblPracownicy q ON q.UID = z.UID
WHERE q.JK = ?1 AND z.Uz IN (trim(ifnull(?2, '')), '')
