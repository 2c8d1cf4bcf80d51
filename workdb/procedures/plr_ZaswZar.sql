-- The earnings certificate (report 509) of the person @UID: the pay of the months
-- @RokOd/@MiesOd to @RokDo/@MiesDo, the months of the lists (@Typ 0) or of their
-- pay dates (@Typ 1), of approved lists only with @Zatw 1, of the list numbers
-- @Listy and the tax types @TypyPod (joined by ","; empty: all): the gross (pay and
-- benefits, with the other payments when @N is 1), the employee's contributions,
-- the tax advance, the health contribution, PPK, the net and the amount of the pay
-- component @SklD (KwotaD). @Jak 0 one row summed over the months (Rok and Miesiac
-- Null), with @JakS 1 the monthly average (to the grosz); @Jak 1 one row per month.
-- @Co chooses the figures: 0 all, 1 gross and net, 2 gross, 3 net (the others
-- Null). Miesiecy counts the months. Persons locked for the connection's login
-- give no rows.
-- @JK smallint
-- @UID uniqueidentifier
-- @Typ smallint
-- @Jak smallint
-- @JakS smallint
-- @Co smallint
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
    SELECT CASE WHEN ifnull(@Typ, 0) = 1 THEN r.RokWypl ELSE r.Rok END AS Rok,
           CASE WHEN ifnull(@Typ, 0) = 1 THEN r.MiesWypl ELSE r.Miesiac END AS Miesiac,
           tsql_add(tsql_add(s.Place, s.Inne), CASE WHEN ifnull(@N, 0) = 1 THEN s.Pozostale ELSE 0 END) AS Brutto,
           s.Ubezpieczenia, tsql_subtract(ifnull(r.ZalPod, 0), ifnull(r.NadwZal, 0)) AS ZalPod, ifnull(r.SklZdr, 0) AS SklZdr,
           s.PPK, tsql_subtract(s.Netto, CASE WHEN ifnull(@N, 0) = 1 THEN 0 ELSE s.Pozostale END) AS Netto,
           ifnull((SELECT tsql_sum(k.Kwota) FROM kdtListy_kwoty k
                   WHERE k.UID_kdtListy_pozycje = r.UID AND k.SkladnikPlac = nullif(@SklD, '')), 0) AS KwotaD
    FROM kdvRaportyPozycje r
    JOIN kdvListySumy s ON s.UID = r.UID
    WHERE r.JK = @JK AND r.UID_tblPracownicy = @UID
      AND wdb_PozycjaWybrana(r.UID, @JK, @Zatw, @UID, @Listy, NULL, NULL, NULL, NULL, NULL) = 1
      AND (ifnull(@TypyPod, '') = '' OR instr(',' || @TypyPod || ',', ',' || r.TypPod || ',') > 0)
),
miesiace AS (
    SELECT Rok, Miesiac, tsql_sum(Brutto) AS Brutto, tsql_sum(Ubezpieczenia) AS Ubezpieczenia, tsql_sum(ZalPod) AS ZalPod,
           tsql_sum(SklZdr) AS SklZdr, tsql_sum(PPK) AS PPK, tsql_sum(Netto) AS Netto, tsql_sum(KwotaD) AS KwotaD
    FROM poz
    WHERE wdb_MiesiacWOkresie(Rok * 100 + Miesiac, @RokOd, @MiesOd, @RokDo, @MiesDo) = 1
    GROUP BY Rok, Miesiac
),
wiersze AS (
    SELECT Rok, Miesiac, Brutto, Ubezpieczenia, ZalPod, SklZdr, PPK, Netto, KwotaD, 1 AS Miesiecy
    FROM miesiace WHERE ifnull(@Jak, 0) = 1
    UNION ALL
    SELECT * FROM (SELECT NULL, NULL, tsql_sum(Brutto), tsql_sum(Ubezpieczenia), tsql_sum(ZalPod), tsql_sum(SklZdr),
                          tsql_sum(PPK), tsql_sum(Netto), tsql_sum(KwotaD), count(*) AS Miesiecy
                   FROM miesiace WHERE ifnull(@Jak, 0) = 0)
    WHERE Miesiecy > 0
),
wyniki AS (
    SELECT Rok, Miesiac, Miesiecy,
           CASE WHEN ifnull(@Jak, 0) = 0 AND ifnull(@JakS, 0) = 1 THEN Miesiecy ELSE 1 END AS Dzielnik,
           Brutto, Ubezpieczenia, ZalPod, SklZdr, PPK, Netto, KwotaD
    FROM wiersze
)
SELECT p.UID AS UIDp, p.NrEto, p.Osoba, w.Rok, w.Miesiac, w.Miesiecy,
       CASE WHEN ifnull(@Co, 0) IN (0, 1, 2) THEN tsql_round(tsql_divide(w.Brutto, w.Dzielnik), 2) END AS Brutto,
       CASE WHEN ifnull(@Co, 0) = 0 THEN tsql_round(tsql_divide(w.Ubezpieczenia, w.Dzielnik), 2) END AS Ubezpieczenia,
       CASE WHEN ifnull(@Co, 0) = 0 THEN tsql_round(tsql_divide(w.ZalPod, w.Dzielnik), 2) END AS ZalPod,
       CASE WHEN ifnull(@Co, 0) = 0 THEN tsql_round(tsql_divide(w.SklZdr, w.Dzielnik), 2) END AS SklZdr,
       CASE WHEN ifnull(@Co, 0) = 0 THEN tsql_round(tsql_divide(w.PPK, w.Dzielnik), 2) END AS PPK,
       CASE WHEN ifnull(@Co, 0) IN (0, 1, 3) THEN tsql_round(tsql_divide(w.Netto, w.Dzielnik), 2) END AS Netto,
       tsql_round(tsql_divide(w.KwotaD, w.Dzielnik), 2) AS KwotaD
FROM wyniki w
JOIN kdvOsoby p ON p.UID = @UID
ORDER BY w.Rok, w.Miesiac
