-- The employees whose annual leave grows from 20 to 26 days in @Rok, when their
-- years of work (30-day months, 12-month years, schooling not counted) reach ten, with the date of
-- the change; with @WersjaKal only the persons who work by that calendar version
-- (wdb_WersjaKalendarza), else everybody. @WpisacDate 1 records that date in the
-- person's record where none is recorded, 2 records it always, 0 only prints it.
-- @JK smallint
-- @Rok smallint
-- @WersjaKal smallint
-- @Jedn varchar(15)
-- @Sortowanie smallint = 0
-- @WpisacDate smallint = 0
DROP TABLE IF EXISTS temp."#ZmWymiaru";
CREATE TEMP TABLE "#ZmWymiaru" (UID UNIQUEIDENTIFIER, NrEto INT, Osoba VARCHAR(160), Nazwisko VARCHAR(50),
                                 Imie VARCHAR(50), WymiarN SMALLINT, DataZ DATETIME, Wymiar SMALLINT, Zw DATETIME);
INSERT INTO temp."#ZmWymiaru"
SELECT s.UID, s.NrEto, s.Osoba, s.Nazwisko, s.Imie, 20,
       date(@Rok || '-01-01', '+' || (3600 - s.Staz) || ' days') || ' 00:00:00.000', 26, s.DataZwolnienia
FROM (SELECT o.*, pl_StazDni(o.UID, @Rok || '-01-01 00:00:00.000', 0, 1) AS Staz
      FROM kdvOsoby o
      WHERE o.JK = @JK AND o.Pracownik = 1
        AND (o.DataZwolnienia IS NULL OR substr(o.DataZwolnienia, 1, 4) >= @Rok || '')
        AND (@Jedn IS NULL OR ifnull(o.Jedn, '') LIKE @Jedn)
        AND (@WersjaKal IS NULL OR wdb_WersjaKalendarza(o.UID) = @WersjaKal)) s
WHERE s.Staz < 3600 AND 3600 - s.Staz < 365;
UPDATE tblPracownicy
SET DataZmWymiaru = (SELECT z.DataZ FROM temp."#ZmWymiaru" z WHERE z.UID = tblPracownicy.UID)
WHERE ifnull(@WpisacDate, 0) IN (1, 2) AND DataZmWymiaru IS NULL
  AND UID IN (SELECT UID FROM temp."#ZmWymiaru");
UPDATE tblPracownicy
SET DataZmWymiaru = (SELECT z.DataZ FROM temp."#ZmWymiaru" z WHERE z.UID = tblPracownicy.UID)
WHERE ifnull(@WpisacDate, 0) = 2 AND DataZmWymiaru IS NOT NULL
  AND UID IN (SELECT UID FROM temp."#ZmWymiaru");
SELECT UID, NrEto, Osoba, WymiarN, DataZ, Wymiar, Zw
FROM temp."#ZmWymiaru"
ORDER BY CASE WHEN @Sortowanie = 1 THEN DataZ END, Nazwisko COLLATE PL_CI, Imie COLLATE PL_CI, NrEto
