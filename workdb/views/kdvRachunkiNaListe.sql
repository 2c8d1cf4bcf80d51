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
