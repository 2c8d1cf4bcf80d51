-- The paid absences with the days of the employer's sick pay that stay within the
-- employer's days of the calendar year (DniPracodawcy), counted over the person's
-- earlier sick pay of the year (by month, first day and entry); a benefit typed
-- uses none of them.
CREATE VIEW kdvAbsencjeWyplaty AS
SELECT a.*,
       CASE WHEN a.SkladnikPlac <> 'W007' THEN 0
            ELSE max(0, min(a.DniKal,
                     (SELECT CASE WHEN CAST(substr(o.DataUrodzenia, 1, 4) AS INTEGER) + l.WiekChor < a.Rok
                                  THEN l.DniChorPracodawcyWiek ELSE l.DniChorPracodawcy END
                      FROM tblPracownicy o
                      JOIN kdvPrawoChorobowe l ON printf('%04d-12-31', a.Rok) >= l.Od
                                              AND (l.Do IS NULL OR printf('%04d-12-31', a.Rok) < l.Do)
                      WHERE o.UID = a.UID_tblPracownicy)
                     - ifnull((SELECT sum(e.DniKal) FROM kdvAbsencjeRodzaje e
                               WHERE e.UID_tblPracownicy = a.UID_tblPracownicy AND e.Rok = a.Rok AND e.SkladnikPlac = 'W007'
                                 AND (e.Miesiac, ifnull(e.DataOd, ''), e.ID) < (a.Miesiac, ifnull(a.DataOd, ''), a.ID)), 0)))
       END AS DniPracodawcy
FROM kdvAbsencjeRodzaje a
WHERE a.SkladnikPlac IS NOT NULL;
