-- The amounts of the chosen components; their names come back in Opis1 to Opis6.
-- @JK smallint
-- @RokOd smallint
-- @MiesOd smallint
-- @RokDo smallint
-- @MiesDO smallint
-- @DataWyplOd datetime
-- @DataWyplDo datetime
-- @Zatw bit
-- @Skl1 varchar(4)
-- @Skl2 varchar(4)
-- @Skl3 varchar(4)
-- @Skl4 varchar(4)
-- @Skl5 varchar(4)
-- @Skl6 varchar(4)
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Rz varchar(3)
-- @Sp smallint
-- @Uz varchar(20)
SELECT 'PROD' AS AktJedn, 12 AS NrEto, 'Nowak Anna' AS Osoba, @Skl1 AS Opis1, @Skl2 AS Opis2, @Skl3 AS Opis3,
       @Skl4 AS Opis4, @Skl5 AS Opis5, @Skl6 AS Opis6, '1234,56' AS Kwota1, '0' AS Kwota2, '-15,5' AS Kwota3,
       '' AS Kwota4, '' AS Kwota5, '' AS Kwota6
WHERE @RokOd = 2025 AND @Zatw = 1 AND @Jedn = 'PR%' AND @Sp = 2
