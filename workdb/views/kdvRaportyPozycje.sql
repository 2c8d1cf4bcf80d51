-- Do26 is 1 when the person was not yet 26 on the list's pay date.
CREATE VIEW kdvRaportyPozycje AS
SELECT p.UID, p.UID_tblPracownicy, p.Jedn, p.Komorka, p.RodzajZatrudnienia, p.SystemPlac,
       ifnull(nullif(trim(p.TypPodatku), ''), ' ') AS TypPod,
       p.Koszt, p.Ulga, p.UlgaUKS, p.KwotaOB, p.PodstawaZUS, p.PodstawaER, p.PodstawaCH, p.PodstawaZdr, p.PodstawaPod,
       p.SklEm, p.SklRe, p.SklCh, p.SklZdr, p.SklZdr_p, p.ZalPod, p.NadwZal, p.Zwoln26,
       p.SklEm1, p.SklRe1, p.SklWy, p.SklFP, p.SklFG, p.SklFEP, p.PPK, p.PPKz,
       w.JK, w.Rok, w.Miesiac, w.Rok * 100 + w.Miesiac AS Okres, w.Numer, w.DataWyplaty, w.DataZatw,
       CAST(substr(w.DataWyplaty, 1, 4) AS INTEGER) AS RokWypl, CAST(substr(w.DataWyplaty, 6, 2) AS INTEGER) AS MiesWypl,
       o.NrEto, o.Pracownik, o.Plec, o.UrzSkarbowyID,
       rtrim(rtrim(o.Nazwisko || ' ' || ifnull(o.Imie, '')) || ' ' || ifnull(o.ImieDrugie, '')) || ' (' || o.NrEto || ')' AS Osoba,
       CASE WHEN date(o.DataUrodzenia, '+26 years') > substr(w.DataWyplaty, 1, 10) THEN 1 ELSE 0 END AS Do26,
       s.Place, s.Inne, s.Pozostale, s.DoWypl, s.Kasa
FROM kdtListy_pozycje p
JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
JOIN tblPracownicy o ON o.UID = p.UID_tblPracownicy
JOIN kdvListySumy s ON s.UID = p.UID;
