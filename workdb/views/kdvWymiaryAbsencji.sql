-- Entitlements with the days used up in their year, and the time of a day (8 h).
CREATE VIEW kdvWymiaryAbsencji AS
SELECT w.UID_tblPracownicy AS UID, w.Rok, w.TypAbsencji, t.Nazwa, t.KodZUS AS KodZus, w.Wymiar,
       ifnull((SELECT sum(a.DniRob) FROM kdvAbsencje a
               WHERE a.UID = w.UID_tblPracownicy AND a.TypAbsencji = w.TypAbsencji
                 AND CAST(substr(a.DataOd, 1, 4) AS INTEGER) = w.Rok), 0) AS Wykorzystanie,
       480 AS CzasDnia
FROM kdtWymiaryAbsencji w
JOIN kdsTypyAbsencji t ON t.Symbol = w.TypAbsencji;
