-- Income, costs, contributions and tax advances (report 5), with the parts for
-- persons up to 26 years of age (26) and for the others (P). @Typ: 0 a row per
-- person and tax type, 1 per tax type, 2 per tax office and tax type (Urz is the
-- office's code, NazwaU its name), 3 one row for everything.
-- Positions of persons locked for @Uz are left out; Tak is then 1.
-- @JK smallint
-- @RokOd smallint
-- @MiesOd smallint
-- @RokDo smallint
-- @MiesDo smallint
-- @Typ smallint = 0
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
WITH wybrane AS (
    SELECT r.*, CASE WHEN z.UID IS NULL THEN 0 ELSE 1 END AS Zablokowana,
           CASE WHEN ifnull(@Typ, 0) = 3 THEN '' ELSE printf('%04d', ifnull(r.UrzSkarbowyID, 0)) END AS Urz,
           CASE WHEN ifnull(@Typ, 0) = 0 THEN r.Osoba ELSE '' END AS Kto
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
),
poz AS (SELECT * FROM wybrane WHERE Zablokowana = 0),
wiersze AS (
    SELECT CASE WHEN ifnull(@Typ, 0) IN (0, 2) THEN Urz ELSE '' END AS Urz,
           CASE WHEN ifnull(@Typ, 0) = 3 THEN '' ELSE TypPod END AS TypPodatku,
           Kto,
       tsql_sum(tsql_add(Place, Inne)) AS Przychod,
       tsql_sum(Zwoln26) AS Zwoln26,
       tsql_sum(PodstawaPod) AS Podstawa,
       tsql_sum(Koszt) AS Koszt,
       tsql_sum(max(0, tsql_subtract(tsql_subtract(tsql_add(Place, Inne), ifnull(Zwoln26, 0)), ifnull(Koszt, 0)))) AS Dochod,
       tsql_sum(PodstawaZUS) AS PodstawaZus,
       tsql_sum(tsql_add(tsql_add(SklEm, SklRe), SklCh)) AS UbezpSpol,
       tsql_sum(Ulga) AS Ulga,
       tsql_sum(SklZdr_p) AS UbezpZdr_p,
       tsql_sum(ZalPod) AS Zaliczka,
       tsql_sum(CASE WHEN Do26 = 1 THEN PodstawaPod END) AS Podstawa26,
       tsql_sum(CASE WHEN Do26 = 1 THEN Koszt END) AS Koszt26,
       tsql_sum(CASE WHEN Do26 = 1 THEN max(0, tsql_subtract(tsql_subtract(tsql_add(Place, Inne), ifnull(Zwoln26, 0)), ifnull(Koszt, 0))) END) AS Dochod26,
       tsql_sum(CASE WHEN Do26 = 1 THEN PodstawaZUS END) AS PodstawaZus26,
       tsql_sum(CASE WHEN Do26 = 1 THEN tsql_add(tsql_add(SklEm, SklRe), SklCh) END) AS UbezpSpol26,
       tsql_sum(CASE WHEN Do26 = 1 THEN SklZdr_p END) AS UbezpZdr_p26,
       tsql_sum(CASE WHEN Do26 = 1 THEN ZalPod END) AS Zaliczka26,
       tsql_sum(CASE WHEN Do26 = 0 THEN PodstawaPod END) AS PodstawaP,
       tsql_sum(CASE WHEN Do26 = 0 THEN Koszt END) AS KosztP,
       tsql_sum(CASE WHEN Do26 = 0 THEN max(0, tsql_subtract(tsql_subtract(tsql_add(Place, Inne), ifnull(Zwoln26, 0)), ifnull(Koszt, 0))) END) AS DochodP,
       tsql_sum(CASE WHEN Do26 = 0 THEN PodstawaZUS END) AS PodstawaZusP,
       tsql_sum(CASE WHEN Do26 = 0 THEN tsql_add(tsql_add(SklEm, SklRe), SklCh) END) AS UbezpSpolP,
       tsql_sum(CASE WHEN Do26 = 0 THEN SklZdr_p END) AS UbezpZdr_pP,
       tsql_sum(CASE WHEN Do26 = 0 THEN ZalPod END) AS ZaliczkaP
    FROM poz
    GROUP BY 1, 2, 3
)
SELECT w.Urz, ifnull(u.Nazwa, 'Urząd skarbowy ' || w.Urz) AS NazwaU,
       CASE WHEN ifnull(@Typ, 0) = 0 THEN w.Kto
            WHEN ifnull(@Typ, 0) = 3 THEN ''
            WHEN w.TypPodatku = ' ' THEN 'ustawowe'
            ELSE w.TypPodatku || ' - ' || ifnull(t.Nazwa, '') END AS NazwaS,
       w.TypPodatku, w.Kto AS Symbol,
       w.Przychod, w.Zwoln26, w.Podstawa, w.Koszt, w.Dochod, w.PodstawaZus, w.UbezpSpol, w.Ulga, w.UbezpZdr_p,
       w.Zaliczka, w.Podstawa26, w.Koszt26, w.Dochod26, w.PodstawaZus26, w.UbezpSpol26, w.UbezpZdr_p26, w.Zaliczka26,
       w.PodstawaP, w.KosztP, w.DochodP, w.PodstawaZusP, w.UbezpSpolP, w.UbezpZdr_pP, w.ZaliczkaP,
       (SELECT count(*) FROM wybrane WHERE Zablokowana = 1) > 0 AS Tak
FROM wiersze w
LEFT JOIN tslUrzedySkarbowe u ON u.ID = CAST(w.Urz AS INTEGER)
LEFT JOIN kdsTypyPodatkow t ON t.TypPodatku = w.TypPodatku
ORDER BY w.Urz, w.Kto COLLATE PL_CI, w.TypPodatku
