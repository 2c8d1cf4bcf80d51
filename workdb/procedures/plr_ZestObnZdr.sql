-- The persons whose health contribution on the payroll lists of the months
-- @RokOd/@MiesOd to @RokDo/@MiesDO was taken below the one computed from its base
-- (report 27): the base, the computed and the reduced contribution and the
-- difference, with the person's PESEL and address; @KodNFZ keeps the persons of one
-- health-fund branch. Persons locked for @Uz are left out; Tak is then 1.
-- @JK smallint
-- @RokOd smallint
-- @MiesOd smallint
-- @RokDo smallint
-- @MiesDO smallint
-- @KodNFZ varchar(3)
-- @Zatw bit = 0
-- @Uz varchar(20) = ''
WITH wybrane AS (
    SELECT r.UID_tblPracownicy, r.Osoba, r.PodstawaZdr, r.SklZdr, z.SklZdr AS SklWyl,
           r.UID_tblPracownicy IN (SELECT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), '')) AS Zablokowana
    FROM kdvRaportyPozycje r
    JOIN kdvListyZdrowotne z ON z.UID = r.UID
    JOIN tblPracownicy o ON o.UID = r.UID_tblPracownicy
    WHERE r.JK = @JK
      AND wdb_MiesiacWOkresie(r.Okres, @RokOd, @MiesOd, @RokDo, @MiesDO) = 1
      AND (ifnull(@Zatw, 0) = 0 OR r.DataZatw IS NOT NULL)
      AND (@KodNFZ IS NULL OR o.KasaChorych = @KodNFZ)
),
osoby AS (
    SELECT UID_tblPracownicy, Osoba, tsql_sum(PodstawaZdr) AS Podstawa, tsql_sum(SklWyl) AS SklWyl,
           tsql_sum(SklZdr) AS SklObn
    FROM wybrane WHERE NOT Zablokowana
    GROUP BY UID_tblPracownicy, Osoba
)
SELECT s.Osoba, o.Pesel,
       rtrim(rtrim(ifnull(o.Ulica, '')) || ' ' || ifnull(o.NrDomu, '') ||
             CASE WHEN length(ifnull(o.NrLokalu, '')) > 0 THEN '/' || o.NrLokalu ELSE '' END) || ', ' ||
           ifnull(o.Kod, '') || ' ' || ifnull(o.Miasto, '') AS Adres,
       s.Podstawa, s.SklWyl, s.SklObn, tsql_subtract(s.SklWyl, s.SklObn) AS Roznica,
       (SELECT count(*) FROM wybrane WHERE Zablokowana) > 0 AS Tak
FROM osoby s
JOIN tblPracownicy o ON o.UID = s.UID_tblPracownicy
WHERE s.SklObn < s.SklWyl
ORDER BY s.Osoba COLLATE PL_CI
