-- Fills an ERP-7 certificate from the person's data, the payroll lists and the
-- absences: the period of employment, the identity document when the person
-- has no PESEL, one wage row per year with the pay components summed into the
-- wage columns 2 to 7 by the unit's rules (kdsZusERP7; the kind of column 7
-- from its one-character row), and the attachment rows of the paid benefits by
-- their ZUS codes, with the attachment flag. A list counts in its accounting
-- year; @Wyn31 1 counts the annual pay in the year before (wdb_RokWynagrodzenia).
-- @JK smallint
-- @ID int REQUIRED
-- @Wyn31 bit = 0
UPDATE kdtZusERP7
SET Zatr = (SELECT strftime('%d-%m-%Y', p.DataZatrudnienia) || ' - ' || ifnull(strftime('%d-%m-%Y', p.DataZwolnienia), '')
            FROM tblPracownicy p WHERE p.UID = kdtZusERP7.UID_tblPracownicy),
    DowToz = (SELECT CASE WHEN ifnull(p.Pesel, '') = '' THEN 'dowód osobisty ' || p.NrDowoduOsob END
              FROM tblPracownicy p WHERE p.UID = kdtZusERP7.UID_tblPracownicy),
    Aktualizacja = strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')
WHERE ID = @ID;

DELETE FROM kdtZusERP7w WHERE ID_kdtZusERP7 = @ID;

INSERT INTO kdtZusERP7w (ID_kdtZusERP7, W1, W2, W3, W4, W5, W6, W7, R7, Aktualizacja)
SELECT @ID, CAST(wdb_RokWynagrodzenia(w.Rok, k.SkladnikPlac, ifnull(@Wyn31, 0)) AS TEXT) AS Rok,
       tsql_sum(CASE WHEN r.Typ = 2 THEN k.Kwota END), tsql_sum(CASE WHEN r.Typ = 3 THEN k.Kwota END),
       tsql_sum(CASE WHEN r.Typ = 4 THEN k.Kwota END), tsql_sum(CASE WHEN r.Typ = 5 THEN k.Kwota END),
       tsql_sum(CASE WHEN r.Typ = 6 THEN k.Kwota END), tsql_sum(CASE WHEN r.Typ = 7 THEN k.Kwota END),
       (SELECT Napis FROM kdsZusERP7 WHERE JK = @JK AND Typ = 7 AND length(Skladnik) = 1),
       strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')
FROM kdtListy_kwoty k
JOIN kdtListy_pozycje p ON p.UID = k.UID_kdtListy_pozycje
JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
JOIN kdsZusERP7 r ON r.JK = w.JK AND r.Skladnik = k.SkladnikPlac
JOIN kdtZusERP7 c ON c.UID_tblPracownicy = p.UID_tblPracownicy
WHERE c.ID = @ID AND w.JK = @JK
GROUP BY wdb_RokWynagrodzenia(w.Rok, k.SkladnikPlac, ifnull(@Wyn31, 0));

DELETE FROM kdtZusERP7z WHERE ID_kdtZusERP7 = @ID;

INSERT INTO kdtZusERP7z (ID_kdtZusERP7, Ztyp, Zod, Zdo, Aktualizacja)
SELECT @ID,
       CASE WHEN t.KodZUS IN ('331', '332') THEN 1 WHEN t.KodZUS IN ('321', '322') THEN 3 ELSE 2 END,
       strftime('%Y-%m-%d 00:00:00.000', a.DataDo, '-' || (ifnull(a.DniKal, 1) - 1) || ' days'), a.DataDo,
       strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')
FROM kdtAbsencjeWypl a
JOIN kdsTypyAbsencji t ON t.Symbol = a.TypAbsencji
JOIN kdtZusERP7 c ON c.UID_tblPracownicy = a.UID_tblPracownicy
WHERE c.ID = @ID AND t.KodZUS IN ('331', '332', '311', '312', '313', '314', '321', '322');

UPDATE kdtZusERP7
SET Zal = CASE WHEN EXISTS (SELECT 1 FROM kdtZusERP7z z WHERE z.ID_kdtZusERP7 = @ID) THEN 1 ELSE 0 END
WHERE ID = @ID
