-- The addresses of the person's data sheet (report 510) of the person @UID (every
-- person when Null): the home address with its municipality, district and
-- voivodeship, the post office and the telephone, and the address on one line.
-- @UID uniqueidentifier
SELECT p.UID AS UIDp, p.NrEto, p.Osoba, 'zamieszkania' AS Rodzaj, p.Ulica, p.NrDomu, p.NrLokalu, p.Kod, p.Miasto, p.Poczta,
       g.Nazwa AS Gmina, g.Powiat, g.Wojewodztwo, p.Telefon, wdb_AdresOsoby(p.UID) AS Adres
FROM kdvOsoby p
LEFT JOIN tslGminy g ON g.Symbol = p.IDGminy
WHERE (@UID IS NULL OR p.UID = @UID)
  AND p.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane)
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto
