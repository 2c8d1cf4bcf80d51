-- A person's positions in force on a day, with their rates and the names of their
-- dictionaries.
-- @JK smallint
-- @UID uniqueidentifier
-- @Dzien datetime
SELECT s.DataOd, s.DataDo,
       s.Stanowisko || ' - ' || ifnull(n.Nazwa, '') AS Stanowisko,
       s.Stawka,
       CASE s.SystemPlac WHEN 'G' THEN 'godzinowa' ELSE 'miesięczna' END AS TypStawki,
       CASE WHEN s.LicznikE = s.MianownikE THEN 'pełny etat' ELSE 'niepełny etat' END AS Etat,
       s.LicznikE || '/' || s.MianownikE AS WymiarEtatu,
       ifnull(s.TypUmowy, '') || ' - ' || ifnull(u.Nazwa, '') AS TypUmowy,
       ifnull(s.RodzajZatrudnienia, '') || ' - ' || ifnull(r.Nazwa, '') AS RodzajZatr,
       ifnull(o.Jedn, '') || ' - ' || ifnull(j.Nazwa, '') AS Jednostka,
       ifnull(o.Komorka, '') || ' - ' || ifnull(k.Nazwa, '') AS Komorka,
       '' AS KatZasz,
       ifnull(sp.Symbol || ' - ' || sp.Nazwa, '') AS SystemPlac,
       '' AS SposobZwolnienia
FROM kdtStanowiska s
JOIN tblPracownicy o ON o.UID = s.UID_tblPracownicy
LEFT JOIN kdsStanowiska n ON n.Symbol = s.Stanowisko
LEFT JOIN kdsTypyUmow u ON u.Symbol = s.TypUmowy
LEFT JOIN kdsRodzajeZatrudnienia r ON r.Symbol = s.RodzajZatrudnienia
LEFT JOIN kdsJednostki j ON j.JK = o.JK AND j.Symbol = o.Jedn
LEFT JOIN kdsKomorkiKosztow k ON k.JK = o.JK AND k.Symbol = o.Komorka
LEFT JOIN kdsSystemyPlac sp ON sp.Symbol = CASE s.SystemPlac WHEN 'M' THEN 1 WHEN 'G' THEN 2 ELSE CAST(s.SystemPlac AS INTEGER) END
WHERE s.UID_tblPracownicy = @UID AND o.JK = @JK
  AND o.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane)
  AND substr(s.DataOd, 1, 10) <= substr(@Dzien, 1, 10)
  AND (s.DataDo IS NULL OR substr(s.DataDo, 1, 10) >= substr(@Dzien, 1, 10))
ORDER BY s.Nr
