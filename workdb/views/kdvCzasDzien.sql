-- One row per person and planned day, with what was recorded and the absence
-- (a person's absences do not overlap). TypDnia: the first character of the day
-- code; DzienTyg: the weekday's abbreviation.
CREATE VIEW kdvCzasDzien AS
SELECT k.UID_tblPracownicy AS UID,
       k.Data,
       CAST(substr(k.Data, 1, 4) AS INTEGER) AS Rok,
       CAST(substr(k.Data, 6, 2) AS INTEGER) AS Mies,
       CAST(substr(k.Data, 9, 2) AS INTEGER) AS Dzien,
       substr('nipnwtśrczptsoni', 1 + 2 * CAST(strftime('%w', k.Data) AS INTEGER), 2) AS DzienTyg,
       substr(k.KodDnia, 1, 1) AS TypDnia,
       k.KodDnia,
       k.NumerZmiany,
       k.CzasNom,
       c.Wejscie,
       c.Wyjscie,
       ifnull(c.CzasPracy, 0) AS CzasPracy,
       ifnull(c.Nadg50, 0) AS Nadg50,
       ifnull(c.Nadg100, 0) AS Nadg100,
       ifnull(c.Nocne, 0) AS Nocne,
       a.TypAbsencji
FROM kdtKalendarzIndywidualny k
LEFT JOIN kdtCzasPracy c ON c.UID_tblPracownicy = k.UID_tblPracownicy AND c.Data = k.Data
LEFT JOIN kdtAbsencje a ON a.UID_tblPracownicy = k.UID_tblPracownicy AND k.Data BETWEEN a.DataOd AND a.DataDo;
