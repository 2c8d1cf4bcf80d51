-- The pay record (report 409): the chosen positions' totals per month, the
-- months of the lists (@Typ 0) or of their pay dates (@Typ 1); @Suma 0 sums all
-- persons, 1 gives one row per person and month. Figures: pay by kind, gross,
-- the employee's contributions, the health contribution, the tax advance, PPK,
-- net, deductions, the amount to pay, transfers and cash.
-- @JK smallint
-- @Typ bit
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
-- @Uz varchar(20)
-- @Suma smallint
WITH poz AS (
    SELECT CASE WHEN ifnull(@Typ, 0) = 1 THEN r.RokWypl ELSE r.Rok END AS Rok,
           CASE WHEN ifnull(@Typ, 0) = 1 THEN r.MiesWypl ELSE r.Miesiac END AS Miesiac,
           CASE WHEN ifnull(@Suma, 0) = 1 THEN r.UID_tblPracownicy END AS UIDp,
           r.SklZdr, r.ZalPod, s.Place, s.Inne, s.Pozostale, s.Brutto, s.Ubezpieczenia, s.PPK, s.Netto,
           s.Potracenia, s.DoWypl, s.Przelewy, s.Kasa
    FROM kdvRaportyPozycje r
    JOIN kdvListySumy s ON s.UID = r.UID
    WHERE r.JK = @JK
      AND wdb_PozycjaWybrana(r.UID, @JK, @Zatw, @UIDp, @Listy, @Jedn, @Komorka, @Rz, @Sp, @Uz) = 1
      AND (@DataWyplOd IS NULL OR r.DataWyplaty >= @DataWyplOd)
      AND (@DataWyplDo IS NULL OR r.DataWyplaty <= @DataWyplDo)
),
okres AS (
    SELECT * FROM poz
    WHERE wdb_MiesiacWOkresie(Rok * 100 + Miesiac, @RokOd, @MiesOd, @RokDo, @MiesDo) = 1
)
SELECT m.UIDp, p.NrEto, p.Osoba, m.Rok, m.Miesiac,
       tsql_sum(m.Place) AS Place, tsql_sum(m.Inne) AS Inne, tsql_sum(m.Pozostale) AS Pozostale,
       tsql_sum(m.Brutto) AS Brutto, tsql_sum(m.Ubezpieczenia) AS Ubezpieczenia, tsql_sum(m.SklZdr) AS SklZdr,
       tsql_sum(m.ZalPod) AS ZalPod, tsql_sum(m.PPK) AS PPK, tsql_sum(m.Netto) AS Netto,
       tsql_sum(m.Potracenia) AS Potracenia, tsql_sum(m.DoWypl) AS DoWypl,
       tsql_sum(m.Przelewy) AS Przelewy, tsql_sum(m.Kasa) AS Kasa
FROM okres m
LEFT JOIN kdvOsoby p ON p.UID = m.UIDp
GROUP BY m.UIDp, p.NrEto, p.Osoba, p.Nazwisko, p.Imie, m.Rok, m.Miesiac
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto, m.Rok, m.Miesiac
