-- The last positions of a person in the unit, newest first: @Typ 0 the positions of
-- employment still held or last held, 1 every position (terms of a contract).
-- @JK smallint
-- @UID uniqueidentifier
-- @Typ tinyint = 0
SELECT s.*, strftime('%d-%m-%Y', s.DataOd) || '   ' || ifnull(n.Nazwa, '') || ' (' || s.Nr || ') ' AS Napis
FROM kdtStanowiska s
JOIN kdsStanowiska n ON n.Symbol = s.Stanowisko
JOIN tblPracownicy p ON p.UID = s.UID_tblPracownicy
WHERE p.JK = @JK AND s.UID_tblPracownicy = @UID COLLATE PL_CI
  AND (@Typ = 1 OR s.Zatrudnienie = 1)
  AND p.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane)
ORDER BY s.DataOd DESC
