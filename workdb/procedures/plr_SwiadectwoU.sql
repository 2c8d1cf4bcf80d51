-- The leave and notice figures of a work certificate for an ended position: days and
-- hours of leave used in the position's last year, leave on demand, the equivalent for
-- leave not taken, days off under art. 188 and the attachment of pay.
-- @JK smallint
-- @UID uniqueidentifier
-- @UIDs uniqueidentifier
SELECT CAST(ifnull(s.UrlopWyk, 0) AS TEXT) AS UrlWd,
       CAST(ifnull(s.UrlopWyk, 0) * 8 AS TEXT) AS UrlWg,
       CAST(ifnull(s.UrlopZad, 0) AS TEXT) AS UrlZ,
       CASE WHEN ifnull(s.EkwiwalentDni, 0) > 0 THEN CAST(s.EkwiwalentDni AS TEXT) END AS EkwUd,
       CASE WHEN ifnull(s.EkwiwalentDni, 0) > 0 THEN CAST(s.EkwiwalentDni * 8 AS TEXT) END AS EkwUg,
       CASE WHEN ifnull(s.Dni188, 0) > 0 THEN CAST(s.Dni188 AS TEXT) END AS U188,
       NULL AS UrlD,
       NULL AS Kom
FROM kdtStanowiska s
JOIN tblPracownicy p ON p.UID = s.UID_tblPracownicy
WHERE p.JK = @JK AND s.UID_tblPracownicy = @UID COLLATE PL_CI AND s.UID = @UIDs COLLATE PL_CI
  AND p.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane)
