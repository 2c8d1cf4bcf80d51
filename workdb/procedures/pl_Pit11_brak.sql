-- The persons paid on the payroll lists of the tax year @Rok whose data for the
-- PIT-11 declaration is incomplete: their tax office (its code), country,
-- voivodeship, county and commune (of the commune symbol), house number, town, post
-- code and post office, each as recorded or "brak" when missing. Persons locked for
-- the connection's login are left out.
-- @Rok smallint
-- @JK smallint
WITH osoby AS (
    SELECT DISTINCT r.UID_tblPracownicy AS UID, r.Osoba FROM kdvRaportyPozycje r WHERE r.JK = @JK AND r.RokWypl = @Rok AND r.UID_tblPracownicy NOT IN (SELECT UID FROM kdvOsobyZablokowane)
),
dane AS (
    SELECT s.Osoba, o.Nazwisko, o.Imie, o.NrEto,
           nullif(trim(ifnull(u.KodU, '')), '') AS Urz,
           CASE WHEN g.Symbol IS NULL THEN NULL ELSE 'PL' END AS Kraj,
           nullif(trim(ifnull(g.Wojewodztwo, '')), '') AS Woj,
           nullif(trim(ifnull(g.Powiat, '')), '') AS Pow,
           nullif(trim(ifnull(g.Nazwa, '')), '') AS Gm,
           nullif(trim(ifnull(o.NrDomu, '')), '') AS Dom,
           nullif(trim(ifnull(o.Miasto, '')), '') AS Miasto,
           nullif(trim(ifnull(o.Kod, '')), '') AS Kod,
           nullif(trim(ifnull(o.Poczta, '')), '') AS Poczta
    FROM osoby s
    JOIN tblPracownicy o ON o.UID = s.UID
    LEFT JOIN fksUrzedyWykaz u ON u.TypU = 'U' AND u.ID = o.UrzSkarbowyID
    LEFT JOIN tslGminy g ON g.Symbol = o.IDGminy
)
SELECT Osoba, ifnull(Urz, 'brak') AS Urz, ifnull(Kraj, 'brak') AS Kraj, ifnull(Woj, 'brak') AS Woj,
       ifnull(Pow, 'brak') AS Pow, ifnull(Gm, 'brak') AS Gm, ifnull(Dom, 'brak') AS Dom,
       ifnull(Miasto, 'brak') AS Miasto, ifnull(Kod, 'brak') AS Kod, ifnull(Poczta, 'brak') AS Poczta
FROM dane
WHERE Urz IS NULL OR Kraj IS NULL OR Woj IS NULL OR Pow IS NULL OR Gm IS NULL OR Dom IS NULL
   OR Miasto IS NULL OR Kod IS NULL OR Poczta IS NULL
ORDER BY Nazwisko COLLATE PL_CI, Imie COLLATE PL_CI, NrEto
