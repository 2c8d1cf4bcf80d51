-- The persons of a group's schedule per month, as the time-clock export of the
-- schedule reads them: a view over the schedule rows.
CREATE VIEW kdsHarmonogramCz AS
SELECT JK, Grupa, Rok, Miesiac, UID_tblPracownicy
FROM kdtHarmonogram;
