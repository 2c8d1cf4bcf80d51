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
      AND p.UID NOT IN (SELECT UID FROM kdvOgrDostepOsob WHERE Uz = trim(ifnull(@Uz, '')))
      AND (p.DataZatrudnienia IS NULL OR substr(p.DataZatrudnienia, 1, 10) <= substr(@Dzien, 1, 10))
      AND (p.DataZwolnienia IS NULL OR substr(p.DataZwolnienia, 1, 10) >= substr(@Dzien, 1, 10))
),
okresy AS (
    SELECT UID, 1 AS WZakladzie, substr(DataZatrudnienia, 1, 10) AS Od,
           date(min(substr(@Dzien, 1, 10), ifnull(substr(DataZwolnienia, 1, 10), substr(@Dzien, 1, 10))), '+1 day') AS DoW
    FROM osoby WHERE DataZatrudnienia IS NOT NULL
    UNION ALL
    SELECT h.UID_tblPracownicy, 0, substr(h.DataOd, 1, 10),
           date(min(substr(@Dzien, 1, 10), ifnull(substr(h.DataDo, 1, 10), substr(@Dzien, 1, 10))), '+1 day')
    FROM kdtPrzebiegPracy h JOIN osoby o ON o.UID = h.UID_tblPracownicy
    WHERE h.Staz = 1 AND h.AktualnyZaklad = 0 AND substr(h.DataOd, 1, 10) <= substr(@Dzien, 1, 10)
),
miesiace AS (
    SELECT UID, WZakladzie, Od, (CAST(strftime('%Y', DoW) AS INTEGER) * 12 + CAST(strftime('%m', DoW) AS INTEGER))
                 - (CAST(strftime('%Y', Od) AS INTEGER) * 12 + CAST(strftime('%m', Od) AS INTEGER))
                 - (CAST(strftime('%d', DoW) AS INTEGER) < CAST(strftime('%d', Od) AS INTEGER)) AS M, DoW
    FROM okresy WHERE DoW > Od
),
sumy AS (
    SELECT o.UID,
           ifnull(sum(CASE WHEN m.WZakladzie = 1 THEN m.M END), 0) AS MA,
           ifnull(sum(CASE WHEN m.WZakladzie = 1 THEN julianday(m.DoW) - julianday(date(m.Od, '+' || m.M || ' months')) END), 0) AS DA,
           ifnull(sum(m.M), 0) + CASE WHEN ifnull(@BezWykszt, 0) = 0 AND u.Staz > 0 THEN 12 * ifnull(w.LataStazu, 0) ELSE 0 END AS MO,
           ifnull(sum(julianday(m.DoW) - julianday(date(m.Od, '+' || m.M || ' months'))), 0) AS DO
    FROM osoby o
    LEFT JOIN miesiace m ON m.UID = o.UID
    LEFT JOIN kdsParametry u ON u.JK = o.JK
    LEFT JOIN kdsWyksztalcenie w ON w.Symbol = o.Wyksztalcenie
    GROUP BY o.UID
),
staz AS (
    SELECT UID, CAST(MA + DA / 30 AS INTEGER) AS MA, CAST(DA AS INTEGER) % 30 AS DA,
           CAST(MO + DO / 30 AS INTEGER) AS MO, CAST(DO AS INTEGER) % 30 AS DO
    FROM sumy
)
SELECT CASE @Sort WHEN 1 THEN ifnull(o.Jedn, '') WHEN 2 THEN ifnull(o.Komorka, '') WHEN 3 THEN ifnull(o.NrListy, '') || '' ELSE '' END AS Symbol,
       CASE @Sort WHEN 1 THEN o.JednN WHEN 2 THEN o.KomorkaN WHEN 3 THEN o.ListaN ELSE '' END AS SymbolN,
       1 AS Lp1, o.UID, o.Osoba, o.DataZatrudnienia,
       s.MA / 12 AS StazAL, s.MA % 12 AS StazAM, s.DA AS StazAD,
       s.MO / 12 AS StazL, s.MO % 12 AS StazM, s.DO AS StazD,
       (SELECT count(*) > 0 FROM kdvOgrDostepOsob z JOIN tblPracownicy q ON q.UID = z.UID
        WHERE q.JK = @JK AND z.Uz = trim(ifnull(@Uz, ''))) AS Tak
FROM osoby o
JOIN staz s ON s.UID = o.UID
WHERE ifnull(@JSt, 0) = 0
   OR ((@Lod IS NULL AND @Mod IS NULL) OR CASE @JSt WHEN 1 THEN s.MA ELSE s.MO END >= 12 * ifnull(@Lod, 0) + ifnull(@Mod, 0))
  AND ((@Ldo IS NULL AND @Mdo IS NULL) OR CASE @JSt WHEN 1 THEN s.MA ELSE s.MO END <= 12 * ifnull(@Ldo, 0) + ifnull(@Mdo, 0))
ORDER BY 1, o.Nazwisko COLLATE PL_CI, o.Imie COLLATE PL_CI, o.NrEto
