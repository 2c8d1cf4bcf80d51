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
-- Each absence of sickness and care of a position's month by the component that
-- pays it and the share of the benefit base a day is paid at: the employer's sick
-- pay for its days within the employer's days of the year, the sickness benefit
-- (S001, cut to the grosz) for the rest, at the benefit's share.
CREATE VIEW kdvListyAbsencjeChorobowe AS
SELECT * FROM (
    SELECT p.UID, a.ID, a.DataOd, a.DataDo,
           CASE WHEN s.Pracodawca = 1 THEN a.SkladnikPlac ELSE 'S001' END AS SkladnikPlac,
           CASE WHEN s.Pracodawca = 1 THEN a.Obciecie ELSE 1 END AS Obciecie,
           CASE WHEN s.Pracodawca = 1 THEN a.Procent ELSE a.ProcentZasilku END AS Procent,
           CASE WHEN a.SkladnikPlac <> 'W007' THEN a.DniKal
                WHEN s.Pracodawca = 1 THEN a.DniPracodawcy
                ELSE a.DniKal - a.DniPracodawcy END AS DniKal
    FROM kdtListy_pozycje p
    JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
    JOIN kdvAbsencjeWyplaty a ON a.UID_tblPracownicy = p.UID_tblPracownicy AND a.Rok = w.Rok AND a.Miesiac = w.Miesiac
    JOIN (SELECT 1 AS Pracodawca UNION ALL SELECT 0) s ON s.Pracodawca = 1 OR a.SkladnikPlac = 'W007'
    WHERE a.SkladnikPlac IS NOT NULL)
WHERE DniKal > 0;
