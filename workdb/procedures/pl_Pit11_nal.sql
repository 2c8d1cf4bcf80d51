-- The PIT-11 rows of a unit's year computed from the pay of the year (by pay
-- date, kdvPitWiersze): every type "11" row, or the person's. @Dop 0 first adds
-- the persons paid in the year who have no declaration row yet, with the cost
-- variant of one employment when they had pay from employment.
-- @JK smallint
-- @Rok smallint
-- @Dop tinyint = 1
-- @UIDp uniqueidentifier
INSERT INTO kdtPity (JK, Rok, Typ, UID_tblPracownicy, Koszt, Aktualizacja, Uzytkownik)
SELECT r.JK, r.Rok, '11', r.UID, r.Zatrudnienie, strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'), 'R27'
FROM kdvPitRok r
WHERE r.JK = @JK AND r.Rok = @Rok AND ifnull(@Dop, 1) = 0 AND @UIDp IS NULL
  AND NOT EXISTS (SELECT 1 FROM kdtPity k WHERE k.JK = r.JK AND k.Rok = r.Rok AND k.UID_tblPracownicy = r.UID);
UPDATE kdtPity
SET (P1, K1, Z1, P2, K2, Z2, P4, K4, Z4, P5, K5, Z5, P6, K6, Z6, P8, P10, SklSpol, SklZdr, SklSpol26,
     SklZdr26, SklSpol26zw, SklZdr26zw, P_zw3, P_zw4, P_zw5) =
    (SELECT v.P1, v.K1, v.Z1, v.P2, v.K2, v.Z2, v.P4, v.K4, v.Z4, v.P5, v.K5, v.Z5, v.P6, v.K6, v.Z6, v.P8,
            v.P10, v.SklSpol, v.SklZdr, v.SklSpol26, v.SklZdr26, v.SklSpol26zw, v.SklZdr26zw,
            v.P_zw3, v.P_zw4, v.P_zw5
     FROM kdvPitWiersze v
     WHERE v.JK = kdtPity.JK AND v.Rok = kdtPity.Rok AND v.UID = kdtPity.UID_tblPracownicy
       AND v.Wariant = CASE WHEN kdtPity.Koszt BETWEEN 1 AND 4 THEN kdtPity.Koszt ELSE 1 END),
    Aktualizacja = strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')
WHERE JK = @JK AND Rok = @Rok AND Typ = '11' AND (@UIDp IS NULL OR UID_tblPracownicy = @UIDp)
  AND EXISTS (SELECT 1 FROM kdvPitRok r WHERE r.JK = kdtPity.JK AND r.Rok = kdtPity.Rok AND r.UID = kdtPity.UID_tblPracownicy)
