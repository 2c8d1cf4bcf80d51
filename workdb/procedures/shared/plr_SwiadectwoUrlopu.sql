-- A leave of a work certificate (report 503), by its ZUS code {{KodZus}} (121 unpaid
-- leave, 111 childcare leave): for the person @UID (every person when Null) and the
-- position @UIDs, else the one held now (the newest begun by today, else the
-- newest), the periods of that leave begun in
-- the employment from @DataZa (else the day it began) to its end (today while
-- it runs), with their calendar days.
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
SELECT p.UID AS UIDp, p.NrEto, p.Osoba, o.UIDs, a.TypAbsencji, t.Nazwa, a.DataOd, a.DataDo, a.DniKal AS Dni
FROM okres o
JOIN kdvOsoby p ON p.UID = o.UIDp
JOIN kdvAbsencje a ON a.UID = o.UIDp AND a.KodZus = '{{KodZus}}' AND substr(a.DataOd, 1, 10) BETWEEN o.Od AND o.Do
LEFT JOIN kdsTypyAbsencji t ON t.Symbol = a.TypAbsencji
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto, a.DataOd
