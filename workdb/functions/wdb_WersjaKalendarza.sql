-- wdb_WersjaKalendarza(person): the version of the working-time calendar
-- (kdsWersjeKalendarza) the person works by. It follows the person's organisational
-- unit: the night shifts of the bakery, the Saturdays of the shops and the
-- equivalent working time of transport; everybody else works by the basic
-- calendar (1). Only the stand-ins call it; the client never does.
SELECT CASE WHEN p.JK = 2 AND p.Jedn = 'PIEK' THEN 2
            WHEN p.JK = 2 AND p.Jedn LIKE 'SKL%' THEN 3
            WHEN p.JK = 2 AND p.Jedn = 'TRANS' THEN 4
            ELSE 1 END
FROM tblPracownicy p
WHERE p.UID = ?1
