-- The health base of a position: its pay less the person's social contributions
-- (the benefits bear no health contribution); none on a position that is no
-- insurance title.
CREATE VIEW kdvListyZdrowotne AS
SELECT b.UID, b.PodstawaZdr, tsql_round(tsql_divide(tsql_multiply(b.PodstawaZdr, r.SklZdr), 100), 2) AS SklZdr
FROM (SELECT p.UID,
             CASE WHEN EXISTS (SELECT 1 FROM kdvListyBezUbezpieczenia u WHERE u.UID = p.UID) THEN 0
                  ELSE max(0, tsql_subtract(s.Place, s.Ubezpieczenia)) END AS PodstawaZdr
      FROM kdtListy_pozycje p
      JOIN kdvListySumy s ON s.UID = p.UID) b
JOIN kdvListyStawkiUbezp r ON r.UID = b.UID;
