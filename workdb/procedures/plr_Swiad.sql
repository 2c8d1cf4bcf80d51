-- The work certificate of the newer form (report 553) of the person @UID (every
-- person when Null) for the position @UIDs, else the one held now (the newest begun
-- by today, else the newest): the row of the certificate as plr_Swiadectwo gives it
-- (without the typed texts, which the report holds as variables), and in the
-- connection's "#SW_WOR", which the report reads next, the days off for childcare
-- (art. 188) of the year the employment ended (Typ 2: days and periods), the
-- maternity leave (Typ 3) and the childcare leave (Typ 4, with its periods as text)
-- of the whole employment, and the periods of incapacity for work of that year
-- (Typ 5: the absence type's name, dates, working and calendar days).
-- @UID uniqueidentifier
-- @UIDs uniqueidentifier
-- @UrZ varchar(3)
-- @ChP smallint
-- @DataZa datetime
CREATE TEMP TABLE IF NOT EXISTS "#SW_WOR" (Typ tinyint, Dziecko nvarchar(100), Wymiar int, Czesci int, Czesci1 int,
    Okresy varchar(500), DataOd datetime, DataDo datetime, DniR int, DniK int);
CREATE TEMP TABLE IF NOT EXISTS "#SW_Okres" (UIDp uniqueidentifier, UIDs uniqueidentifier, Od datetime, Do datetime);
CREATE TEMP TABLE IF NOT EXISTS "#SW_Nieob" (UIDp uniqueidentifier, TypAbsencji varchar(3), Nazwa varchar(50), KodZus varchar(3),
    PodlegaWymiarowaniu smallint, DataOd datetime, DataDo datetime, DniKal int, DniRob int, WRoku bit, Urlop bit);
DELETE FROM temp."#SW_WOR";
DELETE FROM temp."#SW_Okres";
DELETE FROM temp."#SW_Nieob";
INSERT INTO temp."#SW_Okres" (UIDp, UIDs, Od, Do)
SELECT p.UID, s.UID, substr(ifnull(@DataZa, z.DataZatrudnienia), 1, 10), substr(ifnull(s.DataDo, tsql_getdate()), 1, 10)
FROM tblPracownicy p JOIN kdtStanowiska s ON s.UID = wdb_StanowiskoDokumentu(p.UID, @UIDs)
JOIN kdvOkresyZatrudnienia z ON z.UID = s.UID
WHERE (@UID IS NULL OR p.UID = @UID) AND p.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane);
INSERT INTO temp."#SW_Nieob"
SELECT o.UIDp, a.TypAbsencji, t.Nazwa, a.KodZus, a.PodlegaWymiarowaniu, a.DataOd, a.DataDo, a.DniKal, a.DniRob,
       substr(a.DataOd, 1, 4) = substr(o.Do, 1, 4),
       CASE WHEN ifnull(@UrZ, '') <> '' THEN a.TypAbsencji = @UrZ ELSE a.PodlegaWymiarowaniu IN (3, 4) END
FROM temp."#SW_Okres" o
JOIN kdvAbsencje a ON a.UID = o.UIDp AND substr(a.DataOd, 1, 10) BETWEEN o.Od AND o.Do
LEFT JOIN kdsTypyAbsencji t ON t.Symbol = a.TypAbsencji;
INSERT INTO temp."#SW_WOR" (Typ, Dziecko, Wymiar, Czesci, Czesci1, Okresy, DataOd, DataDo, DniR, DniK)
SELECT 2, '', sum(n.DniRob), count(*), NULL, NULL, min(n.DataOd), max(n.DataDo), sum(n.DniRob), sum(n.DniKal)
FROM temp."#SW_Nieob" n WHERE n.WRoku AND n.PodlegaWymiarowaniu = 2 GROUP BY n.UIDp
UNION ALL
SELECT 3, '', sum(n.DniKal), count(*), 0, NULL, min(n.DataOd), max(n.DataDo), sum(n.DniRob), sum(n.DniKal)
FROM temp."#SW_Nieob" n WHERE n.KodZus = '311' GROUP BY n.UIDp
UNION ALL
SELECT 4, '', sum(n.DniKal), count(*), NULL,
       group_concat(strftime('%d.%m.%Y', n.DataOd) || ' - ' || strftime('%d.%m.%Y', n.DataDo), ', '),
       min(n.DataOd), max(n.DataDo), sum(n.DniRob), sum(n.DniKal)
FROM temp."#SW_Nieob" n WHERE n.KodZus = '111' GROUP BY n.UIDp
UNION ALL
SELECT 5, n.Nazwa, NULL, NULL, NULL, NULL, n.DataOd, n.DataDo, n.DniRob, n.DniKal
FROM temp."#SW_Nieob" n WHERE n.WRoku AND n.KodZus IN ('331', '332', '313', '314', '350');
SELECT p.UID AS UIDp, p.NrEto, p.Osoba, p.Nazwisko, p.Imie, p.ImieDrugie, p.ImieOjca, p.ImieMatki, p.DataUrodzenia,
       p.MiejsceUrodzenia, p.Pesel, wdb_AdresOsoby(p.UID) AS Adres,
       f.NazwaFirmy AS Pracodawca, wdb_AdresFirmy(p.JK) AS AdresPracodawcy, f.NIP AS NIPPracodawcy, f.Regon AS RegonPracodawcy,
       s.UID AS UIDs, o.Od || ' 00:00:00.000' AS DataOd, s.DataDo, CAST(substr(o.Do, 1, 4) AS INTEGER) AS Rok,
       n.Nazwa AS Stanowisko, u.Nazwa AS TypUmowy, ifnull(s.LicznikE, 1) || '/' || ifnull(s.MianownikE, 1) AS Etat,
       r.Nazwa AS SposobRozwiazania,
       d.UrlopDni, tsql_round(tsql_divide(d.UrlopDni * (ifnull(p.CzasNomG, 8) * 60 + ifnull(p.CzasNomM, 0)), 60), 2) AS UrlopGodz,
       d.UrlopNaZadanieDni, d.Art188Dni, d.SilaWyzszaDni, d.ChorobaDni, min(d.Wynagrodzenie92, ifnull(@ChP, 33)) AS Art92Dni,
       d.UrlopBezplDni, d.UrlopWychDni, d.UrlopMacierzDni
FROM temp."#SW_Okres" o
JOIN (SELECT o.UIDp,
             ifnull(sum(CASE WHEN n.WRoku AND n.Urlop THEN n.DniRob END), 0) AS UrlopDni,
             ifnull(sum(CASE WHEN n.WRoku AND n.PodlegaWymiarowaniu = 3 THEN n.DniRob END), 0) AS UrlopNaZadanieDni,
             ifnull(sum(CASE WHEN n.WRoku AND n.PodlegaWymiarowaniu = 2 THEN n.DniRob END), 0) AS Art188Dni,
             ifnull(sum(CASE WHEN n.WRoku AND n.PodlegaWymiarowaniu = 1 THEN n.DniRob END), 0) AS SilaWyzszaDni,
             ifnull(sum(CASE WHEN n.WRoku AND n.KodZus IN ('331', '332', '313', '314', '350') THEN n.DniKal END), 0) AS ChorobaDni,
             ifnull(sum(CASE WHEN n.WRoku AND n.KodZus IN ('331', '332') THEN n.DniKal END), 0) AS Wynagrodzenie92,
             ifnull(sum(CASE WHEN n.KodZus = '121' THEN n.DniKal END), 0) AS UrlopBezplDni,
             ifnull(sum(CASE WHEN n.KodZus = '111' THEN n.DniKal END), 0) AS UrlopWychDni,
             ifnull(sum(CASE WHEN n.KodZus = '311' THEN n.DniKal END), 0) AS UrlopMacierzDni
      FROM temp."#SW_Okres" o LEFT JOIN temp."#SW_Nieob" n ON n.UIDp = o.UIDp
      GROUP BY o.UIDp) d ON d.UIDp = o.UIDp
JOIN kdvOsoby p ON p.UID = o.UIDp
JOIN kdtStanowiska s ON s.UID = o.UIDs
LEFT JOIN kdsParametry f ON f.JK = p.JK
LEFT JOIN kdsStanowiska n ON n.Symbol = s.Stanowisko
LEFT JOIN kdsTypyUmow u ON u.Symbol = s.TypUmowy
LEFT JOIN kdsSposobyRozwiazaniaUmowy r ON r.Symbol = s.SposobZwolnienia
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto
