-- The absences that the work certificates of the demo print: two employees who left,
-- Przemysław Ślusarczyk of the joinery (2013) and Joanna Lis of the bakery's office
-- (2018, locked for KADRY), with their leave, days off for childcare, unpaid leave,
-- sickness and, for Joanna Lis, a year of childcare leave. They are paid with the
-- payroll lists of their months (no calendars are kept for those years).

INSERT INTO kdtAbsencjeWypl (UID_tblPracownicy, Rok, Miesiac, TypAbsencji, DataDo, DniKal, DniRob, GodzRob, MinRob) VALUES
    ('{3CB0B2FB-A30D-5E12-B359-3005270223ED}', 2012, 9, 'UB', '2012-09-14 00:00:00.000', 5, 5, 40, 0),
    ('{3CB0B2FB-A30D-5E12-B359-3005270223ED}', 2013, 1, 'UW', '2013-01-04 00:00:00.000', 3, 3, 24, 0),
    ('{3CB0B2FB-A30D-5E12-B359-3005270223ED}', 2013, 1, 'CH', '2013-01-25 00:00:00.000', 12, 10, 80, 0),
    ('{3CB0B2FB-A30D-5E12-B359-3005270223ED}', 2013, 2, 'OP', '2013-02-11 00:00:00.000', 1, 1, 8, 0),
    ('{1178AACA-2019-5A8F-9D2D-762F2E3A6E77}', 2017, 8, 'UWY', '2017-08-31 00:00:00.000', 365, 250, 2000, 0),
    ('{1178AACA-2019-5A8F-9D2D-762F2E3A6E77}', 2018, 3, 'UB', '2018-03-09 00:00:00.000', 5, 5, 40, 0),
    ('{1178AACA-2019-5A8F-9D2D-762F2E3A6E77}', 2018, 4, 'CH', '2018-04-22 00:00:00.000', 14, 10, 80, 0),
    ('{1178AACA-2019-5A8F-9D2D-762F2E3A6E77}', 2018, 6, 'UŻ', '2018-06-01 00:00:00.000', 1, 1, 8, 0),
    ('{1178AACA-2019-5A8F-9D2D-762F2E3A6E77}', 2018, 6, 'OP', '2018-06-15 00:00:00.000', 2, 2, 16, 0),
    ('{1178AACA-2019-5A8F-9D2D-762F2E3A6E77}', 2018, 7, 'UW', '2018-07-13 00:00:00.000', 12, 10, 80, 0);
