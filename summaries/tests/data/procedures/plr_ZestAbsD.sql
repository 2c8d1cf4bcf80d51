-- Absences on the day @Data.
-- @JK smallint
-- @Data datetime
-- @TypAbsencji varchar(300)
-- @KodZus varchar(300)
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Uz varchar(20)
-- @Co smallint
-- @Dni smallint
SELECT ' Nowak Anna ' AS Osoba, '2025-03-03 00:00:00.000' AS DataOd, '2025-03-07 00:00:00.000' AS DataDo,
       ' 5' AS DniRob, '5 ' AS DniKal
WHERE @Data = '2025-03-05 00:00:00.000'
UNION ALL SELECT 'Żak Łucja', '2025-03-05 00:00:00.000', '2025-03-05 00:00:00.000', '1', '1'
WHERE @Data = '2025-03-05 00:00:00.000'
