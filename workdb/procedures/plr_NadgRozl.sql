-- The overtime of @DataOd to @DataDo per person (Typ 1) and in total (Typ 2):
-- overtime without time off (nx3), to be taken off by hours (nx0) or by whole
-- days (nx2, nd2 days), in all (nx); time off at the employee's request (ox0),
-- set by the employer (ox1), whole days (ox2, od2), in all (ox); what is left
-- (px, pd whole days of 8 hours). Times as "h:mm". @Sumowac 1 takes only the
-- codes marked to be summed: the overtime (N50, N100) and the time off taken by
-- hours (OP, OZ), not a whole day off (OD).
-- @JK smallint
-- @DataOd datetime
-- @DataDo datetime
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Uz varchar(20) = ''
-- @Sumowac tinyint = 0
WITH sumowane (Kod) AS (VALUES ('N50'), ('N100'), ('OP'), ('OZ')
), odb AS (
    SELECT d.* FROM kdtOdbiorNadg d
    WHERE ifnull(@Sumowac, 0) = 0 OR d.Kod IN (SELECT Kod FROM sumowane)
), wpisy AS (
    SELECT p.UID, p.Osoba, p.Nazwisko, p.Imie, p.NrEto, n.Minuty,
           (SELECT sum(d.Minuty) FROM odb d WHERE d.UID_tblPracownicy = n.UID AND d.DataN = n.DataN AND d.KodN = n.KodN AND d.Kod = 'OP') AS O0,
           (SELECT sum(d.Minuty) FROM odb d WHERE d.UID_tblPracownicy = n.UID AND d.DataN = n.DataN AND d.KodN = n.KodN AND d.Kod = 'OZ') AS O1,
           (SELECT sum(d.Minuty) FROM odb d WHERE d.UID_tblPracownicy = n.UID AND d.DataN = n.DataN AND d.KodN = n.KodN AND d.Kod = 'OD') AS O2,
           (SELECT count(*) FROM odb d WHERE d.UID_tblPracownicy = n.UID AND d.DataN = n.DataN AND d.KodN = n.KodN AND d.Kod = 'OD') AS D2
    FROM kdvNadgodziny n
    JOIN kdvOsobyRaport p ON p.UID = n.UID
    WHERE p.JK = @JK
      AND substr(n.DataN, 1, 10) BETWEEN substr(@DataOd, 1, 10) AND substr(@DataDo, 1, 10)
      AND (@UIDp IS NULL OR p.UID = @UIDp)
      AND (@Jedn IS NULL OR ifnull(p.Jedn, '') LIKE @Jedn)
      AND (@Komorka IS NULL OR ifnull(p.Komorka, '') LIKE @Komorka)
      AND (@Listy IS NULL OR ',' || replace(@Listy, ' ', '') || ',' LIKE '%,' || p.NrListy || ',%')
      AND p.UID NOT IN (SELECT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), ''))
      AND (ifnull(@Sumowac, 0) = 0 OR n.KodN IN (SELECT Kod FROM sumowane))
), osoby AS (
    SELECT 1 AS Typ, UID, Osoba, Nazwisko, Imie, NrEto,
           sum(CASE WHEN O0 IS NULL AND O1 IS NULL AND O2 IS NULL THEN Minuty ELSE 0 END) AS nx3,
           sum(CASE WHEN O0 IS NOT NULL OR O1 IS NOT NULL THEN Minuty ELSE 0 END) AS nx0,
           sum(CASE WHEN O2 IS NOT NULL THEN Minuty ELSE 0 END) AS nx2,
           sum(CASE WHEN O2 IS NOT NULL THEN 1 ELSE 0 END) AS nd2,
           sum(Minuty) AS nx, sum(ifnull(O0, 0)) AS ox0, sum(ifnull(O1, 0)) AS ox1, sum(ifnull(O2, 0)) AS ox2,
           sum(D2) AS od2, sum(ifnull(O0, 0) + ifnull(O1, 0) + ifnull(O2, 0)) AS ox
    FROM wpisy GROUP BY UID, Osoba, Nazwisko, Imie, NrEto
), wiersze AS (
    SELECT * FROM osoby
    UNION ALL
    SELECT 2, NULL, 'Razem', NULL, NULL, NULL, sum(nx3), sum(nx0), sum(nx2), sum(nd2), sum(nx), sum(ox0), sum(ox1),
           sum(ox2), sum(od2), sum(ox)
    FROM osoby HAVING count(*) > 0
)
SELECT Typ, UID, Osoba, pl_czasM(nx3) AS nx3, pl_czasM(nx0) AS nx0, pl_czasM(nx2) AS nx2, nd2, pl_czasM(nx) AS nx,
       pl_czasM(ox0) AS ox0, pl_czasM(ox1) AS ox1, pl_czasM(ox2) AS ox2, od2, pl_czasM(ox) AS ox,
       pl_czasM(nx - ox) AS px, (nx - ox) / 480 AS pd,
       (SELECT count(*) > 0 FROM kdvOgrDostepOsob z JOIN tblPracownicy q ON q.UID = z.UID
        WHERE q.JK = @JK AND z.Uz IN (trim(ifnull(@Uz, '')), '')) AS Tak
FROM wiersze
ORDER BY Typ, Nazwisko COLLATE PL_CI, Imie COLLATE PL_CI, NrEto
