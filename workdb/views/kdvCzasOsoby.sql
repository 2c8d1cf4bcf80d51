-- A person as the work-time reports head it: the name with the personnel number,
-- the name of the first position and of the organisational unit.
CREATE VIEW kdvCzasOsoby AS
SELECT o.UID, o.JK, o.NrEto, o.Nazwisko, o.Imie, o.Plec, o.Pracownik, o.Jedn, o.Komorka, o.NrListy,
       o.DataZatrudnienia, o.DataZwolnienia,
       o.Osoba || ' (' || o.NrEto || ')' AS Osoba,
       (SELECT s1.Nazwa FROM kdtStanowiska s JOIN kdsStanowiska s1 ON s1.Symbol = s.Stanowisko
        WHERE s.UID_tblPracownicy = o.UID ORDER BY s.Nr, s.DataOd DESC LIMIT 1) AS Stanowisko,
       ifnull(j.Nazwa, o.Jedn) AS Jednostka
FROM kdvOsoby o
LEFT JOIN kdsJednostki j ON j.JK = o.JK AND j.Symbol = o.Jedn;
