-- The pay of a person's tax year by the declaration row it goes into (the rows of
-- the year's PIT-11). Up to 2018: employment row 1, the other personal activity
-- (contracts, board membership) row 6. From 2019: employment row 1, of a person
-- under 26 row 2; a mandate row 5, under 26 row 6; a specific task and board
-- membership row 4. Revenue, costs and advance are of the taxed part; the exempt
-- revenue (Zwolniony) and its contributions are apart, and so are the benefits
-- (Swiadczenia), which go to "other sources" without costs or advance: the
-- position's advance is reported once, with its pay.
-- The pay of a person's tax year by the declaration row it goes into;
-- the revenue of the taxed part holds the employer's PPK contribution, which the
-- advances were taken on as on the pay (the PIT-11's explanations: the revenue
-- column is the revenue the payer was to take advances on).
CREATE VIEW kdvPitPlace AS
SELECT JK, Rok, UID,
       CASE WHEN Rok < 2019 THEN CASE WHEN Rodzaj = 'P' THEN 1 ELSE 6 END
            WHEN Rodzaj = 'P' THEN 1 + Mlody
            WHEN Rodzaj = 'ZL' THEN 5 + Mlody
            ELSE 4 END AS Wiersz,
       tsql_sum(tsql_add(tsql_subtract(Place, ZwolnPlace), PPKz)) AS Przychod, tsql_sum(Koszt) AS Koszty,
       tsql_sum(Zaliczka) AS Zaliczka,
       tsql_sum(tsql_subtract(SklSpolRazem, SklSpolZw)) AS SklSpol, tsql_sum(tsql_subtract(SklZdrRazem, SklZdrZw)) AS SklZdr,
       tsql_sum(Zwoln) AS Zwolniony, tsql_sum(SklSpolZw) AS SklSpolZw, tsql_sum(SklZdrZw) AS SklZdrZw,
       tsql_sum(tsql_subtract(Inne, tsql_subtract(Zwoln, ZwolnPlace))) AS Swiadczenia
FROM kdvPitPozycje
GROUP BY JK, Rok, UID, Wiersz;
