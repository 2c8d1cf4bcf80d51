-- The employment contract (report 504) or the change of post and pay (report 508,
-- with @Typ 1) of the person @UID (every person of the unit when Null): the position
-- of the person @UIDs, else the one held now (the newest begun by today, else the
-- newest), with @Podzial 1 also the person's other positions in force on its first
-- day (a post split between positions). A row per position: the person and the
-- employer, the post, the contract type, the working-time fraction, the pay system,
-- the rate and the monthly pay, the start and the end of the contract through its
-- rises (kdvOkresyZatrudnienia; the end Null: an indefinite contract), the place of work @MiejscePracy and the notes @Uwagi; with @Typ 1 the
-- post and rate of the same position before (the change's day is the start).
-- @JK smallint
-- @UID uniqueidentifier
-- @UIDs uniqueidentifier
-- @MiejscePracy varchar(250)
-- @Uwagi varchar(250)
-- @Typ smallint
-- @Podzial smallint
WITH stanowiska AS (
    SELECT p.UID AS UIDp, q.*
    FROM tblPracownicy p
    JOIN kdtStanowiska c ON c.UID = wdb_StanowiskoDokumentu(p.UID, @UIDs)
    JOIN kdtStanowiska q ON q.UID_tblPracownicy = p.UID AND q.Zatrudnienie = 1
     AND (q.UID = c.UID OR (ifnull(@Podzial, 0) = 1
          AND substr(q.DataOd, 1, 10) <= substr(c.DataOd, 1, 10)
          AND (q.DataDo IS NULL OR substr(q.DataDo, 1, 10) >= substr(c.DataOd, 1, 10))))
    WHERE p.JK = @JK AND (@UID IS NULL OR p.UID = @UID)
      AND p.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane)
)
SELECT p.UID AS UIDp, p.NrEto, p.Osoba, p.Nazwisko, p.Imie, p.ImieDrugie, p.ImieOjca, p.DataUrodzenia, p.MiejsceUrodzenia,
       p.Pesel, wdb_AdresOsoby(p.UID) AS Adres, p.Ulica, p.NrDomu, p.NrLokalu, p.Kod, p.Miasto, p.Jedn, p.Komorka,
       f.NazwaFirmy AS Pracodawca, wdb_AdresFirmy(p.JK) AS AdresPracodawcy, f.NIP AS NIPPracodawcy, f.Regon AS RegonPracodawcy,
       s.UID AS UIDs, s.Nr, s.Stanowisko AS SymbolStanowiska, n.Nazwa AS Stanowisko, s.TypUmowy AS SymbolUmowy, u.Nazwa AS TypUmowy,
       ifnull(s.LicznikE, 1) || '/' || ifnull(s.MianownikE, 1) AS Etat,
       o.DataOd, z.DataDoUmowy AS DataDo, o.DataOd AS DataZawarcia,
       s.RodzajZatrudnienia, s.SystemPlac, CASE s.SystemPlac WHEN 'G' THEN 'godzinowa' ELSE 'miesięczna' END AS TypStawki,
       ifnull(s.Stawka, 0) AS Stawka, wdb_PlacaStanowiska(s.UID, NULL, 1) AS Miesiecznie,
       @MiejscePracy AS MiejscePracy, @Uwagi AS Uwagi, ifnull(@Typ, 0) AS Typ,
       CASE WHEN @Typ = 1 THEN bn.Nazwa END AS StanowiskoPoprz, CASE WHEN @Typ = 1 THEN b.Stawka END AS StawkaPoprz,
       CASE WHEN @Typ = 1 THEN s.DataOd END AS DataZmiany
FROM stanowiska s
JOIN kdvOkresyZatrudnienia z ON z.UID = s.UID
JOIN kdtStanowiska o ON o.UID = CASE WHEN @Typ = 1 THEN s.UID ELSE z.UIDOdUmowy END
JOIN kdvOsoby p ON p.UID = s.UIDp
LEFT JOIN kdsParametry f ON f.JK = p.JK
LEFT JOIN kdsStanowiska n ON n.Symbol = s.Stanowisko
LEFT JOIN kdsTypyUmow u ON u.Symbol = s.TypUmowy
LEFT JOIN kdtStanowiska b ON b.UID = (SELECT e.UID FROM kdtStanowiska e
                                      WHERE e.UID_tblPracownicy = s.UID_tblPracownicy AND e.Nr = s.Nr AND e.DataOd < s.DataOd
                                      ORDER BY e.DataOd DESC LIMIT 1)
LEFT JOIN kdsStanowiska bn ON bn.Symbol = b.Stanowisko
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto, s.Nr
