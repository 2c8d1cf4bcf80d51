-- The information on the terms of employment (report 505) of the person @UID (every
-- person of the unit when Null) on the position @UIDs, else the one held now (the
-- newest begun by today, else the newest): the person and the employer, the post,
-- the contract type and its dates through its rises, the working-time fraction,
-- the daily norm of the person (8:00 when none is recorded) and the weekly norm
-- @CzNomT, the settlement period @OkrRozl and the notice period @OkresWypow as
-- typed, the pay (rate, pay
-- system, monthly pay and the allowances in force on the position's first day), the
-- pay day of the unit's settings, the latest annual leave entitlement recorded and
-- the notes @Uwagi.
-- @JK smallint
-- @UID uniqueidentifier
-- @UIDs uniqueidentifier
-- @CzNomT varchar(6)
-- @OkresWypow varchar(20)
-- @OkrRozl varchar(20)
-- @Uwagi varchar(250)
SELECT p.UID AS UIDp, p.NrEto, p.Osoba, p.Nazwisko, p.Imie, p.ImieDrugie, p.DataUrodzenia, p.Pesel,
       wdb_AdresOsoby(p.UID) AS Adres, p.Jedn, p.Komorka,
       f.NazwaFirmy AS Pracodawca, wdb_AdresFirmy(p.JK) AS AdresPracodawcy, f.NIP AS NIPPracodawcy, f.Regon AS RegonPracodawcy,
       s.UID AS UIDs, s.Nr, n.Nazwa AS Stanowisko, u.Nazwa AS TypUmowy, z.DataOdUmowy AS DataOd, z.DataDoUmowy AS DataDo,
       ifnull(s.LicznikE, 1) || '/' || ifnull(s.MianownikE, 1) AS Etat,
       pl_czasM(ifnull(p.CzasNomG, 8) * 60 + ifnull(p.CzasNomM, 0)) AS NormaDobowa,
       @CzNomT AS NormaTygodniowa, @OkrRozl AS OkresRozliczeniowy, @OkresWypow AS OkresWypowiedzenia,
       CASE s.SystemPlac WHEN 'G' THEN 'godzinowa' ELSE 'miesięczna' END AS TypStawki, ifnull(s.Stawka, 0) AS Stawka,
       wdb_PlacaStanowiska(s.UID, NULL, 1) AS Miesiecznie,
       wdb_DodatkiOsoby(p.UID, s.DataOd, wdb_PlacaStanowiska(s.UID, NULL, 1)) AS Dodatki,
       f.DzienWypl AS DzienWyplaty,
       'do ' || f.DzienWypl || ' dnia ' || CASE WHEN f.MiesWypl = 1 THEN 'następnego miesiąca' ELSE 'miesiąca' END AS TerminWyplaty,
       (SELECT a.Wymiar FROM kdtWymiaryAbsencji a JOIN kdsTypyAbsencji t ON t.Symbol = a.TypAbsencji
        WHERE a.UID_tblPracownicy = p.UID AND t.PodlegaWymiarowaniu = 4
        ORDER BY a.Rok DESC LIMIT 1) AS WymiarUrlopu,
       @Uwagi AS Uwagi
FROM kdvOsoby p
JOIN kdtStanowiska s ON s.UID = wdb_StanowiskoDokumentu(p.UID, @UIDs)
JOIN kdvOkresyZatrudnienia z ON z.UID = s.UID
LEFT JOIN kdsParametry f ON f.JK = p.JK
LEFT JOIN kdsStanowiska n ON n.Symbol = s.Stanowisko
LEFT JOIN kdsTypyUmow u ON u.Symbol = s.TypUmowy
WHERE p.JK = @JK AND (@UID IS NULL OR p.UID = @UID)
  AND p.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane)
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto
