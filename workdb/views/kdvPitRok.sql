-- A person's year by declaration row: revenue, costs (before the yearly limit) and
-- advances of rows 1, 2, 4, 5 and 6, the benefits in row 8 in 2019 and 2020, else
-- in row 10; the contributions deductible from the
-- taxed revenue, of rows 2 and 6 apart (those of row 6 before 2019 are no
-- person's under 26), and those of the exempt revenue; the exempt revenue of a
-- person under 26, of it from employment and from mandates.
CREATE VIEW kdvPitRok AS
SELECT JK, Rok, UID,
       ifnull(tsql_sum(CASE WHEN Wiersz = 1 THEN Przychod END), 0) AS P1,
       ifnull(tsql_sum(CASE WHEN Wiersz = 1 THEN Koszty END), 0) AS K1,
       ifnull(tsql_sum(CASE WHEN Wiersz = 1 THEN Zaliczka END), 0) AS Z1,
       ifnull(tsql_sum(CASE WHEN Wiersz = 2 THEN Przychod END), 0) AS P2,
       ifnull(tsql_sum(CASE WHEN Wiersz = 2 THEN Koszty END), 0) AS K2,
       ifnull(tsql_sum(CASE WHEN Wiersz = 2 THEN Zaliczka END), 0) AS Z2,
       ifnull(tsql_sum(CASE WHEN Wiersz = 4 THEN Przychod END), 0) AS P4,
       ifnull(tsql_sum(CASE WHEN Wiersz = 4 THEN Koszty END), 0) AS K4,
       ifnull(tsql_sum(CASE WHEN Wiersz = 4 THEN Zaliczka END), 0) AS Z4,
       ifnull(tsql_sum(CASE WHEN Wiersz = 5 THEN Przychod END), 0) AS P5,
       ifnull(tsql_sum(CASE WHEN Wiersz = 5 THEN Koszty END), 0) AS K5,
       ifnull(tsql_sum(CASE WHEN Wiersz = 5 THEN Zaliczka END), 0) AS Z5,
       ifnull(tsql_sum(CASE WHEN Wiersz = 6 THEN Przychod END), 0) AS P6,
       ifnull(tsql_sum(CASE WHEN Wiersz = 6 THEN Koszty END), 0) AS K6,
       ifnull(tsql_sum(CASE WHEN Wiersz = 6 THEN Zaliczka END), 0) AS Z6,
       ifnull(tsql_sum(CASE WHEN Rok IN (2019, 2020) THEN Swiadczenia END), 0) AS P8,
       ifnull(tsql_sum(CASE WHEN Rok IN (2019, 2020) THEN 0 ELSE Swiadczenia END), 0) AS P10,
       ifnull(tsql_sum(CASE WHEN Wiersz IN (2, 6) AND Rok >= 2019 THEN 0 ELSE SklSpol END), 0) AS SklSpol,
       ifnull(tsql_sum(CASE WHEN Wiersz IN (2, 6) AND Rok >= 2019 THEN 0 ELSE SklZdr END), 0) AS SklZdr,
       ifnull(tsql_sum(CASE WHEN Wiersz IN (2, 6) AND Rok >= 2019 THEN SklSpol END), 0) AS SklSpol26,
       ifnull(tsql_sum(CASE WHEN Wiersz IN (2, 6) AND Rok >= 2019 THEN SklZdr END), 0) AS SklZdr26,
       ifnull(tsql_sum(SklSpolZw), 0) AS SklSpol26zw,
       ifnull(tsql_sum(SklZdrZw), 0) AS SklZdr26zw,
       ifnull(tsql_sum(Zwolniony), 0) AS P_zw3,
       ifnull(tsql_sum(CASE WHEN Wiersz IN (1, 2) THEN Zwolniony END), 0) AS P_zw4,
       ifnull(tsql_sum(CASE WHEN Wiersz IN (5, 6) THEN Zwolniony END), 0) AS P_zw5,
       CASE WHEN tsql_sum(CASE WHEN Wiersz IN (1, 2) THEN 1 END) > 0 THEN 1 ELSE 0 END AS Zatrudnienie
FROM kdvPitPlace
GROUP BY JK, Rok, UID;
