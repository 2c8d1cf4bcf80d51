-- The PIT-40 rows of a unit's year (or the person's) computed from the year's
-- employment pay: income, costs and advances in row 1 and the contributions; then
-- the whole annual tax by the year's scale and reducing amount
-- (kdvPit40Obliczenie): totals, base, tax, deductible health contribution, the
-- tax due in whole złoty and the amount to pay or the overpayment. A year without
-- its tax scale is refused as the window refuses it, and nothing is stored.
-- @JK smallint
-- @Rok smallint
-- @Co tinyint = 0
-- @UIDp uniqueidentifier
SELECT wdb_Odmowa('Brak tabeli podatkowej za rok ' || @Rok || '. Podatku nie obliczono  !!!')
WHERE NOT EXISTS (SELECT 1 FROM kdsTabelaPodatkowa WHERE Rok = @Rok);
UPDATE kdtPity
SET (P1, K1, Z1, SklSpol, SklZdr) =
    (SELECT tsql_add(r.P1, r.P2), tsql_add(r.K1, r.K2), tsql_add(r.Z1, r.Z2), r.SklSpol, r.SklZdr
     FROM kdvPitRok r WHERE r.JK = kdtPity.JK AND r.Rok = kdtPity.Rok AND r.UID = kdtPity.UID_tblPracownicy),
    Aktualizacja = strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')
WHERE JK = @JK AND Rok = @Rok AND Typ = '40' AND (@UIDp IS NULL OR UID_tblPracownicy = @UIDp)
  AND EXISTS (SELECT 1 FROM kdvPitRok r WHERE r.JK = kdtPity.JK AND r.Rok = kdtPity.Rok AND r.UID = kdtPity.UID_tblPracownicy);
UPDATE kdtPity
SET (P8, K8, Pz8, Z8, dochPoOdl, pod, SklZdr_odl, podN, DoZaplaty, Nadplata) =
    (SELECT v.P8, v.K8, v.Pz8, v.Z8, v.dochPoOdl, v.pod, v.SklZdr_odl, v.podN, v.DoZaplaty, v.Nadplata
     FROM kdvPit40Obliczenie v WHERE v.ID = kdtPity.ID)
WHERE JK = @JK AND Rok = @Rok AND Typ = '40' AND (@UIDp IS NULL OR UID_tblPracownicy = @UIDp)
