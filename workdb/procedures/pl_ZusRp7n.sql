-- Fills an Rp-7 certificate from the person's data, the payroll lists and the
-- absences: the person and the employment (point 1), the place and date of
-- issue (point 7), one wage row per year with the pay components summed into
-- the wage columns by the unit's rules (kdsZusRp7; the kind texts from its
-- one-character rows), and the attachment rows of the paid absences by their
-- ZUS codes. @Podatkowo 1 counts a list in the year of its pay date, 0 in its
-- accounting year; @Wyn31 1 counts the annual pay in the year before that
-- (wdb_RokWynagrodzenia).
-- @JK smallint
-- @UID uniqueidentifier REQUIRED
-- @Wyn31 bit = 0
-- @Podatkowo bit = 0
UPDATE kdtZusRp7
SET P11 = (SELECT p.Osoba FROM kdvOsoby p WHERE p.UID = kdtZusRp7.UID_tblPracownicy),
    P12 = (SELECT strftime('%d-%m-%Y', p.DataUrodzenia) FROM tblPracownicy p WHERE p.UID = kdtZusRp7.UID_tblPracownicy),
    P13 = (SELECT p.Pesel FROM tblPracownicy p WHERE p.UID = kdtZusRp7.UID_tblPracownicy),
    P14 = (SELECT CASE WHEN p.DataZwolnienia IS NULL THEN 1 ELSE 0 END FROM tblPracownicy p
           WHERE p.UID = kdtZusRp7.UID_tblPracownicy),
    P15 = (SELECT strftime('%d-%m-%Y', p.DataZatrudnienia) FROM tblPracownicy p WHERE p.UID = kdtZusRp7.UID_tblPracownicy),
    P16 = (SELECT strftime('%d-%m-%Y', p.DataZwolnienia) FROM tblPracownicy p WHERE p.UID = kdtZusRp7.UID_tblPracownicy),
    P17 = (SELECT substr(p.Stanowisko, 1, 100) FROM kdvOsoby p WHERE p.UID = kdtZusRp7.UID_tblPracownicy),
    P71 = (SELECT k.Miasto FROM kdsParametry k WHERE k.JK = @JK),
    P72 = strftime('%d-%m-%Y', 'now', 'localtime'),
    Aktualizacja = strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')
WHERE UID = @UID;

DELETE FROM kdtZusRp7_w WHERE UID_kdtZusRp7 = @UID;

INSERT INTO kdtZusRp7_w (UID, UID_kdtZusRp7, W1, W2, W3, R3, W4, R4, W5, R5, W6, Aktualizacja)
SELECT '{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-' || hex(randomblob(2)) || '-' || hex(randomblob(2))
           || '-' || hex(randomblob(6)) || '}',
       @UID, y.Rok,
       tsql_sum(CASE WHEN y.Typ = 2 THEN y.Kwota END), tsql_sum(CASE WHEN y.Typ = 3 THEN y.Kwota END),
       (SELECT Napis FROM kdsZusRp7 WHERE JK = @JK AND Typ = 3 AND length(Skladnik) = 1),
       tsql_sum(CASE WHEN y.Typ = 4 THEN y.Kwota END),
       (SELECT Napis FROM kdsZusRp7 WHERE JK = @JK AND Typ = 4 AND length(Skladnik) = 1),
       tsql_sum(CASE WHEN y.Typ = 5 THEN y.Kwota END),
       (SELECT Napis FROM kdsZusRp7 WHERE JK = @JK AND Typ = 5 AND length(Skladnik) = 1),
       tsql_sum(CASE WHEN y.Typ = 6 THEN y.Kwota END),
       strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')
FROM (SELECT CAST(wdb_RokWynagrodzenia(CASE WHEN ifnull(@Podatkowo, 0) = 1 AND w.DataWyplaty IS NOT NULL
                                             THEN strftime('%Y', w.DataWyplaty) ELSE w.Rok END,
                                        k.SkladnikPlac, ifnull(@Wyn31, 0)) AS TEXT) AS Rok,
             r.Typ, k.Kwota
      FROM kdtListy_kwoty k
      JOIN kdtListy_pozycje p ON p.UID = k.UID_kdtListy_pozycje
      JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
      JOIN kdsZusRp7 r ON r.JK = w.JK AND r.Skladnik = k.SkladnikPlac
      JOIN kdtZusRp7 c ON c.UID_tblPracownicy = p.UID_tblPracownicy
      WHERE c.UID = @UID AND w.JK = @JK) y
GROUP BY y.Rok;

DELETE FROM kdtZusRp7_z WHERE UID_kdtZusRp7 = @UID;

INSERT INTO kdtZusRp7_z (UID, UID_kdtZusRp7, Znr, Ztyp, Zod, Zdo, Aktualizacja)
SELECT '{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-' || hex(randomblob(2)) || '-' || hex(randomblob(2))
           || '-' || hex(randomblob(6)) || '}',
       @UID, 1,
       CASE WHEN t.KodZUS IN ('331', '332') THEN 1 WHEN t.KodZUS IN ('313', '314') THEN 2 WHEN t.KodZUS = '312' THEN 3
            WHEN t.KodZUS IN ('321', '322') THEN 4 WHEN t.KodZUS = '111' THEN 5 WHEN t.KodZUS IN ('121', '122') THEN 6
            ELSE 7 END,
       strftime('%Y-%m-%d 00:00:00.000', a.DataDo, '-' || (ifnull(a.DniKal, 1) - 1) || ' days'), a.DataDo,
       strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')
FROM kdtAbsencjeWypl a
JOIN kdsTypyAbsencji t ON t.Symbol = a.TypAbsencji
JOIN kdtZusRp7 c ON c.UID_tblPracownicy = a.UID_tblPracownicy
WHERE c.UID = @UID
  AND t.KodZUS IN ('331', '332', '313', '314', '312', '321', '322', '111', '121', '122', '311')
