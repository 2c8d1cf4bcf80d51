-- The persons of a payroll list: each position with the person, the totals of its
-- components, the first position's name and rate, and the day the person turns
-- 26. OgrDostep is "V" for a person locked for the restricted login @Uz.
-- @JK smallint
-- @UID uniqueidentifier
-- @Uz varchar(20) = ''
SELECT p.*,
       CASE WHEN z.UID IS NULL THEN ' ' ELSE 'V' END AS OgrDostep,
       o.NrEto, o.Osoba, o.Stanowisko,
       s.Brutto, s.Netto, s.Przelewy, s.Kasa, s.DoWypl, s.Place, s.Inne, s.Pozostale, s.Potracenia,
       s.Ubezpieczenia AS SklUbezp, s.UbezpPrac AS SklPracodawcy,
       CASE WHEN z.UID IS NULL THEN '' ELSE 'Ograniczony dostęp !!!' END AS NapisDostep,
       (SELECT st.Stawka FROM kdtStanowiska st WHERE st.UID_tblPracownicy = p.UID_tblPracownicy
        ORDER BY st.Nr, st.DataOd DESC LIMIT 1) AS Stawka,
       strftime('%Y-%m-%d 00:00:00.000', o.DataUrodzenia, '+26 years') AS DataZw26
FROM kdtListy_pozycje p
JOIN kdvOsoby o ON o.UID = p.UID_tblPracownicy
JOIN kdvListySumy s ON s.UID = p.UID
LEFT JOIN kdvOgrDostepOsob z ON z.UID = p.UID_tblPracownicy AND z.Uz = trim(ifnull(@Uz, ''))
WHERE p.UID_kdtListy_wykaz = @UID AND o.JK = @JK
ORDER BY o.Nazwisko COLLATE PL_CI, o.Imie COLLATE PL_CI, o.NrEto
