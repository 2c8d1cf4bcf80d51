-- The employment and pay figures of the start of @Rok to the end of @Mies: the
-- average employment in full-time equivalents of the months (k2: the posts held
-- on each month's last day), the employed on the month's last day (k3), the hours
-- worked in thousands (k4), the gross pay of the lists of those months in
-- thousands of złoty (k5), the employees' contributions in it (k8) and, of k2,
-- the average of the employees on a list of public works of the unit running on
-- the month's last day (k9). The work database records neither shares of profit
-- (k6) nor the extra annual pay of the public sector (k7): none here.
-- @JK smallint
-- @Rok smallint
-- @Mies tinyint
WITH RECURSIVE miesiace (M) AS (SELECT 1 UNION ALL SELECT M + 1 FROM miesiace WHERE M < @Mies),
dni AS (
    SELECT M, date(printf('%04d-%02d-01', @Rok, M), '+1 month', '-1 day') AS Koniec FROM miesiace
), etaty AS (
    SELECT d.M, ifnull(s.LicznikE, 1) * 1.0 / ifnull(nullif(s.MianownikE, 0), 1) AS Etat,
           EXISTS (SELECT 1 FROM kdtPraceS l JOIN kdtPraceS1 o ON o.UID_kdtPraceS = l.UID
                   WHERE l.JK = @JK AND o.UID_tblPracownicy = s.UID_tblPracownicy
                     AND (l.DataOd IS NULL OR substr(l.DataOd, 1, 10) <= d.Koniec)
                     AND (l.DataDo IS NULL OR substr(l.DataDo, 1, 10) >= d.Koniec)) AS PraceS
    FROM dni d
    JOIN kdtStanowiska s ON s.Zatrudnienie = 1 AND substr(s.DataOd, 1, 10) <= d.Koniec
                        AND (s.DataDo IS NULL OR substr(s.DataDo, 1, 10) >= d.Koniec)
                        AND s.UID_tblPracownicy IN (SELECT UID FROM tblPracownicy WHERE JK = @JK AND Pracownik = 1)
), listy AS (
    SELECT ifnull(tsql_sum(s.Brutto), 0) AS Brutto, ifnull(tsql_sum(s.Ubezpieczenia), 0) AS Skladki
    FROM kdvListySumy s JOIN kdtListy_wykaz l ON l.UID = s.UID_kdtListy_wykaz
    WHERE l.JK = @JK AND l.Rok = @Rok AND l.Miesiac <= @Mies
)
SELECT round((SELECT ifnull(sum(Etat), 0) FROM etaty) / (SELECT count(*) FROM dni), 1) AS k2,
       (SELECT count(DISTINCT p.UID) FROM tblPracownicy p JOIN dni d ON d.M = @Mies
        WHERE p.JK = @JK AND p.Pracownik = 1 AND substr(p.DataZatrudnienia, 1, 10) <= d.Koniec
          AND (p.DataZwolnienia IS NULL OR substr(p.DataZwolnienia, 1, 10) >= d.Koniec)) AS k3,
       round((SELECT ifnull(sum(c.CzasPracy), 0) FROM kdtCzasPracy c JOIN tblPracownicy p ON p.UID = c.UID_tblPracownicy
              WHERE p.JK = @JK AND CAST(substr(c.Data, 1, 4) AS INTEGER) = @Rok
                AND CAST(substr(c.Data, 6, 2) AS INTEGER) <= @Mies) / 60000.0, 1) AS k4,
       round(l.Brutto / 1000.0, 1) AS k5, 0.0 AS k6, 0.0 AS k7, round(l.Skladki / 1000.0, 1) AS k8,
       round((SELECT ifnull(sum(Etat * PraceS), 0) FROM etaty) / (SELECT count(*) FROM dni), 1) AS k9
FROM listy l
