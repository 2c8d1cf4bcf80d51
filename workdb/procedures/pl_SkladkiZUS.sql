-- The social-insurance contributions of a position from its bases, at the rates of
-- the pay month, for the insurances of the position's insurance record; then the health
-- base (pay, sick pay included, less the person's contributions; the benefits bear
-- none) and the health
-- contribution; none on a position that is no insurance title, whatever base it
-- holds (kdvListyBezUbezpieczenia: a specific task of a person not in the payer's
-- employment). @TylkoPracodawca 1: the employer pays the person's pension and
-- disability contributions too.
-- The pension and disability base is capped at the limit of the pay date's year
-- (kdsLimitZus): the position keeps only what the person's earlier positions of that
-- year (by pay date, then list number) and the person's bills of that year dated up
-- to the pay date, on no list and paying the pension contribution, leave below it,
-- and nothing once they reach it. The accident, Labour Fund and Guaranteed Benefits Fund contributions keep the
-- whole base: the contribution base of the position (PodstawaZUS) when its pension
-- base is the one the limit left of it (this stage run again on a capped position),
-- else the pension base as given. The Bridging Pension Fund contribution, of a
-- person whose insurance record has the flag, takes the capped base.
-- @UID uniqueidentifier REQUIRED
-- @TylkoPracodawca bit = 0
-- Materialized, so that the year's earlier bases are summed once, not at every use.
SELECT wdb_Odmowa(Brak) FROM kdvListyBrakiPrawa WHERE UID = @UID AND Brak IS NOT NULL;
WITH Pozostalo AS MATERIALIZED (
    SELECT p.UID, EXISTS (SELECT 1 FROM kdvListyBezUbezpieczenia u WHERE u.UID = p.UID) AS BezTytulu,
           ifnull(p.PodstawaER, 0) AS Podana, ifnull(p.PodstawaZUS, 0) AS Zus,
           tsql_subtract(tsql_subtract(l.Kwota, ifnull((SELECT tsql_sum(e.PodstawaER)
                                                        FROM kdtListy_pozycje e
                                                        JOIN kdtListy_wykaz we ON we.UID = e.UID_kdtListy_wykaz
                                                        WHERE e.UID_tblPracownicy = p.UID_tblPracownicy
                                                          AND substr(we.DataWyplaty, 1, 4) = substr(w.DataWyplaty, 1, 4)
                                                          AND (substr(we.DataWyplaty, 1, 10), we.Numer, e.UID)
                                                              < (substr(w.DataWyplaty, 1, 10), w.Numer, p.UID)), 0)),
                         ifnull((SELECT tsql_sum(r.Kwota)
                                 FROM kdtRachunki r
                                 JOIN kdtZlecenia z ON z.UID = r.UID_kdtZlecenia
                                 WHERE z.UID_tblPracownicy = p.UID_tblPracownicy AND r.UID_kdtListy_wykaz IS NULL
                                   AND ifnull(r.SklEm, 0) <> 0
                                   AND substr(r.DataRach, 1, 4) = substr(w.DataWyplaty, 1, 4)
                                   AND substr(r.DataRach, 1, 10) <= substr(w.DataWyplaty, 1, 10)), 0)) AS Pozostalo
    FROM kdtListy_pozycje p
    JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
    LEFT JOIN kdsLimitZus l ON l.Rok = CAST(substr(w.DataWyplaty, 1, 4) AS INTEGER)
    WHERE p.UID = @UID)
UPDATE kdtListy_pozycje
SET PodstawaER = c.Podstawa,
    SklEm = CASE WHEN @TylkoPracodawca = 1 THEN 0 ELSE c.Em END,
    SklRe = CASE WHEN @TylkoPracodawca = 1 THEN 0 ELSE c.Re END,
    SklEm1 = CASE WHEN @TylkoPracodawca = 1 THEN tsql_add(c.Em1, c.Em) ELSE c.Em1 END,
    SklRe1 = CASE WHEN @TylkoPracodawca = 1 THEN tsql_add(c.Re1, c.Re) ELSE c.Re1 END,
    SklCh = c.Ch, SklWy = c.Wy, SklFP = c.FP, SklFG = c.FG, SklFEP = c.FEP
FROM (SELECT b.UID, b.Podstawa,
             CASE WHEN ifnull(u.UbezpEmerytalne, 1) = 1 THEN tsql_round(tsql_divide(tsql_multiply(b.Podstawa, r.SklEm), 100), 2) ELSE 0 END AS Em,
             CASE WHEN ifnull(u.UbezpEmerytalne, 1) = 1 THEN tsql_round(tsql_divide(tsql_multiply(b.Podstawa, r.SklEm1), 100), 2) ELSE 0 END AS Em1,
             CASE WHEN ifnull(u.UbezpRentowe, 1) = 1 THEN tsql_round(tsql_divide(tsql_multiply(b.Podstawa, r.SklRe), 100), 2) ELSE 0 END AS Re,
             CASE WHEN ifnull(u.UbezpRentowe, 1) = 1 THEN tsql_round(tsql_divide(tsql_multiply(b.Podstawa, r.SklRe1), 100), 2) ELSE 0 END AS Re1,
             CASE WHEN ifnull(u.UbezpChorobowe, 0) = 1 AND NOT b.BezTytulu THEN tsql_round(tsql_divide(tsql_multiply(ifnull(p.PodstawaCH, 0), r.SklCh), 100), 2) ELSE 0 END AS Ch,
             CASE WHEN ifnull(u.UbezpWypadkowe, 1) = 1 THEN tsql_round(tsql_divide(tsql_multiply(b.Cala, r.SklWy), 100), 2) ELSE 0 END AS Wy,
             CASE WHEN ifnull(u.FP, 1) = 1 THEN tsql_round(tsql_divide(tsql_multiply(b.Cala, r.FP), 100), 2) ELSE 0 END AS FP,
             CASE WHEN ifnull(u.FG, 1) = 1 THEN tsql_round(tsql_divide(tsql_multiply(b.Cala, r.FG), 100), 2) ELSE 0 END AS FG,
             CASE WHEN ifnull(u.FEP, 0) = 1 THEN tsql_round(tsql_divide(tsql_multiply(b.Podstawa, r.FEP), 100), 2) ELSE 0 END AS FEP
      FROM (SELECT UID, BezTytulu,
                   CASE WHEN BezTytulu THEN 0
                        WHEN Pozostalo IS NULL THEN Podana ELSE max(0, min(Podana, Pozostalo)) END AS Podstawa,
                   CASE WHEN BezTytulu THEN 0
                        WHEN Pozostalo IS NOT NULL AND Zus > Podana AND Podana = max(0, min(Zus, Pozostalo)) THEN Zus
                        ELSE Podana END AS Cala
            FROM Pozostalo) b
      JOIN kdtListy_pozycje p ON p.UID = b.UID
      JOIN kdvListyStawkiUbezp r ON r.UID = b.UID
      LEFT JOIN kdtUbezpieczenia u ON u.UID_tblPracownicy = p.UID_tblPracownicy AND u.NrKolejny = p.Ubezpieczenie) c
WHERE kdtListy_pozycje.UID = c.UID;
UPDATE kdtListy_pozycje
SET PodstawaZdr = z.PodstawaZdr, SklZdr = z.SklZdr
FROM kdvListyZdrowotne z
WHERE z.UID = @UID AND kdtListy_pozycje.UID = z.UID
