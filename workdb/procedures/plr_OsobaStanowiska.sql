-- The positions of the person's data sheet (report 510) of the person @UID (every
-- person of the unit when Null): every position, by start, with its number, post,
-- contract type, working-time fraction, kind of employment, pay system, rate and
-- monthly pay, dates and the way it ended; Zatrudnienie 1 marks employment.
-- @JK smallint
-- @UID uniqueidentifier
SELECT p.UID AS UIDp, p.NrEto, p.Osoba, s.UID AS UIDs, s.Nr, s.Stanowisko AS SymbolStanowiska, n.Nazwa AS Stanowisko,
       u.Nazwa AS TypUmowy, ifnull(s.LicznikE, 1) || '/' || ifnull(s.MianownikE, 1) AS Etat, s.Zatrudnienie,
       s.RodzajZatrudnienia, s.SystemPlac, ifnull(s.Stawka, 0) AS Stawka, wdb_PlacaStanowiska(s.UID, NULL, 1) AS Miesiecznie,
       s.DataOd, s.DataDo, r.Nazwa AS SposobZwolnienia
FROM kdvOsoby p
JOIN kdtStanowiska s ON s.UID_tblPracownicy = p.UID
LEFT JOIN kdsStanowiska n ON n.Symbol = s.Stanowisko
LEFT JOIN kdsTypyUmow u ON u.Symbol = s.TypUmowy
LEFT JOIN kdsSposobyRozwiazaniaUmowy r ON r.Symbol = s.SposobZwolnienia
WHERE p.JK = @JK
  AND (@UID IS NULL OR p.UID = @UID)
  AND p.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane)
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto, s.DataOd, s.Nr
