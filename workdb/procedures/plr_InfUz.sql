-- Who entered the personal data of each person and when (report 537): one row per
-- person with the login that entered its record (Uzytkownik, shown as Kto) and the
-- date of the entry. @UID one person; @Uz here is the login typed as the one who
-- entered the data, not a restriction; @Co 1 leaves out the persons dismissed
-- before today. @Kolejnosc 0 name, 1 personnel number, 2 login, 3 date of entry.
-- Persons locked for the connection's login are left out.
-- @JK smallint
-- @Kolejnosc smallint
-- @UID uniqueidentifier
-- @Uz varchar(50)
-- @Co smallint
SELECT p.UID AS UIDp, p.NrEto, p.Osoba, p.Pesel, p.DataUrodzenia, p.DataZatrudnienia, p.DataZwolnienia,
       ifnull(p.Uzytkownik, '') AS Uzytkownik, FK_UserName(p.Uzytkownik) AS Kto, p.Aktualizacja AS DataWprowadzenia
FROM kdvOsoby p
WHERE p.JK = @JK
  AND (@UID IS NULL OR p.UID = @UID)
  AND (ifnull(trim(@Uz), '') = '' OR p.Uzytkownik = trim(@Uz))
  AND (ifnull(@Co, 0) = 0 OR p.DataZwolnienia IS NULL OR substr(p.DataZwolnienia, 1, 10) >= date('now', 'localtime'))
  AND p.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane)
ORDER BY CASE ifnull(@Kolejnosc, 0) WHEN 2 THEN ifnull(p.Uzytkownik, '') END COLLATE PL_CI,
         CASE ifnull(@Kolejnosc, 0) WHEN 1 THEN p.NrEto WHEN 3 THEN p.Aktualizacja END,
         p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto
