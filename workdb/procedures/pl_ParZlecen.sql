-- The individual contract parameters of the persons of a calculation unit, by
-- name. Osoba is "surname first second (NrEto) ", OgrDostep "V" for a person
-- locked for the restricted login @Uz (or the connection's own), whose parameters
-- are not given.
-- @JK smallint
-- @UIDp uniqueidentifier
-- @Uz varchar(20) = ''
SELECT z.UID_tblPracownicy,
       CASE WHEN l.UID IS NULL THEN z.ZakladPracy END AS ZakladPracy,
       CASE WHEN l.UID IS NULL THEN z.SklP END AS SklP,
       z.Aktualizacja, z.Uzytkownik,
       rtrim(ifnull(p.Nazwisko, '')) || ' ' || rtrim(ifnull(p.Imie, '')) || ' ' || rtrim(ifnull(p.ImieDrugie, ''))
           || ' (' || p.NrEto || ') ' AS Osoba,
       p.Stanowisko,
       CASE WHEN l.UID IS NULL THEN '' ELSE 'V' END AS OgrDostep
FROM kdtZlecenia1 z
JOIN kdvOsoby p ON p.UID = z.UID_tblPracownicy
LEFT JOIN (SELECT DISTINCT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), '')) l ON l.UID = z.UID_tblPracownicy
WHERE p.JK = @JK
  AND (@UIDp IS NULL OR z.UID_tblPracownicy = @UIDp)
ORDER BY Osoba COLLATE PL_CI
