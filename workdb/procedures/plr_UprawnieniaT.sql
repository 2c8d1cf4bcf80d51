-- The entitlements of the persons: the person (name, position, unit, PESEL, home
-- address, birth date and place), the kind (TypUprawnienia its name), the
-- document, the day it was obtained (DataZ, DataZdobycia as "dd-mm-yyyy") and the
-- day it is valid to (DataW, DataWaznosci and DataWT as "dd-mm-yyyy"; none for
-- one without an end). @DataOdZ to @DataDoZ keep the entitlements obtained in
-- that period, @DataOdW to @DataDoW those valid on a day of that period;
-- @TypUprawnienia holds kind masks joined by ","; @Sortowanie orders by name (0),
-- unit (1), cost centre (2) or payroll list (3). With @DataA the absence of the
-- person on that day (of the kinds of @TypAbsencji, symbols joined by ",") comes
-- in DataA and Absencja.
-- @JK smallint
-- @DataOdZ datetime
-- @DataDoZ datetime
-- @DataOdW datetime
-- @DataDoW datetime
-- @TypUprawnienia varchar(100)
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Sortowanie smallint = 0
-- @Uz varchar(20) = ''
-- @DataA datetime
-- @TypAbsencji varchar(300)
WITH uprawnienia AS (
    SELECT u.* FROM kdtUprawnienia u
    WHERE wdb_PasujeDoMasek(u.TypUprawnienia, @TypUprawnienia) = 1
      AND (@DataOdZ IS NULL OR substr(u.DataZdobycia, 1, 10) >= substr(@DataOdZ, 1, 10))
      AND (@DataDoZ IS NULL OR substr(u.DataZdobycia, 1, 10) <= substr(@DataDoZ, 1, 10))
      AND (@DataDoW IS NULL OR substr(u.DataZdobycia, 1, 10) <= substr(@DataDoW, 1, 10))
      AND (@DataOdW IS NULL OR u.DataWaznosci IS NULL OR substr(u.DataWaznosci, 1, 10) >= substr(@DataOdW, 1, 10))
)
SELECT p.UID, p.UID AS UIDp, p.NrEto, p.Osoba, o.Stanowisko, p.Jedn AS Jednostka, p.Jedn, p.Komorka,
       o.Pesel, wdb_AdresOsoby(p.UID) AS AdresZam,
       p.DataUrodzenia, o.MiejsceUrodzenia, ifnull(t.Nazwa, u.TypUprawnienia) AS TypUprawnienia, u.NrDokumentu,
       u.DataZdobycia AS DataZ, strftime('%d-%m-%Y', u.DataZdobycia) AS DataZdobycia,
       u.DataWaznosci AS DataW, strftime('%d-%m-%Y', u.DataWaznosci) AS DataWaznosci,
       strftime('%d-%m-%Y', u.DataWaznosci) AS DataWT, u.Uwagi,
       CASE WHEN wdb_AbsencjaDnia(p.UID, @DataA, @TypAbsencji) IS NOT NULL THEN @DataA END AS DataA,
       wdb_AbsencjaDnia(p.UID, @DataA, @TypAbsencji) AS Absencja,
       wdb_OsobyUkryte(@JK, @Uz) AS Tak
FROM uprawnienia u
JOIN kdvOsobyRaport p ON p.UID = u.UID_tblPracownicy
JOIN kdvOsoby o ON o.UID = p.UID
LEFT JOIN kdsTypyUprawnien t ON t.Symbol = u.TypUprawnienia
WHERE p.JK = @JK
  AND (@UIDp IS NULL OR p.UID = @UIDp)
  AND (@Jedn IS NULL OR ifnull(p.Jedn, '') LIKE @Jedn)
  AND (@Komorka IS NULL OR ifnull(p.Komorka, '') LIKE @Komorka)
  AND (@Listy IS NULL OR ',' || replace(@Listy, ' ', '') || ',' LIKE '%,' || p.NrListy || ',%')
  AND NOT EXISTS (SELECT 1 FROM kdvOgrDostepOsob z WHERE z.UID = p.UID AND z.Uz IN (trim(ifnull(@Uz, '')), ''))
ORDER BY CASE @Sortowanie WHEN 1 THEN ifnull(p.Jedn, '') WHEN 2 THEN ifnull(p.Komorka, '')
                          WHEN 3 THEN ifnull(p.NrListy, '') || '' ELSE '' END,
         p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto, u.DataZdobycia
