-- Payroll lists (report 408): one row per list with the chosen positions'
-- count and totals: pay by kind, gross, the employee's contributions, the tax
-- advance with its excess and the health contribution, tax with health, PPK,
-- net, deductions, the amount to pay, transfers, cash and the employer's
-- contributions. Positions of persons locked for @Uz are left out.
-- @JK smallint
-- @RokOd smallint
-- @MiesOd smallint
-- @RokDo smallint
-- @MiesDO smallint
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
WITH poz AS (
    SELECT s.UID_kdtListy_wykaz, r.ZalPod, r.NadwZal, r.SklZdr, s.Place, s.Inne, s.Pozostale, s.Brutto,
           s.Ubezpieczenia, s.UbezpPrac, s.Podatki, s.PPK, s.Netto, s.Potracenia, s.DoWypl, s.Przelewy, s.Kasa
    FROM kdvRaportyPozycje r
    JOIN kdvListySumy s ON s.UID = r.UID
    WHERE r.JK = @JK
      AND wdb_PozycjaWybrana(r.UID, @JK, @Zatw, @UIDp, @Listy, @Jedn, @Komorka, @Rz, @Sp, @Uz) = 1
      AND wdb_OkresPozycji(r.UID, @RokOd, @MiesOd, @RokDo, @MiesDO, @DataWyplOd, @DataWyplDo) = 1
)
SELECT w.UID AS UIDl, w.Rok, w.Miesiac, w.Numer, w.Nazwa AS Lista, w.DataWyplaty, w.DataZatw,
       count(*) AS Osob,
       tsql_sum(poz.Place) AS Place, tsql_sum(poz.Inne) AS Inne, tsql_sum(poz.Pozostale) AS Pozostale,
       tsql_sum(poz.Brutto) AS Brutto, tsql_sum(poz.Ubezpieczenia) AS Ubezpieczenia,
       tsql_sum(poz.ZalPod) AS ZalPod, tsql_sum(poz.NadwZal) AS NadwZal, tsql_sum(poz.SklZdr) AS SklZdr,
       tsql_sum(poz.Podatki) AS Podatki, tsql_sum(poz.PPK) AS PPK, tsql_sum(poz.Netto) AS Netto,
       tsql_sum(poz.Potracenia) AS Potracenia, tsql_sum(poz.DoWypl) AS DoWypl,
       tsql_sum(poz.Przelewy) AS Przelewy, tsql_sum(poz.Kasa) AS Kasa, tsql_sum(poz.UbezpPrac) AS UbezpPrac
FROM poz
JOIN kdtListy_wykaz w ON w.UID = poz.UID_kdtListy_wykaz
GROUP BY w.UID, w.Rok, w.Miesiac, w.Numer, w.Nazwa, w.DataWyplaty, w.DataZatw
ORDER BY w.Rok, w.Miesiac, w.Numer
