-- Fills a new payroll list with contract bills of its unit that are on no list yet:
-- of the period @DataOd to @DataDo (either may be Null: no limit), of the contract
-- type @TypZ, the unit, cost-centre and kind-of-employment masks ("*" and "?"), the
-- pay system @Sp, and all (@Wsk 0), the paid (1) or the unpaid (2) bills; one bill
-- per person, the earliest. The bills go over with the pay component @Skl and the
-- transfer component @SklP (kdvRachunkiNaListe); il is the number of bills on the
-- list. A person without a kind of employment or a pay system fails the call and
-- nothing is written. Bills of persons locked for the connection's login stay off.
-- @UID uniqueidentifier REQUIRED
-- @DataOd datetime
-- @DataDo datetime
-- @TypZ varchar(1) = ''
-- @Jedn varchar(15) = ''
-- @Komorka varchar(10) = ''
-- @Rz varchar(3) = ''
-- @Sp smallint
-- @Skl varchar(4)
-- @SklP varchar(4)
-- @Wsk smallint = 0
WITH chosen AS (
    SELECT b.UID, row_number() OVER (PARTITION BY b.UID_tblPracownicy ORDER BY b.DataRach, b.UID) AS n
    FROM kdvRachunkiPozycje b
    JOIN kdtListy_wykaz w ON w.UID = @UID AND w.JK = b.JK
    WHERE b.UID_kdtListy_wykaz IS NULL
      AND b.UID_tblPracownicy NOT IN (SELECT UID FROM kdvOsobyZablokowane)
      AND (@DataOd IS NULL OR date(b.DataRach) >= date(@DataOd))
      AND (@DataDo IS NULL OR date(b.DataRach) <= date(@DataDo))
      AND (ifnull(@TypZ, '') = '' OR b.TypZlecenia = @TypZ)
      AND (ifnull(@Jedn, '') = '' OR ifnull(b.Jedn, '') LIKE replace(replace(@Jedn, '*', '%'), '?', '_'))
      AND (ifnull(@Komorka, '') = '' OR ifnull(b.Komorka, '') LIKE replace(replace(@Komorka, '*', '%'), '?', '_'))
      AND (ifnull(@Rz, '') = '' OR ifnull(b.RodzajZatrudnienia, '') LIKE replace(replace(@Rz, '*', '%'), '?', '_'))
      AND (@Sp IS NULL OR b.SystemPlac = @Sp)
      AND (ifnull(@Wsk, 0) = 0 OR (@Wsk = 1 AND b.Wsk = 1) OR (@Wsk = 2 AND b.Wsk = 0)))
INSERT INTO kdvRachunkiNaListe (UID_kdtRachunki, UID_kdtListy_wykaz, SklZ, SklP)
SELECT UID, @UID, @Skl, @SklP FROM chosen WHERE n = 1;
SELECT count(*) AS il FROM kdtRachunki WHERE UID_kdtListy_wykaz = @UID
