-- The pay allowances printed with an employment contract (reports 504 and 508) of
-- the person @UID (every person of the unit when Null) on the position @UIDs, else
-- the one held now (the newest begun by today, else the newest): the allowances
-- that run while the position runs, of the kinds @Typ asks for (1 or Null pay and
-- other payments, 2 pay components W only, 3 other payments N only, 0 none). A row
-- per allowance: the component and its name, an amount (Typ 'K') or a percentage
-- (Typ 'P') and what it makes of the position's monthly pay, and its dates.
-- @JK smallint
-- @UID uniqueidentifier
-- @UIDs uniqueidentifier
-- @Typ smallint
SELECT p.UID AS UIDp, p.NrEto, p.Osoba, s.UID AS UIDs, d.SkladnikPlac, k.Nazwa, d.Typ, d.Kwota,
       CASE d.Typ WHEN 'P' THEN tsql_round(tsql_divide(tsql_multiply(wdb_PlacaStanowiska(s.UID, NULL, 1), d.Kwota), 100), 2)
                  ELSE d.Kwota END AS KwotaMies,
       d.DataOd, d.DataDo
FROM kdvOsoby p
JOIN kdtStanowiska s ON s.UID = wdb_StanowiskoDokumentu(p.UID, @UIDs)
JOIN kdtDodatki d ON d.UID_tblPracownicy = p.UID
 AND substr(d.DataOd, 1, 10) <= substr(ifnull(s.DataDo, '9999-12-31'), 1, 10)
 AND (d.DataDo IS NULL OR substr(d.DataDo, 1, 10) >= substr(s.DataOd, 1, 10))
LEFT JOIN kdsSkladnikiPlac k ON k.JK = p.JK AND k.Symbol = d.SkladnikPlac
WHERE p.JK = @JK AND (@UID IS NULL OR p.UID = @UID)
  AND p.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane)
  AND CASE ifnull(@Typ, 1) WHEN 1 THEN substr(d.SkladnikPlac, 1, 1) IN ('W', 'N')
                           WHEN 2 THEN substr(d.SkladnikPlac, 1, 1) = 'W'
                           WHEN 3 THEN substr(d.SkladnikPlac, 1, 1) = 'N'
                           ELSE 0 END
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto, d.SkladnikPlac, d.DataOd
