-- Positions held on the day @DataS by the persons of a calculation unit, one row per
-- position, for the position picker. Filters and order as pl_WykazOsob; of a person
-- locked for @Uz (or the connection's login) only who it is and the position's name.
-- @JK smallint
-- @Kto1 tinyint = 0
-- @Kto2 tinyint = 0
-- @Kolejnosc tinyint = 0
-- @DataS datetime
-- @Uz varchar(20) = ''
SELECT p.UID,
       CASE WHEN z.UID IS NULL THEN ' ' ELSE 'V' END AS OgrDostep,
       p.NrEto, p.Osoba, p.Nazwisko, p.Imie, p.ImieDrugie,
       '(' || s.Nr || ') ' || ifnull(s1.Nazwa, '') AS Stanowisko,
       CASE WHEN z.UID IS NULL THEN s.DataOd END AS DataOd,
       CASE WHEN z.UID IS NULL THEN s.DataDo END AS DataDo,
       p.Jedn, p.Komorka,
       CASE WHEN z.UID IS NULL THEN s.RodzajZatrudnienia END AS RodzajZatrudnienia,
       CASE WHEN z.UID IS NULL THEN s.SystemPlac END AS SystemPlac,
       s.Nr
FROM kdvOsoby p
JOIN kdtStanowiska s ON s.UID_tblPracownicy = p.UID
LEFT JOIN kdsStanowiska s1 ON s1.Symbol = s.Stanowisko
LEFT JOIN (SELECT DISTINCT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), '')) z ON z.UID = p.UID
WHERE p.JK = @JK
  AND substr(s.DataOd, 1, 10) <= substr(@DataS, 1, 10)
  AND (s.DataDo IS NULL OR substr(s.DataDo, 1, 10) >= substr(@DataS, 1, 10))
  AND (ifnull(@Kto1, 0) = 0 OR (@Kto1 = 1 AND p.Pracownik = 1) OR (@Kto1 = 2 AND p.Pracownik = 0))
  AND (ifnull(@Kto2, 0) = 0 OR (@Kto2 = 1 AND p.DataZwolnienia IS NULL) OR (@Kto2 = 2 AND p.DataZwolnienia IS NOT NULL))
ORDER BY CASE WHEN @Kolejnosc = 2 THEN p.Jedn END COLLATE PL_CI,
         CASE WHEN @Kolejnosc IN (1, 2) THEN p.Nazwisko END COLLATE PL_CI,
         CASE WHEN @Kolejnosc IN (1, 2) THEN p.Imie END COLLATE PL_CI,
         CASE WHEN @Kolejnosc IN (1, 2) THEN p.ImieDrugie END COLLATE PL_CI,
         p.NrEto, s.Nr
