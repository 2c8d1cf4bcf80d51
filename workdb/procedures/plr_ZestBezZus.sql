-- The persons of the payroll lists of the month @Rok/@Mies from whom the
-- contribution @Skl (the name of its column: SklEm, SklEm1, SklRe, SklRe1, SklCh,
-- SklWy, SklFP, SklFG, SklFEP, SklZdr, SklZdr_p) was not taken (report 54), with the
-- ZUS base and the base of that contribution. Persons locked for @Uz are left out;
-- Tak is then 1.
-- @JK smallint
-- @Mies smallint
-- @Rok smallint
-- @Skl varchar(10)
-- @Uz varchar(20) = ''
WITH wybrane AS (
    SELECT r.UID_tblPracownicy, r.Osoba, r.PodstawaZUS,
           CASE @Skl WHEN 'SklCh' THEN r.PodstawaCH WHEN 'SklWy' THEN r.PodstawaCH
                     WHEN 'SklZdr' THEN r.PodstawaZdr WHEN 'SklZdr_p' THEN r.PodstawaZdr
                     ELSE r.PodstawaER END AS PodstawaSkl,
           CASE @Skl WHEN 'SklEm' THEN r.SklEm WHEN 'SklEm1' THEN r.SklEm1 WHEN 'SklRe' THEN r.SklRe
                     WHEN 'SklRe1' THEN r.SklRe1 WHEN 'SklCh' THEN r.SklCh WHEN 'SklWy' THEN r.SklWy
                     WHEN 'SklFP' THEN r.SklFP WHEN 'SklFG' THEN r.SklFG WHEN 'SklFEP' THEN r.SklFEP
                     WHEN 'SklZdr' THEN r.SklZdr WHEN 'SklZdr_p' THEN r.SklZdr_p END AS Skladka,
           r.UID_tblPracownicy IN (SELECT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), '')) AS Zablokowana
    FROM kdvRaportyPozycje r
    WHERE r.JK = @JK AND r.Rok = @Rok AND r.Miesiac = @Mies AND @Skl IS NOT NULL
),
osoby AS (
    SELECT Osoba, tsql_sum(PodstawaZUS) AS PodstawaZus, tsql_sum(PodstawaSkl) AS PodstawaSkl,
           tsql_sum(Skladka) AS Skladka
    FROM wybrane WHERE NOT Zablokowana
    GROUP BY UID_tblPracownicy, Osoba
)
SELECT Osoba, ifnull(PodstawaZus, 0) AS PodstawaZus, ifnull(PodstawaSkl, 0) AS PodstawaSkl,
       (SELECT count(*) FROM wybrane WHERE Zablokowana) > 0 AS Tak
FROM osoby
WHERE ifnull(Skladka, 0) = 0
ORDER BY Osoba COLLATE PL_CI
