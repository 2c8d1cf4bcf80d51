-- The list of public works of month @Miesiac of @Rok (report 522): one row per
-- person of each list of public works that runs in that month, with the hours
-- worked and what the payroll list number @Numer of the month paid the person
-- (gross, Brutto, and the amount to pay, DoWyplaty; 0 when it did not pay the
-- person). @Sortowanie 0 name, 1 unit and name. Persons locked for the
-- connection's login are left out.
-- @JK smallint
-- @Rok smallint
-- @Miesiac smallint
-- @Numer int
-- @Sortowanie smallint
SELECT row_number() OVER (ORDER BY CASE WHEN @Sortowanie = 1 THEN ifnull(p.Jedn, '') END COLLATE PL_CI,
                                   p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto, l.DataOd) AS Lp,
       l.UID AS UIDl, l.Nazwa, l.DataOd, l.DataDo, @Rok AS Rok, @Miesiac AS Miesiac, @Numer AS Numer,
       p.UID AS UIDp, p.NrEto, p.Osoba, p.Pesel, p.Jedn, p.Komorka, ifnull(o.Godziny, 0) AS Godziny,
       wdb_WyplataOkresu(p.UID, @JK, @Rok * 100 + @Miesiac, @Rok * 100 + @Miesiac, @Numer, 0) AS Brutto,
       wdb_WyplataOkresu(p.UID, @JK, @Rok * 100 + @Miesiac, @Rok * 100 + @Miesiac, @Numer, 1) AS DoWyplaty
FROM kdtPraceS l
JOIN kdtPraceS1 o ON o.UID_kdtPraceS = l.UID
JOIN kdvOsoby p ON p.UID = o.UID_tblPracownicy
WHERE l.JK = @JK AND wdb_PraceWMiesiacu(l.UID, @Rok, @Miesiac) = 1
  AND p.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane)
ORDER BY Lp
