-- The social-insurance contributions of a position from its bases, at the rates of
-- the pay month, for the insurances of the position's insurance record; then the health
-- base (pay and benefits less the person's contributions) and the health
-- contribution. @TylkoPracodawca 1: the employer pays the person's pension and
-- disability contributions too.
-- @UID uniqueidentifier REQUIRED
-- @TylkoPracodawca bit = 0
UPDATE kdtListy_pozycje
SET SklEm = CASE WHEN @TylkoPracodawca = 1 THEN 0 ELSE c.Em END,
    SklRe = CASE WHEN @TylkoPracodawca = 1 THEN 0 ELSE c.Re END,
    SklEm1 = CASE WHEN @TylkoPracodawca = 1 THEN tsql_add(c.Em1, c.Em) ELSE c.Em1 END,
    SklRe1 = CASE WHEN @TylkoPracodawca = 1 THEN tsql_add(c.Re1, c.Re) ELSE c.Re1 END,
    SklCh = c.Ch, SklWy = c.Wy, SklFP = c.FP, SklFG = c.FG, SklFEP = 0
FROM (SELECT p.UID,
             CASE WHEN ifnull(u.UbezpEmerytalne, 1) = 1 THEN tsql_round(tsql_divide(tsql_multiply(ifnull(p.PodstawaER, 0), r.SklEm), 100), 2) ELSE 0 END AS Em,
             CASE WHEN ifnull(u.UbezpEmerytalne, 1) = 1 THEN tsql_round(tsql_divide(tsql_multiply(ifnull(p.PodstawaER, 0), r.SklEm1), 100), 2) ELSE 0 END AS Em1,
             CASE WHEN ifnull(u.UbezpRentowe, 1) = 1 THEN tsql_round(tsql_divide(tsql_multiply(ifnull(p.PodstawaER, 0), r.SklRe), 100), 2) ELSE 0 END AS Re,
             CASE WHEN ifnull(u.UbezpRentowe, 1) = 1 THEN tsql_round(tsql_divide(tsql_multiply(ifnull(p.PodstawaER, 0), r.SklRe1), 100), 2) ELSE 0 END AS Re1,
             CASE WHEN ifnull(u.UbezpChorobowe, 0) = 1 THEN tsql_round(tsql_divide(tsql_multiply(ifnull(p.PodstawaCH, 0), r.SklCh), 100), 2) ELSE 0 END AS Ch,
             CASE WHEN ifnull(u.UbezpWypadkowe, 1) = 1 THEN tsql_round(tsql_divide(tsql_multiply(ifnull(p.PodstawaER, 0), r.SklWy), 100), 2) ELSE 0 END AS Wy,
             CASE WHEN ifnull(u.FP, 1) = 1 THEN tsql_round(tsql_divide(tsql_multiply(ifnull(p.PodstawaER, 0), r.FP), 100), 2) ELSE 0 END AS FP,
             CASE WHEN ifnull(u.FG, 1) = 1 THEN tsql_round(tsql_divide(tsql_multiply(ifnull(p.PodstawaER, 0), r.FG), 100), 2) ELSE 0 END AS FG
      FROM kdtListy_pozycje p
      JOIN kdvListyStawkiUbezp r ON r.UID = p.UID
      LEFT JOIN kdtUbezpieczenia u ON u.UID_tblPracownicy = p.UID_tblPracownicy AND u.NrKolejny = p.Ubezpieczenie
      WHERE p.UID = @UID) c
WHERE kdtListy_pozycje.UID = c.UID;
UPDATE kdtListy_pozycje
SET PodstawaZdr = z.PodstawaZdr, SklZdr = z.SklZdr
FROM kdvListyZdrowotne z
WHERE z.UID = @UID AND kdtListy_pozycje.UID = z.UID
