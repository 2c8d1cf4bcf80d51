-- Chosen pay components (report 516): one row per person with the amounts of up
-- to six components (@Skl1 to @Skl6, Kwota1 to Kwota6) summed over the chosen
-- payroll list positions; Opis1 to Opis6 name the components (empty when not
-- chosen), the amount of a component not chosen is Null.
-- @JK smallint
-- @RokOd smallint
-- @MiesOd smallint
-- @RokDo smallint
-- @MiesDO smallint
-- @DataWyplOd datetime
-- @DataWyplDo datetime
-- @Zatw bit
-- @Skl1 varchar(4)
-- @Skl2 varchar(4)
-- @Skl3 varchar(4)
-- @Skl4 varchar(4)
-- @Skl5 varchar(4)
-- @Skl6 varchar(4)
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Rz varchar(3)
-- @Sp smallint
-- @Uz varchar(20)
WITH poz AS (
    SELECT r.UID, r.UID_tblPracownicy
    FROM kdvRaportyPozycje r
    WHERE r.JK = @JK
      AND wdb_PozycjaWybrana(r.UID, @JK, @Zatw, @UIDp, @Listy, @Jedn, @Komorka, @Rz, @Sp, @Uz) = 1
      AND wdb_OkresPozycji(r.UID, @RokOd, @MiesOd, @RokDo, @MiesDO, @DataWyplOd, @DataWyplDo) = 1
),
wybrane (Nr, Symbol) AS (
    VALUES (1, @Skl1), (2, @Skl2), (3, @Skl3), (4, @Skl4), (5, @Skl5), (6, @Skl6)
),
kwoty AS (
    SELECT poz.UID_tblPracownicy AS UIDp, w.Nr, tsql_sum(k.Kwota) AS Kwota
    FROM poz
    JOIN kdtListy_kwoty k ON k.UID_kdtListy_pozycje = poz.UID
    JOIN wybrane w ON w.Symbol = k.SkladnikPlac
    GROUP BY poz.UID_tblPracownicy, w.Nr
),
opisy AS (
    SELECT w.Nr, CASE WHEN w.Symbol IS NULL THEN '' ELSE ifnull(d.Nazwa, w.Symbol) END AS Opis
    FROM wybrane w
    LEFT JOIN kdsSkladnikiPlac d ON d.JK = @JK AND d.Symbol = w.Symbol
),
kolumny (Nr, UIDp, Kwota) AS (
    SELECT w.Nr, o.UIDp, CASE WHEN w.Symbol IS NULL THEN NULL ELSE ifnull(k.Kwota, 0) END
    FROM wybrane w
    CROSS JOIN (SELECT DISTINCT UID_tblPracownicy AS UIDp FROM poz) o
    LEFT JOIN kwoty k ON k.UIDp = o.UIDp AND k.Nr = w.Nr
)
SELECT p.Jedn AS AktJedn, p.NrEto, p.Osoba,
       (SELECT Opis FROM opisy WHERE Nr = 1) AS Opis1, (SELECT Opis FROM opisy WHERE Nr = 2) AS Opis2,
       (SELECT Opis FROM opisy WHERE Nr = 3) AS Opis3, (SELECT Opis FROM opisy WHERE Nr = 4) AS Opis4,
       (SELECT Opis FROM opisy WHERE Nr = 5) AS Opis5, (SELECT Opis FROM opisy WHERE Nr = 6) AS Opis6,
       (SELECT Kwota FROM kolumny k WHERE k.UIDp = p.UID AND k.Nr = 1) AS Kwota1,
       (SELECT Kwota FROM kolumny k WHERE k.UIDp = p.UID AND k.Nr = 2) AS Kwota2,
       (SELECT Kwota FROM kolumny k WHERE k.UIDp = p.UID AND k.Nr = 3) AS Kwota3,
       (SELECT Kwota FROM kolumny k WHERE k.UIDp = p.UID AND k.Nr = 4) AS Kwota4,
       (SELECT Kwota FROM kolumny k WHERE k.UIDp = p.UID AND k.Nr = 5) AS Kwota5,
       (SELECT Kwota FROM kolumny k WHERE k.UIDp = p.UID AND k.Nr = 6) AS Kwota6
FROM kdvOsoby p
WHERE p.UID IN (SELECT UID_tblPracownicy FROM poz)
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto
