-- A person as the declarations name and address it: tax office code, the kind of
-- tax number, ISO birth date, municipality with its district and province.
-- A person files with the NIP when the PESEL is missing or the person's kind of
-- tax number says so (TypUS 1), as the report of persons per XML file prints it.
CREATE VIEW kdvOsobyPit AS
SELECT p.UID, p.NrEto, printf('%04d', ifnull(p.UrzSkarbowyID, 0)) AS KodU,
       ifnull(p.Pesel, '') AS Pesel,
       CASE WHEN ifnull(p.Pesel, '') <> '' AND ifnull(p.TypUS, 0) <> 1 THEN 'Numer PESEL' ELSE 'NIP' END AS NazwaPeselNIP,
       ifnull(p.NIP, '') AS NIP, p.Imie, p.Nazwisko, substr(p.DataUrodzenia, 1, 10) AS DataUr,
       '' AS ZNIP, '' AS ZDok, '' AS ZIDKraju, 'PL' AS IDKraju,
       g.Wojewodztwo, g.Powiat, g.Nazwa AS Gmina,
       CASE WHEN p.Ulica LIKE 'ul. %' THEN substr(p.Ulica, 5) ELSE ifnull(p.Ulica, '') END AS Ulica,
       ifnull(p.NrDomu, '') AS NrDomu, ifnull(p.NrLokalu, '') AS NrLokalu, p.Miasto, p.Kod, p.Poczta
FROM tblPracownicy p
LEFT JOIN tslGminy g ON g.Symbol = p.IDGminy;
