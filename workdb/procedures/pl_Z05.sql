-- The employees on @Data by the major groups of the classification of
-- occupations (from their first position), in all and women; Lp 1 is the total.
-- NN: the employees with a degree of disability on that day (the last digit of the
-- insurance code of their record then in force).
-- @JK smallint
-- @Data datetime
WITH grupy (Lp, Nazwa, Stanowiska) AS (VALUES
    (2, 'Przedstawiciele władz publicznych, wyżsi urzędnicy i kierownicy', ',DYR,KPROD,'),
    (3, 'Specjaliści', ',GKS,KAD,'),
    (4, 'Technicy i inny średni personel', ',KSI,'),
    (5, 'Pracownicy biurowi', ',MAGZ,'),
    (6, 'Pracownicy usług i sprzedawcy', ',SPRZ,HAN,'),
    (7, 'Robotnicy przemysłowi i rzemieślnicy', ',STOL,LAK,PIEK,CUK,'),
    (8, 'Operatorzy i monterzy maszyn i urządzeń', ',OPM,KIER,'),
    (9, 'Pracownicy wykonujący prace proste', ',SPRZAT,')
), prac AS (
    SELECT p.UID, p.Plec,
           (SELECT substr(u.KodUbezp, 6, 1) IN ('1', '2', '3') FROM kdtUbezpieczenia u
            WHERE u.UID_tblPracownicy = p.UID
              AND substr(u.DataOd, 1, 10) <= substr(@Data, 1, 10)
              AND (u.DataDo IS NULL OR substr(u.DataDo, 1, 10) >= substr(@Data, 1, 10))
            ORDER BY u.DataOd DESC LIMIT 1) AS Niepelnosprawny,
           (SELECT s.Stanowisko FROM kdtStanowiska s
            WHERE s.UID_tblPracownicy = p.UID AND s.Zatrudnienie = 1
              AND substr(s.DataOd, 1, 10) <= substr(@Data, 1, 10)
              AND (s.DataDo IS NULL OR substr(s.DataDo, 1, 10) >= substr(@Data, 1, 10))
            ORDER BY s.Nr LIMIT 1) AS Stanowisko
    FROM tblPracownicy p
    WHERE p.JK = @JK AND p.Pracownik = 1
), zatrudnieni AS (
    SELECT * FROM prac WHERE Stanowisko IS NOT NULL
)
SELECT 1 AS Lp, 'Ogółem' AS Nazwa, count(*) AS Ilosc1, sum(Plec = 'K') AS Ilosc2,
       ifnull(sum(Niepelnosprawny), 0) AS NN
FROM zatrudnieni
UNION ALL
SELECT g.Lp, g.Nazwa,
       (SELECT count(*) FROM zatrudnieni z WHERE g.Stanowiska LIKE '%,' || z.Stanowisko || ',%'),
       (SELECT count(*) FROM zatrudnieni z WHERE g.Stanowiska LIKE '%,' || z.Stanowisko || ',%' AND z.Plec = 'K'),
       (SELECT ifnull(sum(Niepelnosprawny), 0) FROM zatrudnieni)
FROM grupy g
ORDER BY 1
