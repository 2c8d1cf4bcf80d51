-- The days of sickness and care a position pays for: the person's absences of its
-- list's month (kdtAbsencjeWypl) by the pay component that pays them, the
-- employer's sick pay (W007, sickness CH) or the benefit (S001 sickness ZC and
-- ZCS, S002 care ZO), a benefit cut to the grosz (Obciecie 1).
CREATE VIEW kdvListyChoroby AS
SELECT p.UID, c.SkladnikPlac, c.Obciecie, sum(ifnull(a.DniKal, 0)) AS DniKal
FROM kdtListy_pozycje p
JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
JOIN kdtAbsencjeWypl a ON a.UID_tblPracownicy = p.UID_tblPracownicy AND a.Rok = w.Rok AND a.Miesiac = w.Miesiac
JOIN (SELECT 'CH' AS TypAbsencji, 'W007' AS SkladnikPlac, 0 AS Obciecie
      UNION ALL SELECT 'ZC', 'S001', 1 UNION ALL SELECT 'ZCS', 'S001', 1 UNION ALL SELECT 'ZO', 'S002', 1) c
     ON c.TypAbsencji = a.TypAbsencji
GROUP BY p.UID, c.SkladnikPlac, c.Obciecie;
