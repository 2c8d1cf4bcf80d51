-- Pay by components and months over a period (report 544): the amount of each
-- pay component per month, from @Rok/@MM to @Rok1/@MM1, the months of the lists
-- (@Typ 0) or of their pay dates (@Typ 1); @Osoby 0 one row per person,
-- component and month, 1 the persons summed (UIDp, NrEto and Osoba Null).
-- @JK smallint
-- @Rok smallint
-- @MM smallint
-- @Rok1 smallint
-- @MM1 smallint
-- @Typ bit
-- @Osoby bit
-- @Zatw bit
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Rz varchar(3)
-- @Sp smallint
-- @TypyPod varchar(20)
-- @Uz varchar(20)
WITH poz AS (
    SELECT r.UID, CASE WHEN ifnull(@Osoby, 0) = 0 THEN r.UID_tblPracownicy END AS UIDp,
           CASE WHEN ifnull(@Typ, 0) = 1 THEN r.RokWypl ELSE r.Rok END AS Rok,
           CASE WHEN ifnull(@Typ, 0) = 1 THEN r.MiesWypl ELSE r.Miesiac END AS Miesiac
    FROM kdvRaportyPozycje r
    WHERE r.JK = @JK
      AND wdb_PozycjaWybrana(r.UID, @JK, @Zatw, @UIDp, @Listy, @Jedn, @Komorka, @Rz, @Sp, @Uz) = 1
      AND (@TypyPod IS NULL OR instr(',' || @TypyPod || ',', ',' || r.TypPod || ',') > 0)
),
okres AS (
    SELECT * FROM poz
    WHERE wdb_MiesiacWOkresie(Rok * 100 + Miesiac, @Rok, @MM, @Rok1, @MM1) = 1
)
SELECT m.UIDp, p.NrEto, p.Osoba, k.SkladnikPlac AS Skladnik, ifnull(d.Nazwa, k.SkladnikPlac) AS NazwaS,
       m.Rok, m.Miesiac, tsql_sum(k.Kwota) AS Kwota
FROM okres m
JOIN kdtListy_kwoty k ON k.UID_kdtListy_pozycje = m.UID
LEFT JOIN kdsSkladnikiPlac d ON d.JK = @JK AND d.Symbol = k.SkladnikPlac
LEFT JOIN kdvOsoby p ON p.UID = m.UIDp
GROUP BY m.UIDp, p.NrEto, p.Osoba, p.Nazwisko, p.Imie, k.SkladnikPlac, d.Nazwa, m.Rok, m.Miesiac
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto, k.SkladnikPlac, m.Rok, m.Miesiac
