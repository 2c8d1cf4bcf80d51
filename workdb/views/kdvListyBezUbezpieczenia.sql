-- The positions that are no insurance title: a specific task (UD) of a person not in
-- the payer's employment on the pay date (social-insurance act art. 6 ust. 1; one's
-- own employee is insured on it as on the employment, art. 8 ust. 2a), as a bill
-- of the same person and date has it.
CREATE VIEW kdvListyBezUbezpieczenia AS
SELECT p.UID
FROM kdtListy_pozycje p
JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
WHERE upper(trim(ifnull(p.RodzajZatrudnienia, ''))) = 'UD'
  AND NOT EXISTS (SELECT 1 FROM kdtStanowiska s
                  WHERE s.UID_tblPracownicy = p.UID_tblPracownicy AND s.Zatrudnienie = 1
                    AND substr(s.DataOd, 1, 10) <= substr(w.DataWyplaty, 1, 10)
                    AND (s.DataDo IS NULL OR substr(s.DataDo, 1, 10) >= substr(w.DataWyplaty, 1, 10)));
