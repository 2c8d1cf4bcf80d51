-- What a period of a post means for the employment it belongs to, the one rule
-- every reader of the posts applies. A period whose way of termination is recorded
-- ends an employment (Zwolnienie 1). A period of the person that ends the day before
-- another of hers starts, with no way of termination recorded, goes on in that one:
-- a change of the terms (a rise, another post), neither an end nor an engagement.
-- UIDPoprz: the period this one goes on from (Null: it begins an employment);
-- UIDNast: the one that goes on from it (Null: the employment ends with it, or runs
-- on). DataZatrudnienia: the day the employment began (the start of its first
-- period, UIDZatrudnienia), through its changes; DataOdUmowy and DataDoUmowy: the
-- days the contract begins and ends (of its first and last periods, UIDOdUmowy and
-- UIDDoUmowy), through its changes under the same kind of contract (DataDoUmowy
-- Null: not fixed). A period goes on from one of the same number before one of
-- another.
CREATE VIEW kdvOkresyZatrudnienia AS
WITH RECURSIVE
okresy AS (
    SELECT s.UID, s.UID_tblPracownicy, s.Nr, s.TypUmowy, s.Zatrudnienie, s.DataOd, s.DataDo,
           (ifnull(s.SposobZwolnienia, '') <> '' AND s.DataDo IS NOT NULL) AS Zwolnienie,
           (SELECT substr(min((b.Nr <> s.Nr) || printf('%05d', b.Nr) || b.UID), 7) FROM kdtStanowiska b
            WHERE b.UID_tblPracownicy = s.UID_tblPracownicy AND b.UID <> s.UID AND ifnull(b.SposobZwolnienia, '') = ''
              AND substr(b.DataDo, 1, 10) = date(substr(s.DataOd, 1, 10), '-1 day')) AS UIDPoprz
    FROM kdtStanowiska s
),
poczatki (UID, TypUmowy, UIDZatrudnienia, UIDOdUmowy) AS (
    SELECT UID, TypUmowy, UID, UID FROM okresy WHERE UIDPoprz IS NULL
    UNION ALL
    SELECT o.UID, o.TypUmowy, p.UIDZatrudnienia, CASE WHEN o.TypUmowy IS p.TypUmowy THEN p.UIDOdUmowy ELSE o.UID END
    FROM okresy o JOIN poczatki p ON o.UIDPoprz = p.UID
),
konce (UID, UIDDoUmowy) AS (
    SELECT o.UID, o.UID FROM okresy o
    WHERE NOT EXISTS (SELECT 1 FROM okresy n WHERE n.UIDPoprz = o.UID AND n.TypUmowy IS o.TypUmowy)
    UNION ALL
    SELECT o.UID, k.UIDDoUmowy FROM okresy o JOIN okresy n ON n.UIDPoprz = o.UID AND n.TypUmowy IS o.TypUmowy
    JOIN konce k ON k.UID = n.UID
)
SELECT o.UID, o.UID_tblPracownicy, o.Nr, o.Zatrudnienie, o.DataOd, o.DataDo, o.Zwolnienie, o.UIDPoprz,
       (SELECT substr(min((n.Nr <> o.Nr) || printf('%05d', n.Nr) || n.UID), 7) FROM okresy n WHERE n.UIDPoprz = o.UID) AS UIDNast,
       p.UIDZatrudnienia, z.DataOd AS DataZatrudnienia, p.UIDOdUmowy, u.DataOd AS DataOdUmowy, k.UIDDoUmowy,
       d.DataDo AS DataDoUmowy
FROM okresy o
JOIN poczatki p ON p.UID = o.UID
JOIN (SELECT UID, max(UIDDoUmowy) AS UIDDoUmowy FROM konce GROUP BY UID) k ON k.UID = o.UID
JOIN kdtStanowiska z ON z.UID = p.UIDZatrudnienia
JOIN kdtStanowiska u ON u.UID = p.UIDOdUmowy
JOIN kdtStanowiska d ON d.UID = k.UIDDoUmowy;
