-- The bills of a contract by date. Lista is the payroll list the bill was handed
-- to ("number/month/year"), Netto the amount to pay.
-- @UIDz uniqueidentifier
SELECT r.UID, r.UID_kdtZlecenia, r.DataRach, r.Ubezpieczenie, r.PrKosztu, r.Koszt, r.Ulga, r.Kwota,
       r.SklEm, r.SklRe, r.SklCh, r.SklEm1, r.SklRe1, r.SklZdr, r.SklZdr_p, r.ZalPod,
       r.SklWy, r.SklFP, r.SklFG, r.SklFEP, r.UID_kdtListy_wykaz, r.SklZ, r.SklP, r.ZakladPracy,
       r.Aktualizacja, r.Uzytkownik,
       CASE WHEN w.UID IS NULL THEN NULL
            ELSE printf('%d/%02d/%04d', ifnull(w.Numer, ifnull(w.NrListy, 0)), w.Miesiac, w.Rok) END AS Lista,
       tsql_subtract(tsql_add(tsql_subtract(tsql_subtract(tsql_subtract(tsql_subtract(tsql_subtract(
           ifnull(r.Kwota, 0), ifnull(r.SklEm, 0)), ifnull(r.SklRe, 0)), ifnull(r.SklCh, 0)),
           ifnull(r.SklZdr, 0)), ifnull(r.ZalPod, 0)), ifnull(r.NadwZal, 0)), ifnull(r.PPK, 0)) AS Netto,
       r.Wsk, r.OpisRachunku, r.PPK, r.PPKz, r.Zwoln26, r.ZalPod2021, r.NadwZal
FROM kdtRachunki r
LEFT JOIN kdtListy_wykaz w ON w.UID = r.UID_kdtListy_wykaz
WHERE r.UID_kdtZlecenia = @UIDz
  AND r.UID_kdtZlecenia NOT IN (SELECT z.UID FROM kdtZlecenia z JOIN kdvOsobyZablokowane b ON b.UID = z.UID_tblPracownicy)
ORDER BY r.DataRach, r.UID
