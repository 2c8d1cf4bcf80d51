-- The contracts of a calculation unit, newest first, optionally of one person
-- (@UIDp). Osoba is the person text "NrEto - name", Stanowisko the contract's
-- position (else the person's first), TypK the kind of amount, Rach "V" when the
-- contract has bills, OgrDostep "V" for a person locked for the restricted login @Uz.
-- @JK smallint
-- @UIDp uniqueidentifier
-- @Uz varchar(20) = ''
SELECT z.UID, z.JK, z.UID_tblPracownicy, z.NrZlec, z.Rok, z.DataZlec, z.TypZlecenia, z.Tresc,
       z.DataOd, z.DataDo, z.Kwota, z.TypKwoty, z.Jedn, z.Komorka, z.RodzajZatrudnienia, z.SystemPlac,
       z.Uwagi, z.Aktualizacja, z.Uzytkownik,
       CASE z.TypKwoty WHEN 1 THEN 'miesiąc' WHEN 2 THEN 'godzina' ELSE 'całość' END AS TypK,
       CASE WHEN p.UID IS NULL THEN '' ELSE p.NrEto || ' - ' || p.Osoba END AS Osoba,
       ifnull((SELECT '(' || s.Nr || ') ' || ifnull(s1.Nazwa, '')
               FROM kdtStanowiska s LEFT JOIN kdsStanowiska s1 ON s1.Symbol = s.Stanowisko
               WHERE s.UID_tblPracownicy = z.UID_tblPracownicy AND s.Nr = z.NrStanowiska
               ORDER BY s.DataOd DESC LIMIT 1), p.Stanowisko) AS Stanowisko,
       CASE WHEN EXISTS (SELECT 1 FROM kdtRachunki r WHERE r.UID_kdtZlecenia = z.UID) THEN 'V' ELSE '' END AS Rach,
       CASE WHEN l.UID IS NULL THEN '' ELSE 'V' END AS OgrDostep,
       z.NrStanowiska
FROM kdtZlecenia z
LEFT JOIN kdvOsoby p ON p.UID = z.UID_tblPracownicy
LEFT JOIN (SELECT DISTINCT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), '')) l ON l.UID = z.UID_tblPracownicy
WHERE z.JK = @JK
  AND (@UIDp IS NULL OR z.UID_tblPracownicy = @UIDp)
ORDER BY z.Rok DESC, z.NrZlec DESC
