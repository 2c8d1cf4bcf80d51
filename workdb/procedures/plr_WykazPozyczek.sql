-- The loans of the persons (report 20): amount lent, repaid (at the cash desk and
-- through the loan's pay component on the payroll lists paid within its repayment
-- period, at most the amount) and the balance; Ogr "spłacona" marks a repaid loan.
-- @Typ 1 keeps the unpaid loans, 2 the repaid ones. The loan date, the start and the
-- end of the repayment are each limited by their own range (a bound not given is
-- no limit). @Sortowanie 1 orders by name and date, 0 by date and name.
-- Persons locked for @Uz are left out.
-- @JK smallint
-- @Typ smallint = 0
-- @DataOd datetime
-- @DataDo datetime
-- @DataPOd datetime
-- @DataPDo datetime
-- @DataKOd datetime
-- @DataKDo datetime
-- @SkladnikPlac varchar(4)
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Uz varchar(20) = ''
-- @Sortowanie smallint = 0
WITH pozyczki AS (
    SELECT z.*, o.Nazwisko, o.Imie, o.NrEto, o.Stanowisko,
           rtrim(o.Osoba) || ' (' || o.NrEto || ')' AS Osoba,
           (SELECT tsql_sum(k.Kwota)
            FROM kdtListy_kwoty k
            JOIN kdtListy_pozycje p ON p.UID = k.UID_kdtListy_pozycje
            JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
            WHERE p.UID_tblPracownicy = z.UID_tblPracownicy AND k.SkladnikPlac = z.SkladnikPlac
              AND substr(w.DataWyplaty, 1, 10) >= substr(ifnull(z.DataPOd, z.DataP), 1, 10)
              AND (z.DataPDo IS NULL OR substr(w.DataWyplaty, 1, 10) <= substr(z.DataPDo, 1, 10))) AS ZList
    FROM kdtPozyczki z
    JOIN kdvOsoby o ON o.UID = z.UID_tblPracownicy
    WHERE o.JK = @JK
      AND (@UIDp IS NULL OR o.UID = @UIDp)
      AND (@SkladnikPlac IS NULL OR z.SkladnikPlac = @SkladnikPlac)
      AND (@Jedn IS NULL OR ifnull(o.Jedn, '') LIKE @Jedn)
      AND (@Komorka IS NULL OR ifnull(o.Komorka, '') LIKE @Komorka)
      AND (@Listy IS NULL OR ',' || replace(@Listy, ' ', '') || ',' LIKE '%,' || o.NrListy || ',%')
      AND (@DataOd IS NULL OR substr(z.DataP, 1, 10) >= substr(@DataOd, 1, 10))
      AND (@DataDo IS NULL OR substr(z.DataP, 1, 10) <= substr(@DataDo, 1, 10))
      AND (@DataPOd IS NULL OR substr(z.DataPOd, 1, 10) >= substr(@DataPOd, 1, 10))
      AND (@DataPDo IS NULL OR substr(z.DataPOd, 1, 10) <= substr(@DataPDo, 1, 10))
      AND (@DataKOd IS NULL OR substr(z.DataPDo, 1, 10) >= substr(@DataKOd, 1, 10))
      AND (@DataKDo IS NULL OR substr(z.DataPDo, 1, 10) <= substr(@DataKDo, 1, 10))
      AND o.UID NOT IN (SELECT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), ''))
),
salda AS (
    SELECT *, min(Kwota, tsql_add(SplataKasa, ifnull(ZList, 0))) AS Spl FROM pozyczki
)
SELECT Osoba, Stanowisko, Nazwa AS NazwaP, DataP, CASE WHEN Spl >= Kwota THEN 'spłacona' ELSE '' END AS Ogr,
       Kwota AS Kw, Spl, tsql_subtract(Kwota, Spl) AS Saldo
FROM salda
WHERE CASE ifnull(@Typ, 0) WHEN 1 THEN Spl < Kwota WHEN 2 THEN Spl >= Kwota ELSE 1 END
ORDER BY CASE WHEN @Sortowanie = 1 THEN Nazwisko END COLLATE PL_CI, CASE WHEN @Sortowanie = 1 THEN Imie END COLLATE PL_CI,
         DataP, Nazwisko COLLATE PL_CI, Imie COLLATE PL_CI, NrEto
