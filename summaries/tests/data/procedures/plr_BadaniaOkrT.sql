-- Medical examinations; only the chosen person's when @UIDp is given.
-- @JK smallint
-- @DataOdB datetime
-- @DataDoB datetime
-- @DataOdW datetime
-- @DataDoW datetime
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @TypBadania varchar(100)
-- @Sortowanie smallint
-- @Uz varchar(20)
-- @DataA datetime
-- @TypAbsencji varchar(300)
SELECT * FROM (
  SELECT '{A0000000-0000-4000-8000-000000000001}' AS UID, 'Nowak Anna' AS Osoba, 'Stolarz' AS Stanowisko, 'PROD' AS Jednostka, '85010112345' AS Pesel,
         'Kraków, ul. Długa 1' AS AdresZam, 'okresowe' AS TypBadania, '2025-03-01 00:00:00.000' AS DataB,
         '2026-03-01 00:00:00.000' AS DataW, '01-03-2026' AS DataWT, 'brak' AS DataUrodzenia
  UNION ALL SELECT '{B0000000-0000-4000-8000-000000000002}', 'Żak Łucja', 'Księgowa', 'ADM', '90020254321', 'Wieliczka', 'okresowe',
         '2025-01-15 00:00:00.000', '2027-01-15 00:00:00.000', '15-01-2027', '1990-02-02 00:00:00.000')
WHERE @UIDp IS NULL OR UID = @UIDp
