-- The pay allowances of the person's data sheet (report 510) of the person @UID
-- (every person of the unit when Null): every allowance recorded, by component and
-- start, with the component's name, an amount (Typ 'K') or a percentage (Typ 'P')
-- and its dates; W 1 marks those in force today.
-- @JK smallint
-- @UID uniqueidentifier
SELECT p.UID AS UIDp, p.NrEto, p.Osoba, d.SkladnikPlac, k.Nazwa, d.Typ,
       CASE d.Typ WHEN 'P' THEN 'procent' ELSE 'kwota' END AS Rodzaj, d.Kwota, d.DataOd, d.DataDo,
       substr(d.DataOd, 1, 10) <= substr(tsql_getdate(), 1, 10)
       AND (d.DataDo IS NULL OR substr(d.DataDo, 1, 10) >= substr(tsql_getdate(), 1, 10)) AS W
FROM kdvOsoby p
JOIN kdtDodatki d ON d.UID_tblPracownicy = p.UID
LEFT JOIN kdsSkladnikiPlac k ON k.JK = p.JK AND k.Symbol = d.SkladnikPlac
WHERE p.JK = @JK
  AND (@UID IS NULL OR p.UID = @UID)
  AND p.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane)
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto, d.SkladnikPlac, d.DataOd
