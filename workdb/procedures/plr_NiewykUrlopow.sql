-- The entitlements of @Rok of the absence types that use one up, with the days
-- used and left and their times (8 hours a day); PozostaloG: the minutes left.
-- @JK smallint
-- @Rok smallint
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @TypAbsencji varchar(3)
-- @KodZus varchar(3)
-- @Sortowanie smallint = 0
-- @Uz varchar(20) = ''
WITH w AS (
    SELECT w.*, w.Wymiar - w.Wykorzystanie AS Pozostalo FROM kdvWymiaryAbsencji w WHERE w.Rok = @Rok
)
SELECT CASE @Sortowanie WHEN 1 THEN ifnull(p.Jedn, '') WHEN 2 THEN ifnull(p.Komorka, '') WHEN 3 THEN ifnull(p.NrListy, '') || '' ELSE '' END AS Symbol,
       CASE @Sortowanie WHEN 1 THEN p.JednN WHEN 2 THEN p.KomorkaN WHEN 3 THEN p.ListaN ELSE '' END AS NazwaS,
       p.UID, p.Osoba,
       (SELECT n.Nazwa FROM kdtStanowiska s JOIN kdsStanowiska n ON n.Symbol = s.Stanowisko
        WHERE s.UID_tblPracownicy = p.UID ORDER BY s.Nr, s.DataOd DESC LIMIT 1) AS Stanowisko,
       w.TypAbsencji, w.Nazwa, w.Rok, w.Wymiar, pl_czasM(w.Wymiar * w.CzasDnia) AS WymG,
       w.Wykorzystanie, pl_czasM(w.Wykorzystanie * w.CzasDnia) AS WykG,
       w.Pozostalo, pl_czasM(w.Pozostalo * w.CzasDnia) AS PozG, w.Pozostalo * w.CzasDnia AS PozostaloG,
       (SELECT count(*) > 0 FROM kdvOgrDostepOsob z JOIN tblPracownicy q ON q.UID = z.UID
        WHERE q.JK = @JK AND z.Uz IN (trim(ifnull(@Uz, '')), '')) AS Tak
FROM w
JOIN kdvOsobyRaport p ON p.UID = w.UID
WHERE p.JK = @JK
  AND (@UIDp IS NULL OR p.UID = @UIDp)
  AND (@TypAbsencji IS NULL OR w.TypAbsencji = @TypAbsencji)
  AND (@KodZus IS NULL OR w.KodZus = @KodZus)
  AND (@Jedn IS NULL OR ifnull(p.Jedn, '') LIKE @Jedn)
  AND (@Komorka IS NULL OR ifnull(p.Komorka, '') LIKE @Komorka)
  AND (@Listy IS NULL OR ',' || replace(@Listy, ' ', '') || ',' LIKE '%,' || p.NrListy || ',%')
  AND p.UID NOT IN (SELECT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), ''))
ORDER BY 1, p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto, w.TypAbsencji
