-- Overtime of the recorded days, one entry per day and code: N50 at 50 %, N100
-- at 100 %.
CREATE VIEW kdvNadgodziny AS
SELECT c.UID_tblPracownicy AS UID, c.Data AS DataN, 'N50' AS KodN, c.Nadg50 AS Minuty
FROM kdtCzasPracy c WHERE c.Nadg50 > 0
UNION ALL
SELECT c.UID_tblPracownicy, c.Data, 'N100', c.Nadg100
FROM kdtCzasPracy c WHERE c.Nadg100 > 0;
