-- Pay by components (report 1): the chosen positions' totals of bases,
-- contributions, tax and PPK on every row, and one row per pay component
-- (Skladnik: its symbol), per kind of component a subtotal (Skladnik empty)
-- and the gross, the amount to pay and the cash (Skladnik "K").
-- Positions of persons locked for @Uz are left out; Tak is then 1.
-- @JK smallint
-- @RokOd smallint
-- @MiesOd smallint
-- @RokDo smallint
-- @MiesDo smallint
-- @DataWyplOd datetime
-- @DataWyplDo datetime
-- @Zatw bit = 0
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Rz varchar(3)
-- @Sp smallint
-- @TypyPod varchar(20)
-- @Uz varchar(20) = ''
-- @Osoby tinyint = 0
-- @Plec varchar(1) = ''
WITH wybrane AS (
    SELECT r.*, CASE WHEN z.UID IS NULL THEN 0 ELSE 1 END AS Zablokowana
    FROM kdvRaportyPozycje r
    LEFT JOIN (SELECT DISTINCT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), '')) z ON z.UID = r.UID_tblPracownicy
    WHERE r.JK = @JK
      AND wdb_MiesiacWOkresie(r.Okres, @RokOd, @MiesOd, @RokDo, @MiesDo) = 1
      AND (@DataWyplOd IS NULL OR r.DataWyplaty >= @DataWyplOd)
      AND (@DataWyplDo IS NULL OR r.DataWyplaty <= @DataWyplDo)
      AND (ifnull(@Zatw, 0) = 0 OR r.DataZatw IS NOT NULL)
      AND (@UIDp IS NULL OR r.UID_tblPracownicy = @UIDp)
      AND (@Listy IS NULL OR instr(',' || replace(@Listy, ' ', '') || ',', ',' || r.Numer || ',') > 0)
      AND (@Jedn IS NULL OR r.Jedn LIKE @Jedn)
      AND (@Komorka IS NULL OR r.Komorka LIKE @Komorka)
      AND (@Rz IS NULL OR r.RodzajZatrudnienia LIKE @Rz)
      AND (@Sp IS NULL OR r.SystemPlac = @Sp)
      AND (@TypyPod IS NULL OR instr(',' || @TypyPod || ',', ',' || r.TypPod || ',') > 0)
      AND (ifnull(@Osoby, 0) = 0 OR r.Pracownik = CASE WHEN @Osoby = 1 THEN 1 ELSE 0 END)
      AND (ifnull(@Plec, '') = '' OR r.Plec = @Plec)
),
poz AS (SELECT * FROM wybrane WHERE Zablokowana = 0),
sumy AS (
    SELECT tsql_sum(PodstawaER) AS PodstawaER, tsql_sum(PodstawaCH) AS PodstawaCh, tsql_sum(PodstawaZdr) AS PodstawaZdr,
           tsql_sum(KwotaOB) AS KwotaOB,
           tsql_add(tsql_add(tsql_sum(SklEm), tsql_sum(SklRe)), tsql_add(tsql_sum(SklCh), tsql_sum(SklZdr))) AS Ubezpieczenia,
           tsql_sum(SklEm) AS SklEm, tsql_sum(SklRe) AS SklRe, tsql_sum(SklCh) AS SklCh, tsql_sum(SklZdr) AS SklZdr,
           tsql_add(tsql_add(tsql_add(tsql_sum(SklEm1), tsql_sum(SklRe1)), tsql_sum(SklWy)),
                    tsql_add(tsql_add(tsql_sum(SklFP), tsql_sum(SklFG)), tsql_sum(SklFEP))) AS UbezpPrac,
           tsql_sum(SklEm1) AS SklEm1, tsql_sum(SklRe1) AS SklRe1, tsql_sum(SklWy) AS SklWy,
           tsql_add(tsql_add(tsql_sum(SklEm1), tsql_sum(SklRe1)), tsql_sum(SklWy)) AS UbezpPrac1,
           tsql_sum(SklFP) AS SklFp, tsql_sum(SklFG) AS SklFG, tsql_sum(SklFEP) AS SklFEP,
           tsql_add(tsql_add(tsql_sum(SklFP), tsql_sum(SklFG)), tsql_sum(SklFEP)) AS UbezpPrac2,
           tsql_sum(PodstawaPod) AS PodstawaPod, tsql_sum(Koszt) AS Koszt, tsql_sum(Ulga) AS Ulga,
           tsql_sum(UlgaUKS) AS UlgaUKS, tsql_sum(SklZdr_p) AS SklZdr_p, tsql_sum(ZalPod) AS ZalPod,
           tsql_sum(NadwZal) AS NadwZal, tsql_sum(PPK) AS PPK, tsql_sum(PPKz) AS PPKz,
           tsql_sum(DoWypl) AS DoWypl, tsql_sum(Kasa) AS Kasa,
           (SELECT count(*) FROM wybrane WHERE Zablokowana = 1) > 0 AS Tak
    FROM poz
),
skladniki AS (
    SELECT k.SkladnikPlac AS Skladnik, substr(k.SkladnikPlac, 1, 1) AS Rodzaj, tsql_sum(k.Kwota) AS KwotaS
    FROM kdtListy_kwoty k
    JOIN poz ON poz.UID = k.UID_kdtListy_pozycje
    GROUP BY k.SkladnikPlac
),
rodzaje (Rodzaj, Kol, Nazwa) AS (
    VALUES ('W', 1, 'Razem wynagrodzenia'), ('S', 2, 'Razem świadczenia'), ('N', 3, 'Razem pozostałe wypłaty'),
           ('P', 5, 'Razem potrącenia'), ('B', 7, 'Razem przelewy na rachunki')
),
wiersze AS (
    SELECT r.Kol, 1 AS Poz, s.Skladnik, ifnull(d.Nazwa, s.Skladnik) AS NazwaS, s.KwotaS
    FROM skladniki s
    JOIN rodzaje r ON r.Rodzaj = s.Rodzaj
    LEFT JOIN kdsSkladnikiPlac d ON d.JK = @JK AND d.Symbol = s.Skladnik
    UNION ALL
    SELECT r.Kol, 2, '', r.Nazwa, tsql_sum(s.KwotaS)
    FROM skladniki s
    JOIN rodzaje r ON r.Rodzaj = s.Rodzaj
    GROUP BY r.Kol, r.Nazwa
    UNION ALL
    SELECT 4, 3, 'K', 'Wynagrodzenie brutto', tsql_sum(KwotaS) FROM skladniki WHERE Rodzaj IN ('W', 'S', 'N') HAVING count(*) > 0
    UNION ALL
    SELECT 6, 3, 'K', 'Do wypłaty', DoWypl FROM sumy WHERE EXISTS (SELECT 1 FROM poz)
    UNION ALL
    SELECT 8, 3, 'K', 'W tym gotówką', Kasa FROM sumy WHERE EXISTS (SELECT 1 FROM poz)
)
SELECT w.NazwaS, w.KwotaS, w.Skladnik, s.PodstawaER, s.PodstawaCh, s.PodstawaZdr, s.KwotaOB, s.Ubezpieczenia,
       s.SklEm, s.SklRe, s.SklCh, s.SklZdr, s.UbezpPrac, s.SklEm1, s.SklRe1, s.SklWy, s.UbezpPrac1, s.SklFp, s.SklFG,
       s.SklFEP, s.UbezpPrac2, s.PodstawaPod, s.Koszt, s.Ulga, s.UlgaUKS, s.SklZdr_p, s.ZalPod, s.NadwZal, s.PPK,
       s.PPKz, s.Tak
FROM wiersze w
CROSS JOIN sumy s
ORDER BY w.Kol, w.Poz, w.Skladnik
