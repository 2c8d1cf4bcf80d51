-- Annual leave (@Urlop) and leave on demand (@UrlopZ) left on @Dzien: the
-- entitlements of the day's year and of the years before it that are not used
-- up, counting the leave taken up to the day; @TylkoZal 1 only those of the
-- years before. PozostaloG: the minutes left (8 hours a day).
-- @JK smallint
-- @Dzien datetime
-- @Urlop varchar(3)
-- @UrlopZ varchar(3) = ''
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @TylkoZal smallint = 0
-- @Sortowanie smallint = 0
-- @Uz varchar(20) = ''
WITH w AS (
    SELECT w.UID_tblPracownicy AS UID, w.Rok, w.TypAbsencji, w.Wymiar,
           ifnull((SELECT sum(a.DniRob) FROM kdvAbsencje a
                   WHERE a.UID = w.UID_tblPracownicy AND a.TypAbsencji = w.TypAbsencji
                     AND CAST(substr(a.DataOd, 1, 4) AS INTEGER) = w.Rok
                     AND substr(a.DataOd, 1, 10) <= substr(@Dzien, 1, 10)), 0) AS Wykorzystanie
    FROM kdtWymiaryAbsencji w
    WHERE w.TypAbsencji IN (@Urlop, ifnull(@UrlopZ, ''))
      AND w.Rok <= CAST(substr(@Dzien, 1, 4) AS INTEGER)
      AND (ifnull(@TylkoZal, 0) = 0 OR w.Rok < CAST(substr(@Dzien, 1, 4) AS INTEGER))
), l AS (
    SELECT w.*, w.Wymiar - w.Wykorzystanie AS Pozostalo FROM w
    WHERE w.Rok = CAST(substr(@Dzien, 1, 4) AS INTEGER) OR w.Wymiar > w.Wykorzystanie
)
SELECT CASE @Sortowanie WHEN 1 THEN ifnull(p.Jedn, '') WHEN 2 THEN ifnull(p.Komorka, '') WHEN 3 THEN ifnull(p.NrListy, '') || '' ELSE '' END AS Symbol,
       CASE @Sortowanie WHEN 1 THEN p.JednN WHEN 2 THEN p.KomorkaN WHEN 3 THEN p.ListaN ELSE '' END AS NazwaS,
       p.UID, p.Osoba,
       (SELECT n.Nazwa FROM kdtStanowiska s JOIN kdsStanowiska n ON n.Symbol = s.Stanowisko
        WHERE s.UID_tblPracownicy = p.UID ORDER BY s.Nr, s.DataOd DESC LIMIT 1) AS Stanowisko,
       l.TypAbsencji, l.Rok, l.Wymiar, pl_czasM(l.Wymiar * 480) AS WymG,
       l.Wykorzystanie, pl_czasM(l.Wykorzystanie * 480) AS WykG,
       l.Pozostalo, pl_czasM(l.Pozostalo * 480) AS PozG, l.Pozostalo * 480 AS PozostaloG,
       (SELECT count(*) > 0 FROM kdvOgrDostepOsob z JOIN tblPracownicy q ON q.UID = z.UID
        WHERE q.JK = @JK AND z.Uz IN (trim(ifnull(@Uz, '')), '')) AS Tak
FROM l
JOIN kdvOsobyRaport p ON p.UID = l.UID
WHERE p.JK = @JK
  AND (@UIDp IS NULL OR p.UID = @UIDp)
  AND (@Jedn IS NULL OR ifnull(p.Jedn, '') LIKE @Jedn)
  AND (@Komorka IS NULL OR ifnull(p.Komorka, '') LIKE @Komorka)
  AND (@Listy IS NULL OR ',' || replace(@Listy, ' ', '') || ',' LIKE '%,' || p.NrListy || ',%')
  AND p.UID NOT IN (SELECT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), ''))
ORDER BY 1, p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto, l.TypAbsencji, l.Rok
