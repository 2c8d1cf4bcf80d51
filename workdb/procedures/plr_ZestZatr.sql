-- The persons taken on from @DataOd to @DataDo (report 541): one row per employment
-- (a position with Zatrudnienie 1) that begins in the period, with the post, the
-- kind of contract, the day the contract ends through its rises and the full-time
-- fraction; a period that goes on from the one before (kdvOkresyZatrudnienia: a
-- rise, another post) is no engagement. @ZatrPierwsze 1 keeps only the
-- start of a continuous employment: a period that follows the person's other
-- period ending the day before (or still running) is no new employment. @Osoby 1
-- only employees, 2 only the others; @Sort groups by the person's unit (1 and 3)
-- or cost centre (2 and 4) (Symbol, SymbolN). Tak 1: persons were left out for the
-- restricted login @Uz.
-- @JK smallint
-- @Osoby smallint
-- @DataOd datetime
-- @DataDo datetime
-- @Sort smallint
-- @Uz varchar(20)
-- @ZatrPierwsze smallint
SELECT CASE WHEN @Sort IN (1, 3) THEN ifnull(p.Jedn, '') WHEN @Sort IN (2, 4) THEN ifnull(p.Komorka, '') ELSE '' END AS Symbol,
       CASE WHEN @Sort IN (1, 3) THEN p.JednN WHEN @Sort IN (2, 4) THEN p.KomorkaN ELSE '' END AS SymbolN,
       p.UID AS UIDp, p.NrEto, p.Osoba, p.Jedn, p.Komorka, s.Nr, s.DataOd AS DataZatrudnienia, z.DataDoUmowy AS DataDo,
       n.Nazwa AS Stanowisko, u.Nazwa AS TypUmowy, ifnull(s.LicznikE, 1) || '/' || ifnull(s.MianownikE, 1) AS Etat,
       wdb_OsobyUkryte(@JK, @Uz) AS Tak
FROM kdvOsobyRaport p
JOIN kdtStanowiska s ON s.UID_tblPracownicy = p.UID
JOIN kdvOkresyZatrudnienia z ON z.UID = s.UID AND z.UIDPoprz IS NULL
LEFT JOIN kdsStanowiska n ON n.Symbol = s.Stanowisko
LEFT JOIN kdsTypyUmow u ON u.Symbol = s.TypUmowy
WHERE wdb_OsobaWybrana(p.UID, @JK, @Osoby, NULL, NULL, NULL, @Uz, NULL, NULL) = 1
  AND s.Zatrudnienie = 1
  AND substr(s.DataOd, 1, 10) BETWEEN substr(@DataOd, 1, 10) AND substr(@DataDo, 1, 10)
  AND (ifnull(@ZatrPierwsze, 0) = 0 OR wdb_ZatrudnionyDnia(p.UID, date(s.DataOd, '-1 day'), s.UID) = 0)
ORDER BY 1, p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto, s.DataOd
