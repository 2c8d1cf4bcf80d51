-- A person's pay allowances in force on a day.
-- @JK smallint
-- @UID uniqueidentifier
-- @Dzien datetime
SELECT d.DataOd, d.DataDo,
       d.SkladnikPlac || ' - ' || ifnull(s.Nazwa, '') AS Skladnik,
       d.Kwota,
       CASE d.Typ WHEN 'P' THEN '% zasadniczego' ELSE 'kwota' END AS Typ
FROM kdtDodatki d
LEFT JOIN kdsSkladnikiPlac s ON s.JK = @JK AND s.Symbol = d.SkladnikPlac
WHERE d.UID_tblPracownicy = @UID
  AND d.UID_tblPracownicy NOT IN (SELECT UID FROM kdvOsobyZablokowane)
  AND substr(d.DataOd, 1, 10) <= substr(@Dzien, 1, 10)
  AND (d.DataDo IS NULL OR substr(d.DataDo, 1, 10) >= substr(@Dzien, 1, 10))
ORDER BY d.SkladnikPlac
