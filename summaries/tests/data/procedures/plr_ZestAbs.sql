-- Two persons of two absences each; none for @Typ 9. @Co comes back in DW1.
-- @JK smallint
-- @Typ smallint
-- @DataOd datetime
-- @DataDo datetime
-- @TypAbsencji varchar(300)
-- @KodZus varchar(3)
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Uz varchar(20)
-- @Co smallint
SELECT UIDx, Osoba, DataOd, DataDo, TypAbsencji, KodZus, DniRob, DniKal, @Co AS DW1 FROM (
  SELECT 1 AS Nr, '{A1}' AS UIDx, 'Nowak Anna   ' AS Osoba, '2025-03-03 00:00:00.000' AS DataOd,
         '2025-03-07 00:00:00.000' AS DataDo, 'Chorobowe' AS TypAbsencji, '331' AS KodZus, 5 AS DniRob, 5 AS DniKal
  UNION ALL SELECT 2, '{A1}', 'Nowak Anna', '2025-03-17 00:00:00.000', '2025-03-18 00:00:00.000', 'Opieka; dziecko', '313', 2, 2
  UNION ALL SELECT 3, '{B2}', 'Żak Łucja "Lucy"', '2025-03-10 00:00:00.000', '2025-03-16 00:00:00.000', 'Urlop', '', 5, 7
  UNION ALL SELECT 4, '{B2}', 'Żak Łucja "Lucy"', '2025-03-24 00:00:00.000', '2025-03-24 00:00:00.000', 'Urlop', '', 1, 1)
WHERE @JK = 1 AND @Typ <> 9 AND @Jedn = 'PROD%'
ORDER BY Nr
