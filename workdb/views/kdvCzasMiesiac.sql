-- The sums of a person's month: planned working days and nominal time, days and
-- time worked, overtime, night hours, days and time of absence (minutes).
CREATE VIEW kdvCzasMiesiac AS
SELECT UID, Rok, Mies,
       count(CASE WHEN CzasNom > 0 THEN 1 END) AS DniNom,
       count(CASE WHEN CzasPracy > 0 THEN 1 END) AS DniPracy,
       count(CASE WHEN TypAbsencji IS NOT NULL AND CzasNom > 0 THEN 1 END) AS DniAbs,
       sum(CzasNom) AS Nom,
       sum(CzasPracy) AS Pracy,
       sum(Nadg50) AS N50,
       sum(Nadg100) AS N100,
       sum(Nocne) AS Nocne,
       sum(CASE WHEN TypAbsencji IS NOT NULL AND CzasNom > CzasPracy THEN CzasNom - CzasPracy ELSE 0 END) AS Abs
FROM kdvCzasDzien
GROUP BY UID, Rok, Mies;
