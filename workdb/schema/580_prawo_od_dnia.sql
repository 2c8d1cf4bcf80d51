-- The law's figures by the day they apply from, beside the tax scale of
-- kdsTabelaPodatkowa. A scale row holds a year's figures as they stand on its
-- 1 January; where the law changed them during a year, a row here says from which
-- day and what they were. A row holds until the next row's day.
--   Pr1, Ulga, Koszt1, Koszt2  the first rate, the monthly relief and the monthly
--                              statutory costs of the advances (NULL: the scale
--                              row of the pay date's year holds them)
--   LimitZwoln26               the yearly limit of the income exempt for a person
--                              under 26 (NULL: no exemption)
--   LimitChor                  the monthly cap of a contractor's voluntary
--                              sickness-insurance base, 250 % of the year's
--                              forecast average monthly wage (NULL: no cap)
CREATE TABLE kdsPrawoOdDnia (
    DataOd       DATETIME NOT NULL PRIMARY KEY,
    Pr1          DECIMAL(7,4),
    Ulga         MONEY,
    Koszt1       MONEY,
    Koszt2       MONEY,
    LimitZwoln26 MONEY,
    LimitChor    MONEY
);

INSERT INTO kdsPrawoOdDnia (DataOd, Pr1, Ulga, Koszt1, Koszt2, LimitZwoln26, LimitChor)
VALUES ('2019-01-01 00:00:00.000', NULL, NULL, NULL, NULL, NULL, 11912.50),
       -- the exemption starts in August 2019 with five twelfths of the yearly limit
       ('2019-08-01 00:00:00.000', NULL, NULL, NULL, NULL, 35636.67, 11912.50),
       ('2019-10-01 00:00:00.000', 17, 43.76, 250.00, 300.00, 35636.67, 11912.50),
       ('2020-01-01 00:00:00.000', NULL, NULL, NULL, NULL, 85528.00, 13067.50),
       ('2021-01-01 00:00:00.000', NULL, NULL, NULL, NULL, 85528.00, 13147.50),
       -- the first half of 2022 kept the first rate of 17 % with the relief of 425
       ('2022-01-01 00:00:00.000', 17, 425.00, NULL, NULL, 85528.00, 14805.00),
       ('2022-07-01 00:00:00.000', NULL, NULL, NULL, NULL, 85528.00, 14805.00),
       ('2023-01-01 00:00:00.000', NULL, NULL, NULL, NULL, 85528.00, 17337.50),
       ('2024-01-01 00:00:00.000', NULL, NULL, NULL, NULL, 85528.00, 19560.00),
       ('2025-01-01 00:00:00.000', NULL, NULL, NULL, NULL, 85528.00, 21682.50),
       ('2026-01-01 00:00:00.000', NULL, NULL, NULL, NULL, 85528.00, 23550.00);

-- Each row of the law with the days it holds: from Od up to, not including, Do
-- (NULL: until further notice), as "yyyy-MM-dd" texts.
CREATE VIEW kdvPrawoOkresy AS
SELECT substr(p.DataOd, 1, 10) AS Od,
       (SELECT substr(min(n.DataOd), 1, 10) FROM kdsPrawoOdDnia n WHERE n.DataOd > p.DataOd) AS Do,
       p.Pr1, p.Ulga, p.Koszt1, p.Koszt2, p.LimitZwoln26, p.LimitChor
FROM kdsPrawoOdDnia p;

-- The taxable income of each position: pay and benefits less the income exempt
-- for persons under 26 and, for the others, less the person's social contributions;
-- with the kind of employment, the pay date, the tax table of its year and the
-- first rate, relief and costs in force on the pay date.
DROP VIEW kdvListyDochod;
CREATE VIEW kdvListyDochod AS
SELECT p.UID, p.RodzajZatrudnienia, w.DataWyplaty, t.Rok, coalesce(l.Ulga, t.Ulga) AS UlgaMies,
       coalesce(l.Koszt1, t.Koszt1) AS Koszt1, coalesce(l.Pr1, t.Pr1) AS Pr1,
       max(0, tsql_subtract(tsql_subtract(tsql_add(s.Place, s.Inne), ifnull(p.Zwoln26, 0)),
                            CASE WHEN ifnull(p.Zwoln26, 0) > 0 THEN 0 ELSE s.Ubezpieczenia END)) AS Dochod
FROM kdtListy_pozycje p
JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
JOIN kdvListySumy s ON s.UID = p.UID
LEFT JOIN kdsTabelaPodatkowa t ON t.Rok = CAST(substr(w.DataWyplaty, 1, 4) AS INTEGER)
LEFT JOIN kdvPrawoOkresy l ON substr(w.DataWyplaty, 1, 10) >= l.Od AND (l.Do IS NULL OR substr(w.DataWyplaty, 1, 10) < l.Do);

-- The advance by the rules of 31 December 2021 (the first rate and the relief then
-- in force), which caps the health contribution from 2022 and which the first half
-- of 2022 compares with.
CREATE VIEW kdvSkala2021 AS
SELECT coalesce(l.Pr1, t.Pr1) AS Pr1, coalesce(l.Ulga, t.Ulga) AS Ulga
FROM kdsTabelaPodatkowa t
LEFT JOIN kdvPrawoOkresy l ON '2021-12-31' >= l.Od AND (l.Do IS NULL OR '2021-12-31' < l.Do)
WHERE t.Rok = 2021;
