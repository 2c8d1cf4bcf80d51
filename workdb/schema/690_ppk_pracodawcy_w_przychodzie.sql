-- The employer's PPK contribution is the participant's revenue from the source
-- the contribution is paid for (PIT act art. 11 ust. 1 with art. 12 ust. 1 for
-- employment and art. 13 pkt 7 and 8 for board membership and contracts), so it
-- belongs to the tax base of the advance and to the revenue of the PIT-11 row of
-- that source, as the computation chain already counts it (pl_Podatek).

-- A bill as a list position holds it (as before); its tax base is counted as the
-- chain counts a position's: the revenue less the exempt part and, for revenue not
-- exempt, the social contributions, less the costs, plus the employer's PPK, in
-- whole złoty.
DROP VIEW kdvRachunkiPozycje;
CREATE VIEW kdvRachunkiPozycje AS
SELECT b.*,
       CASE WHEN b.SklEm <> 0 OR b.SklRe <> 0 THEN b.Kwota ELSE 0 END AS PodstawaER,
       CASE WHEN b.SklCh <> 0 THEN b.Kwota ELSE 0 END AS PodstawaCH,
       CASE WHEN b.SklZdr <> 0 THEN tsql_subtract(b.Kwota, b.Skladki) ELSE 0 END AS PodstawaZdr,
       max(0, tsql_round(tsql_add(tsql_subtract(max(0, tsql_subtract(tsql_subtract(b.Kwota, b.Zwoln26),
                                                                     CASE WHEN b.Zwoln26 > 0 THEN 0 ELSE b.Skladki END)),
                                                b.Koszt),
                                  b.PPKz), 0)) AS PodstawaPod,
       tsql_subtract(tsql_add(tsql_subtract(tsql_subtract(tsql_subtract(b.Kwota, b.Skladki), b.SklZdr), b.ZalPod), b.NadwZal),
                     b.PPK) AS Netto
FROM (SELECT r.UID, r.UID_kdtListy_wykaz, r.DataRach, r.Wsk, z.JK, z.TypZlecenia, z.UID_tblPracownicy,
             coalesce(z.Jedn, o.Jedn) AS Jedn, coalesce(z.Komorka, o.Komorka) AS Komorka,
             coalesce(z.RodzajZatrudnienia, s.RodzajZatrudnienia) AS RodzajZatrudnienia,
             coalesce(z.SystemPlac, CASE s.SystemPlac WHEN 'M' THEN 1 WHEN 'G' THEN 2 ELSE CAST(s.SystemPlac AS INTEGER) END)
                 AS SystemPlac,
             r.Ubezpieczenie, ifnull(r.Kwota, 0) AS Kwota, ifnull(r.Koszt, 0) AS Koszt, ifnull(r.Ulga, 0) AS Ulga,
             ifnull(r.SklEm, 0) AS SklEm, ifnull(r.SklEm1, 0) AS SklEm1, ifnull(r.SklRe, 0) AS SklRe,
             ifnull(r.SklRe1, 0) AS SklRe1, ifnull(r.SklCh, 0) AS SklCh, ifnull(r.SklZdr, 0) AS SklZdr,
             ifnull(r.SklZdr_p, 0) AS SklZdr_p, ifnull(r.ZalPod, 0) AS ZalPod, ifnull(r.SklWy, 0) AS SklWy,
             ifnull(r.SklFP, 0) AS SklFP, ifnull(r.SklFG, 0) AS SklFG, ifnull(r.SklFEP, 0) AS SklFEP,
             ifnull(r.PPK, 0) AS PPK, ifnull(r.PPKz, 0) AS PPKz, ifnull(r.Zwoln26, 0) AS Zwoln26,
             ifnull(r.NadwZal, 0) AS NadwZal, ifnull(r.ZalPod2021, 0) AS ZalPod2021,
             tsql_add(tsql_add(ifnull(r.SklEm, 0), ifnull(r.SklRe, 0)), ifnull(r.SklCh, 0)) AS Skladki
      FROM kdtRachunki r
      JOIN kdtZlecenia z ON z.UID = r.UID_kdtZlecenia
      LEFT JOIN tblPracownicy o ON o.UID = z.UID_tblPracownicy
      LEFT JOIN kdtStanowiska s ON s.UID = (SELECT s1.UID FROM kdtStanowiska s1 WHERE s1.UID_tblPracownicy = z.UID_tblPracownicy
                                            ORDER BY s1.Nr, s1.DataOd DESC LIMIT 1)) b;

-- Each position of a tax year that a PIT-11 reports (as before), with the
-- employer's PPK contribution of the position (PPKz).
DROP VIEW kdvPitPozycje;
CREATE VIEW kdvPitPozycje AS
WITH q AS MATERIALIZED (
    SELECT p.JK, p.RokWypl AS Rok, p.UID_tblPracownicy AS UID, p.UID AS Pozycja,
           CASE WHEN upper(trim(ifnull(p.RodzajZatrudnienia, ''))) IN ('ZL', 'UD', 'CZ') THEN upper(trim(p.RodzajZatrudnienia))
                WHEN upper(trim(z.TypZlecenia)) IN ('D', 'O') THEN 'UD'
                WHEN z.UID IS NOT NULL THEN 'ZL'
                ELSE 'P' END AS Rodzaj,
           CASE WHEN (p.Do26 = 1 OR ifnull(p.Zwoln26, 0) > 0) AND l.LimitZwoln26 IS NOT NULL THEN 1 ELSE 0 END AS Mlody,
           ifnull(p.Place, 0) AS Place, ifnull(p.Inne, 0) AS Inne, max(ifnull(p.Zwoln26, 0), 0) AS Zwoln26,
           ifnull(p.PPKz, 0) AS PPKz,
           ifnull(p.Koszt, 0) AS Koszt,
           tsql_add(tsql_add(ifnull(p.SklEm, 0), ifnull(p.SklRe, 0)), ifnull(p.SklCh, 0)) AS SklSpolRazem,
           CASE WHEN l.SklZdrOdl IS NULL THEN ifnull(p.SklZdr, 0)
                ELSE min(ifnull(p.SklZdr, 0), tsql_round(tsql_divide(tsql_multiply(ifnull(p.PodstawaZdr, 0), l.SklZdrOdl), 100), 2))
           END AS SklZdrRazem,
           tsql_subtract(ifnull(p.ZalPod, 0), ifnull(p.NadwZal, 0)) AS Zaliczka
    FROM kdvRaportyPozycje p
    LEFT JOIN kdsTypyPodatkow tp ON tp.TypPodatku = p.TypPod
    LEFT JOIN kdtRachunki r ON r.UID = p.UID
    LEFT JOIN kdtZlecenia z ON z.UID = r.UID_kdtZlecenia
    LEFT JOIN kdvPrawoOkresy l ON substr(p.DataWyplaty, 1, 10) >= l.Od AND (l.Do IS NULL OR substr(p.DataWyplaty, 1, 10) < l.Do)
    WHERE upper(substr(trim(ifnull(tp.Podatek, '')), 1, 1)) <> 'R'),
z AS MATERIALIZED (SELECT q.*, min(q.Zwoln26, tsql_add(q.Place, q.Inne)) AS Zwoln, min(q.Zwoln26, q.Place) AS ZwolnPlace FROM q)
SELECT z.*,
       CASE WHEN z.ZwolnPlace <= 0 THEN 0
            ELSE tsql_round(tsql_divide(tsql_multiply(z.SklSpolRazem, z.ZwolnPlace), z.Place), 2) END AS SklSpolZw,
       CASE WHEN z.ZwolnPlace <= 0 THEN 0
            ELSE tsql_round(tsql_divide(tsql_multiply(z.SklZdrRazem, z.ZwolnPlace), z.Place), 2) END AS SklZdrZw
FROM z;

-- The pay of a person's tax year by the declaration row it goes into (as before);
-- the revenue of the taxed part holds the employer's PPK contribution, which the
-- advances were taken on as on the pay (the PIT-11's explanations: the revenue
-- column is the revenue the payer was to take advances on).
DROP VIEW kdvPitRok;
DROP VIEW kdvPitPlace;
CREATE VIEW kdvPitPlace AS
SELECT JK, Rok, UID,
       CASE WHEN Rok < 2019 THEN CASE WHEN Rodzaj = 'P' THEN 1 ELSE 6 END
            WHEN Rodzaj = 'P' THEN 1 + Mlody
            WHEN Rodzaj = 'ZL' THEN 5 + Mlody
            ELSE 4 END AS Wiersz,
       tsql_sum(tsql_add(tsql_subtract(Place, ZwolnPlace), PPKz)) AS Przychod, tsql_sum(Koszt) AS Koszty,
       tsql_sum(Zaliczka) AS Zaliczka,
       tsql_sum(tsql_subtract(SklSpolRazem, SklSpolZw)) AS SklSpol, tsql_sum(tsql_subtract(SklZdrRazem, SklZdrZw)) AS SklZdr,
       tsql_sum(Zwoln) AS Zwolniony, tsql_sum(SklSpolZw) AS SklSpolZw, tsql_sum(SklZdrZw) AS SklZdrZw,
       tsql_sum(tsql_subtract(Inne, tsql_subtract(Zwoln, ZwolnPlace))) AS Swiadczenia
FROM kdvPitPozycje
GROUP BY JK, Rok, UID, Wiersz;

-- A person's year by declaration row (as before), over the rows above.
CREATE VIEW kdvPitRok AS
SELECT JK, Rok, UID,
       ifnull(tsql_sum(CASE WHEN Wiersz = 1 THEN Przychod END), 0) AS P1,
       ifnull(tsql_sum(CASE WHEN Wiersz = 1 THEN Koszty END), 0) AS K1,
       ifnull(tsql_sum(CASE WHEN Wiersz = 1 THEN Zaliczka END), 0) AS Z1,
       ifnull(tsql_sum(CASE WHEN Wiersz = 2 THEN Przychod END), 0) AS P2,
       ifnull(tsql_sum(CASE WHEN Wiersz = 2 THEN Koszty END), 0) AS K2,
       ifnull(tsql_sum(CASE WHEN Wiersz = 2 THEN Zaliczka END), 0) AS Z2,
       ifnull(tsql_sum(CASE WHEN Wiersz = 4 THEN Przychod END), 0) AS P4,
       ifnull(tsql_sum(CASE WHEN Wiersz = 4 THEN Koszty END), 0) AS K4,
       ifnull(tsql_sum(CASE WHEN Wiersz = 4 THEN Zaliczka END), 0) AS Z4,
       ifnull(tsql_sum(CASE WHEN Wiersz = 5 THEN Przychod END), 0) AS P5,
       ifnull(tsql_sum(CASE WHEN Wiersz = 5 THEN Koszty END), 0) AS K5,
       ifnull(tsql_sum(CASE WHEN Wiersz = 5 THEN Zaliczka END), 0) AS Z5,
       ifnull(tsql_sum(CASE WHEN Wiersz = 6 THEN Przychod END), 0) AS P6,
       ifnull(tsql_sum(CASE WHEN Wiersz = 6 THEN Koszty END), 0) AS K6,
       ifnull(tsql_sum(CASE WHEN Wiersz = 6 THEN Zaliczka END), 0) AS Z6,
       ifnull(tsql_sum(CASE WHEN Rok IN (2019, 2020) THEN Swiadczenia END), 0) AS P8,
       ifnull(tsql_sum(CASE WHEN Rok IN (2019, 2020) THEN 0 ELSE Swiadczenia END), 0) AS P10,
       ifnull(tsql_sum(CASE WHEN Wiersz IN (2, 6) AND Rok >= 2019 THEN 0 ELSE SklSpol END), 0) AS SklSpol,
       ifnull(tsql_sum(CASE WHEN Wiersz IN (2, 6) AND Rok >= 2019 THEN 0 ELSE SklZdr END), 0) AS SklZdr,
       ifnull(tsql_sum(CASE WHEN Wiersz IN (2, 6) AND Rok >= 2019 THEN SklSpol END), 0) AS SklSpol26,
       ifnull(tsql_sum(CASE WHEN Wiersz IN (2, 6) AND Rok >= 2019 THEN SklZdr END), 0) AS SklZdr26,
       ifnull(tsql_sum(SklSpolZw), 0) AS SklSpol26zw,
       ifnull(tsql_sum(SklZdrZw), 0) AS SklZdr26zw,
       ifnull(tsql_sum(Zwolniony), 0) AS P_zw3,
       ifnull(tsql_sum(CASE WHEN Wiersz IN (1, 2) THEN Zwolniony END), 0) AS P_zw4,
       ifnull(tsql_sum(CASE WHEN Wiersz IN (5, 6) THEN Zwolniony END), 0) AS P_zw5,
       CASE WHEN tsql_sum(CASE WHEN Wiersz IN (1, 2) THEN 1 END) > 0 THEN 1 ELSE 0 END AS Zatrudnienie
FROM kdvPitPlace
GROUP BY JK, Rok, UID;
