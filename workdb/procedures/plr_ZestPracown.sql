-- The persons on @Dzien with the positions they hold that day: with @W their
-- seniority (at this employer with @Wz, else in total), with @Chor their sickness
-- days of the previous and the current year, with @S the position's pay rate and the
-- month's pay it gives: the gross (an hourly rate times @Godz, 168 hours when not
-- given), the net after the employee's contributions (13.71 %), the health
-- contribution (9 %), the tax advance (12 % less 300 of the income after 250 of
-- costs) and, unless @BezPPK, PPK (2 %), the net of an hour, and the employer's
-- cost (contributions 20.48 %, PPK 1.5 %). @Sort 4 and 5 order by the net pay and
-- by the rate.
-- @JK smallint
-- @Osoby tinyint = 0
-- @Dzien datetime
-- @W bit = 0
-- @Wz bit = 0
-- @S bit = 0
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Sort tinyint = 0
-- @Godz decimal(19,4) = 0
-- @Uz varchar(20) = ''
-- @Chor bit = 0
-- @BezPPK tinyint = 0
WITH osoby AS (
    SELECT p.* FROM kdvOsobyRaport p
    WHERE p.JK = @JK
      AND (@Jedn IS NULL OR ifnull(p.Jedn, '') LIKE @Jedn)
      AND (@Komorka IS NULL OR ifnull(p.Komorka, '') LIKE @Komorka)
      AND (@Listy IS NULL OR ',' || replace(@Listy, ' ', '') || ',' LIKE '%,' || p.NrListy || ',%')
      AND (ifnull(@Osoby, 0) = 0 OR p.Pracownik = (@Osoby = 1))
      AND p.UID NOT IN (SELECT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), ''))
      AND (p.DataZatrudnienia IS NULL OR substr(p.DataZatrudnienia, 1, 10) <= substr(@Dzien, 1, 10))
      AND (p.DataZwolnienia IS NULL OR substr(p.DataZwolnienia, 1, 10) >= substr(@Dzien, 1, 10))
),
godziny(G) AS (
    SELECT CASE WHEN ifnull(@Godz, 0) > 0 THEN @Godz ELSE 168 END
),
stanowiska AS (
    SELECT o.UID, s.Nr, n.Nazwa AS Stanowisko, s.DataOd, s.SystemPlac,
           CASE WHEN @S = 1 THEN s.Stawka END AS Stawka,
           CASE WHEN @S = 1 AND s.Stawka IS NOT NULL THEN
               CASE s.SystemPlac WHEN 'G' THEN tsql_round(tsql_multiply(s.Stawka, g.G), 2)
                    ELSE tsql_round(tsql_divide(tsql_multiply(s.Stawka, ifnull(s.LicznikE, 1)), ifnull(nullif(s.MianownikE, 0), 1)), 2)
               END
           END AS Brutto
    FROM osoby o
    CROSS JOIN godziny g
    LEFT JOIN kdtStanowiska s ON s.UID_tblPracownicy = o.UID
         AND substr(s.DataOd, 1, 10) <= substr(@Dzien, 1, 10)
         AND (s.DataDo IS NULL OR substr(s.DataDo, 1, 10) >= substr(@Dzien, 1, 10))
    LEFT JOIN kdsStanowiska n ON n.Symbol = s.Stanowisko
),
skladki AS (
    SELECT s.*, tsql_round(tsql_multiply(s.Brutto, 0.1371), 2) AS Zus,
           CASE WHEN ifnull(@BezPPK, 0) = 1 THEN 0 ELSE tsql_round(tsql_multiply(s.Brutto, 0.02), 2) END AS Ppk
    FROM stanowiska s
),
podatki AS (
    SELECT k.*, tsql_round(tsql_multiply(tsql_subtract(k.Brutto, k.Zus), 0.09), 2) AS Zdrowotna,
           max(0, tsql_round(tsql_subtract(tsql_multiply(tsql_round(tsql_subtract(tsql_subtract(k.Brutto, k.Zus), 250), 0), 0.12), 300), 0)) AS Zaliczka
    FROM skladki k
),
place AS (
    SELECT d.*, tsql_subtract(tsql_subtract(tsql_subtract(tsql_subtract(d.Brutto, d.Zus), d.Zdrowotna), d.Zaliczka), d.Ppk) AS Netto
    FROM podatki d
),
wiersze AS (
    SELECT o.*, w.Stanowisko, w.Stawka, w.SystemPlac, w.DataOd AS OdDnia, w.Brutto, w.Netto, w.Nr,
           CASE WHEN @W = 1 THEN pl_StazDni(o.UID, @Dzien, @Wz, 0) END AS Staz,
           max(w.Netto) OVER (PARTITION BY o.UID) AS NettoOsoby,
           max(w.Stawka) OVER (PARTITION BY o.UID) AS StawkaOsoby,
           CASE WHEN w.Brutto IS NULL THEN NULL
                ELSE tsql_add(tsql_add(w.Brutto, tsql_round(tsql_multiply(w.Brutto, 0.2048), 2)),
                              CASE WHEN ifnull(@BezPPK, 0) = 1 THEN 0 ELSE tsql_round(tsql_multiply(w.Brutto, 0.015), 2) END)
           END AS KosztP
    FROM osoby o
    JOIN place w ON w.UID = o.UID
)
SELECT CASE @Sort WHEN 1 THEN ifnull(w.Jedn, '') WHEN 2 THEN ifnull(w.Komorka, '') WHEN 3 THEN ifnull(w.NrListy, '') || '' ELSE '' END AS Symbol,
       CASE @Sort WHEN 1 THEN w.JednN WHEN 2 THEN w.KomorkaN WHEN 3 THEN w.ListaN ELSE '' END AS SymbolN,
       w.UID, w.Osoba, w.Stanowisko,
       w.Staz / 360 AS StazL, w.Staz % 360 / 30 AS StazM, w.Staz % 30 AS StazD,
       CASE WHEN @Chor = 1 THEN
           (SELECT ifnull(sum(a.DniKal), 0) FROM kdtAbsencjeWypl a JOIN kdsTypyAbsencji t ON t.Symbol = a.TypAbsencji
            WHERE a.UID_tblPracownicy = w.UID AND t.KodZUS IN ('313', '314', '331', '332')
              AND a.Rok = CAST(strftime('%Y', @Dzien) AS INTEGER) - 1)
       END AS ChorP,
       CASE WHEN @Chor = 1 THEN
           (SELECT ifnull(sum(a.DniKal), 0) FROM kdtAbsencjeWypl a JOIN kdsTypyAbsencji t ON t.Symbol = a.TypAbsencji
            WHERE a.UID_tblPracownicy = w.UID AND t.KodZUS IN ('313', '314', '331', '332')
              AND a.Rok = CAST(strftime('%Y', @Dzien) AS INTEGER) AND substr(a.DataDo, 1, 10) <= substr(@Dzien, 1, 10))
       END AS ChorA,
       w.Stawka,
       CASE WHEN w.Stawka IS NULL THEN NULL WHEN w.SystemPlac = 'G' THEN 'godzinowa' ELSE 'miesięczna' END AS TypOblN,
       tsql_round(tsql_divide(w.Netto, (SELECT G FROM godziny)), 2) AS NettoG,
       s.DataOd, w.Brutto, w.Netto, w.KosztP,
       (SELECT count(*) > 0 FROM kdvOgrDostepOsob z JOIN tblPracownicy q ON q.UID = z.UID
        WHERE q.JK = @JK AND z.Uz IN (trim(ifnull(@Uz, '')), '')) AS Tak
FROM wiersze w
LEFT JOIN kdtStanowiska s ON s.UID_tblPracownicy = w.UID AND s.Nr = w.Nr AND s.DataOd = w.OdDnia
ORDER BY 1,
         CASE @Sort WHEN 4 THEN w.NettoOsoby WHEN 5 THEN w.StawkaOsoby END,
         w.Nazwisko COLLATE PL_CI, w.Imie COLLATE PL_CI, w.NrEto, w.Nr
