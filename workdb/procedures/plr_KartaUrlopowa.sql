-- The leave card (report 530) of the person @UID: for every year and absence type
-- with an entitlement (kdtWymiaryAbsencji), one row per absence of that type
-- beginning in the year (DataOd, DataDo, its working days DniRob, the working days
-- used up to and with it, Wykorzystane, and what is left after it, Pozostalo), or
-- one row without an absence when none was taken; on every row the entitlement
-- (Wymiar), the year's working days used (Razem) and left (Zostalo). Persons
-- locked for the connection's login give no rows.
-- @UID uniqueidentifier
WITH wymiary AS (
    SELECT w.UID_tblPracownicy AS UIDp, w.Rok, w.TypAbsencji, w.Wymiar
    FROM kdtWymiaryAbsencji w
    WHERE w.UID_tblPracownicy = @UID
      AND w.UID_tblPracownicy NOT IN (SELECT UID FROM kdvOsobyZablokowane)
),
absencje AS (
    SELECT w.Rok, w.TypAbsencji, a.DataOd, a.DataDo, a.DniRob,
           sum(a.DniRob) OVER (PARTITION BY w.Rok, w.TypAbsencji ORDER BY a.DataOd) AS Wykorzystane
    FROM wymiary w
    JOIN kdvAbsencje a ON a.UID = w.UIDp AND a.TypAbsencji = w.TypAbsencji AND a.W = 1
                      AND CAST(substr(a.DataOd, 1, 4) AS INTEGER) = w.Rok
)
SELECT p.UID AS UIDp, p.NrEto, p.Osoba, w.Rok, w.TypAbsencji, t.Nazwa AS NazwaAbsencji, w.Wymiar,
       a.DataOd, a.DataDo, a.DniRob, a.Wykorzystane, w.Wymiar - a.Wykorzystane AS Pozostalo,
       ifnull((SELECT sum(b.DniRob) FROM absencje b WHERE b.Rok = w.Rok AND b.TypAbsencji = w.TypAbsencji), 0) AS Razem,
       w.Wymiar - ifnull((SELECT sum(b.DniRob) FROM absencje b WHERE b.Rok = w.Rok AND b.TypAbsencji = w.TypAbsencji), 0) AS Zostalo
FROM wymiary w
JOIN kdvOsoby p ON p.UID = w.UIDp
LEFT JOIN kdsTypyAbsencji t ON t.Symbol = w.TypAbsencji
LEFT JOIN absencje a ON a.Rok = w.Rok AND a.TypAbsencji = w.TypAbsencji
ORDER BY w.Rok, w.TypAbsencji, a.DataOd
