-- The work certificate's figures as plr_SwiadectwoU gives them, with the unpaid leave,
-- the legal grounds of parental and childcare leave and the keeping of documents:
-- years kept (Prz_lata) and until when (Prz_do), and when they may be collected
-- (Prz_o1, Prz_o2). @Tak 1 counts the employment from the first position.
-- @JK smallint
-- @UID uniqueidentifier
-- @UIDs uniqueidentifier
-- @Tak tinyint = 0
SELECT CAST(ifnull(s.UrlopWyk, 0) AS TEXT) AS UrlWd,
       CAST(ifnull(s.UrlopWyk, 0) * 8 AS TEXT) AS UrlWg,
       CAST(ifnull(s.UrlopZad, 0) AS TEXT) AS UrlZ,
       CASE WHEN ifnull(s.EkwiwalentDni, 0) > 0 THEN CAST(s.EkwiwalentDni AS TEXT) END AS EkwUd,
       CASE WHEN ifnull(s.EkwiwalentDni, 0) > 0 THEN CAST(s.EkwiwalentDni * 8 AS TEXT) END AS EkwUg,
       CASE WHEN ifnull(s.Dni188, 0) > 0 THEN CAST(s.Dni188 AS TEXT) END AS U188,
       NULL AS UrlD,
       NULL AS Kom,
       NULL AS UrlB,
       '-nie-' AS ppR,
       '-nie-' AS ppW,
       CASE WHEN @Tak = 1 THEN '50' ELSE '10' END AS Prz_lata,
       date(s.DataDo, CASE WHEN @Tak = 1 THEN '+50 years' ELSE '+10 years' END) || ' 00:00:00.000' AS Prz_do,
       date(s.DataDo, '+1 day') || ' 00:00:00.000' AS Prz_o1,
       date(s.DataDo, '+30 days') || ' 00:00:00.000' AS Prz_o2
FROM kdtStanowiska s
JOIN tblPracownicy p ON p.UID = s.UID_tblPracownicy
WHERE p.JK = @JK AND s.UID_tblPracownicy = @UID COLLATE PL_CI AND s.UID = @UIDs COLLATE PL_CI
  AND p.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane)
