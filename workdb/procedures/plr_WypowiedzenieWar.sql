-- The notice of change of the terms of an employment contract (report 507) for the
-- person chosen by @UID (every person of the unit when Null) on the position @UIDs,
-- else the one held now (the newest begun by today, else the newest): the person and
-- the employer, the post, the contract type and its dates (through its rises), the
-- day notice is given (@TerminWyp), the notice period @OkresWyp as typed, the reason
-- @Przyczyna, the
-- terms given notice of (@WarWyp) and the new terms (@WarNowe), and the statutory
-- notice period the seniority gives with the day the contract ends (Null without a
-- day of notice).
-- @JK smallint
-- @UID uniqueidentifier
-- @UIDs uniqueidentifier
-- @TerminWyp datetime
-- @OkresWyp varchar(250)
-- @Przyczyna varchar(250)
-- @WarWyp varchar(250)
-- @WarNowe varchar(250)
SELECT p.UID AS UIDp, p.NrEto, p.Osoba, p.Nazwisko, p.Imie, p.ImieDrugie, wdb_AdresOsoby(p.UID) AS Adres, p.Jedn, p.Komorka,
       f.NazwaFirmy AS Pracodawca, wdb_AdresFirmy(p.JK) AS AdresPracodawcy,
       s.UID AS UIDs, n.Nazwa AS Stanowisko, u.Nazwa AS TypUmowy, z.DataOdUmowy AS DataOd, z.DataDoUmowy AS DataDo,
       ifnull(s.LicznikE, 1) || '/' || ifnull(s.MianownikE, 1) AS Etat,
       @TerminWyp AS DataWypowiedzenia, @OkresWyp AS OkresWyp, wdb_OkresWypowiedzenia(p.UID, @TerminWyp) AS OkresUstawowy,
       wdb_KoniecWypowiedzenia(s.UID, wdb_OkresWypowiedzenia(p.UID, @TerminWyp), @TerminWyp) AS DataRozwiazania,
       @Przyczyna AS Przyczyna, @WarWyp AS WarunkiWypowiadane, @WarNowe AS WarunkiNowe
FROM kdvOsoby p
JOIN kdtStanowiska s ON s.UID = wdb_StanowiskoDokumentu(p.UID, @UIDs)
JOIN kdvOkresyZatrudnienia z ON z.UID = s.UID
LEFT JOIN kdsParametry f ON f.JK = p.JK
LEFT JOIN kdsStanowiska n ON n.Symbol = s.Stanowisko
LEFT JOIN kdsTypyUmow u ON u.Symbol = s.TypUmowy
WHERE p.JK = @JK AND (@UID IS NULL OR p.UID = @UID)
  AND p.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane)
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto
