-- The pay of one month that lies below the person's monthly pay rate (report 29):
-- one row per position of a pay list (a list position with basic pay W001) whose
-- pay components of the kinds asked for (@W pay, @S benefits, @N other payments)
-- add up to less than the rates of the person's monthly-paid posts held on the
-- month's last day, or on the last day in the month that the person held one (the
-- rate of the full-time post times the part of the post): a post that follows
-- another within the month replaces it. The month is the lists' own, or with
-- @Podatkowo 1 the month of their pay date.
-- Positions of persons locked for @Uz are left out; Tak is then 1.
-- @JK smallint
-- @Rok smallint
-- @Mies smallint
-- @Podatkowo bit = 0
-- @Zatw bit = 0
-- @W bit = 0
-- @S bit = 0
-- @N bit = 0
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Rz varchar(3)
-- @Sp smallint
-- @Uz varchar(20) = ''
WITH wybrane AS (
    SELECT r.*, CASE WHEN z.UID IS NULL THEN 0 ELSE 1 END AS Zablokowana,
           printf('%04d-%02d-01', CASE WHEN ifnull(@Podatkowo, 0) = 1 THEN r.RokWypl ELSE r.Rok END,
                  CASE WHEN ifnull(@Podatkowo, 0) = 1 THEN r.MiesWypl ELSE r.Miesiac END) AS Pierwszy
    FROM kdvRaportyPozycje r
    LEFT JOIN (SELECT DISTINCT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), '')) z ON z.UID = r.UID_tblPracownicy
    WHERE r.JK = @JK
      AND CASE WHEN ifnull(@Podatkowo, 0) = 1 THEN r.RokWypl * 100 + r.MiesWypl ELSE r.Okres END = @Rok * 100 + @Mies
      AND (ifnull(@Zatw, 0) = 0 OR r.DataZatw IS NOT NULL)
      AND (@Listy IS NULL OR instr(',' || replace(@Listy, ' ', '') || ',', ',' || r.Numer || ',') > 0)
      AND (@Jedn IS NULL OR r.Jedn LIKE @Jedn)
      AND (@Komorka IS NULL OR r.Komorka LIKE @Komorka)
      AND (@Rz IS NULL OR r.RodzajZatrudnienia LIKE @Rz)
      AND (@Sp IS NULL OR r.SystemPlac = @Sp)
      AND EXISTS (SELECT 1 FROM kdtListy_kwoty k WHERE k.UID_kdtListy_pozycje = r.UID AND k.SkladnikPlac = 'W001')
),
dni AS (
    SELECT w.*,
           min(date(w.Pierwszy, '+1 month', '-1 day'),
               (SELECT max(ifnull(substr(s.DataDo, 1, 10), '9999-12-31')) FROM kdtStanowiska s
                WHERE s.UID_tblPracownicy = w.UID_tblPracownicy AND s.SystemPlac = 'M'
                  AND substr(s.DataOd, 1, 10) <= date(w.Pierwszy, '+1 month', '-1 day')
                  AND (s.DataDo IS NULL OR substr(s.DataDo, 1, 10) >= w.Pierwszy))) AS Dzien
    FROM wybrane w
),
wyplaty AS (
    SELECT w.UID, w.Osoba, w.Numer, w.Zablokowana,
           (SELECT tsql_sum(k.Kwota) FROM kdtListy_kwoty k
            WHERE k.UID_kdtListy_pozycje = w.UID
              AND (   (ifnull(@W, 0) = 1 AND substr(k.SkladnikPlac, 1, 1) = 'W')
                   OR (ifnull(@S, 0) = 1 AND substr(k.SkladnikPlac, 1, 1) = 'S')
                   OR (ifnull(@N, 0) = 1 AND substr(k.SkladnikPlac, 1, 1) = 'N'))) AS Kwota,
           (SELECT tsql_sum(tsql_round(tsql_divide(tsql_multiply(s.Stawka, ifnull(s.LicznikE, 1)), ifnull(nullif(s.MianownikE, 0), 1)), 2))
            FROM kdtStanowiska s
            WHERE s.UID_tblPracownicy = w.UID_tblPracownicy AND s.SystemPlac = 'M'
              AND substr(s.DataOd, 1, 10) <= w.Dzien AND (s.DataDo IS NULL OR substr(s.DataDo, 1, 10) >= w.Dzien)) AS Stawka
    FROM dni w
)
SELECT Osoba, Numer AS Lista, Stawka, ifnull(Kwota, 0) AS Kwota,
       (SELECT count(*) FROM wybrane WHERE Zablokowana = 1) > 0 AS Tak
FROM wyplaty
WHERE Zablokowana = 0 AND Stawka > 0 AND ifnull(Kwota, 0) < Stawka
ORDER BY Osoba COLLATE PL_CI, Numer
