-- The posts and working time of the newer work certificate (report 553): for the
-- person @UID (every person when Null) and the position @UIDs, else the one held now
-- (the newest begun by today, else the newest), the positions of employment from the
-- day the employment began, through its rises (kdvOkresyZatrudnienia), or with
-- @Pierwsza 1 from the first of the person's positions begun before it, up to the
-- position's own start; with @TylkoOst 1 that position
-- only, and with @Podzial 1 also the person's other positions held beside it (other
-- numbers). The rows answer the working time (dates, fraction, its text); the posts
-- (start and name) go to the connection's "#SW_Sta", which the report reads next: a
-- period that goes on from the same post's earlier one under the same name and
-- contract (a rise)
-- is no post of its own.
-- @UID uniqueidentifier
-- @UIDs uniqueidentifier
-- @TylkoOst smallint
-- @Podzial smallint
-- @Pierwsza smallint
CREATE TEMP TABLE IF NOT EXISTS "#SW_Sta" (DataOd datetime, Stanowisko varchar(250));
CREATE TEMP TABLE IF NOT EXISTS "#SW_Stanowiska" (UIDp uniqueidentifier, UIDs uniqueidentifier);
DELETE FROM temp."#SW_Sta";
DELETE FROM temp."#SW_Stanowiska";
INSERT INTO temp."#SW_Stanowiska" (UIDp, UIDs)
SELECT p.UID, q.UID
FROM tblPracownicy p
JOIN kdtStanowiska c ON c.UID = wdb_StanowiskoDokumentu(p.UID, @UIDs)
JOIN kdvOkresyZatrudnienia z ON z.UID = c.UID
JOIN kdtStanowiska q ON q.UID_tblPracownicy = p.UID AND q.Zatrudnienie = 1
 AND (q.UID = c.UID OR (ifnull(@TylkoOst, 0) = 0
      AND substr(q.DataOd, 1, 10) >= CASE WHEN ifnull(@Pierwsza, 0) = 1 THEN '' ELSE substr(z.DataZatrudnienia, 1, 10) END
      AND substr(q.DataOd, 1, 10) <= substr(c.DataOd, 1, 10)
      AND (ifnull(@Podzial, 0) = 1 OR q.Nr = c.Nr)))
WHERE (@UID IS NULL OR p.UID = @UID) AND p.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane);
INSERT INTO temp."#SW_Sta" (DataOd, Stanowisko)
SELECT q.DataOd, n.Nazwa
FROM temp."#SW_Stanowiska" w
JOIN kdtStanowiska q ON q.UID = w.UIDs
LEFT JOIN kdsStanowiska n ON n.Symbol = q.Stanowisko
WHERE NOT EXISTS (SELECT 1 FROM temp."#SW_Stanowiska" e JOIN kdtStanowiska b ON b.UID = e.UIDs
                  WHERE e.UIDp = w.UIDp AND b.Nr = q.Nr AND b.Stanowisko IS q.Stanowisko AND b.TypUmowy IS q.TypUmowy
                    AND substr(b.DataDo, 1, 10) = date(substr(q.DataOd, 1, 10), '-1 day'));
SELECT p.UID AS UIDp, p.NrEto, p.Osoba, q.UID AS UIDs, q.Nr, q.DataOd, q.DataDo,
       ifnull(q.LicznikE, 1) || '/' || ifnull(q.MianownikE, 1) AS Etat,
       CASE WHEN ifnull(q.LicznikE, 1) = ifnull(q.MianownikE, 1) THEN 'pełny wymiar czasu pracy'
            ELSE ifnull(q.LicznikE, 1) || '/' || ifnull(q.MianownikE, 1) || ' etatu' END AS WymEtatu
FROM temp."#SW_Stanowiska" w
JOIN kdvOsoby p ON p.UID = w.UIDp
JOIN kdtStanowiska q ON q.UID = w.UIDs
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto, q.DataOd, q.Nr
