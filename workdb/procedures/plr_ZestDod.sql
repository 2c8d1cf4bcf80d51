-- The pay components granted to persons (report 25): one row per allowance of
-- kdtDodatki with its period, its amount (or percentage of the basic pay) and Typ
-- "zł" or "%". @Skladniki keeps the components listed ("W002,W003"); @Co 1 keeps
-- the grants that begin from @DataOd to @DataDo, 2 those that end then, 3 those in
-- force then, 0 all; @TylkoZatr keeps the persons employed today. @Sort 1, 2, 3
-- groups by unit, cost centre or payroll list (Symbol with its heading SymbolN).
-- Persons locked for @Uz are left out; Tak is then 1.
-- @JK smallint
-- @DataOd datetime
-- @DataDo datetime
-- @Co smallint = 0
-- @TylkoZatr bit = 0
-- @Skladniki varchar(100)
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Uz varchar(20) = ''
-- @Sort smallint = 0
WITH okres(Od, Do) AS (
    SELECT ifnull(substr(@DataOd, 1, 10), '0000-00-00'), ifnull(substr(@DataDo, 1, 10), '9999-99-99')
),
dodatki AS (
    SELECT d.*, substr(d.DataOd, 1, 10) AS Od, ifnull(substr(d.DataDo, 1, 10), '9999-99-99') AS Do
    FROM kdtDodatki d
    WHERE (@Skladniki IS NULL OR instr(',' || replace(@Skladniki, ' ', '') || ',', ',' || d.SkladnikPlac || ',') > 0)
),
wybrane AS (
    SELECT p.*, d.SkladnikPlac, d.Typ, d.Kwota, d.DataOd AS DataOdD, d.DataDo AS DataDoD,
           p.UID IN (SELECT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), '')) AS Zablokowana
    FROM dodatki d
    JOIN kdvOsobyRaport p ON p.UID = d.UID_tblPracownicy
    CROSS JOIN okres o
    WHERE p.JK = @JK
      AND (@UIDp IS NULL OR p.UID = @UIDp)
      AND (@Jedn IS NULL OR ifnull(p.Jedn, '') LIKE @Jedn)
      AND (@Komorka IS NULL OR ifnull(p.Komorka, '') LIKE @Komorka)
      AND (@Listy IS NULL OR ',' || replace(@Listy, ' ', '') || ',' LIKE '%,' || p.NrListy || ',%')
      AND (ifnull(@TylkoZatr, 0) = 0
           OR (p.Pracownik = 1 AND (p.DataZwolnienia IS NULL OR substr(p.DataZwolnienia, 1, 10) >= date('now'))))
      AND CASE ifnull(@Co, 0)
              WHEN 1 THEN d.Od BETWEEN o.Od AND o.Do
              WHEN 2 THEN d.Do BETWEEN o.Od AND o.Do
              WHEN 3 THEN d.Od <= o.Do AND d.Do >= o.Od
              ELSE 1 END
)
SELECT CASE @Sort WHEN 1 THEN ifnull(w.Jedn, '') WHEN 2 THEN ifnull(w.Komorka, '') WHEN 3 THEN ifnull(w.NrListy, '') || '' ELSE '' END AS Symbol,
       CASE @Sort WHEN 1 THEN w.JednN WHEN 2 THEN w.KomorkaN WHEN 3 THEN w.ListaN ELSE '' END AS SymbolN,
       w.UID AS UIDp, w.Osoba, ifnull(s.Nazwa, w.SkladnikPlac) AS Skladnik, w.DataOdD AS DataOd, w.DataDoD AS DataDo,
       w.Kwota, CASE WHEN w.Typ = 'P' THEN '%' ELSE 'zł' END AS Typ,
       (SELECT count(*) FROM wybrane WHERE Zablokowana) > 0 AS Tak
FROM wybrane w
LEFT JOIN kdsSkladnikiPlac s ON s.JK = w.JK AND s.Symbol = w.SkladnikPlac
WHERE NOT w.Zablokowana
ORDER BY 1, w.Nazwisko COLLATE PL_CI, w.Imie COLLATE PL_CI, w.NrEto, w.SkladnikPlac, w.DataOdD
