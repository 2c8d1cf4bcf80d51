-- The totals of each position from its pay components and contributions: pay (W),
-- benefits (S) and other payments (N) make the gross; the person's contributions,
-- health contribution and tax advance (less the advance difference held back) and
-- PPK come off it for the net; deductions (P) leave the amount to pay, of which the
-- transfers (B) go to bank accounts and the rest is paid in cash.
-- The totals of a position summed from its own components alone (the components'
-- index by position), so that reading the totals of one position, as the
-- computation procedures do for each position they compute, does not sum the
-- components of every list first.
CREATE VIEW kdvListySumy AS
SELECT s.*,
       tsql_subtract(s.Netto, s.Potracenia) AS DoWypl,
       tsql_subtract(tsql_subtract(s.Netto, s.Potracenia), s.Przelewy) AS Kasa
FROM (SELECT t.*,
             tsql_subtract(tsql_subtract(tsql_subtract(t.Brutto, t.Ubezpieczenia), t.Podatki), t.PPK) AS Netto
      FROM (SELECT k.UID, k.UID_kdtListy_wykaz,
                   ifnull(k.Place, 0) AS Place,
                   ifnull(k.Inne, 0) AS Inne,
                   ifnull(k.Pozostale, 0) AS Pozostale,
                   tsql_add(tsql_add(ifnull(k.Place, 0), ifnull(k.Inne, 0)), ifnull(k.Pozostale, 0)) AS Brutto,
                   ifnull(k.Potracenia, 0) AS Potracenia,
                   tsql_add(tsql_add(ifnull(k.SklEm, 0), ifnull(k.SklRe, 0)), ifnull(k.SklCh, 0)) AS Ubezpieczenia,
                   tsql_add(tsql_add(tsql_add(tsql_add(tsql_add(ifnull(k.SklEm1, 0), ifnull(k.SklRe1, 0)), ifnull(k.SklWy, 0)),
                                              ifnull(k.SklFP, 0)), ifnull(k.SklFG, 0)), ifnull(k.SklFEP, 0)) AS UbezpPrac,
                   tsql_add(tsql_subtract(ifnull(k.ZalPod, 0), ifnull(k.NadwZal, 0)), ifnull(k.SklZdr, 0)) AS Podatki,
                   ifnull(k.PPK, 0) AS PPK,
                   ifnull(k.Przelewy, 0) AS Przelewy
            FROM (SELECT p.*,
                         (SELECT tsql_sum(Kwota) FROM kdtListy_kwoty WHERE UID_kdtListy_pozycje = p.UID
                                                                      AND substr(SkladnikPlac, 1, 1) = 'W') AS Place,
                         (SELECT tsql_sum(Kwota) FROM kdtListy_kwoty WHERE UID_kdtListy_pozycje = p.UID
                                                                      AND substr(SkladnikPlac, 1, 1) = 'S') AS Inne,
                         (SELECT tsql_sum(Kwota) FROM kdtListy_kwoty WHERE UID_kdtListy_pozycje = p.UID
                                                                      AND substr(SkladnikPlac, 1, 1) = 'N') AS Pozostale,
                         (SELECT tsql_sum(Kwota) FROM kdtListy_kwoty WHERE UID_kdtListy_pozycje = p.UID
                                                                      AND substr(SkladnikPlac, 1, 1) = 'P') AS Potracenia,
                         (SELECT tsql_sum(Kwota) FROM kdtListy_kwoty WHERE UID_kdtListy_pozycje = p.UID
                                                                      AND substr(SkladnikPlac, 1, 1) = 'B') AS Przelewy
                  FROM kdtListy_pozycje p) k) t) s;
