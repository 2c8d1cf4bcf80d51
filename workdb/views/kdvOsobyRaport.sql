-- A person as the person lists print and group it: the name with the personnel
-- number, and the headings of the person's unit, cost centre and payroll list.
CREATE VIEW kdvOsobyRaport AS
SELECT p.UID, p.JK, p.NrEto, p.Nazwisko, p.Imie, p.ImieDrugie, p.Plec, p.Pracownik,
       p.DataUrodzenia, p.DataZatrudnienia, p.DataZwolnienia, p.Jedn, p.Komorka, p.NrListy,
       p.Wyksztalcenie,
       rtrim(rtrim(p.Nazwisko || ' ' || ifnull(p.Imie, '')) || ' ' || ifnull(p.ImieDrugie, ''))
           || ' (' || p.NrEto || ')' AS Osoba,
       ifnull(p.Jedn, '') || ' - ' || ifnull(j.Nazwa, '') AS JednN,
       ifnull(p.Komorka, '') || ' - ' || ifnull(k.Nazwa, '') AS KomorkaN,
       'lista ' || ifnull(p.NrListy, '') || ' - ' || ifnull(l.Nazwa, '') AS ListaN
FROM tblPracownicy p
LEFT JOIN kdsJednostki j ON j.JK = p.JK AND j.Symbol = p.Jedn
LEFT JOIN kdsKomorkiKosztow k ON k.JK = p.JK AND k.Symbol = p.Komorka
LEFT JOIN kdsNumeryListPlac l ON l.JK = p.JK AND l.Numer = p.NrListy;
