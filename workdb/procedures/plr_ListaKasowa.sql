-- The cash list of a payroll list (@UIDl): per person the amount paid in cash and
-- by transfer (@TylkoKasa 1: only the persons paid in cash), with the list's
-- totals and the cash total in words left to the template. Persons locked for the
-- restricted login @Uz are left out.
-- @UIDl uniqueidentifier
-- @TylkoKasa smallint
-- @Uz varchar(20)
WITH pozycje AS (
    SELECT l.UID AS UID_kdtListy_pozycje, l.UID_tblPracownicy, p.NrEto || ' - ' || p.Osoba AS Osoba,
           p.Nazwisko, p.Imie, w.Numer, w.NrListy, w.Miesiac, w.Rok, w.DataWyplaty, j.NazwaFirmy AS Nazwa,
           ifnull(l.PodstawaPod, 0) AS Kwota,
           CASE WHEN ifnull(p.KontoBankowe, '') = '' THEN 0 ELSE 1 END AS Przelew
    FROM kdtListy_pozycje l
    JOIN kdtListy_wykaz w ON w.UID = l.UID_kdtListy_wykaz
    JOIN kdvOsoby p ON p.UID = l.UID_tblPracownicy
    LEFT JOIN kdsParametry j ON j.JK = w.JK
    WHERE l.UID_kdtListy_wykaz = @UIDl
      AND NOT EXISTS (SELECT 1 FROM kdvOgrDostepOsob o WHERE o.UID = p.UID AND o.Uz = trim(ifnull(@Uz, ''))))
SELECT @UIDl AS UIDp,
       printf('%d/%02d/%04d', ifnull(Numer, ifnull(NrListy, 0)), Miesiac, Rok) AS Lista, DataWyplaty AS DataWypl, Nazwa, Osoba,
       UID_kdtListy_pozycje, UID_tblPracownicy,
       CASE WHEN Przelew = 1 THEN Kwota ELSE 0 END AS Przelewy,
       CASE WHEN Przelew = 1 THEN 0 ELSE Kwota END AS Kasa,
       'gotówka' AS Opis1, CASE WHEN Przelew = 1 THEN 0 ELSE Kwota END AS Kwota1,
       CASE WHEN Przelew = 1 THEN Kwota ELSE 0 END AS Kwota2, 'przelew' AS Opis2,
       (SELECT tsql_sum(CASE WHEN Przelew = 1 THEN 0 ELSE Kwota END) FROM pozycje) AS SKasa,
       (SELECT tsql_sum(CASE WHEN Przelew = 1 THEN Kwota ELSE 0 END) FROM pozycje) AS SPrzelewy,
       '' AS Slownie
FROM pozycje
WHERE ifnull(@TylkoKasa, 0) = 0 OR Przelew = 0
ORDER BY Nazwisko COLLATE PL_CI, Imie COLLATE PL_CI
