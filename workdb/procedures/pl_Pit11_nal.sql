-- The PIT-11 rows of a unit's year computed from the pay of the year (by pay
-- date, kdvPitWiersze): every type "11" row, or the person's; a person the year
-- paid nothing has nothing in any row (figures kept from before would go into
-- the declaration as if computed). @Dop 0 first adds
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
    (SELECT ifnull(v.P1, 0), ifnull(v.K1, 0), ifnull(v.Z1, 0), ifnull(v.P2, 0), ifnull(v.K2, 0), ifnull(v.Z2, 0),
            ifnull(v.P4, 0), ifnull(v.K4, 0), ifnull(v.Z4, 0), ifnull(v.P5, 0), ifnull(v.K5, 0), ifnull(v.Z5, 0),
            ifnull(v.P6, 0), ifnull(v.K6, 0), ifnull(v.Z6, 0), ifnull(v.P8, 0), ifnull(v.P10, 0),
            ifnull(v.SklSpol, 0), ifnull(v.SklZdr, 0), ifnull(v.SklSpol26, 0), ifnull(v.SklZdr26, 0),
            ifnull(v.SklSpol26zw, 0), ifnull(v.SklZdr26zw, 0), ifnull(v.P_zw3, 0), ifnull(v.P_zw4, 0),
            ifnull(v.P_zw5, 0)
     FROM (SELECT 1) AS Osoba
     LEFT JOIN kdvPitWiersze v ON v.JK = kdtPity.JK AND v.Rok = kdtPity.Rok AND v.UID = kdtPity.UID_tblPracownicy
      AND v.Wariant = CASE WHEN kdtPity.Koszt BETWEEN 1 AND 4 THEN kdtPity.Koszt ELSE 1 END),
    Aktualizacja = strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')
WHERE JK = @JK AND Rok = @Rok AND Typ = '11' AND (@UIDp IS NULL OR UID_tblPracownicy = @UIDp)
