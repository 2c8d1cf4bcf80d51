-- wdb_DniRobocze(year, month, from, to): the working days of the month from the
-- day "from" to the day "to" (either NULL: the month's own bound), by the common
-- calendar kdsKalendarz (its days of type R), or its weekdays where the calendar
-- has no days of the month. The pay algorithms and the holiday-pay averages take
-- the month's working hours from it (8 a working day). Only the stand-ins call it;
-- the client never does.
WITH RECURSIVE
month(first, last) AS (
    SELECT printf('%04d-%02d-01', ?1, ?2), date(printf('%04d-%02d-01', ?1, ?2), '+1 month', '-1 day')),
span(first, last) AS (
    SELECT max(month.first, ifnull(substr(?3, 1, 10), month.first)), min(month.last, ifnull(substr(?4, 1, 10), month.last))
    FROM month),
day(d) AS (
    SELECT first FROM span WHERE first <= last
    UNION ALL SELECT date(d, '+1 day') FROM day, span WHERE d < span.last)
SELECT CASE WHEN EXISTS (SELECT 1 FROM kdsKalendarz c, month WHERE c.Data BETWEEN month.first AND month.last || ' 23:59')
            THEN (SELECT count(*) FROM day WHERE EXISTS (SELECT 1 FROM kdsKalendarz c
                                                         WHERE c.TypDnia = 'R' AND c.Data BETWEEN day.d AND day.d || ' 23:59'))
            ELSE (SELECT count(*) FROM day WHERE strftime('%w', d) NOT IN ('0', '6')) END
