-- Awards and penalties given from @DataOd to @DataDo (report 535): one row per entry
-- with its kind. @Typ 0 only awards, 1 only penalties, 2 (or Null) both; @Symbol one
-- kind, @UIDp one person; @Sortowanie 0 name, 1 personnel number, 2 date. Persons
-- locked for the connection's login are left out.
-- @JK smallint
-- @DataOd datetime
-- @DataDo datetime
-- @Typ smallint
-- @Symbol varchar(5)
-- @UIDp uniqueidentifier
-- @Sortowanie smallint
SELECT n.ID, p.UID AS UIDp, p.NrEto, p.Osoba, p.Jedn, p.Komorka, p.Stanowisko, n.Data, n.TypNK,
       CASE n.TypNK WHEN 1 THEN 'Kara' ELSE 'Nagroda' END AS Rodzaj,
       n.Symbol, t.Nazwa, n.Opis
FROM kdtNK n
JOIN kdvOsoby p ON p.UID = n.UID_tblPracownicy
LEFT JOIN kdsTypyNK t ON t.Symbol = n.Symbol
WHERE p.JK = @JK
  AND (@DataOd IS NULL OR substr(n.Data, 1, 10) >= substr(@DataOd, 1, 10))
  AND (@DataDo IS NULL OR substr(n.Data, 1, 10) <= substr(@DataDo, 1, 10))
  AND (ifnull(@Typ, 2) NOT IN (0, 1) OR n.TypNK = @Typ)
  AND (ifnull(@Symbol, '') = '' OR n.Symbol = @Symbol)
  AND (@UIDp IS NULL OR p.UID = @UIDp)
  AND p.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane)
ORDER BY CASE ifnull(@Sortowanie, 0) WHEN 1 THEN p.NrEto WHEN 2 THEN n.Data END,
         p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto, n.Data
