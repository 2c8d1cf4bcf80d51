-- What the printed templates read of a contract: the contract beside the
-- contractor's name, address and PESEL.
CREATE VIEW kdvZleceniaWydruk AS
SELECT z.UID AS UIDz, z.JK, z.UID_tblPracownicy, z.NrZlec, z.Rok, z.DataZlec, z.TypZlecenia, z.Tresc,
       z.DataOd, z.DataDo, z.Kwota, z.Jedn, z.Komorka, z.RodzajZatrudnienia, z.SystemPlac,
       p.Imie, p.Nazwisko, p.Ulica, p.NrDomu, p.NrLokalu, p.Kod, p.Miasto, p.Pesel,
       p.NrEto || ' - ' || p.Osoba AS Osoba, p.Osoba AS OsobaN
FROM kdtZlecenia z
JOIN kdvOsoby p ON p.UID = z.UID_tblPracownicy;
