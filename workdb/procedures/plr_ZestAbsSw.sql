-- Benefits and breaks in work with their payments: the benefits the approved
-- lists paid (kdvZasilki) whose period begins from @DataOd to @DataDo and whose payment date lies
-- from @DataWOd to @DataWDo, and the unpaid breaks (no payment date); @BezW 1
-- keeps only those without a payment date.
-- @JK smallint
-- @DataOd datetime
-- @DataDo datetime
-- @TypAbsencji varchar(3)
-- @KodZus varchar(3)
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Uz varchar(20) = ''
-- @DataWOd datetime
-- @DataWDo datetime
-- @BezW bit = 0
DROP TABLE IF EXISTS temp."#Swiadczenia";
CREATE TEMP TABLE "#Swiadczenia" (UID UNIQUEIDENTIFIER, DataOd DATETIME, DataDo DATETIME, TypAbsencji VARCHAR(3),
                                  KodZus VARCHAR(3), DniKal SMALLINT, WyplZaDni SMALLINT, DataWyplaty DATETIME,
                                  ProcWyp SMALLINT, KwotaWypl MONEY);
INSERT INTO temp."#Swiadczenia"
SELECT z.UID_tblPracownicy, z.DataOd, z.DataDo, z.TypAbsencji, t.KodZUS,
       CAST(julianday(substr(z.DataDo, 1, 10)) - julianday(substr(z.DataOd, 1, 10)) + 1 AS INTEGER),
       z.WyplZaDni, z.DataWyplaty, z.ProcWyp, z.KwotaWypl
FROM kdvZasilki z LEFT JOIN kdsTypyAbsencji t ON t.Symbol = z.TypAbsencji;
INSERT INTO temp."#Swiadczenia"
SELECT a.UID, a.DataOd, a.DataDo, a.TypAbsencji, a.KodZus, a.DniKal, NULL, NULL, NULL, 0
FROM kdvAbsencje a
WHERE a.TypAbsencji IN ('UB', 'NN', 'NU', 'UWY');
SELECT p.UID AS UIDx, p.Osoba, s.DataOd, s.DataDo, s.TypAbsencji, s.KodZus, s.DniKal, s.WyplZaDni,
       s.DataWyplaty, s.ProcWyp, s.KwotaWypl,
       (SELECT count(*) > 0 FROM kdvOgrDostepOsob z JOIN tblPracownicy q ON q.UID = z.UID
        WHERE q.JK = @JK AND z.Uz IN (trim(ifnull(@Uz, '')), '')) AS Tak
FROM temp."#Swiadczenia" s
JOIN kdvOsobyRaport p ON p.UID = s.UID
WHERE p.JK = @JK
  AND (@DataOd IS NULL OR substr(s.DataOd, 1, 10) >= substr(@DataOd, 1, 10))
  AND (@DataDo IS NULL OR substr(s.DataOd, 1, 10) <= substr(@DataDo, 1, 10))
  AND (@DataWOd IS NULL OR substr(s.DataWyplaty, 1, 10) >= substr(@DataWOd, 1, 10))
  AND (@DataWDo IS NULL OR substr(s.DataWyplaty, 1, 10) <= substr(@DataWDo, 1, 10))
  AND (ifnull(@BezW, 0) = 0 OR s.DataWyplaty IS NULL)
  AND (@TypAbsencji IS NULL OR s.TypAbsencji = @TypAbsencji)
  AND (@KodZus IS NULL OR s.KodZus = @KodZus)
  AND (@UIDp IS NULL OR p.UID = @UIDp)
  AND (@Jedn IS NULL OR ifnull(p.Jedn, '') LIKE @Jedn)
  AND (@Komorka IS NULL OR ifnull(p.Komorka, '') LIKE @Komorka)
  AND (@Listy IS NULL OR ',' || replace(@Listy, ' ', '') || ',' LIKE '%,' || p.NrListy || ',%')
  AND p.UID NOT IN (SELECT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), ''))
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto, s.DataOd
