-- Each absence of sickness and care of a position's month, by the pay component
-- that pays it and the share of the benefit base a day is paid at: the employer's
-- sick pay (W007, cut to the grosz only as a whole) for sickness CH and a stay in
-- hospital CHS at 80 % (Labour Code art. 92 § 1 pkt 1: the cut to 70 % in hospital
-- is the benefit's alone), and for CHW at 100 % (art. 92 § 1 pkt 2-3: an accident
-- on the way to or from work, sickness in pregnancy, a donor's examinations); the
-- benefit, each day cut to the grosz (Obciecie 1): S001 sickness ZC (80 %), in
-- hospital ZCS (70 %: sickness benefits act art. 11 ust. 1), an accident at work WP
-- (100 %: accident insurance act art. 9 ust. 2), S002 care ZO (80 %: sickness
-- benefits act art. 35 ust. 1). Without grouping, so that a lookup of one position
-- reads only that person's absences.
CREATE VIEW kdvListyAbsencjeChorobowe AS
SELECT p.UID, c.SkladnikPlac, c.Obciecie, c.Procent, ifnull(a.DniKal, 0) AS DniKal
FROM kdtListy_pozycje p
JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
JOIN kdtAbsencjeWypl a ON a.UID_tblPracownicy = p.UID_tblPracownicy AND a.Rok = w.Rok AND a.Miesiac = w.Miesiac
JOIN (SELECT 'CH' AS TypAbsencji, 'W007' AS SkladnikPlac, 0 AS Obciecie, 80 AS Procent
      UNION ALL SELECT 'CHS', 'W007', 0, 80 UNION ALL SELECT 'CHW', 'W007', 0, 100
      UNION ALL SELECT 'ZC', 'S001', 1, 80 UNION ALL SELECT 'ZCS', 'S001', 1, 70 UNION ALL SELECT 'WP', 'S001', 1, 100
      UNION ALL SELECT 'ZO', 'S002', 1, 80) c
     ON c.TypAbsencji = a.TypAbsencji;

-- Replaced by the view above: its grouping over every position was read whole on
-- each lookup of one.
DROP VIEW kdvListyChoroby;
