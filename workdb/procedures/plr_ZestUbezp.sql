-- Contribution bases and contributions (report 6), by who finances them: the
-- insured person or the payer, with the Labour Fund, FGŚP and FEP. @Typ: 0 a
-- row per person, 1 one row for everything.
-- Positions of persons locked for @Uz are left out; Tak is then 1.
-- @JK smallint
-- @RokOd smallint
-- @MiesOd smallint
-- @RokDo smallint
-- @MiesDo smallint
-- @Typ smallint = 0
-- @DataWyplOd datetime
-- @DataWyplDo datetime
-- @Zatw bit = 0
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Rz varchar(3)
-- @Sp smallint
-- @Uz varchar(20) = ''
WITH wybrane AS (
    SELECT r.*, CASE WHEN z.UID IS NULL THEN 0 ELSE 1 END AS Zablokowana
    FROM kdvRaportyPozycje r
    LEFT JOIN (SELECT DISTINCT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), '')) z ON z.UID = r.UID_tblPracownicy
    WHERE r.JK = @JK
      AND wdb_MiesiacWOkresie(r.Okres, @RokOd, @MiesOd, @RokDo, @MiesDo) = 1
      AND (@DataWyplOd IS NULL OR r.DataWyplaty >= @DataWyplOd)
      AND (@DataWyplDo IS NULL OR r.DataWyplaty <= @DataWyplDo)
      AND (ifnull(@Zatw, 0) = 0 OR r.DataZatw IS NOT NULL)
      AND (@UIDp IS NULL OR r.UID_tblPracownicy = @UIDp)
      AND (@Listy IS NULL OR instr(',' || replace(@Listy, ' ', '') || ',', ',' || r.Numer || ',') > 0)
      AND (@Jedn IS NULL OR r.Jedn LIKE @Jedn)
      AND (@Komorka IS NULL OR r.Komorka LIKE @Komorka)
      AND (@Rz IS NULL OR r.RodzajZatrudnienia LIKE @Rz)
      AND (@Sp IS NULL OR r.SystemPlac = @Sp)
)
SELECT CASE WHEN ifnull(@Typ, 0) = 0 THEN Osoba ELSE '' END AS Osoba,
       tsql_sum(KwotaOB) AS KwotaOB,
       tsql_sum(PodstawaER) AS PodstawaER,
       tsql_sum(PodstawaCH) AS PodstawaCh,
       tsql_sum(CASE WHEN SklCh > 0 THEN PodstawaCH ELSE 0 END) AS PodstawaCh1,
       tsql_sum(CASE WHEN SklWy > 0 THEN PodstawaCH ELSE 0 END) AS PodstawaWy1,
       tsql_sum(PodstawaZdr) AS PodstawaZdr,
       tsql_sum(SklEm) AS SklEm,
       tsql_sum(SklRe) AS SklRe,
       tsql_sum(SklCh) AS SklCh,
       tsql_sum(tsql_add(tsql_add(SklEm, SklRe), SklCh)) AS Ubezp,
       tsql_sum(SklZdr) AS SklZdr,
       tsql_sum(tsql_add(tsql_add(tsql_add(SklEm, SklRe), SklCh), SklZdr)) AS UbezpS,
       tsql_sum(SklEm1) AS SklEm1,
       tsql_sum(SklRe1) AS SklRe1,
       tsql_sum(SklWy) AS SklWy,
       tsql_sum(tsql_add(tsql_add(SklEm1, SklRe1), SklWy)) AS Ubezp1,
       tsql_sum(SklFP) AS SklFP,
       tsql_sum(SklFG) AS SklFG,
       tsql_sum(SklFEP) AS SklFEP,
       tsql_sum(tsql_add(tsql_add(tsql_add(SklEm1, SklRe1), SklWy), tsql_add(tsql_add(SklFP, SklFG), SklFEP))) AS UbezpS1,
       tsql_sum(tsql_add(SklEm, SklEm1)) AS SEm,
       tsql_sum(tsql_add(SklRe, SklRe1)) AS SRe,
       tsql_sum(tsql_add(tsql_add(tsql_add(tsql_add(SklEm, SklRe), SklCh), SklZdr), tsql_add(tsql_add(SklEm1, SklRe1), SklWy))) AS Ss,
       tsql_sum(tsql_add(tsql_add(SklFP, SklFG), SklFEP)) AS Sp,
       (SELECT count(*) FROM wybrane WHERE Zablokowana = 1) > 0 AS Tak
FROM wybrane
WHERE Zablokowana = 0
GROUP BY 1
ORDER BY 1 COLLATE PL_CI
