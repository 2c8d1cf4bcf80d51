-- The persons the report covers, one row each: who the report is about. The
-- report's own figures are the work database's; the demo answers the persons.
-- @JK smallint
-- @UID uniqueidentifier
-- @Typ smallint
-- @Jak smallint
-- @JakS smallint
-- @RokOd smallint
-- @MiesOd smallint
-- @RokDo smallint
-- @MiesDo smallint
-- @Zatw bit
-- @Listy varchar(50)
-- @N smallint
-- @TypyPod varchar(20)
-- @SklD varchar(4)
SELECT p.UID AS UIDp, p.NrEto, p.Osoba, p.Jedn, p.Komorka, p.Stanowisko
FROM kdvOsoby p
WHERE p.JK = @JK
  AND (@UID IS NULL OR p.UID = @UID)
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto
