-- A bill with what its position on a payroll list takes: the contract's person,
-- unit, cost centre, kind of employment and pay system (else those of the person
-- and of the person's first position), the bill's insurance record, bases,
-- contributions, costs, relief and tax advance, and the amount to pay.
-- A bill as a list position holds it; its tax base is counted as the
-- chain counts a position's: the revenue less the exempt part and, for revenue not
-- exempt, the social contributions, less the costs, plus the employer's PPK, in
-- whole złoty.
CREATE VIEW kdvRachunkiPozycje AS
SELECT b.*,
       CASE WHEN b.SklEm <> 0 OR b.SklRe <> 0 THEN b.Kwota ELSE 0 END AS PodstawaER,
       CASE WHEN b.SklCh <> 0 THEN b.Kwota ELSE 0 END AS PodstawaCH,
       CASE WHEN b.SklZdr <> 0 THEN tsql_subtract(b.Kwota, b.Skladki) ELSE 0 END AS PodstawaZdr,
       max(0, tsql_round(tsql_add(tsql_subtract(max(0, tsql_subtract(tsql_subtract(b.Kwota, b.Zwoln26),
                                                                     CASE WHEN b.Zwoln26 > 0 THEN 0 ELSE b.Skladki END)),
                                                b.Koszt),
                                  b.PPKz), 0)) AS PodstawaPod,
       tsql_subtract(tsql_add(tsql_subtract(tsql_subtract(tsql_subtract(b.Kwota, b.Skladki), b.SklZdr), b.ZalPod), b.NadwZal),
                     b.PPK) AS Netto
FROM (SELECT r.UID, r.UID_kdtListy_wykaz, r.DataRach, r.Wsk, z.JK, z.TypZlecenia, z.UID_tblPracownicy,
             coalesce(z.Jedn, o.Jedn) AS Jedn, coalesce(z.Komorka, o.Komorka) AS Komorka,
             coalesce(z.RodzajZatrudnienia, s.RodzajZatrudnienia) AS RodzajZatrudnienia,
             coalesce(z.SystemPlac, CASE s.SystemPlac WHEN 'M' THEN 1 WHEN 'G' THEN 2 ELSE CAST(s.SystemPlac AS INTEGER) END)
                 AS SystemPlac,
             r.Ubezpieczenie, ifnull(r.Kwota, 0) AS Kwota, ifnull(r.Koszt, 0) AS Koszt, ifnull(r.Ulga, 0) AS Ulga,
             ifnull(r.SklEm, 0) AS SklEm, ifnull(r.SklEm1, 0) AS SklEm1, ifnull(r.SklRe, 0) AS SklRe,
             ifnull(r.SklRe1, 0) AS SklRe1, ifnull(r.SklCh, 0) AS SklCh, ifnull(r.SklZdr, 0) AS SklZdr,
             ifnull(r.SklZdr_p, 0) AS SklZdr_p, ifnull(r.ZalPod, 0) AS ZalPod, ifnull(r.SklWy, 0) AS SklWy,
             ifnull(r.SklFP, 0) AS SklFP, ifnull(r.SklFG, 0) AS SklFG, ifnull(r.SklFEP, 0) AS SklFEP,
             ifnull(r.PPK, 0) AS PPK, ifnull(r.PPKz, 0) AS PPKz, ifnull(r.Zwoln26, 0) AS Zwoln26,
             ifnull(r.NadwZal, 0) AS NadwZal, ifnull(r.ZalPod2021, 0) AS ZalPod2021,
             tsql_add(tsql_add(ifnull(r.SklEm, 0), ifnull(r.SklRe, 0)), ifnull(r.SklCh, 0)) AS Skladki
      FROM kdtRachunki r
      JOIN kdtZlecenia z ON z.UID = r.UID_kdtZlecenia
      LEFT JOIN tblPracownicy o ON o.UID = z.UID_tblPracownicy
      LEFT JOIN kdtStanowiska s ON s.UID = (SELECT s1.UID FROM kdtStanowiska s1 WHERE s1.UID_tblPracownicy = z.UID_tblPracownicy
                                            ORDER BY s1.Nr, s1.DataOd DESC LIMIT 1)) b;
