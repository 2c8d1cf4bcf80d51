-- The PPK contributions of a position from its contribution base: the person's
-- rate and the employer's (the person's own rates, an empty one taking the unit's)
-- of the person's PPK period on the pay date; nothing for a person outside PPK.
-- With @Typ 1 the employer's contribution stays as it was typed.
-- @UID uniqueidentifier REQUIRED
-- @Typ tinyint = 0
UPDATE kdtListy_pozycje
SET PPK = tsql_round(tsql_divide(tsql_multiply(ifnull(PodstawaZUS, 0), c.Stopa), 100), 2),
    PPKz = CASE WHEN @Typ = 1 THEN PPKz
                ELSE tsql_round(tsql_divide(tsql_multiply(ifnull(PodstawaZUS, 0), c.StopaZ), 100), 2) END
FROM (SELECT p.UID,
             ifnull((SELECT ifnull(t.PPK, u.PPK) FROM kdtPPK t
                     LEFT JOIN kdsPPK u ON u.JK = w.JK AND u.DataOd <= w.DataWyplaty
                                       AND (u.DataDo IS NULL OR u.DataDo >= w.DataWyplaty)
                     WHERE t.UID_tblPracownicy = p.UID_tblPracownicy AND t.DataOd <= w.DataWyplaty
                       AND (t.DataDo IS NULL OR t.DataDo >= w.DataWyplaty) LIMIT 1), 0) AS Stopa,
             ifnull((SELECT ifnull(t.PPKz, u.PPKz) FROM kdtPPK t
                     LEFT JOIN kdsPPK u ON u.JK = w.JK AND u.DataOd <= w.DataWyplaty
                                       AND (u.DataDo IS NULL OR u.DataDo >= w.DataWyplaty)
                     WHERE t.UID_tblPracownicy = p.UID_tblPracownicy AND t.DataOd <= w.DataWyplaty
                       AND (t.DataDo IS NULL OR t.DataDo >= w.DataWyplaty) LIMIT 1), 0) AS StopaZ
      FROM kdtListy_pozycje p
      JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
      WHERE p.UID = @UID) c
WHERE kdtListy_pozycje.UID = c.UID
