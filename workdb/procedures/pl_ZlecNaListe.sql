-- Puts a bill on a payroll list (the hand-over of kdvRachunkiNaListe, with the
-- bill's own pay and transfer components). Napis "Nie": the person already is on
-- the list and the bill stays where it was; "Tak": the bill is on the list. The bill
-- of a person locked for the connection's login stays where it was.
-- @UIDl uniqueidentifier REQUIRED
-- @UIDr uniqueidentifier REQUIRED
INSERT INTO kdvRachunkiNaListe (UID_kdtRachunki, UID_kdtListy_wykaz, SklZ, SklP)
SELECT UID, @UIDl, SklZ, SklP FROM kdtRachunki
WHERE UID = @UIDr
  AND UID_kdtZlecenia NOT IN (SELECT z.UID FROM kdtZlecenia z JOIN kdvOsobyZablokowane b ON b.UID = z.UID_tblPracownicy);
SELECT CASE WHEN EXISTS (SELECT 1 FROM kdtRachunki WHERE UID = @UIDr AND UID_kdtListy_wykaz = @UIDl)
            THEN 'Tak' ELSE 'Nie' END AS Napis
