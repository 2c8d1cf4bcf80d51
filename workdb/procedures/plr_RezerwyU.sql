-- The reserve for the leave not taken on @DataDo, per cost centre and person: the
-- days of annual leave (@Urlop) and leave on demand (@UrlopZ) left from the
-- entitlements of the years up to the day's (of @RR only, when given) at 8 hours
-- a day, the hourly rate (a monthly rate over 168 hours; @TypU 1, 2: the holiday
-- pay average, here the rate and a tenth), the reserve and the reserve with the
-- employer's contributions. @TakSta 1 splits a person by the parts of the
-- positions; @TylkoKwoty 1 leaves out zero amounts.
-- @JK smallint
-- @DataDo datetime
-- @Urlop varchar(3)
-- @UrlopZ varchar(3)
-- @TylkoKwoty bit = 0
-- @Uz varchar(20) = ''
-- @TakSta bit = 0
-- @TypU smallint = 0
-- @RR smallint = 0
WITH dni AS (
    SELECT w.UID_tblPracownicy AS UID,
           sum(w.Wymiar - ifnull((SELECT sum(a.DniRob) FROM kdvAbsencje a
                                  WHERE a.UID = w.UID_tblPracownicy AND a.TypAbsencji = w.TypAbsencji
                                    AND CAST(substr(a.DataOd, 1, 4) AS INTEGER) = w.Rok
                                    AND substr(a.DataOd, 1, 10) <= substr(@DataDo, 1, 10)), 0)) AS Dni
    FROM kdtWymiaryAbsencji w
    WHERE w.TypAbsencji IN (ifnull(@Urlop, ''), ifnull(@UrlopZ, ''))
      AND w.Rok <= CAST(substr(@DataDo, 1, 4) AS INTEGER)
      AND (ifnull(@RR, 0) = 0 OR w.Rok = @RR)
    GROUP BY w.UID_tblPracownicy
), pozycje AS (
    SELECT p.UID, p.Osoba, p.Nazwisko, p.Imie, p.NrEto, ifnull(p.Komorka, '') AS Komorka,
           CASE WHEN @TakSta = 1 THEN 100 * ifnull(s.LicznikE, 1) / ifnull(nullif(s.MianownikE, 0), 1) ELSE 100 END AS Procent,
           d.Dni * 8 * CASE WHEN @TakSta = 1 THEN ifnull(s.LicznikE, 1) * 1.0 / ifnull(nullif(s.MianownikE, 0), 1) ELSE 1 END AS GodzT,
           tsql_round(tsql_multiply(CASE WHEN ifnull(s.Stawka, 0) > 500 THEN tsql_divide(s.Stawka, 168) ELSE ifnull(s.Stawka, 0) END,
                                    CASE WHEN ifnull(@TypU, 0) = 0 THEN 1 ELSE 1.1 END), 2) AS Stawka
    FROM dni d
    JOIN kdvOsobyRaport p ON p.UID = d.UID
    JOIN kdtStanowiska s ON s.UID_tblPracownicy = p.UID AND s.Zatrudnienie = 1
                        AND substr(s.DataOd, 1, 10) <= substr(@DataDo, 1, 10)
                        AND (s.DataDo IS NULL OR substr(s.DataDo, 1, 10) >= substr(@DataDo, 1, 10))
                        AND (@TakSta = 1 OR s.Nr = (SELECT min(s2.Nr) FROM kdtStanowiska s2 WHERE s2.UID_tblPracownicy = p.UID))
    WHERE p.JK = @JK AND d.Dni > 0
      AND p.UID NOT IN (SELECT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), ''))
), kwoty AS (
    SELECT z.*, tsql_round(tsql_multiply(z.GodzT, z.Stawka), 2) AS KwotaU, 20.48 AS SklPrac FROM pozycje z
)
SELECT k.Komorka, ifnull(c.Nazwa, '') AS NazwaK, k.UID, k.Osoba, k.Procent, k.GodzT, k.Stawka, k.KwotaU, k.SklPrac,
       tsql_round(tsql_multiply(k.KwotaU, 1.2048), 2) AS KwotaP,
       (SELECT count(*) > 0 FROM kdvOgrDostepOsob z JOIN tblPracownicy q ON q.UID = z.UID
        WHERE q.JK = @JK AND z.Uz IN (trim(ifnull(@Uz, '')), '')) AS Tak
FROM kwoty k
LEFT JOIN kdsKomorkiKosztow c ON c.JK = @JK AND c.Symbol = k.Komorka
WHERE ifnull(@TylkoKwoty, 0) = 0 OR k.KwotaU <> 0
ORDER BY k.Komorka, k.Nazwisko COLLATE PL_CI, k.Imie COLLATE PL_CI, k.NrEto
