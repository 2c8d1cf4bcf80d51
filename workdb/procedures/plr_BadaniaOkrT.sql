-- The medical examinations of the persons, the latest of each kind per person: the
-- person (name, position, unit, PESEL, home address, birth date and place), the
-- kind (TypBadania its name), the day of the examination (DataB, DataBadania as
-- "dd-mm-yyyy") and the day it is valid to (DataW, DataWaznosci and DataWT as
-- "dd-mm-yyyy"). @DataOdB to @DataDoB keep the examinations made in that period,
-- @DataOdW to @DataDoW those valid on a day of that period; @TypBadania holds kind
-- masks joined by ","; @Sortowanie orders by name (0), unit (1), cost centre (2)
-- or payroll list (3). With @DataA the absence of the person on that day (of the
-- kinds of @TypAbsencji, symbols joined by ",") comes in DataA and Absencja.
-- @JK smallint
-- @DataOdB datetime
-- @DataDoB datetime
-- @DataOdW datetime
-- @DataDoW datetime
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @TypBadania varchar(100)
-- @Sortowanie smallint = 0
-- @Uz varchar(20) = ''
-- @DataA datetime
-- @TypAbsencji varchar(300)
WITH badania AS (
    SELECT b.* FROM kdtBadania b
    WHERE b.DataBadania = (SELECT max(x.DataBadania) FROM kdtBadania x
                           WHERE x.UID_tblPracownicy = b.UID_tblPracownicy AND x.TypBadania = b.TypBadania)
      AND wdb_PasujeDoMasek(b.TypBadania, @TypBadania) = 1
      AND (@DataOdB IS NULL OR substr(b.DataBadania, 1, 10) >= substr(@DataOdB, 1, 10))
      AND (@DataDoB IS NULL OR substr(b.DataBadania, 1, 10) <= substr(@DataDoB, 1, 10))
      AND (@DataDoW IS NULL OR substr(b.DataBadania, 1, 10) <= substr(@DataDoW, 1, 10))
      AND (@DataOdW IS NULL OR b.DataWaznosci IS NULL OR substr(b.DataWaznosci, 1, 10) >= substr(@DataOdW, 1, 10))
)
SELECT p.UID, p.UID AS UIDp, p.NrEto, p.Osoba, o.Stanowisko, p.Jedn AS Jednostka, p.Jedn, p.Komorka,
       o.Pesel, wdb_AdresOsoby(p.UID) AS AdresZam,
       p.DataUrodzenia, o.MiejsceUrodzenia, ifnull(t.Nazwa, b.TypBadania) AS TypBadania,
       b.DataBadania AS DataB, strftime('%d-%m-%Y', b.DataBadania) AS DataBadania,
       b.DataWaznosci AS DataW, strftime('%d-%m-%Y', b.DataWaznosci) AS DataWaznosci,
       strftime('%d-%m-%Y', b.DataWaznosci) AS DataWT,
       CASE WHEN wdb_AbsencjaDnia(p.UID, @DataA, @TypAbsencji) IS NOT NULL THEN @DataA END AS DataA,
       wdb_AbsencjaDnia(p.UID, @DataA, @TypAbsencji) AS Absencja,
       wdb_OsobyUkryte(@JK, @Uz) AS Tak
FROM badania b
JOIN kdvOsobyRaport p ON p.UID = b.UID_tblPracownicy
JOIN kdvOsoby o ON o.UID = p.UID
LEFT JOIN kdsTypyBadan t ON t.Symbol = b.TypBadania
WHERE p.JK = @JK
  AND (@UIDp IS NULL OR p.UID = @UIDp)
  AND (@Jedn IS NULL OR ifnull(p.Jedn, '') LIKE @Jedn)
  AND (@Komorka IS NULL OR ifnull(p.Komorka, '') LIKE @Komorka)
  AND (@Listy IS NULL OR ',' || replace(@Listy, ' ', '') || ',' LIKE '%,' || p.NrListy || ',%')
  AND NOT EXISTS (SELECT 1 FROM kdvOgrDostepOsob z WHERE z.UID = p.UID AND z.Uz IN (trim(ifnull(@Uz, '')), ''))
ORDER BY CASE @Sortowanie WHEN 1 THEN ifnull(p.Jedn, '') WHEN 2 THEN ifnull(p.Komorka, '')
                          WHEN 3 THEN ifnull(p.NrListy, '') || '' ELSE '' END,
         p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto, b.TypBadania
