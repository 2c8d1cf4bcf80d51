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
