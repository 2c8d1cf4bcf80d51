-- The job cards on @Dzien (report 549): for each person employed that day one row
-- per position in force, with the post, the kind of contract, the full-time
-- fraction, the kind of employment, the pay system, the rate and the monthly pay
-- of the post, and on the first position the allowances in force (an amount, or a
-- percentage of its monthly pay). @Osoby 1 only employees, 2 only the others;
-- @Jedn and @Komorka are lists of masks joined by "," as typed ("*" and "?"
-- wildcards). Tak 1: persons were left out for the restricted login @Uz.
-- @JK smallint
-- @Dzien datetime
-- @Osoby smallint
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(300)
-- @Komorka varchar(200)
-- @Uz varchar(20)
WITH stanowiska AS (
    SELECT p.UID AS UIDp, p.NrEto, p.Osoba, p.Nazwisko, p.Imie, p.Jedn, p.Komorka, p.DataZatrudnienia,
           s.UID AS UIDs, s.Nr, s.Stanowisko, n.Nazwa AS NazwaStanowiska, u.Nazwa AS TypUmowy,
           ifnull(s.LicznikE, 1) || '/' || ifnull(s.MianownikE, 1) AS Etat, r.Nazwa AS RodzajZatrudnienia,
           s.SystemPlac, CASE s.SystemPlac WHEN 'G' THEN 'godzinowa' ELSE 'miesięczna' END AS TypStawki,
           ifnull(s.Stawka, 0) AS Stawka, wdb_PlacaStanowiska(s.UID, NULL, 1) AS Miesiecznie,
           s.DataOd, s.DataDo
    FROM kdvOsoby p
    JOIN kdtStanowiska s ON s.UID_tblPracownicy = p.UID
    LEFT JOIN kdsStanowiska n ON n.Symbol = s.Stanowisko
    LEFT JOIN kdsTypyUmow u ON u.Symbol = s.TypUmowy
    LEFT JOIN kdsRodzajeZatrudnienia r ON r.Symbol = s.RodzajZatrudnienia
    WHERE wdb_OsobaWybrana(p.UID, @JK, @Osoby, @Listy, NULL, NULL, @Uz, @Dzien, @Dzien) = 1
      AND (@UIDp IS NULL OR p.UID = @UIDp)
      AND wdb_PasujeDoMasek(p.Jedn, @Jedn) = 1
      AND wdb_PasujeDoMasek(p.Komorka, @Komorka) = 1
      AND substr(s.DataOd, 1, 10) <= substr(@Dzien, 1, 10)
      AND (s.DataDo IS NULL OR substr(s.DataDo, 1, 10) >= substr(@Dzien, 1, 10))
)
SELECT s.UIDp, s.NrEto, s.Osoba, s.Jedn, s.Komorka, s.DataZatrudnienia, s.Nr, s.Stanowisko, s.NazwaStanowiska,
       s.TypUmowy, s.Etat, s.RodzajZatrudnienia, s.SystemPlac, s.TypStawki, s.Stawka, s.Miesiecznie, s.DataOd, s.DataDo,
       CASE WHEN s.Nr = 1 THEN wdb_DodatkiOsoby(s.UIDp, @Dzien, s.Miesiecznie) ELSE 0 END AS Dodatki,
       wdb_OsobyUkryte(@JK, @Uz) AS Tak
FROM stanowiska s
ORDER BY s.Nazwisko COLLATE PL_CI, s.Imie COLLATE PL_CI, s.NrEto, s.Nr
