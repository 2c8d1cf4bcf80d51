-- Lists of public works of a calculation unit.
-- @JK smallint
SELECT l.UID, l.JK, l.Nazwa, l.DataOd, l.DataDo,
       (SELECT count(*) FROM kdtPraceS1 o WHERE o.UID_kdtPraceS = l.UID AND o.UID_tblPracownicy NOT IN (SELECT UID FROM kdvOsobyZablokowane)) AS Osob
FROM kdtPraceS l
WHERE l.JK = @JK
ORDER BY l.DataOd DESC, l.Nazwa COLLATE PL_CI
