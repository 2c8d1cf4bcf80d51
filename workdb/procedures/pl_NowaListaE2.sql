-- Builds the positions of a downtime list @UID from the persons marked in #OsobyE
-- on the base list @UIDb (never a person locked for the connection's login).
-- Each position's pay is its base reduced to @Proc percent:
-- the base is the sum of its marked pay components (W) on the base list (@Jak 0)
-- or the pay rate of the person's first position by the part of the post, an hourly
-- rate for @Godz hours (@Jak 1). The pay is not below the minimum wage @PlacaMin
-- (for a reduced working time, @Typ 1: its @Proc percent) nor above the base. Half
-- of it is co-financed (@SklD; for a downtime, @Typ 0, at most half the minimum
-- wage) and the rest is the employer's (@SklM). The other marked components but
-- transfers are taken over as they are on the base list.
-- @UIDb uniqueidentifier
-- @Typ smallint = 0
-- @UID uniqueidentifier REQUIRED
-- @Jak smallint = 0
-- @SklM varchar(4) REQUIRED
-- @SklD varchar(4) REQUIRED
-- @PlacaMin int REQUIRED
-- @Proc int REQUIRED
-- @Godz int = 168
INSERT INTO kdtListy_pozycje (UID, UID_kdtListy_wykaz, UID_tblPracownicy, Jedn, Komorka, RodzajZatrudnienia, SystemPlac,
                              Ubezpieczenie, TypPodatku, Aktualizacja)
SELECT tsql_newid(), @UID, p.UID_tblPracownicy, p.Jedn, p.Komorka, p.RodzajZatrudnienia, p.SystemPlac, p.Ubezpieczenie,
       p.TypPodatku, tsql_getdate()
FROM kdtListy_pozycje p
WHERE p.UID_kdtListy_wykaz = @UIDb
  AND p.UID_tblPracownicy IN (SELECT m.UID FROM temp."#OsobyE" m WHERE m.Tak = 'V')
  AND p.UID_tblPracownicy NOT IN (SELECT UID FROM kdvOsobyZablokowane);
WITH
base AS (
    SELECT n.UID AS Pozycja,
           CASE WHEN @Jak = 1 THEN
               ifnull((SELECT tsql_divide(tsql_multiply(CASE WHEN s.SystemPlac = 'G' THEN tsql_multiply(s.Stawka, @Godz)
                                                                ELSE s.Stawka END, ifnull(s.LicznikE, 1)),
                                          ifnull(nullif(s.MianownikE, 0), 1))
                       FROM kdtStanowiska s
                       WHERE s.UID_tblPracownicy = n.UID_tblPracownicy AND s.Stawka IS NOT NULL
                       ORDER BY s.Nr, s.DataOd DESC LIMIT 1), 0)
           ELSE
               ifnull((SELECT tsql_sum(k.Kwota)
                       FROM kdtListy_pozycje b
                       JOIN kdtListy_kwoty k ON k.UID_kdtListy_pozycje = b.UID
                       JOIN temp."#SklE" m ON m.Skl = k.SkladnikPlac AND m.Tak = 'V'
                       WHERE b.UID_kdtListy_wykaz = @UIDb AND b.UID_tblPracownicy = n.UID_tblPracownicy
                         AND substr(k.SkladnikPlac, 1, 1) = 'W'), 0)
           END AS Podstawa
    FROM kdtListy_pozycje n
    WHERE n.UID_kdtListy_wykaz = @UID),
pay AS (
    SELECT Pozycja,
           min(Podstawa, max(tsql_round(tsql_divide(tsql_multiply(Podstawa, @Proc), 100), 2),
                             CASE WHEN @Typ = 1 THEN tsql_round(tsql_divide(tsql_multiply(@PlacaMin, @Proc), 100), 2)
                                  ELSE @PlacaMin END)) AS Kwota
    FROM base),
parts AS (
    SELECT Pozycja, Kwota,
           CASE WHEN @Typ = 1 THEN tsql_round(tsql_divide(Kwota, 2), 2)
                ELSE min(tsql_round(tsql_divide(Kwota, 2), 2), tsql_round(tsql_divide(@PlacaMin, 2), 2)) END AS Dofinansowanie
    FROM pay)
INSERT INTO kdtListy_kwoty (UID, UID_kdtListy_pozycje, SkladnikPlac, Kwota, Aktualizacja)
SELECT tsql_newid(), Pozycja, @SklM, tsql_subtract(Kwota, Dofinansowanie), tsql_getdate() FROM parts
UNION ALL
SELECT tsql_newid(), Pozycja, @SklD, Dofinansowanie, tsql_getdate() FROM parts;
INSERT INTO kdtListy_kwoty (UID, UID_kdtListy_pozycje, SkladnikPlac, Kwota, Aktualizacja)
SELECT tsql_newid(), n.UID, k.SkladnikPlac, k.Kwota, tsql_getdate()
FROM kdtListy_pozycje n
JOIN kdtListy_pozycje b ON b.UID_kdtListy_wykaz = @UIDb AND b.UID_tblPracownicy = n.UID_tblPracownicy
JOIN kdtListy_kwoty k ON k.UID_kdtListy_pozycje = b.UID
JOIN temp."#SklE" m ON m.Skl = k.SkladnikPlac AND m.Tak = 'V'
WHERE n.UID_kdtListy_wykaz = @UID AND substr(k.SkladnikPlac, 1, 1) NOT IN ('W', 'B')
