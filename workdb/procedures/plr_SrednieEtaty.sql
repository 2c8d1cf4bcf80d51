-- The persons and the average full-time equivalents of the period @DataOd to @DataDo
-- by unit (@Uklad 0), cost centre (1) or position (2): every position counts its
-- fraction of a full time for the days it runs within the period. PracO and EtatyO
-- are the totals of the calculation unit.
-- @JK smallint
-- @DataOd datetime
-- @DataDo datetime
-- @Uklad tinyint = 0
-- @Osoby tinyint = 0
WITH okres AS (
    SELECT substr(@DataOd, 1, 10) AS Od, substr(@DataDo, 1, 10) AS Do,
           julianday(substr(@DataDo, 1, 10)) - julianday(substr(@DataOd, 1, 10)) + 1 AS Dni
),
etaty AS (
    SELECT CASE ifnull(@Uklad, 0) WHEN 1 THEN ifnull(p.Komorka, '') WHEN 2 THEN s.Stanowisko ELSE ifnull(p.Jedn, '') END AS Symbol,
           CASE ifnull(@Uklad, 0) WHEN 1 THEN ifnull(k.Nazwa, '') WHEN 2 THEN ifnull(n.Nazwa, '') ELSE ifnull(j.Nazwa, '') END AS Nazwa,
           p.UID,
           1.0 * ifnull(s.LicznikE, 1) / ifnull(nullif(s.MianownikE, 0), 1)
             * (julianday(min(ifnull(substr(s.DataDo, 1, 10), z.Do), z.Do)) - julianday(max(substr(s.DataOd, 1, 10), z.Od)) + 1)
             / z.Dni AS Etat
    FROM tblPracownicy p
    JOIN kdtStanowiska s ON s.UID_tblPracownicy = p.UID
    CROSS JOIN okres z
    LEFT JOIN kdsJednostki j ON j.JK = p.JK AND j.Symbol = p.Jedn
    LEFT JOIN kdsKomorkiKosztow k ON k.JK = p.JK AND k.Symbol = p.Komorka
    LEFT JOIN kdsStanowiska n ON n.Symbol = s.Stanowisko
    WHERE p.JK = @JK
      AND (ifnull(@Osoby, 0) = 0 OR p.Pracownik = (@Osoby = 1))
      AND substr(s.DataOd, 1, 10) <= z.Do
      AND (s.DataDo IS NULL OR substr(s.DataDo, 1, 10) >= z.Od)
)
SELECT Symbol, Nazwa, count(DISTINCT UID) AS Prac, round(sum(Etat), 2) AS Etaty,
       (SELECT count(DISTINCT UID) FROM etaty) AS PracO,
       (SELECT round(sum(Etat), 2) FROM etaty) AS EtatyO
FROM etaty
GROUP BY Symbol, Nazwa
ORDER BY Symbol COLLATE PL_CI
