-- The work-time statement from @DataOd to @DataDo (report 526): for each person
-- with an individual calendar in the period, @Typ 0 one row per day (day code,
-- absence, nominal time, time worked, overtime at 50 and 100 per cent, night
-- work), @Typ 1 one row per person with the sums (Data Null); each time in minutes
-- (m...) and as "h:mm". The unit and cost-centre masks come as typed ("*" and "?"
-- wildcards). Tak 1: persons were left out for the restricted login @Uz.
-- @JK smallint
-- @DataOd datetime
-- @DataDo datetime
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Typ smallint
-- @Uz varchar(20)
WITH dni AS (
    SELECT p.NrEto, p.Osoba, p.Nazwisko, p.Imie, p.Jedn, p.Komorka, d.*
    FROM kdvCzasDzien d
    JOIN kdvOsobyRaport p ON p.UID = d.UID
    WHERE wdb_OsobaWybrana(p.UID, @JK, NULL, @Listy, replace(replace(@Jedn, '*', '%'), '?', '_'),
                           replace(replace(@Komorka, '*', '%'), '?', '_'), @Uz, NULL, NULL) = 1
      AND (@UIDp IS NULL OR p.UID = @UIDp)
      AND (@DataOd IS NULL OR substr(d.Data, 1, 10) >= substr(@DataOd, 1, 10))
      AND (@DataDo IS NULL OR substr(d.Data, 1, 10) <= substr(@DataDo, 1, 10))
),
wiersze AS (
    SELECT UID, NrEto, Osoba, Nazwisko, Imie, Jedn, Komorka, substr(Data, 1, 10) AS Data, DzienTyg, KodDnia,
           ifnull(TypAbsencji, '') AS TypAbsencji, CzasNom, CzasPracy, Nadg50, Nadg100, Nocne
    FROM dni
    WHERE ifnull(@Typ, 0) <> 1
    UNION ALL
    SELECT UID, NrEto, Osoba, Nazwisko, Imie, Jedn, Komorka, NULL, NULL, NULL, NULL,
           sum(CzasNom), sum(CzasPracy), sum(Nadg50), sum(Nadg100), sum(Nocne)
    FROM dni
    WHERE @Typ = 1
    GROUP BY UID
)
SELECT UID AS UIDp, NrEto, Osoba, Jedn, Komorka, Data, DzienTyg, KodDnia, TypAbsencji,
       CzasNom AS mNom, CzasPracy AS mPracy, Nadg50 AS mN50, Nadg100 AS mN100, Nocne AS mNocne,
       pl_czasM(CzasNom) AS Nom, pl_czasM(CzasPracy) AS Pracy, pl_czasM(Nadg50) AS N50, pl_czasM(Nadg100) AS N100,
       pl_czasM(Nocne) AS Nocne,
       wdb_OsobyUkryte(@JK, @Uz) AS Tak
FROM wiersze
ORDER BY Nazwisko COLLATE PL_CI, Imie COLLATE PL_CI, NrEto, Data
