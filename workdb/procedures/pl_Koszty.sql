-- The tax-deductible costs of a position: 50 % of the income for a contract for a
-- specific work that transfers copyright, when the tax table defines author's
-- costs (@KosztAut) and the position carries the table's author's tax type (TypA)
-- or pay component (SklA), else 20 %, 20 % for a
-- contract of mandate (ZL), for employment the monthly statutory costs of the pay
-- date once in a calendar month of payment (what the person's earlier positions
-- of the month left of them; none without @KosztUst), in the month the limit
-- under 26 is crossed only their share that falls on the taxed revenue; none for a board
-- appointment (CZ), whose income has no statutory costs of employment, none for a
-- position taxed at a flat rate (the rate is taken on the revenue) and none on a
-- position without taxable income (no pay, or pay exempt under 26)
-- (kdvListyKoszty); the statutory costs of employment are its pay's and never lower
-- the benefits' income (another source): none without taxed pay, and beside
-- benefits at most the pay's income. The unit's setting @ZmKoszty 1 lowers the costs to the income
-- they are deducted from (the income after the social contributions, with the
-- employer's PPK contribution; of employment the pay's), so that a small pay carries no more costs than it
-- earned; with 0 the statutory costs stay whole (the tax base of such a pay is nil
-- either way). A year without its law is refused (kdvListyBrakiPrawa).
-- @UID uniqueidentifier REQUIRED
-- @KosztUst bit = 1
-- @KosztAut bit = 0
-- @ZmKoszty bit = 0
SELECT wdb_Odmowa(Brak) FROM kdvListyBrakiPrawa WHERE UID = @UID AND Brak IS NOT NULL;
UPDATE kdtListy_pozycje
SET Koszt = CASE WHEN k.Dochod <= 0 THEN 0
                 WHEN ifnull(@ZmKoszty, 0) = 1 OR k.ZeSwiadczeniami THEN min(k.Koszt, tsql_add(k.Dochod, k.PPKz))
                 ELSE k.Koszt END
FROM (SELECT c.UID, CASE WHEN c.ProcKosztu IS NULL THEN d.DochodPlac ELSE c.Dochod END AS Dochod, ifnull(p.PPKz, 0) AS PPKz,
             c.ProcKosztu IS NULL AND d.Inne > 0 AS ZeSwiadczeniami,
             CASE WHEN c.ProcKosztu IS NULL THEN CASE WHEN @KosztUst = 1 THEN c.KosztUstOpod ELSE 0 END
                  WHEN c.RodzajZatrudnienia = 'UD' AND @KosztAut = 1
                       AND EXISTS (SELECT 1 FROM kdtListy_wykaz w
                                   JOIN kdsTabelaPodatkowa t ON t.Rok = CAST(substr(w.DataWyplaty, 1, 4) AS INTEGER)
                                   WHERE w.UID = p.UID_kdtListy_wykaz
                                     AND (p.TypPodatku = t.TypA
                                          OR EXISTS (SELECT 1 FROM kdtListy_kwoty k
                                                     WHERE k.UID_kdtListy_pozycje = p.UID AND k.SkladnikPlac = t.SklA)))
                  THEN tsql_round(tsql_multiply(c.Dochod, 0.5), 2)
                  ELSE tsql_round(tsql_multiply(c.Dochod, c.ProcKosztu), 2) END AS Koszt
      FROM kdvListyKoszty c
      JOIN kdvListyDochod d ON d.UID = c.UID
      JOIN kdtListy_pozycje p ON p.UID = c.UID
      WHERE c.UID = @UID) k
WHERE kdtListy_pozycje.UID = k.UID
