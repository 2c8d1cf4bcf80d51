-- The benefit card of one person: the benefits the approved lists paid
-- (kdvZasilki) whose period of incapacity begins from @DataOd to @DataDo, with
-- the person's insurance data on every row.
-- @UID uniqueidentifier
-- @DataOd datetime
-- @DataDo datetime
-- @TypAbsencji varchar(16)
-- @KodZus varchar(16)
SELECT rtrim(rtrim(p.Nazwisko || ' ' || ifnull(p.Imie, '')) || ' ' || ifnull(p.ImieDrugie, '')) AS Osoba,
       u.DataOd AS DataOdU,
       p.DataZwolnienia AS DataDoU, p.DataUrodzenia, p.Pesel,
       z.Lista, z.DataWyplaty, z.DataOd, z.DataDo,
       CAST(julianday(substr(z.DataDo, 1, 10)) - julianday(substr(z.DataOd, 1, 10)) + 1 AS INTEGER) AS DniKal,
       z.KwotaDzien, z.KwotaWypl, z.KwotaPod, tsql_subtract(z.KwotaWypl, z.KwotaPod) AS Netto,
       z.ProcWyp || '%' AS ProcWyp, t.Nazwa, z.KodChoroby, z.OkresPodst, z.KwotaPodst, z.WyplZaDni
FROM kdvZasilki z
JOIN tblPracownicy p ON p.UID = z.UID_tblPracownicy
LEFT JOIN kdsTypyAbsencji t ON t.Symbol = z.TypAbsencji
LEFT JOIN kdtUbezpieczenia u ON u.ID = (SELECT u2.ID FROM kdtUbezpieczenia u2
                                        WHERE u2.UID_tblPracownicy = p.UID AND u2.UbezpChorobowe = 1
                                        ORDER BY u2.DataOd LIMIT 1)
WHERE z.UID_tblPracownicy = @UID
  AND (@DataOd IS NULL OR substr(z.DataOd, 1, 10) >= substr(@DataOd, 1, 10))
  AND (@DataDo IS NULL OR substr(z.DataOd, 1, 10) <= substr(@DataDo, 1, 10))
  AND (@TypAbsencji IS NULL OR z.TypAbsencji = @TypAbsencji)
  AND (@KodZus IS NULL OR t.KodZUS = @KodZus)
ORDER BY z.DataOd, z.DataWyplaty
