-- The cash list of a payroll list (@UIDl), headed by the list's number and name:
-- per person what the list pays, split as it is paid: the transfer components (B) and the rest in cash (@TylkoKasa 1:
-- only the persons paid some cash), with the list's totals and the cash total in
-- words left to the template. Persons locked for the restricted login @Uz are
-- left out.
-- @UIDl uniqueidentifier
-- @TylkoKasa smallint
-- @Uz varchar(20)
WITH pozycje AS (
    SELECT l.UID AS UID_kdtListy_pozycje, l.UID_tblPracownicy, p.NrEto || ' - ' || p.Osoba AS Osoba,
           p.Nazwisko, p.Imie, w.Numer, w.NrListy, w.Miesiac, w.Rok, w.DataWyplaty, w.Nazwa,
           s.Przelewy, s.Kasa
    FROM kdtListy_pozycje l
    JOIN kdvListySumy s ON s.UID = l.UID
    JOIN kdtListy_wykaz w ON w.UID = l.UID_kdtListy_wykaz
    JOIN kdvOsoby p ON p.UID = l.UID_tblPracownicy
    WHERE l.UID_kdtListy_wykaz = @UIDl
      AND NOT EXISTS (SELECT 1 FROM kdvOgrDostepOsob o WHERE o.UID = p.UID AND o.Uz IN (trim(ifnull(@Uz, '')), '')))
SELECT @UIDl AS UIDp,
       printf('%d/%02d/%04d', ifnull(Numer, ifnull(NrListy, 0)), Miesiac, Rok) AS Lista, DataWyplaty AS DataWypl, Nazwa, Osoba,
       UID_kdtListy_pozycje, UID_tblPracownicy,
       Przelewy, Kasa,
       'gotówka' AS Opis1, Kasa AS Kwota1, Przelewy AS Kwota2, 'przelew' AS Opis2,
       (SELECT tsql_sum(Kasa) FROM pozycje) AS SKasa,
       (SELECT tsql_sum(Przelewy) FROM pozycje) AS SPrzelewy,
       '' AS Slownie
FROM pozycje
WHERE ifnull(@TylkoKasa, 0) = 0 OR Kasa <> 0
ORDER BY Nazwisko COLLATE PL_CI, Imie COLLATE PL_CI
