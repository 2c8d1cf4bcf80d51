-- Every absence period: those recorded in the individual calendars (W = 1) and
-- those only paid with the payroll lists (W = 0), with calendar and working days
-- (the working days of the common calendar).
-- Every absence period: those recorded in the individual calendars
-- (W = 1) and those only paid with the payroll lists (W = 0); an absence to pay
-- that the calendars record on the same days with the same kind is counted once.
CREATE VIEW kdvAbsencje AS
SELECT a.UID_tblPracownicy AS UID, a.TypAbsencji, t.KodZUS AS KodZus, t.PodlegaWymiarowaniu,
       a.DataOd, a.DataDo,
       CAST(julianday(substr(a.DataDo, 1, 10)) - julianday(substr(a.DataOd, 1, 10)) + 1 AS INTEGER) AS DniKal,
       (SELECT count(*) FROM kdsKalendarz k
        WHERE k.TypDnia = 'R' AND k.Data BETWEEN a.DataOd AND a.DataDo) AS DniRob,
       a.Opis, 1 AS W
FROM kdtAbsencje a
LEFT JOIN kdsTypyAbsencji t ON t.Symbol = a.TypAbsencji
UNION ALL
SELECT w.UID_tblPracownicy, w.TypAbsencji, t.KodZUS, t.PodlegaWymiarowaniu,
       w.DataOd, w.DataDo,
       ifnull(w.DniKal, 1), ifnull(w.DniRob, 0), NULL, 0
FROM kdtAbsencjeWypl w
LEFT JOIN kdsTypyAbsencji t ON t.Symbol = w.TypAbsencji
WHERE NOT EXISTS (SELECT 1 FROM kdtAbsencje a
                  WHERE a.UID_tblPracownicy = w.UID_tblPracownicy AND a.TypAbsencji = w.TypAbsencji
                    AND substr(a.DataOd, 1, 10) = substr(w.DataOd, 1, 10) AND substr(a.DataDo, 1, 10) = substr(w.DataDo, 1, 10));
