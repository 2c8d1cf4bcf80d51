-- The kinds of absence that are benefit periods: those whose ZUS code is of group
-- 3 (sick pay, the sickness, care and maternity benefits, the rehabilitation
-- benefit, an accident at work), whatever symbols a unit's dictionary gives them.
CREATE VIEW kdvTypyAbsencjiZasilkowe AS
SELECT Symbol FROM kdsTypyAbsencji WHERE KodZUS LIKE '3%';
