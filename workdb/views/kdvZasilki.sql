-- The register of benefits is what the approved payroll lists paid: for each
-- position of an approved list, each pay component that pays its absences of
-- sickness and care (kdvListyAbsencjeChorobowe: the employer's sick pay and the
-- benefits) with the amount the list carries on it, so that the benefit card and
-- the summary of benefits print whatever the pay algorithms paid. The period is
-- that of the month's absences of a benefit kind the list pays, the kind the one
-- of the most days among them; WyplZaDni the days the component pays, KwotaDzien its amount a day, ProcWyp its share of the base (none
-- when the month mixes shares), KwotaPodst the base a day at that share gives
-- (thirty days), OkresPodst the twelve months before the month the period begins,
-- KwotaPod the position's advance in the benefit's share of its revenue. The
-- table kdtZasilki, which the lists never filled, is no longer read.
CREATE VIEW kdvZasilki AS
WITH Platne AS (
    SELECT c.UID, c.SkladnikPlac, sum(c.DniKal) AS WyplZaDni,
           CAST(CASE WHEN min(c.Procent) = max(c.Procent) THEN max(c.Procent) END AS INTEGER) AS ProcWyp
    FROM kdvListyAbsencjeChorobowe c
    JOIN kdtListy_pozycje p ON p.UID = c.UID
    JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
    WHERE w.DataZatw IS NOT NULL
    GROUP BY c.UID, c.SkladnikPlac),
Wyplacone AS (
    SELECT b.*, p.UID_tblPracownicy, w.JK, w.Rok, w.Miesiac, w.Numer, w.DataWyplaty, p.ZalPod,
           (SELECT tsql_sum(k.Kwota) FROM kdtListy_kwoty k
            WHERE k.UID_kdtListy_pozycje = b.UID AND k.SkladnikPlac = b.SkladnikPlac) AS KwotaWypl,
           tsql_add(ifnull(s.Place, 0), ifnull(s.Inne, 0)) AS Przychod
    FROM Platne b
    JOIN kdtListy_pozycje p ON p.UID = b.UID
    JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
    JOIN kdvListySumy s ON s.UID = b.UID),
Okresy AS (
    SELECT z.*, pierwsza.DataOd, ostatnia.DataDo,
           (SELECT a.TypAbsencji FROM kdtAbsencjeWypl a JOIN kdvTypyAbsencjiZasilkowe t ON t.Symbol = a.TypAbsencji
            WHERE a.UID_tblPracownicy = z.UID_tblPracownicy AND a.Rok = z.Rok AND a.Miesiac = z.Miesiac
            GROUP BY a.TypAbsencji ORDER BY sum(ifnull(a.DniKal, 0)) DESC, a.TypAbsencji LIMIT 1) AS TypAbsencji
    FROM Wyplacone z
    LEFT JOIN kdtAbsencjeWypl pierwsza
           ON pierwsza.ID = (SELECT a.ID FROM kdtAbsencjeWypl a JOIN kdvTypyAbsencjiZasilkowe t ON t.Symbol = a.TypAbsencji
                             WHERE a.UID_tblPracownicy = z.UID_tblPracownicy AND a.Rok = z.Rok AND a.Miesiac = z.Miesiac
                             ORDER BY a.DataOd LIMIT 1)
    LEFT JOIN kdtAbsencjeWypl ostatnia
           ON ostatnia.ID = (SELECT a.ID FROM kdtAbsencjeWypl a JOIN kdvTypyAbsencjiZasilkowe t ON t.Symbol = a.TypAbsencji
                             WHERE a.UID_tblPracownicy = z.UID_tblPracownicy AND a.Rok = z.Rok AND a.Miesiac = z.Miesiac
                             ORDER BY a.DataDo DESC LIMIT 1)
    WHERE ifnull(z.KwotaWypl, 0) <> 0 AND z.WyplZaDni > 0)
SELECT o.UID AS UID_kdtListy_pozycje, o.UID_tblPracownicy, o.JK, o.SkladnikPlac,
       substr('0' || o.Miesiac, -2) || '/' || o.Rok || ' nr ' || o.Numer AS Lista, o.DataWyplaty,
       o.TypAbsencji, o.DataOd, o.DataDo, o.WyplZaDni, o.ProcWyp,
       tsql_round(tsql_divide(o.KwotaWypl, o.WyplZaDni), 2) AS KwotaDzien, o.KwotaWypl,
       CASE WHEN ifnull(o.Przychod, 0) = 0 THEN 0
            ELSE tsql_round(tsql_divide(tsql_multiply(ifnull(o.ZalPod, 0), o.KwotaWypl), o.Przychod), 2) END AS KwotaPod,
       CAST(NULL AS VARCHAR(5)) AS KodChoroby,
       strftime('%m/%Y', o.DataOd, 'start of month', '-12 months') || ' - '
           || strftime('%m/%Y', o.DataOd, 'start of month', '-1 month') AS OkresPodst,
       CASE WHEN o.ProcWyp IS NULL OR o.ProcWyp = 0 THEN NULL
            ELSE tsql_round(tsql_divide(tsql_multiply(tsql_divide(o.KwotaWypl, o.WyplZaDni), 3000), o.ProcWyp), 2) END AS KwotaPodst
FROM Okresy o;
