-- The last position of the person's data sheet (report 510) of the person @UID
-- (every person of the unit when Null): the position of employment begun last (of
-- those begun by today, else of all; the lowest number first), with its post,
-- contract type, working-time fraction, pay system, rate, monthly pay, the
-- allowances in force on its last day (today while it runs) and its dates.
-- @JK smallint
-- @UID uniqueidentifier
SELECT p.UID AS UIDp, p.NrEto, p.Osoba, s.UID AS UIDs, s.Nr, n.Nazwa AS Stanowisko, u.Nazwa AS TypUmowy,
       ifnull(s.LicznikE, 1) || '/' || ifnull(s.MianownikE, 1) AS Etat, s.SystemPlac,
       CASE s.SystemPlac WHEN 'G' THEN 'godzinowa' ELSE 'miesięczna' END AS TypStawki, ifnull(s.Stawka, 0) AS Stawka,
       wdb_PlacaStanowiska(s.UID, NULL, 1) AS Miesiecznie,
       wdb_DodatkiOsoby(p.UID, min(substr(ifnull(s.DataDo, tsql_getdate()), 1, 10), substr(tsql_getdate(), 1, 10)),
                        wdb_PlacaStanowiska(s.UID, NULL, 1)) AS Dodatki,
       s.DataOd, s.DataDo
FROM kdvOsoby p
JOIN kdtStanowiska s ON s.UID = (SELECT q.UID FROM kdtStanowiska q WHERE q.UID_tblPracownicy = p.UID AND q.Zatrudnienie = 1
                                 ORDER BY substr(q.DataOd, 1, 10) > substr(tsql_getdate(), 1, 10), q.DataOd DESC, q.Nr LIMIT 1)
LEFT JOIN kdsStanowiska n ON n.Symbol = s.Stanowisko
LEFT JOIN kdsTypyUmow u ON u.Symbol = s.TypUmowy
WHERE p.JK = @JK
  AND (@UID IS NULL OR p.UID = @UID)
  AND p.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane)
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto
