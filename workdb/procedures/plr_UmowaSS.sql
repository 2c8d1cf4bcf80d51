-- The change of position or pay grade for a group (report 528): one row per
-- position whose terms change on @Data, that is a period of it that starts that
-- day and goes on from the person's period that ended the day before
-- (kdvOkresyZatrudnienia); the first period of a position (an engagement, which
-- the employment contract prints) changes nothing. A row holds the post, the kind of contract, the
-- full-time fraction, the pay system, the rate and the monthly pay, the post and
-- rate of the earlier period, the justification @Uwagi and, when @Dodatki is 1,
-- the allowances in force on the first position (an amount, or a percentage of
-- its monthly pay; Null otherwise). Tak 1: persons were left out for the
-- restricted login @Uz.
-- @JK smallint
-- @Data datetime
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Uwagi varchar(250)
-- @Uz varchar(20)
-- @Dodatki smallint
WITH stanowiska AS (
    SELECT p.UID AS UIDp, p.NrEto, p.Osoba, p.Nazwisko, p.Imie, p.Jedn, p.Komorka, p.DataZatrudnienia,
           s.UID AS UIDs, s.Nr, s.DataOd, s.DataDo, n.Nazwa AS Stanowisko, u.Nazwa AS TypUmowy,
           ifnull(s.LicznikE, 1) || '/' || ifnull(s.MianownikE, 1) AS Etat,
           s.SystemPlac, CASE s.SystemPlac WHEN 'G' THEN 'godzinowa' ELSE 'miesięczna' END AS TypStawki,
           ifnull(s.Stawka, 0) AS Stawka, wdb_PlacaStanowiska(s.UID, NULL, 1) AS Miesiecznie, z.UIDPoprz AS UIDsPoprz
    FROM kdvOsoby p
    JOIN kdtStanowiska s ON s.UID_tblPracownicy = p.UID
    JOIN kdvOkresyZatrudnienia z ON z.UID = s.UID AND z.UIDPoprz IS NOT NULL
    LEFT JOIN kdsStanowiska n ON n.Symbol = s.Stanowisko
    LEFT JOIN kdsTypyUmow u ON u.Symbol = s.TypUmowy
    WHERE wdb_OsobaWybrana(p.UID, @JK, 1, @Listy, @Jedn, @Komorka, @Uz, @Data, @Data) = 1
      AND s.Zatrudnienie = 1
      AND substr(s.DataOd, 1, 10) = substr(@Data, 1, 10)
)
SELECT s.UIDp, s.NrEto, s.Osoba, s.Jedn, s.Komorka, s.DataZatrudnienia, s.UIDs, s.Nr, s.DataOd, s.DataDo,
       s.Stanowisko, s.TypUmowy, s.Etat, s.SystemPlac, s.TypStawki, s.Stawka, s.Miesiecznie,
       n.Nazwa AS StanowiskoPoprz, b.Stawka AS StawkaPoprz, @Data AS DataZmiany, @Uwagi AS Uwagi,
       CASE WHEN @Dodatki = 1 THEN CASE WHEN s.Nr = 1 THEN wdb_DodatkiOsoby(s.UIDp, @Data, s.Miesiecznie) ELSE 0 END END AS Dodatki,
       wdb_OsobyUkryte(@JK, @Uz) AS Tak
FROM stanowiska s
JOIN kdtStanowiska b ON b.UID = s.UIDsPoprz
LEFT JOIN kdsStanowiska n ON n.Symbol = b.Stanowisko
ORDER BY s.Nazwisko COLLATE PL_CI, s.Imie COLLATE PL_CI, s.NrEto, s.Nr
