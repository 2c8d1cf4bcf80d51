-- The contribution bases of a position: its pay (W components) but the employer's
-- sick pay (W007, Labour Code art. 92), which bears no social-insurance
-- contribution, less the amount that lowers the bases (KwotaOB); the benefits (S)
-- bear none either. None for a specific task (kind of employment UD)
-- of a person not in the payer's employment on the pay date (kdvListyBezUbezpieczenia);
-- the sickness base of a mandate (ZL) up to the monthly cap in
-- force on the pay date (kdsPrawoOdDnia) less what the person's earlier mandate
-- positions of the unit's lists paid in that calendar month and the person's bills
-- of the unit of that month dated up to the pay date and on no list, each paying
-- the sickness contribution, already took (as the bills count it); and the
-- income exempt from tax of a person under 26 on the pay date (the 26th birthday
-- included): the pay (sick pay included) of employment and mandate
-- contracts (not of a specific work, UD, nor a board appointment, CZ, nor of a
-- flat-rate tax type, which is taxed whole and leaves the limit alone; never the
-- sickness and care benefits, which are taxed and leave the limit alone), up to what
-- the yearly limit in force on the pay date (kdsPrawoOdDnia; none before August
-- 2019) leaves after the person's earlier positions of the pay year (by pay date,
-- then list number) and the person's bills of the year dated up to the pay date
-- that no list took over. Then, for pay dates of the law's middle-class relief
-- (kdsPrawoOdDnia), the relief of an employee taxed by the scale: PodstawaUKS the
-- month's revenue from employment on the unit's lists (pay, W components, less
-- its exempt part) up to this position (by pay date, then list number), UlgaUKS
-- the relief that revenue gives less what the month's earlier positions took
-- (below nil, taking back what they took, when this position lifts the month's
-- revenue beyond the relief); both empty on other positions and dates. Later stages keep
-- what this stage or the clerk put there. @Typ 0 (all components) and 1 (after a
-- change of KwotaOB) reckon alike here.
-- @UID uniqueidentifier REQUIRED
-- @Typ tinyint = 0
SELECT wdb_Odmowa(Brak) FROM kdvListyBrakiPrawa WHERE UID = @UID AND Brak IS NOT NULL;
UPDATE kdtListy_pozycje
SET PodstawaER = c.Podstawa, PodstawaZUS = c.Podstawa,
    PodstawaCH = CASE WHEN c.LimitChor IS NULL THEN c.Podstawa
                      ELSE min(c.Podstawa, max(0, tsql_subtract(c.LimitChor, c.ChorWczesniej))) END,
    Zwoln26 = CASE WHEN c.Do26 THEN min(c.W, max(0, tsql_subtract(c.Limit26, tsql_add(c.NaListach, c.NaRachunkach))))
                   ELSE 0 END
FROM (SELECT p.UID,
             ifnull(k.W, 0) AS W,
             CASE WHEN EXISTS (SELECT 1 FROM kdvListyBezUbezpieczenia u WHERE u.UID = p.UID) THEN 0
                  ELSE max(0, tsql_subtract(tsql_subtract(ifnull(k.W, 0), ifnull(k.ChorobowePracodawcy, 0)), ifnull(p.KwotaOB, 0)))
             END AS Podstawa,
             substr(w.DataWyplaty, 1, 10) <= date(o.DataUrodzenia, '+26 years')
                 AND l.LimitZwoln26 IS NOT NULL AND ifnull(p.RodzajZatrudnienia, '') NOT IN ('UD', 'CZ')
                 AND upper(substr(trim(ifnull(tp.Podatek, '')), 1, 1)) <> 'R' AS Do26,
             l.LimitZwoln26 AS Limit26,
             CASE WHEN p.RodzajZatrudnienia = 'ZL' THEN l.LimitChor END AS LimitChor,
             tsql_add(ifnull((SELECT tsql_sum(e.PodstawaCH)
                              FROM kdtListy_pozycje e
                              JOIN kdtListy_wykaz we ON we.UID = e.UID_kdtListy_wykaz
                              WHERE e.UID_tblPracownicy = p.UID_tblPracownicy AND we.JK = w.JK AND e.RodzajZatrudnienia = 'ZL'
                                AND ifnull(e.SklCh, 0) <> 0
                                AND substr(we.DataWyplaty, 1, 7) = substr(w.DataWyplaty, 1, 7)
                                AND (substr(we.DataWyplaty, 1, 10), we.Numer, e.UID)
                                    < (substr(w.DataWyplaty, 1, 10), w.Numer, p.UID)), 0),
                      ifnull((SELECT tsql_sum(r.Kwota)
                              FROM kdtRachunki r
                              JOIN kdtZlecenia z ON z.UID = r.UID_kdtZlecenia
                              WHERE z.UID_tblPracownicy = p.UID_tblPracownicy AND z.JK = w.JK AND r.UID_kdtListy_wykaz IS NULL
                                AND ifnull(r.SklCh, 0) <> 0
                                AND substr(r.DataRach, 1, 7) = substr(w.DataWyplaty, 1, 7)
                                AND substr(r.DataRach, 1, 10) <= substr(w.DataWyplaty, 1, 10)), 0)) AS ChorWczesniej,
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
      LEFT JOIN kdsTypyPodatkow tp ON tp.TypPodatku = p.TypPodatku
      LEFT JOIN kdvPrawoOkresy l ON substr(w.DataWyplaty, 1, 10) >= l.Od
                                AND (l.Do IS NULL OR substr(w.DataWyplaty, 1, 10) < l.Do)
      LEFT JOIN (SELECT UID_kdtListy_pozycje,
                        tsql_sum(CASE WHEN substr(SkladnikPlac, 1, 1) = 'W' THEN Kwota END) AS W,
                        tsql_sum(CASE WHEN SkladnikPlac = 'W007' THEN Kwota END) AS ChorobowePracodawcy
                 FROM kdtListy_kwoty WHERE UID_kdtListy_pozycje = @UID
                 GROUP BY UID_kdtListy_pozycje) k ON k.UID_kdtListy_pozycje = p.UID
      WHERE p.UID = @UID) c
WHERE kdtListy_pozycje.UID = c.UID;
-- Materialized, so that the month's earlier positions are summed once.
WITH Miesiac AS MATERIALIZED (
    SELECT p.UID, d.Pr1, l.UKSOd, l.UKSProg, l.UKSDo, l.UKSProc1, l.UKSKwota1, l.UKSProc2, l.UKSKwota2,
           tsql_add(max(0, tsql_subtract(s.Place, ifnull(p.Zwoln26, 0))),
                    ifnull((SELECT tsql_sum(max(0, tsql_subtract(es.Place, ifnull(e.Zwoln26, 0))))
                            FROM kdtListy_pozycje e
                            JOIN kdtListy_wykaz we ON we.UID = e.UID_kdtListy_wykaz
                            JOIN kdvListySumy es ON es.UID = e.UID
                            WHERE e.UID_tblPracownicy = p.UID_tblPracownicy AND we.JK = w.JK AND e.PodstawaUKS IS NOT NULL
                              AND substr(we.DataWyplaty, 1, 7) = substr(w.DataWyplaty, 1, 7)
                              AND (substr(we.DataWyplaty, 1, 10), we.Numer, e.UID)
                                  < (substr(w.DataWyplaty, 1, 10), w.Numer, p.UID)), 0)) AS Przychod,
           ifnull((SELECT tsql_sum(e.UlgaUKS)
                   FROM kdtListy_pozycje e
                   JOIN kdtListy_wykaz we ON we.UID = e.UID_kdtListy_wykaz
                   WHERE e.UID_tblPracownicy = p.UID_tblPracownicy AND we.JK = w.JK
                     AND substr(we.DataWyplaty, 1, 7) = substr(w.DataWyplaty, 1, 7)
                     AND (substr(we.DataWyplaty, 1, 10), we.Numer, e.UID)
                         < (substr(w.DataWyplaty, 1, 10), w.Numer, p.UID)), 0) AS Wczesniej
    FROM kdtListy_pozycje p
    JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
    JOIN kdvListySumy s ON s.UID = p.UID
    JOIN kdvListyDochod d ON d.UID = p.UID
    JOIN kdvPrawoOkresy l ON substr(w.DataWyplaty, 1, 10) >= l.Od
                         AND (l.Do IS NULL OR substr(w.DataWyplaty, 1, 10) < l.Do)
    WHERE p.UID = @UID AND l.UKSOd IS NOT NULL AND d.Ryczalt IS NULL
      AND ifnull(p.RodzajZatrudnienia, '') NOT IN ('ZL', 'UD', 'CZ'))
UPDATE kdtListy_pozycje
SET PodstawaUKS = (SELECT m.Przychod FROM Miesiac m),
    UlgaUKS = (SELECT tsql_round(tsql_subtract(
                   CASE WHEN m.Przychod >= m.UKSOd AND m.Przychod <= m.UKSProg
                        THEN tsql_round(tsql_divide(tsql_add(tsql_multiply(m.Przychod, m.UKSProc1), tsql_multiply(m.UKSKwota1, 100)), m.Pr1), 2)
                        WHEN m.Przychod > m.UKSProg AND m.Przychod <= m.UKSDo
                        THEN tsql_round(tsql_divide(tsql_add(tsql_multiply(m.Przychod, m.UKSProc2), tsql_multiply(m.UKSKwota2, 100)), m.Pr1), 2)
                        ELSE 0 END, m.Wczesniej), 2)
               FROM Miesiac m)
WHERE UID = @UID
