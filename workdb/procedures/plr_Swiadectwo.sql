-- The persons the report covers, one row each: who the report is about. The
-- report's own figures are the work database's; the demo answers the persons.
-- @UID uniqueidentifier
-- @UIDs uniqueidentifier
-- @UrZ varchar(3)
-- @ChP smallint
-- @DniZW varchar(20)
-- @SkrOkr varchar(250)
-- @WarSzcz varchar(250)
-- @DodUrl varchar(250)
-- @ZajWyn varchar(250)
-- @InfUzup varchar(250)
-- @DniU varchar(5)
-- @GodzU varchar(10)
-- @DniUZ varchar(5)
-- @DniEkw varchar(5)
-- @GodzEkw varchar(10)
-- @DataZa datetime
SELECT p.UID AS UIDp, p.NrEto, p.Osoba, p.Jedn, p.Komorka, p.Stanowisko
FROM kdvOsoby p
WHERE (@UID IS NULL OR p.UID = @UID)
  AND p.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane)
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto
