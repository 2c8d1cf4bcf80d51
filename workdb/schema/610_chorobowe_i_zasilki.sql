-- Sick pay and the benefits by the law: the employer's sick pay (W007) bears no
-- social-insurance contribution but the health contribution and is taxed as pay;
-- the sickness and care benefits (S) bear no contribution at all, are taxed and
-- are never exempt under 26; each kind of absence is paid at its own share of the
-- benefit base.

-- The days of sickness and care a position pays for: the person's absences of its
-- list's month (kdtAbsencjeWypl) by the pay component that pays them and the share
-- of the base a day is paid at (Procent): the employer's sick pay (W007, sickness
-- CH, 80 %: Labour Code art. 92 § 1 pkt 1) or the benefit, cut to the grosz
-- (Obciecie 1): S001 sickness ZC (80 %) and in hospital ZCS (70 %: sickness
-- benefits act art. 11 ust. 1), an accident at work WP (100 %: accident insurance
-- act art. 9 ust. 2), S002 care ZO (80 %: sickness benefits act art. 35 ust. 1).
DROP VIEW kdvListyChoroby;
CREATE VIEW kdvListyChoroby AS
SELECT p.UID, c.SkladnikPlac, c.Obciecie, c.Procent, sum(ifnull(a.DniKal, 0)) AS DniKal
FROM kdtListy_pozycje p
JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
JOIN kdtAbsencjeWypl a ON a.UID_tblPracownicy = p.UID_tblPracownicy AND a.Rok = w.Rok AND a.Miesiac = w.Miesiac
JOIN (SELECT 'CH' AS TypAbsencji, 'W007' AS SkladnikPlac, 0 AS Obciecie, 80 AS Procent
      UNION ALL SELECT 'ZC', 'S001', 1, 80 UNION ALL SELECT 'ZCS', 'S001', 1, 70 UNION ALL SELECT 'WP', 'S001', 1, 100
      UNION ALL SELECT 'ZO', 'S002', 1, 80) c
     ON c.TypAbsencji = a.TypAbsencji
GROUP BY p.UID, c.SkladnikPlac, c.Obciecie, c.Procent;

-- The health base of a position: its pay less the person's social contributions
-- (the benefits bear no health contribution); none on a position that is no
-- insurance title.
DROP VIEW kdvListyZdrowotne;
CREATE VIEW kdvListyZdrowotne AS
SELECT b.UID, b.PodstawaZdr, tsql_round(tsql_divide(tsql_multiply(b.PodstawaZdr, r.SklZdr), 100), 2) AS SklZdr
FROM (SELECT p.UID,
             CASE WHEN EXISTS (SELECT 1 FROM kdvListyBezUbezpieczenia u WHERE u.UID = p.UID) THEN 0
                  ELSE max(0, tsql_subtract(s.Place, s.Ubezpieczenia)) END AS PodstawaZdr
      FROM kdtListy_pozycje p
      JOIN kdvListySumy s ON s.UID = p.UID) b
JOIN kdvListyStawkiUbezp r ON r.UID = b.UID;

-- The taxable income of each position (as before): pay and benefits less the
-- income exempt under 26 and less the person's social contributions, which the pay
-- alone bears: in the month the yearly limit is crossed only their share that falls
-- on the taxed pay. DochodPlac the part of that income earned by the pay (the
-- benefits' left out), on which the health contribution was collected.
DROP VIEW kdvListyDochod;
CREATE VIEW kdvListyDochod AS
SELECT i.*, max(0, tsql_subtract(i.Dochod, i.Inne)) AS DochodPlac
FROM (SELECT p.UID, p.RodzajZatrudnienia, w.DataWyplaty, t.Rok, coalesce(l.Ulga, t.Ulga) AS UlgaMies,
             coalesce(l.Koszt1, t.Koszt1) AS Koszt1, coalesce(l.Pr1, t.Pr1) AS Pr1,
             max(0, tsql_subtract(tsql_subtract(tsql_add(s.Place, s.Inne), ifnull(p.Zwoln26, 0)),
                                  CASE WHEN ifnull(p.Zwoln26, 0) <= 0 THEN s.Ubezpieczenia
                                       WHEN s.Place <= ifnull(p.Zwoln26, 0) THEN 0
                                       ELSE tsql_divide(tsql_multiply(s.Ubezpieczenia, tsql_subtract(s.Place, p.Zwoln26)),
                                                        s.Place) END)) AS Dochod,
             CASE WHEN upper(substr(trim(tp.Podatek), 1, 1)) = 'R'
                  THEN CAST(replace(substr(trim(tp.Podatek), 2), ',', '.') AS REAL) END AS Ryczalt,
             max(0, tsql_subtract(tsql_add(s.Place, s.Inne), ifnull(p.Zwoln26, 0))) AS Przychod,
             CASE WHEN trim(tp.Podatek) GLOB '[0-9]*' THEN CAST(replace(trim(tp.Podatek), ',', '.') AS REAL) END AS StawkaTypu,
             CASE WHEN tp.TypPodatku IS NULL THEN NULL
                  WHEN upper(trim(tp.Podatek)) = 'UST' THEN 1
                  WHEN trim(tp.Podatek) GLOB '[0-9]*' AND substr(w.DataWyplaty, 1, 10) >= '2022-01-01'
                       AND EXISTS (SELECT 1 FROM kdtPracownicy_Par o
                                   WHERE o.UID_tblPracownicy = p.UID_tblPracownicy AND o.Typ = 10
                                     AND substr(w.DataWyplaty, 1, 10) >= substr(o.DataOd, 1, 10)
                                     AND (o.DataDo IS NULL OR substr(w.DataWyplaty, 1, 10) <= substr(o.DataDo, 1, 10)))
                  THEN 1
                  ELSE 0 END AS Oswiadczenie,
             s.Inne
      FROM kdtListy_pozycje p
      JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
      JOIN kdvListySumy s ON s.UID = p.UID
      LEFT JOIN kdsTypyPodatkow tp ON tp.TypPodatku = p.TypPodatku
      LEFT JOIN kdsTabelaPodatkowa t ON t.Rok = CAST(substr(w.DataWyplaty, 1, 4) AS INTEGER)
      LEFT JOIN kdvPrawoOkresy l ON substr(w.DataWyplaty, 1, 10) >= l.Od
                                AND (l.Do IS NULL OR substr(w.DataWyplaty, 1, 10) < l.Do)) i;

-- Each position of a tax year that a PIT-11 reports (as before); the contributions
-- of its exempt revenue are the share of them that its exempt pay bears to its
-- pay, as the pay alone bears them.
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
