-- The health base of a position (pay and benefits less the person's social
-- contributions; none for a contract for a specific work) and the health
-- contribution at the rate in force on the first day of the pay month.
-- @UID uniqueidentifier REQUIRED
SELECT wdb_Odmowa(Brak) FROM kdvListyBrakiPrawa WHERE UID = @UID AND Brak IS NOT NULL;
UPDATE kdtListy_pozycje
SET PodstawaZdr = z.PodstawaZdr, SklZdr = z.SklZdr
FROM kdvListyZdrowotne z
WHERE z.UID = @UID AND kdtListy_pozycje.UID = z.UID
