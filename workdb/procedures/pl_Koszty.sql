-- The tax-deductible costs of a position: 50 % of the income for a contract for a
-- specific work when the tax table defines author's costs (else 20 %), 20 % for a
-- contract of mandate (ZL), the monthly statutory costs of the tax table for
-- employment (none without @KosztUst); never more than the income. @ZmKoszty is
-- taken and not used by this stand-in.
-- @UID uniqueidentifier REQUIRED
-- @KosztUst bit = 1
-- @KosztAut bit = 0
-- @ZmKoszty bit = 0
UPDATE kdtListy_pozycje
SET Koszt = min(d.Dochod,
                CASE WHEN d.RodzajZatrudnienia = 'UD'
                         THEN tsql_round(tsql_multiply(d.Dochod, CASE WHEN @KosztAut = 1 THEN 0.5 ELSE 0.2 END), 2)
                     WHEN d.RodzajZatrudnienia = 'ZL' THEN tsql_round(tsql_multiply(d.Dochod, 0.2), 2)
                     WHEN @KosztUst = 1 THEN ifnull(d.Koszt1, 0)
                     ELSE 0 END)
FROM kdvListyDochod d
WHERE d.UID = @UID AND kdtListy_pozycje.UID = d.UID
