-- Adds the persons marked in the connection's table #Osoby (Tak "V") to the schedule
-- of group @Grupa for the month; persons already in it stay as they are, persons
-- locked for the connection's login are never added.
-- @JK smallint REQUIRED
-- @Rok smallint REQUIRED
-- @Miesiac tinyint REQUIRED
-- @Grupa varchar(3) REQUIRED
INSERT INTO kdtHarmonogram (JK, Grupa, Rok, Miesiac, UID_tblPracownicy)
SELECT @JK, @Grupa, @Rok, @Miesiac, o.UID
FROM temp."#Osoby" o
JOIN tblPracownicy p ON p.UID = o.UID AND p.JK = @JK
WHERE o.Tak = 'V'
  AND o.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane)
  AND NOT EXISTS (SELECT 1 FROM kdtHarmonogram h
                  WHERE h.JK = @JK AND h.Grupa = @Grupa AND h.Rok = @Rok AND h.Miesiac = @Miesiac
                    AND h.UID_tblPracownicy = o.UID)
