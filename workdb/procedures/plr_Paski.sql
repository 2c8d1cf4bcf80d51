-- The pay slips of the payroll list @UIDl (report 502), or of its one position
-- @UIDp: one row per position and pay component (Lp, Skladnik, NazwaS, Kwota; with
-- @Ucinac 1 at most 28 components a slip) carrying the position's figures: pay by
-- kind, gross, contribution bases and contributions, costs, relief, tax advance,
-- health and PPK, net, deductions, the amount to pay, transfers and cash. @Czas 1
-- or 2 adds the nominal and worked hours of the list's month (CzasNom, CzasPracy,
-- Nadg50, Nadg100), else they are Null; DniAbs counts the month's absence days,
-- working days or with @DniA 1 calendar days; @Pozyczki 1 adds the balance of the
-- person's loans after the list (SaldoPozyczek). The demo has no e-mail addresses,
-- so every slip is one on paper whatever @Co asks.
-- @JK smallint
-- @UIDl uniqueidentifier
-- @UIDp uniqueidentifier
-- @Czas smallint
-- @Pozyczki smallint
-- @Uz varchar(20)
-- @Ucinac smallint
-- @DniA smallint
-- @Co smallint
WITH poz AS (
    SELECT l.*, w.Numer, w.Nazwa AS Lista, w.Rok, w.Miesiac, w.DataWyplaty,
           printf('%04d-%02d-01', w.Rok, w.Miesiac) AS Od,
           date(printf('%04d-%02d-01', w.Rok, w.Miesiac), '+1 month', '-1 day') AS Do
    FROM kdtListy_pozycje l
    JOIN kdtListy_wykaz w ON w.UID = l.UID_kdtListy_wykaz
    WHERE l.UID_kdtListy_wykaz = @UIDl
      AND w.JK = @JK
      AND (@UIDp IS NULL OR l.UID = @UIDp OR l.UID_tblPracownicy = @UIDp)
      AND NOT EXISTS (SELECT 1 FROM kdvOgrDostepOsob o WHERE o.UID = l.UID_tblPracownicy AND o.Uz IN (trim(ifnull(@Uz, '')), ''))
),
skladniki AS (
    SELECT k.UID_kdtListy_pozycje AS UIDpoz, k.SkladnikPlac, ifnull(d.Nazwa, k.SkladnikPlac) AS NazwaS, k.Kwota,
           row_number() OVER (PARTITION BY k.UID_kdtListy_pozycje
                              ORDER BY CASE substr(k.SkladnikPlac, 1, 1) WHEN 'W' THEN 1 WHEN 'S' THEN 2 WHEN 'N' THEN 3
                                                                         WHEN 'P' THEN 4 ELSE 5 END,
                                       ifnull(d.Kolejnosc, 1), k.SkladnikPlac) AS Lp
    FROM kdtListy_kwoty k
    JOIN poz ON poz.UID = k.UID_kdtListy_pozycje
    LEFT JOIN kdsSkladnikiPlac d ON d.JK = @JK AND d.Symbol = k.SkladnikPlac
),
czas AS (
    SELECT poz.UID AS UIDpoz,
           (SELECT sum(c.CzasNom) FROM kdtKalendarzIndywidualny c
            WHERE c.UID_tblPracownicy = poz.UID_tblPracownicy AND substr(c.Data, 1, 10) BETWEEN poz.Od AND poz.Do) AS MinNom,
           (SELECT sum(c.CzasPracy) FROM kdtCzasPracy c
            WHERE c.UID_tblPracownicy = poz.UID_tblPracownicy AND substr(c.Data, 1, 10) BETWEEN poz.Od AND poz.Do) AS MinPracy,
           (SELECT sum(c.Nadg50) FROM kdtCzasPracy c
            WHERE c.UID_tblPracownicy = poz.UID_tblPracownicy AND substr(c.Data, 1, 10) BETWEEN poz.Od AND poz.Do) AS MinNadg50,
           (SELECT sum(c.Nadg100) FROM kdtCzasPracy c
            WHERE c.UID_tblPracownicy = poz.UID_tblPracownicy AND substr(c.Data, 1, 10) BETWEEN poz.Od AND poz.Do) AS MinNadg100,
           (SELECT sum(CASE WHEN ifnull(@DniA, 0) = 1
                            THEN CAST(julianday(min(substr(a.DataDo, 1, 10), poz.Do)) - julianday(max(substr(a.DataOd, 1, 10), poz.Od)) AS INTEGER) + 1
                            ELSE (SELECT count(*) FROM kdsKalendarz k
                                  WHERE k.TypDnia = 'R'
                                    AND substr(k.Data, 1, 10) BETWEEN max(substr(a.DataOd, 1, 10), poz.Od)
                                                                  AND min(substr(a.DataDo, 1, 10), poz.Do)) END)
            FROM kdtAbsencje a
            WHERE a.UID_tblPracownicy = poz.UID_tblPracownicy
              AND substr(a.DataOd, 1, 10) <= poz.Do AND substr(a.DataDo, 1, 10) >= poz.Od) AS DniAbs,
           (SELECT tsql_sum(tsql_subtract(tsql_subtract(z.Kwota, z.SplataKasa),
                                          ifnull((SELECT tsql_sum(k.Kwota)
                                                  FROM kdtListy_kwoty k
                                                  JOIN kdtListy_pozycje q ON q.UID = k.UID_kdtListy_pozycje
                                                  JOIN kdtListy_wykaz v ON v.UID = q.UID_kdtListy_wykaz
                                                  WHERE q.UID_tblPracownicy = z.UID_tblPracownicy
                                                    AND k.SkladnikPlac = z.SkladnikPlac
                                                    AND v.DataWyplaty >= z.DataP AND v.DataWyplaty <= poz.DataWyplaty), 0)))
            FROM kdtPozyczki z
            WHERE z.UID_tblPracownicy = poz.UID_tblPracownicy AND z.DataP <= poz.DataWyplaty) AS SaldoPozyczek
    FROM poz
)
SELECT p.UID AS UIDp, poz.UID AS UID_kdtListy_pozycje, p.NrEto, p.Osoba, poz.Jedn, poz.Komorka,
       poz.Numer, poz.Lista, poz.Rok, poz.Miesiac, poz.DataWyplaty,
       k.Lp, k.SkladnikPlac AS Skladnik, k.NazwaS, k.Kwota,
       s.Place, s.Inne, s.Pozostale, s.Brutto,
       poz.PodstawaER, poz.PodstawaCH, poz.PodstawaZdr, poz.PodstawaPod,
       poz.SklEm, poz.SklRe, poz.SklCh, s.Ubezpieczenia, poz.Koszt, poz.Ulga, poz.ZalPod, poz.SklZdr, poz.PPK,
       s.Netto, s.Potracenia, s.DoWypl, s.Przelewy, s.Kasa,
       CASE WHEN ifnull(@Czas, 0) > 0 THEN pl_czasM(ifnull(c.MinNom, 0)) END AS CzasNom,
       CASE WHEN ifnull(@Czas, 0) > 0 THEN pl_czasM(ifnull(c.MinPracy, 0)) END AS CzasPracy,
       CASE WHEN ifnull(@Czas, 0) = 2 THEN pl_czasM(ifnull(c.MinNadg50, 0)) END AS Nadg50,
       CASE WHEN ifnull(@Czas, 0) = 2 THEN pl_czasM(ifnull(c.MinNadg100, 0)) END AS Nadg100,
       ifnull(c.DniAbs, 0) AS DniAbs,
       CASE WHEN ifnull(@Pozyczki, 0) = 1 THEN ifnull(c.SaldoPozyczek, 0) END AS SaldoPozyczek
FROM poz
JOIN kdvOsoby p ON p.UID = poz.UID_tblPracownicy
JOIN kdvListySumy s ON s.UID = poz.UID
JOIN czas c ON c.UIDpoz = poz.UID
LEFT JOIN skladniki k ON k.UIDpoz = poz.UID
WHERE ifnull(@Ucinac, 0) = 0 OR k.Lp IS NULL OR k.Lp <= 28
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto, poz.UID, k.Lp
