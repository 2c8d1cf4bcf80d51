-- The persons whose employment ended from @DataOd to @DataDo (report 542): one row
-- per employment (a position with Zatrudnienie 1) whose way of termination is
-- recorded on its last period ending in the period (kdvOkresyZatrudnienia: a
-- rise is no end), with the day the employment began through its rises, the post,
-- the kind of contract, the way it ended and the leave left.
-- @BezZ 1 leaves out the ends after which the person stays employed: a period of
-- the person that starts by the next day and runs on. @Osoby 1 only employees, 2
-- only the others; @Sort groups by the person's unit (1 and 3) or cost centre (2
-- and 4) (Symbol, SymbolN). Tak 1: persons were left out for the restricted login
-- @Uz.
-- @JK smallint
-- @Osoby smallint
-- @DataOd datetime
-- @DataDo datetime
-- @Sort smallint
-- @Uz varchar(20)
-- @BezZ smallint
SELECT CASE WHEN @Sort IN (1, 3) THEN ifnull(p.Jedn, '') WHEN @Sort IN (2, 4) THEN ifnull(p.Komorka, '') ELSE '' END AS Symbol,
       CASE WHEN @Sort IN (1, 3) THEN p.JednN WHEN @Sort IN (2, 4) THEN p.KomorkaN ELSE '' END AS SymbolN,
       p.UID AS UIDp, p.NrEto, p.Osoba, p.Jedn, p.Komorka, z.DataZatrudnienia, s.Nr, z.DataZatrudnienia AS DataOd, s.DataDo AS DataZwolnienia,
       n.Nazwa AS Stanowisko, u.Nazwa AS TypUmowy, ifnull(s.LicznikE, 1) || '/' || ifnull(s.MianownikE, 1) AS Etat,
       s.SposobZwolnienia, ifnull(w.Nazwa, '') AS SposobZwolnieniaN, s.UrlopWyk, s.EkwiwalentDni,
       wdb_OsobyUkryte(@JK, @Uz) AS Tak
FROM kdvOsobyRaport p
JOIN kdtStanowiska s ON s.UID_tblPracownicy = p.UID
JOIN kdvOkresyZatrudnienia z ON z.UID = s.UID AND z.Zwolnienie = 1
LEFT JOIN kdsStanowiska n ON n.Symbol = s.Stanowisko
LEFT JOIN kdsTypyUmow u ON u.Symbol = s.TypUmowy
LEFT JOIN kdsSposobyRozwiazaniaUmowy w ON w.Symbol = s.SposobZwolnienia
WHERE wdb_OsobaWybrana(p.UID, @JK, @Osoby, NULL, NULL, NULL, @Uz, NULL, NULL) = 1
  AND s.Zatrudnienie = 1
  AND substr(s.DataDo, 1, 10) BETWEEN substr(@DataOd, 1, 10) AND substr(@DataDo, 1, 10)
  AND (ifnull(@BezZ, 0) = 0 OR wdb_ZatrudnionyDnia(p.UID, date(s.DataDo, '+1 day'), s.UID) = 0)
ORDER BY 1, p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto, s.DataDo
