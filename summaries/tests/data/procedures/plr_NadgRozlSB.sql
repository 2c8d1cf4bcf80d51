-- One overtime entry settled by three time-off rows, its person's sums and the
-- grand total; @Co comes back in napGO.
-- @JK smallint
-- @Kto smallint
-- @Co smallint
-- @DataOd datetime
-- @DataDo datetime
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Uz varchar(20)
-- @Stawka2 varchar(100)
-- @Stawka05 varchar(100)
-- @TylkoKodN varchar(100)
SELECT Typ, UIDx, Osoba, DataNx, KodN, czNx, DataGOx, czGO, napGO, czOx, czPx, Stawka, Kwota, SklPrac, KwotaP FROM (
  SELECT 1 AS Nr, 1 AS Typ, '{A1} ' AS UIDx, 'Nowak Anna ' AS Osoba, '2025-03-01 00:00:00.000' AS DataNx, 'N50' AS KodN,
         '8:00' AS czNx, '2025-03-10 00:00:00.000' AS DataGOx, '2:00' AS czGO, 'Co=' || @Co AS napGO, '6:00' AS czOx,
         '2:00' AS czPx, '31,25' AS Stawka, '62,50' AS Kwota, '20,48' AS SklPrac, '75,30' AS KwotaP
  UNION ALL SELECT 2, 1, '{A1}', 'Nowak Anna', '2025-03-01 00:00:00.000', 'N50', '8:00', '2025-03-11 00:00:00.000', '2:00', '', '6:00', '2:00', '31,25', '62,50', '20,48', '75,30'
  UNION ALL SELECT 3, 1, '{A1}', 'Nowak Anna', '2025-03-01 00:00:00.000', 'N50', '8:00', '2025-03-12 00:00:00.000', '2:00', '', '6:00', '2:00', '31,25', '62,50', '20,48', '75,30'
  UNION ALL SELECT 4, 3, '{A1}', 'Nowak Anna', NULL, NULL, '8:00', NULL, NULL, NULL, '6:00', '2:00', NULL, '62,50', NULL, '75,30'
  UNION ALL SELECT 5, 4, NULL, NULL, NULL, NULL, '8:00', NULL, NULL, NULL, '6:00', '2:00', NULL, '62,50', NULL, '75,30')
WHERE @Kto = 0 AND @Stawka2 = ''
ORDER BY Nr
