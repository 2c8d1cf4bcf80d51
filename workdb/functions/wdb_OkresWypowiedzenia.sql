-- wdb_OkresWypowiedzenia(person, day): the statutory notice period of an employment
-- contract for notice given on the day: by the whole months from the start of the
-- employment (the person's date of employment, else the first position's start),
-- "2 tygodnie" under six months, "1 miesiąc" under three years, "3 miesiące" from
-- then on; Null without a day. Only the stand-ins call it; the client never does.
WITH staz AS (
    SELECT substr(?2, 1, 10) AS Dzien,
           substr(ifnull(p.DataZatrudnienia, (SELECT min(s.DataOd) FROM kdtStanowiska s
                                              WHERE s.UID_tblPracownicy = p.UID AND s.Zatrudnienie = 1)), 1, 10) AS Od
    FROM tblPracownicy p WHERE p.UID = ?1 AND ?2 IS NOT NULL
),
miesiace AS (
    SELECT (CAST(substr(Dzien, 1, 4) AS INTEGER) - CAST(substr(Od, 1, 4) AS INTEGER)) * 12
           + CAST(substr(Dzien, 6, 2) AS INTEGER) - CAST(substr(Od, 6, 2) AS INTEGER)
           - (substr(Dzien, 9, 2) < substr(Od, 9, 2)) AS Liczba
    FROM staz
)
SELECT CASE WHEN Liczba < 6 THEN '2 tygodnie' WHEN Liczba < 36 THEN '1 miesiąc' ELSE '3 miesiące' END FROM miesiace
