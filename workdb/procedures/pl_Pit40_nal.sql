-- The PIT-40 rows of a unit's year (or the person's) computed from the year's
-- employment pay: income, costs and advances in row 1, the contributions, and the
-- tax by the year's two brackets less the yearly reducing amount, the health
-- contribution deducted up to the tax, the tax due in whole złoty and the amount
-- to pay or the overpayment.
-- @JK smallint
-- @Rok smallint
-- @Co tinyint = 0
-- @UIDp uniqueidentifier
UPDATE kdtPity
SET (P1, K1, Z1, SklSpol, SklZdr) =
    (SELECT tsql_add(r.P1, r.P2), tsql_add(r.K1, r.K2), tsql_add(r.Z1, r.Z2), r.SklSpol, r.SklZdr
     FROM kdvPitRok r WHERE r.JK = kdtPity.JK AND r.Rok = kdtPity.Rok AND r.UID = kdtPity.UID_tblPracownicy),
    Aktualizacja = strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')
WHERE JK = @JK AND Rok = @Rok AND Typ = '40' AND (@UIDp IS NULL OR UID_tblPracownicy = @UIDp)
  AND EXISTS (SELECT 1 FROM kdvPitRok r WHERE r.JK = kdtPity.JK AND r.Rok = kdtPity.Rok AND r.UID = kdtPity.UID_tblPracownicy);
UPDATE kdtPity
SET P8 = tsql_add(tsql_add(tsql_add(tsql_add(tsql_add(tsql_add(P1, P1a), P2), P3), P4), P5), tsql_add(tsql_add(P6, P6b), P10)),
    K8 = tsql_add(tsql_add(tsql_add(tsql_add(K1, K1a), K5), K6), K7),
    Pz8 = tsql_add(tsql_add(Pz1, Pz3), Pz7),
    Z8 = tsql_add(tsql_add(tsql_add(tsql_add(tsql_add(tsql_add(Z1, Z2), Z3), Z4), Z5), Z6), Z7)
WHERE JK = @JK AND Rok = @Rok AND Typ = '40' AND (@UIDp IS NULL OR UID_tblPracownicy = @UIDp);
UPDATE kdtPity
SET dochPoOdl = max(0, tsql_round(tsql_subtract(tsql_subtract(tsql_subtract(tsql_subtract(P8, K8), odlD1), odlD2), SklSpol), 0))
WHERE JK = @JK AND Rok = @Rok AND Typ = '40' AND (@UIDp IS NULL OR UID_tblPracownicy = @UIDp);
UPDATE kdtPity
SET pod = ifnull((SELECT max(0, tsql_subtract(
                     tsql_round(CASE WHEN kdtPity.dochPoOdl <= t.Kw1 THEN tsql_divide(tsql_multiply(kdtPity.dochPoOdl, t.Pr1), 100)
                                     ELSE tsql_add(tsql_divide(tsql_multiply(t.Kw1, t.Pr1), 100),
                                                   tsql_divide(tsql_multiply(tsql_subtract(kdtPity.dochPoOdl, t.Kw1), t.Pr2), 100)) END, 2),
                     t.UlgaR))
                 FROM kdsTabelaPodatkowa t WHERE t.Rok = kdtPity.Rok), 0)
WHERE JK = @JK AND Rok = @Rok AND Typ = '40' AND (@UIDp IS NULL OR UID_tblPracownicy = @UIDp);
UPDATE kdtPity
SET SklZdr_odl = CASE WHEN SklZdr < tsql_add(pod, dolP) THEN SklZdr ELSE tsql_add(pod, dolP) END
WHERE JK = @JK AND Rok = @Rok AND Typ = '40' AND (@UIDp IS NULL OR UID_tblPracownicy = @UIDp);
UPDATE kdtPity
SET podN = max(0, tsql_round(tsql_subtract(tsql_subtract(tsql_add(pod, dolP), SklZdr_odl), odlP), 0))
WHERE JK = @JK AND Rok = @Rok AND Typ = '40' AND (@UIDp IS NULL OR UID_tblPracownicy = @UIDp);
UPDATE kdtPity
SET DoZaplaty = CASE WHEN podN >= Z8 THEN tsql_subtract(podN, Z8) ELSE 0 END,
    Nadplata = CASE WHEN podN >= Z8 THEN 0 ELSE tsql_subtract(Z8, podN) END
WHERE JK = @JK AND Rok = @Rok AND Typ = '40' AND (@UIDp IS NULL OR UID_tblPracownicy = @UIDp)
