-- The posts of a work certificate (report 503): for the person @UID (every person
-- when Null) and the position @UIDs, else the one held now (the newest begun by
-- today, else the newest), the positions of employment begun from @DataZa (else the day the
-- employment began) up to the position's own start, with @TylkoOst 1 that position
-- only, and with @Podzial 1 also the person's other positions held beside it (other
-- numbers); a row per position with its post, contract type, working-time fraction
-- and dates.
-- @UID uniqueidentifier
-- @UIDs uniqueidentifier
-- @TylkoOst smallint
-- @Podzial smallint
-- @DataZa datetime
WITH okres AS (
    SELECT p.UID AS UIDp, s.UID AS UIDs, substr(ifnull(@DataZa, z.DataZatrudnienia), 1, 10) AS Od,
           substr(ifnull(s.DataDo, tsql_getdate()), 1, 10) AS Do
    FROM tblPracownicy p JOIN kdtStanowiska s ON s.UID = wdb_StanowiskoDokumentu(p.UID, @UIDs)
    JOIN kdvOkresyZatrudnienia z ON z.UID = s.UID
    WHERE (@UID IS NULL OR p.UID = @UID) AND p.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane)
)
SELECT p.UID AS UIDp, p.NrEto, p.Osoba, q.UID AS UIDs, q.Nr, q.DataOd, q.DataDo, n.Nazwa AS Stanowisko, u.Nazwa AS TypUmowy,
       ifnull(q.LicznikE, 1) || '/' || ifnull(q.MianownikE, 1) AS Etat
FROM okres o
JOIN kdvOsoby p ON p.UID = o.UIDp
JOIN kdtStanowiska c ON c.UID = o.UIDs
JOIN kdtStanowiska q ON q.UID_tblPracownicy = o.UIDp AND q.Zatrudnienie = 1
 AND (q.UID = c.UID OR (ifnull(@TylkoOst, 0) = 0
      AND substr(q.DataOd, 1, 10) >= o.Od AND substr(q.DataOd, 1, 10) <= substr(c.DataOd, 1, 10)
      AND (ifnull(@Podzial, 0) = 1 OR q.Nr = c.Nr)))
LEFT JOIN kdsStanowiska n ON n.Symbol = q.Stanowisko
LEFT JOIN kdsTypyUmow u ON u.Symbol = q.TypUmowy
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto, q.DataOd, q.Nr
