-- Time-clock readings with the working day they belong to: an exit before 8:00 ends
-- the previous day's shift.
CREATE VIEW kdvRcpOdczyty AS
SELECT o.*,
       CASE WHEN o.Kierunek = 'Wy' AND substr(o.Czas, 12, 5) < '08:00' THEN date(o.Czas, '-1 day')
            ELSE date(o.Czas) END AS Dzien,
       c.UID_tblPracownicy, c.NrZegara AS NrZegaraD
FROM kdtRcpOdczyty o
LEFT JOIN kdtRcpKarty c ON c.JK = o.JK AND c.NrPrzepustki = o.NrPrzepustki;
