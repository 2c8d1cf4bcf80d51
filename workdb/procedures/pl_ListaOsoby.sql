-- The persons of a payroll list: each position with the person, the totals of its
-- components, the first position's name and rate, and the day the person turns
-- 26. OgrDostep is "V" for a person locked for the restricted login @Uz (or the
-- connection's own): of such a person's position the list gives who it is (number,
-- name, position, unit and cost centre) and the note, none of its figures.
-- @JK smallint
-- @UID uniqueidentifier
-- @Uz varchar(20) = ''
SELECT p.UID, p.UID_kdtListy_wykaz, p.UID_tblPracownicy, p.Jedn, p.Komorka,
       CASE WHEN z.UID IS NULL THEN p.RodzajZatrudnienia END AS RodzajZatrudnienia,
       CASE WHEN z.UID IS NULL THEN p.SystemPlac END AS SystemPlac,
       CASE WHEN z.UID IS NULL THEN p.Ubezpieczenie END AS Ubezpieczenie,
       CASE WHEN z.UID IS NULL THEN p.TypPodatku END AS TypPodatku,
       CASE WHEN z.UID IS NULL THEN p.Koszt END AS Koszt,
       CASE WHEN z.UID IS NULL THEN p.Ulga END AS Ulga,
       CASE WHEN z.UID IS NULL THEN p.KwotaOB END AS KwotaOB,
       CASE WHEN z.UID IS NULL THEN p.PodstawaZUS END AS PodstawaZUS,
       CASE WHEN z.UID IS NULL THEN p.PodstawaER END AS PodstawaER,
       CASE WHEN z.UID IS NULL THEN p.PodstawaCH END AS PodstawaCH,
       CASE WHEN z.UID IS NULL THEN p.PodstawaZdr END AS PodstawaZdr,
       CASE WHEN z.UID IS NULL THEN p.PodstawaPod END AS PodstawaPod,
       CASE WHEN z.UID IS NULL THEN p.SklEm END AS SklEm,
       CASE WHEN z.UID IS NULL THEN p.SklEm1 END AS SklEm1,
       CASE WHEN z.UID IS NULL THEN p.SklRe END AS SklRe,
       CASE WHEN z.UID IS NULL THEN p.SklRe1 END AS SklRe1,
       CASE WHEN z.UID IS NULL THEN p.SklCh END AS SklCh,
       CASE WHEN z.UID IS NULL THEN p.SklZdr END AS SklZdr,
       CASE WHEN z.UID IS NULL THEN p.SklZdr_p END AS SklZdr_p,
       CASE WHEN z.UID IS NULL THEN p.ZalPod END AS ZalPod,
       CASE WHEN z.UID IS NULL THEN p.SklWy END AS SklWy,
       CASE WHEN z.UID IS NULL THEN p.SklFP END AS SklFP,
       CASE WHEN z.UID IS NULL THEN p.SklFG END AS SklFG,
       CASE WHEN z.UID IS NULL THEN p.SklFEP END AS SklFEP,
       CASE WHEN z.UID IS NULL THEN p.PodstawaCHobn END AS PodstawaCHobn,
       CASE WHEN z.UID IS NULL THEN p.ProcPod END AS ProcPod,
       CASE WHEN z.UID IS NULL THEN p.PPK END AS PPK,
       CASE WHEN z.UID IS NULL THEN p.PPKz END AS PPKz,
       CASE WHEN z.UID IS NULL THEN p.Zwoln26 END AS Zwoln26,
       CASE WHEN z.UID IS NULL THEN p.NadwZal END AS NadwZal,
       CASE WHEN z.UID IS NULL THEN p.PodstawaUKS END AS PodstawaUKS,
       CASE WHEN z.UID IS NULL THEN p.UlgaUKS END AS UlgaUKS,
       CASE WHEN z.UID IS NULL THEN p.ZalPod2021 END AS ZalPod2021,
       CASE WHEN z.UID IS NULL THEN p.LiczUlgeZlec END AS LiczUlgeZlec,
       CASE WHEN z.UID IS NULL THEN p.Aktualizacja END AS Aktualizacja,
       CASE WHEN z.UID IS NULL THEN p.Uzytkownik END AS Uzytkownik,
       CASE WHEN z.UID IS NULL THEN ' ' ELSE 'V' END AS OgrDostep,
       o.NrEto, o.Osoba, o.Stanowisko,
       CASE WHEN z.UID IS NULL THEN s.Brutto END AS Brutto,
       CASE WHEN z.UID IS NULL THEN s.Netto END AS Netto,
       CASE WHEN z.UID IS NULL THEN s.Przelewy END AS Przelewy,
       CASE WHEN z.UID IS NULL THEN s.Kasa END AS Kasa,
       CASE WHEN z.UID IS NULL THEN s.DoWypl END AS DoWypl,
       CASE WHEN z.UID IS NULL THEN s.Place END AS Place,
       CASE WHEN z.UID IS NULL THEN s.Inne END AS Inne,
       CASE WHEN z.UID IS NULL THEN s.Pozostale END AS Pozostale,
       CASE WHEN z.UID IS NULL THEN s.Potracenia END AS Potracenia,
       CASE WHEN z.UID IS NULL THEN s.Ubezpieczenia END AS SklUbezp,
       CASE WHEN z.UID IS NULL THEN s.UbezpPrac END AS SklPracodawcy,
       CASE WHEN z.UID IS NULL THEN '' ELSE 'Ograniczony dostęp !!!' END AS NapisDostep,
       CASE WHEN z.UID IS NULL THEN
           (SELECT st.Stawka FROM kdtStanowiska st WHERE st.UID_tblPracownicy = p.UID_tblPracownicy
            ORDER BY st.Nr, st.DataOd DESC LIMIT 1) END AS Stawka,
       CASE WHEN z.UID IS NULL THEN strftime('%Y-%m-%d 00:00:00.000', o.DataUrodzenia, '+26 years') END AS DataZw26
FROM kdtListy_pozycje p
JOIN kdvOsoby o ON o.UID = p.UID_tblPracownicy
JOIN kdvListySumy s ON s.UID = p.UID
LEFT JOIN (SELECT DISTINCT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), '')) z ON z.UID = p.UID_tblPracownicy
WHERE p.UID_kdtListy_wykaz = @UID AND o.JK = @JK
ORDER BY o.Nazwisko COLLATE PL_CI, o.Imie COLLATE PL_CI, o.NrEto
