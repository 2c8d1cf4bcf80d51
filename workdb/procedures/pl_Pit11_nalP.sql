-- The PIT-11 computation of a year from 2019: @Dop 2 only adds the persons paid
-- in the year who have no declaration row yet (as type "11"); otherwise the type
-- "11" row of the person (@UIDp, or every one) is computed from the year's pay.
-- Persons locked for the connection's login are neither added nor computed.
-- @JK smallint
-- @Rok smallint
-- @Dop tinyint = 0
-- @UIDp uniqueidentifier
INSERT INTO kdtPity (JK, Rok, Typ, UID_tblPracownicy, Koszt, Aktualizacja, Uzytkownik)
SELECT r.JK, r.Rok, '11', r.UID, 1, strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'), 'R27'
FROM kdvPitRok r
WHERE r.JK = @JK AND r.Rok = @Rok AND ifnull(@Dop, 0) = 2
  AND NOT EXISTS (SELECT 1 FROM kdtPity k WHERE k.JK = r.JK AND k.Rok = r.Rok AND k.UID_tblPracownicy = r.UID)
  AND r.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane);
UPDATE kdtPity
SET (P1, K1, Z1, P2, K2, Z2, P5, K5, Z5, P6, K6, Z6, SklSpol, SklZdr, SklSpol26, SklZdr26) =
    (SELECT r.P1, r.K1, r.Z1, r.P2, r.K2, r.Z2, r.P5, r.K5, r.Z5, r.P6, r.K6, r.Z6,
            r.SklSpol, r.SklZdr, r.SklSpol26, r.SklZdr26
     FROM kdvPitRok r WHERE r.JK = kdtPity.JK AND r.Rok = kdtPity.Rok AND r.UID = kdtPity.UID_tblPracownicy),
    Aktualizacja = strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')
WHERE JK = @JK AND Rok = @Rok AND Typ = '11' AND ifnull(@Dop, 0) <> 2
  AND (@UIDp IS NULL OR UID_tblPracownicy = @UIDp)
  AND UID_tblPracownicy NOT IN (SELECT UID FROM kdvOsobyZablokowane)
  AND EXISTS (SELECT 1 FROM kdvPitRok r WHERE r.JK = kdtPity.JK AND r.Rok = kdtPity.Rok AND r.UID = kdtPity.UID_tblPracownicy)
