-- What the printed templates read of contracts and bills: a bill with its
-- social contributions together (SklSpol) and the amount to pay (DoWyplaty),
-- beside its contract and the contractor's name and address.
CREATE VIEW kdvRachunkiWydruk AS
SELECT r.UID AS UIDr, r.UID_kdtZlecenia, r.UID_kdtListy_wykaz, r.DataRach, r.Kwota AS KwotaRach,
       r.SklEm, r.SklRe, r.SklCh, r.SklZdr, r.Koszt, r.ZalPod, r.PPK, r.SklZ, r.SklP,
       tsql_add(tsql_add(ifnull(r.SklEm, 0), ifnull(r.SklRe, 0)), ifnull(r.SklCh, 0)) AS SklSpol,
       tsql_subtract(tsql_add(tsql_subtract(tsql_subtract(tsql_subtract(tsql_subtract(tsql_subtract(
           ifnull(r.Kwota, 0), ifnull(r.SklEm, 0)), ifnull(r.SklRe, 0)), ifnull(r.SklCh, 0)),
           ifnull(r.SklZdr, 0)), ifnull(r.ZalPod, 0)), ifnull(r.NadwZal, 0)), ifnull(r.PPK, 0)) AS DoWyplaty
FROM kdtRachunki r;

CREATE VIEW kdvZleceniaWydruk AS
SELECT z.UID AS UIDz, z.JK, z.UID_tblPracownicy, z.NrZlec, z.Rok, z.DataZlec, z.TypZlecenia, z.Tresc,
       z.DataOd, z.DataDo, z.Kwota, z.Jedn, z.Komorka, z.RodzajZatrudnienia, z.SystemPlac,
       p.Imie, p.Nazwisko, p.Ulica, p.NrDomu, p.NrLokalu, p.Kod, p.Miasto, p.Pesel,
       p.NrEto || ' - ' || p.Osoba AS Osoba, p.Osoba AS OsobaN
FROM kdtZlecenia z
JOIN kdvOsoby p ON p.UID = z.UID_tblPracownicy;
