-- wdb_DodatkiOsoby(person, day, monthly pay): the allowances of a person in force on
-- the day, an amount (Typ 'K') as it is and a percentage (Typ 'P') of the monthly
-- pay given, to the grosz; 0 without any. Only the stand-ins call it; the client
-- never does.
SELECT ifnull(tsql_sum(CASE d.Typ WHEN 'P' THEN tsql_round(tsql_divide(tsql_multiply(?3, d.Kwota), 100), 2)
                                  ELSE d.Kwota END), 0)
FROM kdtDodatki d
WHERE d.UID_tblPracownicy = ?1
  AND substr(d.DataOd, 1, 10) <= substr(?2, 1, 10)
  AND (d.DataDo IS NULL OR substr(d.DataDo, 1, 10) >= substr(?2, 1, 10))
