-- The work certificate (report 503) of the person @UID (every person when Null) for
-- the position @UIDs, else the one held now (the newest begun by today, else the
-- newest): the person and the employer, the employment from @DataZa (the first day
-- of the unbroken employment, when the certificate counts from it) or the day the
-- employment began, through its rises (kdvOkresyZatrudnienia), to its end, the post, the contract type, the working-time
-- fraction and the way the employment ended, and from the absences of the
-- employment: in the year it ended (the current year while it runs) the leave used
-- in days and hours at the person's daily norm (8:00 when none is recorded) of the
-- absence type @UrZ, or of the types that use up the annual leave and the leave on
-- demand when none is given, the leave on demand, the days off for childcare
-- (art. 188) and for force majeure, the days of incapacity for work and of them the
-- days paid by the employer (art. 92) up to @ChP; over the whole employment the days
-- of unpaid, childcare and maternity leave. The texts typed for the certificate
-- (@DniZW, @SkrOkr, @WarSzcz, @DodUrl, @ZajWyn, @InfUzup, @DniU, @GodzU, @DniUZ, the
-- equivalent @DniEkw and @GodzEkw) come back as typed.
-- @UID uniqueidentifier
-- @UIDs uniqueidentifier
-- @UrZ varchar(3)
-- @ChP smallint
-- @DniZW varchar(20)
-- @SkrOkr varchar(250)
-- @WarSzcz varchar(250)
-- @DodUrl varchar(250)
-- @ZajWyn varchar(250)
-- @InfUzup varchar(250)
-- @DniU varchar(5)
-- @GodzU varchar(10)
-- @DniUZ varchar(5)
-- @DniEkw varchar(5)
-- @GodzEkw varchar(10)
-- @DataZa datetime
WITH okres AS (
    SELECT p.UID AS UIDp, s.UID AS UIDs, substr(ifnull(@DataZa, z.DataZatrudnienia), 1, 10) AS Od,
           substr(ifnull(s.DataDo, tsql_getdate()), 1, 10) AS Do
    FROM tblPracownicy p JOIN kdtStanowiska s ON s.UID = wdb_StanowiskoDokumentu(p.UID, @UIDs)
    JOIN kdvOkresyZatrudnienia z ON z.UID = s.UID
    WHERE (@UID IS NULL OR p.UID = @UID) AND p.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane)
),
nieobecnosci AS (
    SELECT o.UIDp, a.TypAbsencji, a.KodZus, a.PodlegaWymiarowaniu, a.DniKal, a.DniRob,
           substr(a.DataOd, 1, 4) = substr(o.Do, 1, 4) AS WRoku,
           CASE WHEN ifnull(@UrZ, '') <> '' THEN a.TypAbsencji = @UrZ ELSE a.PodlegaWymiarowaniu IN (3, 4) END AS Urlop
    FROM okres o JOIN kdvAbsencje a ON a.UID = o.UIDp
    WHERE substr(a.DataOd, 1, 10) BETWEEN o.Od AND o.Do
),
dni AS (
    SELECT o.UIDp,
           ifnull((SELECT sum(n.DniRob) FROM nieobecnosci n WHERE n.UIDp = o.UIDp AND n.WRoku AND n.Urlop), 0) AS UrlopDni,
           ifnull((SELECT sum(n.DniRob) FROM nieobecnosci n WHERE n.UIDp = o.UIDp AND n.WRoku AND n.PodlegaWymiarowaniu = 3), 0) AS UrlopNaZadanieDni,
           ifnull((SELECT sum(n.DniRob) FROM nieobecnosci n WHERE n.UIDp = o.UIDp AND n.WRoku AND n.PodlegaWymiarowaniu = 2), 0) AS Art188Dni,
           ifnull((SELECT sum(n.DniRob) FROM nieobecnosci n WHERE n.UIDp = o.UIDp AND n.WRoku AND n.PodlegaWymiarowaniu = 1), 0) AS SilaWyzszaDni,
           ifnull((SELECT sum(n.DniKal) FROM nieobecnosci n
                   WHERE n.UIDp = o.UIDp AND n.WRoku AND n.KodZus IN ('331', '332', '313', '314', '350')), 0) AS ChorobaDni,
           ifnull((SELECT sum(n.DniKal) FROM nieobecnosci n WHERE n.UIDp = o.UIDp AND n.WRoku AND n.KodZus IN ('331', '332')), 0) AS Wynagrodzenie92,
           ifnull((SELECT sum(n.DniKal) FROM nieobecnosci n WHERE n.UIDp = o.UIDp AND n.KodZus = '121'), 0) AS UrlopBezplDni,
           ifnull((SELECT sum(n.DniKal) FROM nieobecnosci n WHERE n.UIDp = o.UIDp AND n.KodZus = '111'), 0) AS UrlopWychDni,
           ifnull((SELECT sum(n.DniKal) FROM nieobecnosci n WHERE n.UIDp = o.UIDp AND n.KodZus = '311'), 0) AS UrlopMacierzDni
    FROM okres o
)
SELECT p.UID AS UIDp, p.NrEto, p.Osoba, p.Nazwisko, p.Imie, p.ImieDrugie, p.ImieOjca, p.ImieMatki, p.DataUrodzenia,
       p.MiejsceUrodzenia, p.Pesel, wdb_AdresOsoby(p.UID) AS Adres,
       f.NazwaFirmy AS Pracodawca, wdb_AdresFirmy(p.JK) AS AdresPracodawcy, f.NIP AS NIPPracodawcy, f.Regon AS RegonPracodawcy,
       s.UID AS UIDs, o.Od || ' 00:00:00.000' AS DataOd, s.DataDo, CAST(substr(o.Do, 1, 4) AS INTEGER) AS Rok,
       n.Nazwa AS Stanowisko, u.Nazwa AS TypUmowy, ifnull(s.LicznikE, 1) || '/' || ifnull(s.MianownikE, 1) AS Etat,
       r.Nazwa AS SposobRozwiazania,
       d.UrlopDni, tsql_round(tsql_divide(d.UrlopDni * (ifnull(p.CzasNomG, 8) * 60 + ifnull(p.CzasNomM, 0)), 60), 2) AS UrlopGodz,
       d.UrlopNaZadanieDni, d.Art188Dni, d.SilaWyzszaDni, d.ChorobaDni,
       min(d.Wynagrodzenie92, ifnull(@ChP, 33)) AS Art92Dni, d.UrlopBezplDni, d.UrlopWychDni, d.UrlopMacierzDni,
       @DniZW AS DniZW, @SkrOkr AS SkrOkr, @WarSzcz AS WarSzcz, @DodUrl AS DodUrl, @ZajWyn AS ZajWyn, @InfUzup AS InfUzup,
       @DniU AS DniU, @GodzU AS GodzU, @DniUZ AS DniUZ, @DniEkw AS DniEkw, @GodzEkw AS GodzEkw
FROM okres o
JOIN dni d ON d.UIDp = o.UIDp
JOIN kdvOsoby p ON p.UID = o.UIDp
JOIN kdtStanowiska s ON s.UID = o.UIDs
LEFT JOIN kdsParametry f ON f.JK = p.JK
LEFT JOIN kdsStanowiska n ON n.Symbol = s.Stanowisko
LEFT JOIN kdsTypyUmow u ON u.Symbol = s.TypUmowy
LEFT JOIN kdsSposobyRozwiazaniaUmowy r ON r.Symbol = s.SposobZwolnienia
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto
