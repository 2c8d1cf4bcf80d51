-- Contract bills on payroll lists: a bill as a list position holds it, and the
-- hand-over of a bill to a list, written once for every way a bill goes to a list.

-- A bill with what its position on a payroll list takes: the contract's person,
-- unit, cost centre, kind of employment and pay system (else those of the person
-- and of the person's first position), the bill's insurance record, bases,
-- contributions, costs, relief and tax advance, and the amount to pay.
CREATE VIEW kdvRachunkiPozycje AS
SELECT b.*,
       CASE WHEN b.SklEm <> 0 OR b.SklRe <> 0 THEN b.Kwota ELSE 0 END AS PodstawaER,
       CASE WHEN b.SklCh <> 0 THEN b.Kwota ELSE 0 END AS PodstawaCH,
       CASE WHEN b.SklZdr <> 0 THEN tsql_subtract(b.Kwota, b.Skladki) ELSE 0 END AS PodstawaZdr,
       max(0, tsql_round(tsql_subtract(tsql_subtract(tsql_subtract(b.Kwota, b.Zwoln26), b.Koszt), b.Skladki), 0)) AS PodstawaPod,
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

-- Handing bills over: INSERT INTO kdvRachunkiNaListe (UID_kdtRachunki, UID_kdtListy_wykaz, SklZ, SklP) puts
-- the bill's person on the list with a position that takes the bill's key and
-- amounts, the bill's amount on the pay component SklZ and the amount to pay on the
-- transfer component SklP (when given), and points the bill to the list with its
-- components. A person who already is on the list gets nothing and the bill stays
-- where it was. A person without a kind of employment or a pay system cannot be
-- put on a list: the insert fails and nothing is written.
CREATE VIEW kdvRachunkiNaListe AS
SELECT UID AS UID_kdtRachunki, UID_kdtListy_wykaz, SklZ, SklP FROM kdtRachunki;

CREATE TRIGGER kdvRachunkiNaListe_Insert INSTEAD OF INSERT ON kdvRachunkiNaListe
BEGIN
    INSERT INTO kdtListy_pozycje (UID, UID_kdtListy_wykaz, UID_tblPracownicy, Jedn, Komorka, RodzajZatrudnienia, SystemPlac,
                                  Ubezpieczenie, Koszt, Ulga, KwotaOB, PodstawaZUS, PodstawaER, PodstawaCH, PodstawaZdr,
                                  PodstawaPod, SklEm, SklEm1, SklRe, SklRe1, SklCh, SklZdr, SklZdr_p, ZalPod, SklWy, SklFP,
                                  SklFG, SklFEP, PodstawaCHobn, PPK, PPKz, Zwoln26, NadwZal, ZalPod2021, Aktualizacja)
    SELECT b.UID, NEW.UID_kdtListy_wykaz,
           CASE WHEN b.RodzajZatrudnienia IS NULL OR b.SystemPlac IS NULL THEN NULL ELSE b.UID_tblPracownicy END,
           b.Jedn, b.Komorka, b.RodzajZatrudnienia, b.SystemPlac, b.Ubezpieczenie, b.Koszt, b.Ulga, 0, b.PodstawaER,
           b.PodstawaER, b.PodstawaCH, b.PodstawaZdr, b.PodstawaPod, b.SklEm, b.SklEm1, b.SklRe, b.SklRe1, b.SklCh,
           b.SklZdr, b.SklZdr_p, b.ZalPod, b.SklWy, b.SklFP, b.SklFG, b.SklFEP, 0, b.PPK, b.PPKz, b.Zwoln26, b.NadwZal,
           b.ZalPod2021, tsql_getdate()
    FROM kdvRachunkiPozycje b
    WHERE b.UID = NEW.UID_kdtRachunki
      AND NOT EXISTS (SELECT 1 FROM kdtListy_pozycje p
                      WHERE p.UID_kdtListy_wykaz = NEW.UID_kdtListy_wykaz AND p.UID_tblPracownicy = b.UID_tblPracownicy);
    INSERT INTO kdtListy_kwoty (UID, UID_kdtListy_pozycje, SkladnikPlac, Kwota, Aktualizacja)
    SELECT tsql_newid(), p.UID, c.Skladnik, c.Kwota, tsql_getdate()
    FROM kdtListy_pozycje p
    JOIN kdvRachunkiPozycje b ON b.UID = p.UID
    JOIN (SELECT NEW.SklZ AS Skladnik, b1.Kwota AS Kwota FROM kdvRachunkiPozycje b1 WHERE b1.UID = NEW.UID_kdtRachunki
          UNION ALL
          SELECT NEW.SklP, b2.Netto FROM kdvRachunkiPozycje b2 WHERE b2.UID = NEW.UID_kdtRachunki AND b2.Netto > 0) c
      ON c.Skladnik IS NOT NULL
    WHERE p.UID = NEW.UID_kdtRachunki AND p.UID_kdtListy_wykaz = NEW.UID_kdtListy_wykaz
      AND b.UID_kdtListy_wykaz IS NOT NEW.UID_kdtListy_wykaz;
    UPDATE kdtRachunki
    SET UID_kdtListy_wykaz = NEW.UID_kdtListy_wykaz, SklZ = NEW.SklZ, SklP = NEW.SklP
    WHERE UID = NEW.UID_kdtRachunki
      AND EXISTS (SELECT 1 FROM kdtListy_pozycje p WHERE p.UID = NEW.UID_kdtRachunki AND p.UID_kdtListy_wykaz = NEW.UID_kdtListy_wykaz);
END;
