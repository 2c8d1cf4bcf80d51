-- wdb_WyplataOkresu(person, unit, period from, period to, list number, to pay): what
-- the payroll lists of the unit whose months (yyyymm) lie in the period paid the
-- person, gross or, with "to pay" 1, the amount to pay; the lists of one number
-- when it is given. Only the stand-ins call it; the client never does.
SELECT ifnull(tsql_sum(CASE WHEN ?6 = 1 THEN s.DoWypl ELSE s.Brutto END), 0)
FROM kdvRaportyPozycje r
JOIN kdvListySumy s ON s.UID = r.UID
WHERE r.UID_tblPracownicy = ?1 AND r.JK = ?2 AND r.Okres BETWEEN ?3 AND ?4 AND (?5 IS NULL OR r.Numer = ?5)
