-- The positions the pay algorithms compute (basic pay and allowances): of
-- employment (not a board appointment, CZ, nor a contract, ZL or UD), on a list
-- below the unit's special numbers, and the person's first such position among
-- the unit's lists of that accounting month (by list number): the month's pay is
-- paid once, not again on a bonus list of the month.
CREATE VIEW kdvPozycjeAlgorytmow AS
SELECT p.UID
FROM kdtListy_pozycje p
JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
LEFT JOIN kdsParametry s ON s.JK = w.JK
WHERE ifnull(p.RodzajZatrudnienia, '') NOT IN ('CZ', 'ZL', 'UD')
  AND w.Numer < ifnull(s.ListaSpecjalna, 500)
  AND NOT EXISTS (SELECT 1 FROM kdtListy_pozycje e
                  JOIN kdtListy_wykaz we ON we.UID = e.UID_kdtListy_wykaz
                  WHERE e.UID_tblPracownicy = p.UID_tblPracownicy AND we.JK = w.JK
                    AND we.Rok = w.Rok AND we.Miesiac = w.Miesiac
                    AND ifnull(e.RodzajZatrudnienia, '') NOT IN ('CZ', 'ZL', 'UD')
                    AND (we.Numer, e.UID) < (w.Numer, p.UID));
