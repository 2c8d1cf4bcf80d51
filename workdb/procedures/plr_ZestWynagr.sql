-- The pay statement on the day @Dzien (report 557): one row per person employed
-- that day, with the first position in force (post, full-time fraction, pay system,
-- rate, the monthly and hourly pay for @Godz nominal hours), the seniority in years
-- (@S 0 in total, 1 at this employer, 2 not counted: Null), the monthly average of
-- the pay components @Skl (symbols joined by ",") on the lists of @Mod/@Rod to
-- @Mdo/@Rdo (Null without @Skl), the actual gross of those months' lists that hold
-- none of the components @BezSklF (Faktyczne) and the net of the rate (NettoStawki:
-- the monthly pay less the share that contributions, health, tax and, unless
-- @BezPPK is 1, PPK took of the person's last gross). @Osoby 1 only employees, 2
-- only the others; @Sort 0 name, 1 personnel number, 2 unit, 3 cost centre, 4 net
-- (highest first), 5 rate (highest first).
-- @JK smallint
-- @Osoby smallint
-- @Dzien datetime
-- @Sort smallint
-- @Godz decimal(19,4)
-- @S smallint
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Skl varchar(500)
-- @BezSklF varchar(500)
-- @Mod smallint
-- @Rod smallint
-- @Mdo smallint
-- @Rdo smallint
-- @Uz varchar(20)
-- @UIDp uniqueidentifier
-- @BezPPK smallint
WITH osoby AS (
    SELECT p.UID, p.NrEto, p.Osoba, p.Nazwisko, p.Imie, p.Jedn, p.Komorka, p.DataZatrudnienia,
           (SELECT s.UID FROM kdtStanowiska s
            WHERE s.UID_tblPracownicy = p.UID AND substr(s.DataOd, 1, 10) <= substr(@Dzien, 1, 10)
              AND (s.DataDo IS NULL OR substr(s.DataDo, 1, 10) >= substr(@Dzien, 1, 10))
            ORDER BY s.Nr, s.DataOd DESC LIMIT 1) AS UIDs
    FROM kdvOsoby p
    WHERE wdb_OsobaWybrana(p.UID, @JK, @Osoby, @Listy, @Jedn, @Komorka, @Uz, @Dzien, @Dzien) = 1
      AND (@UIDp IS NULL OR p.UID = @UIDp)
),
placa AS (
    SELECT o.*, s.Stanowisko, n.Nazwa AS NazwaStanowiska, ifnull(s.LicznikE, 1) || '/' || ifnull(s.MianownikE, 1) AS Etat,
           s.SystemPlac, ifnull(s.Stawka, 0) AS Stawka,
           wdb_PlacaStanowiska(s.UID, @Godz, 1) AS Miesiecznie, wdb_PlacaStanowiska(s.UID, @Godz, 0) AS Godzinowo
    FROM osoby o
    JOIN kdtStanowiska s ON s.UID = o.UIDs
    LEFT JOIN kdsStanowiska n ON n.Symbol = s.Stanowisko
),
okres AS (
    SELECT r.UID, r.UID_tblPracownicy AS UIDp, q.UID_kdtListy_wykaz AS UIDl, r.Okres
    FROM kdvRaportyPozycje r
    JOIN kdtListy_pozycje q ON q.UID = r.UID
    WHERE r.JK = @JK
      AND @Rod IS NOT NULL
      AND wdb_MiesiacWOkresie(r.Okres, @Rod, @Mod, @Rdo, @Mdo) = 1
),
wybrane AS (
    SELECT o.UIDp, tsql_divide(tsql_sum(k.Kwota), count(DISTINCT o.Okres)) AS Srednia
    FROM okres o
    JOIN kdtListy_kwoty k ON k.UID_kdtListy_pozycje = o.UID
    WHERE ',' || replace(ifnull(@Skl, ''), ' ', '') || ',' LIKE '%,' || k.SkladnikPlac || ',%'
    GROUP BY o.UIDp
),
faktyczne AS (
    SELECT o.UIDp, tsql_sum(s.Brutto) AS Faktyczne
    FROM okres o
    JOIN kdvListySumy s ON s.UID = o.UID
    WHERE NOT EXISTS (SELECT 1 FROM kdtListy_pozycje q JOIN kdtListy_kwoty k ON k.UID_kdtListy_pozycje = q.UID
                      WHERE q.UID_kdtListy_wykaz = o.UIDl
                        AND ',' || replace(ifnull(@BezSklF, ''), ' ', '') || ',' LIKE '%,' || k.SkladnikPlac || ',%')
    GROUP BY o.UIDp
),
ostatnia AS (
    SELECT r.UID_tblPracownicy AS UIDp, s.Brutto,
           tsql_add(s.Netto, CASE WHEN ifnull(@BezPPK, 0) = 1 THEN s.PPK ELSE 0 END) AS Netto,
           row_number() OVER (PARTITION BY r.UID_tblPracownicy ORDER BY r.DataWyplaty DESC, r.Okres DESC) AS Nr
    FROM kdvRaportyPozycje r
    JOIN kdvListySumy s ON s.UID = r.UID
    WHERE r.JK = @JK AND substr(r.DataWyplaty, 1, 10) <= substr(@Dzien, 1, 10) AND s.Brutto > 0
),
wynik AS (
    SELECT p.*,
           CASE ifnull(@S, 0) WHEN 2 THEN NULL ELSE pl_StazDni(p.UID, @Dzien, CASE WHEN @S = 1 THEN 1 ELSE 0 END, 0) / 360 END AS StazLat,
           CASE WHEN ifnull(@Skl, '') <> '' THEN tsql_round(ifnull(w.Srednia, 0), 2) END AS Srednia,
           CASE WHEN @Rod IS NOT NULL THEN ifnull(f.Faktyczne, 0) END AS Faktyczne,
           CASE WHEN l.Brutto IS NULL THEN NULL
                ELSE tsql_round(tsql_divide(tsql_multiply(p.Miesiecznie, l.Netto), l.Brutto), 2) END AS NettoStawki
    FROM placa p
    LEFT JOIN wybrane w ON w.UIDp = p.UID
    LEFT JOIN faktyczne f ON f.UIDp = p.UID
    LEFT JOIN ostatnia l ON l.UIDp = p.UID AND l.Nr = 1
)
SELECT UID AS UIDp, NrEto, Osoba, Jedn, Komorka, Stanowisko, NazwaStanowiska, Etat, SystemPlac, Stawka,
       Miesiecznie, Godzinowo, StazLat, Srednia, Faktyczne, NettoStawki
FROM wynik
ORDER BY CASE ifnull(@Sort, 0) WHEN 2 THEN ifnull(Jedn, '') WHEN 3 THEN ifnull(Komorka, '') END COLLATE PL_CI,
         CASE WHEN ifnull(@Sort, 0) = 1 THEN NrEto END,
         CASE WHEN ifnull(@Sort, 0) = 4 THEN -ifnull(NettoStawki, 0) WHEN ifnull(@Sort, 0) = 5 THEN -Miesiecznie END,
         Nazwisko COLLATE PL_CI, Imie COLLATE PL_CI, NrEto
