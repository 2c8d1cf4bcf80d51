-- The earnings certificate by pay components (report 529) of the person @UID:
-- the amount of each pay component (Skladnik, NazwaS, Kwota; deductions and
-- transfers left out, other payments only when @N is 1) of the months @RokOd/@MiesOd
-- to @RokDo/@MiesDo, the months of the lists (@Typ 0) or of their pay dates (@Typ
-- 1), of approved lists only with @Zatw 1, of the list numbers @Listy and the tax
-- types @TypyPod (joined by ","; empty: all), and of the component @SklD even
-- when it is another payment. @Jak 0 summed over the months (Rok and Miesiac
-- Null), with @JakS 1 the monthly average over the months with pay (to the
-- grosz); @Jak 1 per month. Persons locked for the connection's login give no rows.
-- @JK smallint
-- @UID uniqueidentifier
-- @Typ smallint
-- @Jak smallint
-- @JakS smallint
-- @RokOd smallint
-- @MiesOd smallint
-- @RokDo smallint
-- @MiesDo smallint
-- @Zatw bit
-- @Listy varchar(50)
-- @N smallint
-- @TypyPod varchar(20)
-- @SklD varchar(4)
WITH poz AS (
    SELECT r.UID, CASE WHEN ifnull(@Typ, 0) = 1 THEN r.RokWypl ELSE r.Rok END AS Rok,
           CASE WHEN ifnull(@Typ, 0) = 1 THEN r.MiesWypl ELSE r.Miesiac END AS Miesiac
    FROM kdvRaportyPozycje r
    WHERE r.JK = @JK AND r.UID_tblPracownicy = @UID
      AND wdb_PozycjaWybrana(r.UID, @JK, @Zatw, @UID, @Listy, NULL, NULL, NULL, NULL, NULL) = 1
      AND (ifnull(@TypyPod, '') = '' OR instr(',' || @TypyPod || ',', ',' || r.TypPod || ',') > 0)
),
okres AS (
    SELECT * FROM poz
    WHERE wdb_MiesiacWOkresie(Rok * 100 + Miesiac, @RokOd, @MiesOd, @RokDo, @MiesDo) = 1
),
kwoty AS (
    SELECT CASE WHEN ifnull(@Jak, 0) = 1 THEN o.Rok END AS Rok, CASE WHEN ifnull(@Jak, 0) = 1 THEN o.Miesiac END AS Miesiac,
           k.SkladnikPlac, tsql_sum(k.Kwota) AS Kwota
    FROM okres o
    JOIN kdtListy_kwoty k ON k.UID_kdtListy_pozycje = o.UID
    WHERE substr(k.SkladnikPlac, 1, 1) IN ('W', 'S') OR (substr(k.SkladnikPlac, 1, 1) = 'N' AND ifnull(@N, 0) = 1)
       OR k.SkladnikPlac = nullif(@SklD, '')
    GROUP BY 1, 2, k.SkladnikPlac
)
SELECT p.UID AS UIDp, p.NrEto, p.Osoba, k.Rok, k.Miesiac, k.SkladnikPlac AS Skladnik, ifnull(d.Nazwa, k.SkladnikPlac) AS NazwaS,
       CASE WHEN ifnull(@Jak, 0) = 0 AND ifnull(@JakS, 0) = 1
            THEN tsql_round(tsql_divide(k.Kwota, (SELECT count(DISTINCT Rok * 100 + Miesiac) FROM okres)), 2)
            ELSE k.Kwota END AS Kwota
FROM kwoty k
JOIN kdvOsoby p ON p.UID = @UID
LEFT JOIN kdsSkladnikiPlac d ON d.JK = @JK AND d.Symbol = k.SkladnikPlac
ORDER BY k.Rok, k.Miesiac, k.SkladnikPlac
