-- The PIT-40 rows of a unit's year (or the person's) computed from the year's
-- pay as the PIT-11 places it (kdvPitWiersze): employment in row 1 (with the
-- taxed pay of a person under 26), the personal activity of contracts and board
-- membership in row 5, the benefits in row 7 (its income kept in P10), and the
-- deductible contributions, not those of exempt revenue; then the whole annual
-- tax by the year's scale and reducing amount (kdvPit40Obliczenie): totals, base,
-- tax, deductible health contribution, the tax due in whole złoty and the amount
-- to pay or the overpayment. A year without its tax scale is refused as the
-- window refuses it, and nothing is stored.
-- @JK smallint
-- @Rok smallint
-- @Co tinyint = 0
-- @UIDp uniqueidentifier
SELECT wdb_Odmowa('Brak tabeli podatkowej za rok ' || @Rok || '. Podatku nie obliczono  !!!')
WHERE NOT EXISTS (SELECT 1 FROM kdsTabelaPodatkowa WHERE Rok = @Rok);
UPDATE kdtPity
SET (P1, K1, Z1, P5, K5, Z5, P10, SklSpol, SklZdr) =
    (SELECT tsql_add(v.P1, v.P2), tsql_add(v.K1, v.K2), tsql_add(v.Z1, v.Z2),
            tsql_add(tsql_add(v.P4, v.P5), v.P6), tsql_add(tsql_add(v.K4, v.K5), v.K6), tsql_add(tsql_add(v.Z4, v.Z5), v.Z6),
            tsql_add(v.P8, v.P10), tsql_add(v.SklSpol, v.SklSpol26), tsql_add(v.SklZdr, v.SklZdr26)
     FROM kdvPitWiersze v
     WHERE v.JK = kdtPity.JK AND v.Rok = kdtPity.Rok AND v.UID = kdtPity.UID_tblPracownicy
       AND v.Wariant = CASE WHEN kdtPity.Koszt BETWEEN 1 AND 4 THEN kdtPity.Koszt ELSE 1 END),
    Aktualizacja = strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')
WHERE JK = @JK AND Rok = @Rok AND Typ = '40' AND (@UIDp IS NULL OR UID_tblPracownicy = @UIDp)
  AND EXISTS (SELECT 1 FROM kdvPitRok r WHERE r.JK = kdtPity.JK AND r.Rok = kdtPity.Rok AND r.UID = kdtPity.UID_tblPracownicy);
UPDATE kdtPity
SET (P8, K8, Pz8, Z8, dochPoOdl, pod, SklZdr_odl, podN, DoZaplaty, Nadplata) =
    (SELECT v.P8, v.K8, v.Pz8, v.Z8, v.dochPoOdl, v.pod, v.SklZdr_odl, v.podN, v.DoZaplaty, v.Nadplata
     FROM kdvPit40Obliczenie v WHERE v.ID = kdtPity.ID)
WHERE JK = @JK AND Rok = @Rok AND Typ = '40' AND (@UIDp IS NULL OR UID_tblPracownicy = @UIDp)
