-- The detailed payroll list (report 546): one row per position of the list @UIDl
-- with its bases, contributions, costs, relief, tax advance, health and PPK and
-- the totals of its pay components (pay by kind, gross, net, deductions, the
-- amount to pay, transfers and cash).
-- @JK smallint
-- @UIDl uniqueidentifier
-- @Uz varchar(20)
SELECT p.UID AS UIDp, p.NrEto, p.Osoba, l.Jedn, l.Komorka, l.UID AS UID_kdtListy_pozycje,
       w.Numer, w.Nazwa AS Lista, w.Rok, w.Miesiac, w.DataWyplaty,
       s.Place, s.Inne, s.Pozostale, s.Brutto,
       l.PodstawaER, l.PodstawaCH, l.PodstawaZdr, l.PodstawaPod,
       l.SklEm, l.SklRe, l.SklCh, s.Ubezpieczenia, l.SklEm1, l.SklRe1, l.SklWy, l.SklFP, l.SklFG, l.SklFEP,
       l.Koszt, l.Ulga, l.ZalPod, l.NadwZal, l.SklZdr, l.SklZdr_p, l.PPK, l.PPKz,
       s.Netto, s.Potracenia, s.DoWypl, s.Przelewy, s.Kasa
FROM kdtListy_pozycje l
JOIN kdtListy_wykaz w ON w.UID = l.UID_kdtListy_wykaz
JOIN kdvListySumy s ON s.UID = l.UID
JOIN kdvOsoby p ON p.UID = l.UID_tblPracownicy
WHERE l.UID_kdtListy_wykaz = @UIDl
  AND w.JK = @JK
  AND NOT EXISTS (SELECT 1 FROM kdvOgrDostepOsob o WHERE o.UID = p.UID AND o.Uz IN (trim(ifnull(@Uz, '')), ''))
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto
