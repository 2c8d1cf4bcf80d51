-- The contribution bases of a position: its pay (W components) less the amount
-- that lowers the bases (KwotaOB), none for a contract for a specific work (kind of
-- employment UD); and the income exempt from tax of a person under 26 on the pay
-- date (pay and benefits). @Typ 0 (all components) and 1 (after a change of
-- KwotaOB) reckon alike here.
-- @UID uniqueidentifier REQUIRED
-- @Typ tinyint = 0
UPDATE kdtListy_pozycje
SET PodstawaER = c.Podstawa, PodstawaCH = c.Podstawa, PodstawaZUS = c.Podstawa,
    Zwoln26 = CASE WHEN c.Do26 THEN tsql_add(c.W, c.S) ELSE 0 END
FROM (SELECT p.UID,
             ifnull(k.W, 0) AS W, ifnull(k.S, 0) AS S,
             CASE WHEN p.RodzajZatrudnienia = 'UD' THEN 0
                  ELSE max(0, tsql_subtract(ifnull(k.W, 0), ifnull(p.KwotaOB, 0))) END AS Podstawa,
             substr(w.DataWyplaty, 1, 10) < date(o.DataUrodzenia, '+26 years')
                 AND substr(w.DataWyplaty, 1, 10) >= '2019-08-01' AS Do26
      FROM kdtListy_pozycje p
      JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
      JOIN tblPracownicy o ON o.UID = p.UID_tblPracownicy
      LEFT JOIN (SELECT UID_kdtListy_pozycje,
                        tsql_sum(CASE WHEN substr(SkladnikPlac, 1, 1) = 'W' THEN Kwota END) AS W,
                        tsql_sum(CASE WHEN substr(SkladnikPlac, 1, 1) = 'S' THEN Kwota END) AS S
                 FROM kdtListy_kwoty WHERE UID_kdtListy_pozycje = @UID
                 GROUP BY UID_kdtListy_pozycje) k ON k.UID_kdtListy_pozycje = p.UID
      WHERE p.UID = @UID) c
WHERE kdtListy_pozycje.UID = c.UID
