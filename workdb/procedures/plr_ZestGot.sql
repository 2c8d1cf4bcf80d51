-- The cash of a month's payroll lists (report 28) and the banknotes and coins it is
-- paid out in: each person's cash is counted out on its own, largest
-- denominations first, and the counts are added up, so they make the amount (a
-- position whose cash is below zero pays nothing out). The persons locked for the
-- connection's login are left out. No row when the month has no list positions.
-- @JK smallint
-- @Rok smallint
-- @Mies smallint
-- @Listy varchar(50)
-- @TylkoZatw bit = 0
WITH kasa AS (
    SELECT max(s.Kasa, 0) AS Kasa, CAST(round(max(s.Kasa, 0) * 100) AS INTEGER) AS g0
    FROM kdtListy_pozycje p
    JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
    JOIN kdvListySumy s ON s.UID = p.UID
    WHERE w.JK = @JK AND w.Rok = @Rok AND w.Miesiac = @Mies
      AND (ifnull(@TylkoZatw, 0) = 0 OR w.DataZatw IS NOT NULL)
      AND p.UID_tblPracownicy NOT IN (SELECT UID FROM kdvOsobyZablokowane)
      AND (@Listy IS NULL OR instr(',' || replace(@Listy, ' ', '') || ',', ',' || w.Numer || ',') > 0)
),
-- The grosze left after each denomination, from 200 zł down to 1 gr.
r AS (
    SELECT Kasa, g0, g0 % 20000 AS g1 FROM kasa
),
liczby AS (
    SELECT Kasa,
           g0 / 20000 AS B200, g1 / 10000 AS B100, g1 % 10000 / 5000 AS B50, g1 % 5000 / 2000 AS B20,
           g1 % 5000 % 2000 / 1000 AS B10, g1 % 1000 / 500 AS Z5, g1 % 500 / 200 AS Z2, g1 % 500 % 200 / 100 AS Z1,
           g1 % 100 / 50 AS G50, g1 % 50 / 20 AS G20, g1 % 50 % 20 / 10 AS G10, g1 % 10 / 5 AS G5,
           g1 % 5 / 2 AS G2, g1 % 5 % 2 AS G1
    FROM r
)
SELECT tsql_sum(Kasa) AS Kwota,
       sum(B200) AS B200, sum(B100) AS B100, sum(B50) AS B50, sum(B20) AS B20, sum(B10) AS B10,
       sum(Z5) AS Z5, sum(Z2) AS Z2, sum(Z1) AS Z1,
       sum(G50) AS G50, sum(G20) AS G20, sum(G10) AS G10, sum(G5) AS G5, sum(G2) AS G2, sum(G1) AS G1
FROM liczby
HAVING count(*) > 0
