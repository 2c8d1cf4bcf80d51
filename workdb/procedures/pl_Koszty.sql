-- The tax-deductible costs of a position: 50 % of the income for a contract for a
-- specific work when the tax table defines author's costs (else 20 %), 20 % for a
-- contract of mandate (ZL), the monthly statutory costs of the tax table for
-- employment (none without @KosztUst); none for a board appointment (CZ), whose
-- income has no statutory costs of employment, none for a position taxed at a flat
-- rate (the rate is taken on the revenue) and none on a position without taxable
-- income (no pay, or pay exempt under 26). The unit's setting @ZmKoszty 1 lowers the
-- costs to the income they are deducted from (the income after the social
-- contributions, with the employer's PPK contribution), so that a small pay
-- carries no more costs than it earned; with 0 the statutory costs stay whole
-- (the tax base of such a pay is nil either way).
-- @UID uniqueidentifier REQUIRED
-- @KosztUst bit = 1
-- @KosztAut bit = 0
-- @ZmKoszty bit = 0
UPDATE kdtListy_pozycje
SET Koszt = CASE WHEN k.Dochod <= 0 THEN 0
                 WHEN ifnull(@ZmKoszty, 0) = 1 THEN min(k.Koszt, tsql_add(k.Dochod, k.PPKz))
                 ELSE k.Koszt END
FROM (SELECT d.UID, d.Dochod, ifnull(p.PPKz, 0) AS PPKz,
             CASE WHEN d.Ryczalt IS NOT NULL OR d.RodzajZatrudnienia = 'CZ' THEN 0
                  WHEN d.RodzajZatrudnienia = 'UD'
                      THEN tsql_round(tsql_multiply(d.Dochod, CASE WHEN @KosztAut = 1 THEN 0.5 ELSE 0.2 END), 2)
                  WHEN d.RodzajZatrudnienia = 'ZL' THEN tsql_round(tsql_multiply(d.Dochod, 0.2), 2)
                  WHEN @KosztUst = 1 THEN ifnull(d.Koszt1, 0)
                  ELSE 0 END AS Koszt
      FROM kdvListyDochod d
      JOIN kdtListy_pozycje p ON p.UID = d.UID
      WHERE d.UID = @UID) k
WHERE kdtListy_pozycje.UID = k.UID
