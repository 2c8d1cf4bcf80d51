-- wdb_KoniecWypowiedzenia(position, period, day): the day an employment contract
-- ends after notice given on the day with the period wdb_OkresWypowiedzenia names:
-- a period of weeks ends on the Saturday after it, one of months on the last day of
-- the month; a contract whose own end (through its rises: kdvOkresyZatrudnienia)
-- comes first ends then. Null without a day. Only the stand-ins call it; the client
-- never does.
SELECT CASE WHEN s.DataDoUmowy IS NOT NULL AND substr(s.DataDoUmowy, 1, 10) < k.Koniec THEN substr(s.DataDoUmowy, 1, 10)
            ELSE k.Koniec END || ' 00:00:00.000'
FROM (SELECT CASE ?2 WHEN '2 tygodnie' THEN date(?3, '+14 days', 'weekday 6')
                     WHEN '1 miesiąc' THEN date(?3, 'start of month', '+2 months', '-1 day')
                     ELSE date(?3, 'start of month', '+4 months', '-1 day') END AS Koniec
      WHERE ?3 IS NOT NULL) k
LEFT JOIN kdvOkresyZatrudnienia s ON s.UID = ?1
