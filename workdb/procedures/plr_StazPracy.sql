-- Seniority on @Dzien of the persons employed that day: at this employer (from the
-- date of employment) and in total (with the counted periods at previous employers
-- and, where the unit counts it and @BezWykszt is 0, the schooling). @JSt 1 or 2
-- keeps the persons whose seniority at this employer (1) or in total (2) lies within
-- the limits @Lod years @Mod months to @Ldo years @Mdo months (a limit not given
-- is open). One row per person (Lp1 = 1).
-- @JK smallint
-- @Osoby tinyint = 0
-- @Dzien datetime
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Sort tinyint = 0
-- @Uz varchar(20) = ''
-- @JSt tinyint = 0
-- @Lod smallint
-- @Mod tinyint
-- @Ldo smallint
-- @Mdo tinyint
-- @BezWykszt tinyint = 0
WITH osoby AS (
    SELECT p.* FROM kdvOsobyRaport p
    WHERE p.JK = @JK
      AND (@Jedn IS NULL OR ifnull(p.Jedn, '') LIKE @Jedn)
      AND (@Komorka IS NULL OR ifnull(p.Komorka, '') LIKE @Komorka)
      AND (@Listy IS NULL OR ',' || replace(@Listy, ' ', '') || ',' LIKE '%,' || p.NrListy || ',%')
      AND (ifnull(@Osoby, 0) = 0 OR p.Pracownik = (@Osoby = 1))
      AND p.UID NOT IN (SELECT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), ''))
      AND (p.DataZatrudnienia IS NULL OR substr(p.DataZatrudnienia, 1, 10) <= substr(@Dzien, 1, 10))
      AND (p.DataZwolnienia IS NULL OR substr(p.DataZwolnienia, 1, 10) >= substr(@Dzien, 1, 10))
),
staz AS (
    SELECT UID, pl_StazDni(UID, @Dzien, 1, 0) AS A, pl_StazDni(UID, @Dzien, 0, @BezWykszt) AS O FROM osoby
)
SELECT CASE @Sort WHEN 1 THEN ifnull(o.Jedn, '') WHEN 2 THEN ifnull(o.Komorka, '') WHEN 3 THEN ifnull(o.NrListy, '') || '' ELSE '' END AS Symbol,
       CASE @Sort WHEN 1 THEN o.JednN WHEN 2 THEN o.KomorkaN WHEN 3 THEN o.ListaN ELSE '' END AS SymbolN,
       1 AS Lp1, o.UID, o.Osoba, o.DataZatrudnienia,
       s.A / 360 AS StazAL, s.A % 360 / 30 AS StazAM, s.A % 30 AS StazAD,
       s.O / 360 AS StazL, s.O % 360 / 30 AS StazM, s.O % 30 AS StazD,
       (SELECT count(*) > 0 FROM kdvOgrDostepOsob z JOIN tblPracownicy q ON q.UID = z.UID
        WHERE q.JK = @JK AND z.Uz IN (trim(ifnull(@Uz, '')), '')) AS Tak
FROM osoby o
JOIN staz s ON s.UID = o.UID
WHERE ifnull(@JSt, 0) = 0
   OR ((@Lod IS NULL AND @Mod IS NULL) OR CASE @JSt WHEN 1 THEN s.A ELSE s.O END / 30 >= 12 * ifnull(@Lod, 0) + ifnull(@Mod, 0))
  AND ((@Ldo IS NULL AND @Mdo IS NULL) OR CASE @JSt WHEN 1 THEN s.A ELSE s.O END / 30 <= 12 * ifnull(@Ldo, 0) + ifnull(@Mdo, 0))
ORDER BY 1, o.Nazwisko COLLATE PL_CI, o.Imie COLLATE PL_CI, o.NrEto
