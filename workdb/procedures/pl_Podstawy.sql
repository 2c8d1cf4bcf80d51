-- The contribution bases of a position: its pay (W components) less the amount
-- that lowers the bases (KwotaOB), none for a contract for a specific work (kind of
-- employment UD); and the income exempt from tax of a person under 26 on the pay
-- date (the 26th birthday included): pay and benefits of employment and mandate
-- contracts (not of a specific work, UD, nor a board appointment, CZ), up to what
-- the yearly limit in force on the pay date (kdsPrawoOdDnia; none before August
-- 2019) leaves after the person's earlier positions of the pay year (by pay date,
-- then list number) and the person's bills of the year dated up to the pay date
-- that no list took over. @Typ 0 (all components) and 1 (after a change of
-- KwotaOB) reckon alike here.
-- @UID uniqueidentifier REQUIRED
-- @Typ tinyint = 0
UPDATE kdtListy_pozycje
SET PodstawaER = c.Podstawa, PodstawaCH = c.Podstawa, PodstawaZUS = c.Podstawa,
    Zwoln26 = CASE WHEN c.Do26 THEN min(tsql_add(c.W, c.S), max(0, tsql_subtract(c.Limit26, tsql_add(c.NaListach, c.NaRachunkach))))
                   ELSE 0 END
FROM (SELECT p.UID,
             ifnull(k.W, 0) AS W, ifnull(k.S, 0) AS S,
             CASE WHEN p.RodzajZatrudnienia = 'UD' THEN 0
                  ELSE max(0, tsql_subtract(ifnull(k.W, 0), ifnull(p.KwotaOB, 0))) END AS Podstawa,
             substr(w.DataWyplaty, 1, 10) <= date(o.DataUrodzenia, '+26 years')
                 AND l.LimitZwoln26 IS NOT NULL AND ifnull(p.RodzajZatrudnienia, '') NOT IN ('UD', 'CZ') AS Do26,
             l.LimitZwoln26 AS Limit26,
             ifnull((SELECT tsql_sum(e.Zwoln26)
                     FROM kdtListy_pozycje e
                     JOIN kdtListy_wykaz we ON we.UID = e.UID_kdtListy_wykaz
                     WHERE e.UID_tblPracownicy = p.UID_tblPracownicy
                       AND substr(we.DataWyplaty, 1, 4) = substr(w.DataWyplaty, 1, 4)
                       AND (substr(we.DataWyplaty, 1, 10), we.Numer, e.UID)
                           < (substr(w.DataWyplaty, 1, 10), w.Numer, p.UID)), 0) AS NaListach,
             ifnull((SELECT tsql_sum(r.Zwoln26)
                     FROM kdtRachunki r
                     JOIN kdtZlecenia z ON z.UID = r.UID_kdtZlecenia
                     WHERE z.UID_tblPracownicy = p.UID_tblPracownicy AND r.UID_kdtListy_wykaz IS NULL
                       AND substr(r.DataRach, 1, 4) = substr(w.DataWyplaty, 1, 4)
                       AND substr(r.DataRach, 1, 10) <= substr(w.DataWyplaty, 1, 10)), 0) AS NaRachunkach
      FROM kdtListy_pozycje p
      JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
      JOIN tblPracownicy o ON o.UID = p.UID_tblPracownicy
      LEFT JOIN kdvPrawoOkresy l ON substr(w.DataWyplaty, 1, 10) >= l.Od
                                AND (l.Do IS NULL OR substr(w.DataWyplaty, 1, 10) < l.Do)
      LEFT JOIN (SELECT UID_kdtListy_pozycje,
                        tsql_sum(CASE WHEN substr(SkladnikPlac, 1, 1) = 'W' THEN Kwota END) AS W,
                        tsql_sum(CASE WHEN substr(SkladnikPlac, 1, 1) = 'S' THEN Kwota END) AS S
                 FROM kdtListy_kwoty WHERE UID_kdtListy_pozycje = @UID
                 GROUP BY UID_kdtListy_pozycje) k ON k.UID_kdtListy_pozycje = p.UID
      WHERE p.UID = @UID) c
WHERE kdtListy_pozycje.UID = c.UID
