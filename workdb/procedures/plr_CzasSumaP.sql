-- The work-time summary by person from @DataOd to @DataDo (either may be Null: no
-- limit): per person with an individual calendar in the period, in days (d..) and
-- hours (x..), the nominal time (N), the time worked (P) on days without (Prz) and
-- with (PA) an absence, on working days (Pr) and days off (Pw), and the time not
-- worked on working days (A): with an absence and no hours worked (Ar), without an
-- absence (A1), with an absence and hours worked (A2); then one row per detail
-- line (Opis1, d1, Opis2, d2: the absences by type, the overtime), at least one
-- row per person. Tak 1: persons were left out for the restricted login @Uz.
-- @JK smallint
-- @DataOd datetime
-- @DataDo datetime
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Uz varchar(20) = ''
-- @RZ varchar(3)
-- @Plec varchar(1) = ''
WITH dni AS (
    SELECT d.* FROM kdvCzasDzien d
    WHERE (@DataOd IS NULL OR date(d.Data) >= date(@DataOd)) AND (@DataDo IS NULL OR date(d.Data) <= date(@DataDo))),
kandydaci AS MATERIALIZED (
    SELECT p.*, EXISTS (SELECT 1 FROM kdvOgrDostepOsob z WHERE z.UID = p.UID AND z.Uz IN (trim(ifnull(@Uz, '')), '')) AS Ukryta
    FROM kdvCzasOsoby p
    WHERE p.JK = @JK
      AND (@UIDp IS NULL OR p.UID = @UIDp)
      AND (@Listy IS NULL OR ',' || replace(@Listy, ' ', '') || ',' LIKE '%,' || p.NrListy || ',%')
      AND (@Jedn IS NULL OR p.Jedn LIKE @Jedn)
      AND (@Komorka IS NULL OR p.Komorka LIKE @Komorka)
      AND (@RZ IS NULL OR EXISTS (SELECT 1 FROM kdtStanowiska s
                                  WHERE s.UID_tblPracownicy = p.UID AND s.RodzajZatrudnienia LIKE @RZ))
      AND (ifnull(@Plec, '') = '' OR p.Plec = @Plec)
      AND p.UID IN (SELECT UID FROM dni)),
osoby AS (SELECT * FROM kandydaci WHERE Ukryta = 0),
sumy AS (
    SELECT UID,
           count(CASE WHEN CzasNom > 0 THEN 1 END) AS dN, sum(CzasNom) AS mN,
           count(CASE WHEN CzasPracy > 0 THEN 1 END) AS dP, sum(CzasPracy) AS mP,
           count(CASE WHEN CzasPracy > 0 AND TypAbsencji IS NULL THEN 1 END) AS dPrz,
           sum(CASE WHEN TypAbsencji IS NULL THEN CzasPracy ELSE 0 END) AS mPrz,
           count(CASE WHEN CzasPracy > 0 AND TypAbsencji IS NOT NULL THEN 1 END) AS dPA,
           sum(CASE WHEN TypAbsencji IS NOT NULL THEN CzasPracy ELSE 0 END) AS mPA,
           count(CASE WHEN CzasPracy > 0 AND CzasNom > 0 THEN 1 END) AS dPr,
           sum(CASE WHEN CzasNom > 0 THEN CzasPracy ELSE 0 END) AS mPr,
           count(CASE WHEN CzasPracy > 0 AND CzasNom = 0 THEN 1 END) AS dPw,
           sum(CASE WHEN CzasNom = 0 THEN CzasPracy ELSE 0 END) AS mPw,
           count(CASE WHEN CzasNom > CzasPracy THEN 1 END) AS dA,
           sum(max(CzasNom - CzasPracy, 0)) AS mA,
           count(CASE WHEN CzasNom > 0 AND CzasPracy = 0 AND TypAbsencji IS NOT NULL THEN 1 END) AS dAr,
           sum(CASE WHEN CzasPracy = 0 AND TypAbsencji IS NOT NULL THEN CzasNom ELSE 0 END) AS mAr,
           count(CASE WHEN CzasNom > CzasPracy AND TypAbsencji IS NULL THEN 1 END) AS dA1,
           sum(CASE WHEN TypAbsencji IS NULL THEN max(CzasNom - CzasPracy, 0) ELSE 0 END) AS mA1,
           count(CASE WHEN CzasNom > CzasPracy AND CzasPracy > 0 AND TypAbsencji IS NOT NULL THEN 1 END) AS dA2,
           sum(CASE WHEN CzasPracy > 0 AND TypAbsencji IS NOT NULL THEN max(CzasNom - CzasPracy, 0) ELSE 0 END) AS mA2,
           sum(Nadg50) AS N50, sum(Nadg100) AS N100
    FROM dni WHERE UID IN (SELECT UID FROM osoby)
    GROUP BY UID),
szczegoly AS (
    SELECT d.UID, 1 AS Nr, d.TypAbsencji AS Klucz, d.TypAbsencji || ifnull(' - ' || t.Nazwa, '') || ', dni:' AS Opis1,
           CAST(count(CASE WHEN d.CzasNom > 0 THEN 1 END) AS TEXT) AS d1, 'godzin:' AS Opis2,
           pl_czasM(sum(max(d.CzasNom - d.CzasPracy, 0))) AS d2
    FROM dni d LEFT JOIN kdsTypyAbsencji t ON t.Symbol = d.TypAbsencji
    WHERE d.TypAbsencji IS NOT NULL AND d.UID IN (SELECT UID FROM osoby)
    GROUP BY d.UID, d.TypAbsencji
    UNION ALL
    SELECT UID, 2, NULL, 'nadgodziny 50%:', pl_czasM(N50), 'nadgodziny 100%:', pl_czasM(N100)
    FROM sumy WHERE N50 + N100 > 0)
SELECT o.UID AS UIDx, o.Osoba, o.Stanowisko, o.Jednostka,
       u.dN, pl_czasM(u.mN) AS xN, u.dP, pl_czasM(u.mP) AS xP,
       u.dPrz, pl_czasM(u.mPrz) AS xPrz, u.dPA, pl_czasM(u.mPA) AS xPA,
       u.dPr, pl_czasM(u.mPr) AS xPr, u.dPw, pl_czasM(u.mPw) AS xPw,
       u.dA, pl_czasM(u.mA) AS xA, u.dAr, pl_czasM(u.mAr) AS xAr,
       u.dA1, pl_czasM(u.mA1) AS xA1, u.dA2, pl_czasM(u.mA2) AS xA2,
       z.Opis1, z.d1, z.Opis2, z.d2,
       (SELECT count(*) > 0 FROM kandydaci WHERE Ukryta = 1) AS Tak
FROM osoby o
JOIN sumy u ON u.UID = o.UID
LEFT JOIN szczegoly z ON z.UID = o.UID
ORDER BY o.Nazwisko COLLATE PL_CI, o.Imie COLLATE PL_CI, o.NrEto, o.UID, z.Nr, z.Klucz COLLATE PL_CI
