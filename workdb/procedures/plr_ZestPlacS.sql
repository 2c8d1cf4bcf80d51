-- Pay by components, summed (report 552): one row per pay component (Skladnik,
-- its name, its kind: the first letter) with the amount of the chosen positions
-- and the number of persons paid it; with @TakSta 1 one row per cost centre of
-- the positions and component. @Osoby 1 only employees, 2 only the others;
-- @Plec "K" or "M" one sex.
-- @JK smallint
-- @RokOd smallint
-- @MiesOd smallint
-- @RokDo smallint
-- @MiesDo smallint
-- @DataWyplOd datetime
-- @DataWyplDo datetime
-- @Zatw bit
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Rz varchar(3)
-- @Sp smallint
-- @TypyPod varchar(20)
-- @Uz varchar(20)
-- @Osoby smallint
-- @TakSta bit
-- @Plec varchar(1)
WITH poz AS (
    SELECT r.UID, r.UID_tblPracownicy, CASE WHEN ifnull(@TakSta, 0) = 1 THEN r.Komorka END AS Komorka
    FROM kdvRaportyPozycje r
    WHERE r.JK = @JK
      AND wdb_PozycjaWybrana(r.UID, @JK, @Zatw, @UIDp, @Listy, @Jedn, @Komorka, @Rz, @Sp, @Uz) = 1
      AND wdb_OkresPozycji(r.UID, @RokOd, @MiesOd, @RokDo, @MiesDo, @DataWyplOd, @DataWyplDo) = 1
      AND (@TypyPod IS NULL OR instr(',' || @TypyPod || ',', ',' || r.TypPod || ',') > 0)
      AND (ifnull(@Osoby, 0) = 0 OR r.Pracownik = CASE WHEN @Osoby = 1 THEN 1 ELSE 0 END)
      AND (ifnull(@Plec, '') = '' OR r.Plec = @Plec)
)
SELECT poz.Komorka, k.SkladnikPlac AS Skladnik, ifnull(d.Nazwa, k.SkladnikPlac) AS NazwaS,
       substr(k.SkladnikPlac, 1, 1) AS Rodzaj, tsql_sum(k.Kwota) AS Kwota,
       count(DISTINCT poz.UID_tblPracownicy) AS Osob
FROM poz
JOIN kdtListy_kwoty k ON k.UID_kdtListy_pozycje = poz.UID
LEFT JOIN kdsSkladnikiPlac d ON d.JK = @JK AND d.Symbol = k.SkladnikPlac
GROUP BY poz.Komorka, k.SkladnikPlac, d.Nazwa
ORDER BY poz.Komorka COLLATE PL_CI, CASE substr(k.SkladnikPlac, 1, 1) WHEN 'W' THEN 1 WHEN 'S' THEN 2 WHEN 'N' THEN 3
                                                                  WHEN 'P' THEN 4 ELSE 5 END, k.SkladnikPlac
