-- wdb_AbsencjaDnia(person, day, kinds): the name of the person's absence on the day
-- (of the kinds given as symbols joined by ","; none given: of any kind), Null when
-- there is none or no day is given. Only the stand-ins call it; the client never does.
SELECT min(ifnull(t.Nazwa, a.TypAbsencji))
FROM kdvAbsencje a
LEFT JOIN kdsTypyAbsencji t ON t.Symbol = a.TypAbsencji
WHERE a.UID = ?1 AND ?2 IS NOT NULL
  AND substr(?2, 1, 10) BETWEEN substr(a.DataOd, 1, 10) AND substr(a.DataDo, 1, 10)
  AND (?3 IS NULL OR ',' || replace(?3, ' ', '') || ',' LIKE '%,' || a.TypAbsencji || ',%')
