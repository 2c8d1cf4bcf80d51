-- The health base of a position (pay, sick pay included, less the person's social
-- contributions; the benefits bear none; none for a specific task that is no
-- insurance title) and the health
-- contribution at the rate in force on the first day of the pay month.
-- @UID uniqueidentifier REQUIRED
SELECT wdb_Odmowa(Brak) FROM kdvListyBrakiPrawa WHERE UID = @UID AND Brak IS NOT NULL;
UPDATE kdtListy_pozycje
SET PodstawaZdr = z.PodstawaZdr, SklZdr = z.SklZdr
FROM kdvListyZdrowotne z
WHERE z.UID = @UID AND kdtListy_pozycje.UID = z.UID
