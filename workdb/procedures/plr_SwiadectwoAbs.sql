-- The incapacity for work of a work certificate (report 503): for the person @UID
-- (every person when Null) and the position @UIDs, else the one held now (the newest
-- begun by today, else the newest), the periods of sickness pay and benefits (ZUS
-- codes 331, 332, 313, 314, 350) begun in the year the employment ended (the current
-- year while it runs), within the employment from @DataZa (else the day the
-- employment began), with their calendar and working days; Wynagrodzenie 1 marks the periods
-- the employer paid (art. 92).
-- @UID uniqueidentifier
-- @UIDs uniqueidentifier
-- @DataZa datetime
WITH okres AS (
    SELECT p.UID AS UIDp, s.UID AS UIDs, substr(ifnull(@DataZa, z.DataZatrudnienia), 1, 10) AS Od,
           substr(ifnull(s.DataDo, tsql_getdate()), 1, 10) AS Do
    FROM tblPracownicy p JOIN kdtStanowiska s ON s.UID = wdb_StanowiskoDokumentu(p.UID, @UIDs)
    JOIN kdvOkresyZatrudnienia z ON z.UID = s.UID
    WHERE (@UID IS NULL OR p.UID = @UID) AND p.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane)
)
SELECT p.UID AS UIDp, p.NrEto, p.Osoba, o.UIDs, a.TypAbsencji, t.Nazwa, a.KodZus, a.DataOd, a.DataDo,
       a.DniKal AS DniK, a.DniRob AS DniR, a.KodZus IN ('331', '332') AS Wynagrodzenie
FROM okres o
JOIN kdvOsoby p ON p.UID = o.UIDp
JOIN kdvAbsencje a ON a.UID = o.UIDp AND a.KodZus IN ('331', '332', '313', '314', '350')
 AND substr(a.DataOd, 1, 10) BETWEEN o.Od AND o.Do AND substr(a.DataOd, 1, 4) = substr(o.Do, 1, 4)
LEFT JOIN kdsTypyAbsencji t ON t.Symbol = a.TypAbsencji
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto, a.DataOd
