-- Persons of a calculation unit for the ZUS certificate windows. @Kto1: 0
-- everybody, 1 employees, 2 other persons; @Kto2: 0 everybody, 1 employed,
-- 2 dismissed; @Kto3: 0 everybody, 1 only persons with a certificate of the kind
-- @Typ (0 Z-3, 1 Rp-7, 2 ERP-7), 2 only persons without one; @Kolejnosc: 0 by
-- personal number, 1 by name, 2 by organisational unit, 3 by cost centre, 4 by
-- payroll list. JestZ is "V" for a person with such a certificate, OgrDostep "V"
-- for a person locked for the restricted login @Uz (or the connection's own): of
-- such a person the list gives who it is (number, name, position, unit, cost
-- centre, list) and nothing else, counting as one without a certificate. The calendar version is the
-- person's (wdb_WersjaKalendarza); the nominal time is that of
-- the current month's working days (wdb_DniRobocze: by the calendar, as the pay
-- algorithms count them) at eight hours a day and the person's share of
-- full time, in minutes (CzasNomM), whole hours (CzasNomG) and as "h:mm" (CzasN).
-- @JK smallint
-- @Kto1 tinyint = 0
-- @Kto2 tinyint = 0
-- @Kto3 tinyint = 0
-- @Kolejnosc tinyint = 1
-- @Typ tinyint = 0
-- @Uz varchar(20) = ''
WITH robocze(n) AS (SELECT wdb_DniRobocze(CAST(strftime('%Y', 'now', 'localtime') AS INTEGER),
                                         CAST(strftime('%m', 'now', 'localtime') AS INTEGER), NULL, NULL)),
     nominal AS (
         SELECT p.UID,
                CASE WHEN p.Pracownik = 1 THEN
                     (SELECT robocze.n * 480 * ifnull(s.LicznikE, 1) / ifnull(nullif(s.MianownikE, 0), 1)
                      FROM robocze LEFT JOIN kdtStanowiska s ON s.UID_tblPracownicy = p.UID
                      ORDER BY s.Nr, s.DataOd DESC LIMIT 1)
                END AS Minuty,
                wdb_WersjaKalendarza(p.UID) AS Wersja
         FROM tblPracownicy p
         WHERE p.JK = @JK)
SELECT p.UID,
       CASE WHEN z.UID IS NULL THEN ' ' ELSE 'V' END AS OgrDostep,
       CASE WHEN c.UID_tblPracownicy IS NULL THEN ' ' ELSE 'V' END AS JestZ,
       p.NrEto, p.Osoba, p.Nazwisko, p.Imie, p.ImieDrugie, p.Stanowisko, p.Jedn, p.Komorka, p.NrListy,
       CASE WHEN z.UID IS NULL THEN p.Pesel END AS PESEL,
       CASE WHEN z.UID IS NULL THEN p.DataUrodzenia END AS DataUrodzenia,
       CASE WHEN p.Pracownik = 1 AND z.UID IS NULL THEN v.Nazwa END AS WersjaKalendarza,
       CASE WHEN z.UID IS NULL THEN pl_czasM(n.Minuty) END AS CzasN,
       CASE WHEN z.UID IS NULL THEN n.Minuty / 60 END AS CzasNomG,
       CASE WHEN z.UID IS NULL THEN n.Minuty END AS CzasNomM
FROM kdvOsoby p
JOIN nominal n ON n.UID = p.UID
LEFT JOIN kdsWersjeKalendarza v ON v.Symbol = n.Wersja
LEFT JOIN (SELECT DISTINCT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), '')) z ON z.UID = p.UID
LEFT JOIN (SELECT UID_tblPracownicy FROM kdtZusZ3 WHERE ifnull(@Typ, 0) = 0
           UNION SELECT UID_tblPracownicy FROM kdtZusRp7 WHERE @Typ = 1
           UNION SELECT UID_tblPracownicy FROM kdtZusERP7 WHERE @Typ = 2) c ON c.UID_tblPracownicy = p.UID AND z.UID IS NULL
WHERE p.JK = @JK
  AND (ifnull(@Kto1, 0) = 0 OR (@Kto1 = 1 AND p.Pracownik = 1) OR (@Kto1 = 2 AND p.Pracownik = 0))
  AND (ifnull(@Kto2, 0) = 0 OR (@Kto2 = 1 AND p.DataZwolnienia IS NULL) OR (@Kto2 = 2 AND p.DataZwolnienia IS NOT NULL))
  AND (ifnull(@Kto3, 0) = 0 OR (@Kto3 = 1 AND c.UID_tblPracownicy IS NOT NULL) OR (@Kto3 = 2 AND c.UID_tblPracownicy IS NULL))
ORDER BY CASE WHEN @Kolejnosc = 2 THEN p.Jedn WHEN @Kolejnosc = 3 THEN p.Komorka END COLLATE PL_CI,
         CASE WHEN @Kolejnosc = 4 THEN p.NrListy END,
         CASE WHEN @Kolejnosc <> 0 THEN p.Nazwisko END COLLATE PL_CI,
         CASE WHEN @Kolejnosc <> 0 THEN p.Imie END COLLATE PL_CI,
         CASE WHEN @Kolejnosc <> 0 THEN p.ImieDrugie END COLLATE PL_CI,
         p.NrEto
