-- pl_StazDni(person, day, at this employer only, without schooling): the person's
-- seniority on the day in days, each month counted as 30 days and each year as 12
-- months: the employment here up to the day (or the dismissal), and unless at this
-- employer only the counted periods at previous employers and, where the unit counts
-- it and schooling is not left out, the years the person's education adds.
WITH dzien(D) AS (SELECT substr(?2, 1, 10)),
okresy(Od, DoW) AS (
    SELECT substr(p.DataZatrudnienia, 1, 10),
           date(min(d.D, ifnull(substr(p.DataZwolnienia, 1, 10), d.D)), '+1 day')
    FROM tblPracownicy p, dzien d
    WHERE p.UID = ?1 AND p.DataZatrudnienia IS NOT NULL
    UNION ALL
    SELECT substr(h.DataOd, 1, 10), date(min(d.D, ifnull(substr(h.DataDo, 1, 10), d.D)), '+1 day')
    FROM kdtPrzebiegPracy h, dzien d
    WHERE h.UID_tblPracownicy = ?1 AND ifnull(?3, 0) = 0
      AND h.Staz = 1 AND h.AktualnyZaklad = 0 AND substr(h.DataOd, 1, 10) <= d.D
),
miesiace(Od, DoW, M) AS (
    SELECT Od, DoW,
           (CAST(strftime('%Y', DoW) AS INTEGER) * 12 + CAST(strftime('%m', DoW) AS INTEGER))
           - (CAST(strftime('%Y', Od) AS INTEGER) * 12 + CAST(strftime('%m', Od) AS INTEGER))
           - (CAST(strftime('%d', DoW) AS INTEGER) < CAST(strftime('%d', Od) AS INTEGER))
    FROM okresy WHERE DoW > Od
)
SELECT CAST(ifnull(sum(30 * M + julianday(DoW) - julianday(date(Od, '+' || M || ' months'))), 0) AS INTEGER)
       + (SELECT CASE WHEN ifnull(?3, 0) = 0 AND ifnull(?4, 0) = 0 AND u.Staz > 0 THEN 360 * ifnull(w.LataStazu, 0) ELSE 0 END
          FROM tblPracownicy p
          LEFT JOIN kdsParametry u ON u.JK = p.JK
          LEFT JOIN kdsWyksztalcenie w ON w.Symbol = p.Wyksztalcenie
          WHERE p.UID = ?1)
FROM miesiace
