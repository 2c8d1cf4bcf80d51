-- Run after listy_demo.sql: the allowances of the positions of the pay lists
-- (number 1). Every allowance of the person's kdtDodatki in force during the list's
-- month goes to its pay component: a fixed amount (type K) as it is, a percentage
-- (type P) of the basic pay W001 of the month (the larger one where two posts are
-- paid), or of the full monthly rate of the person's post when the pay of days of
-- sickness (W007, S001, S002) stands for part of it. The keys are those of the
-- positions with their 21st character giving the component.

CREATE TEMP TABLE DodatkiNaListach AS
SELECT p.UID AS Pozycja, d.SkladnikPlac, d.Typ, d.Kwota,
       CASE WHEN EXISTS (SELECT 1 FROM kdtListy_kwoty c WHERE c.UID_kdtListy_pozycje = p.UID AND c.SkladnikPlac IN ('W007', 'S001', 'S002'))
            THEN (SELECT max(tsql_divide(tsql_multiply(s.Stawka, s.LicznikE), s.MianownikE)) FROM kdtStanowiska s
                  WHERE s.UID_tblPracownicy = p.UID_tblPracownicy AND ifnull(s.SystemPlac, 'M') <> 'G'
                    AND substr(s.DataOd, 1, 10) <= date(printf('%04d-%02d-01', w.Rok, w.Miesiac), '+1 month', '-1 day')
                    AND (s.DataDo IS NULL OR substr(s.DataDo, 1, 10) >= printf('%04d-%02d-01', w.Rok, w.Miesiac)))
            ELSE (SELECT max(c.Kwota) FROM kdtListy_kwoty c WHERE c.UID_kdtListy_pozycje = p.UID AND c.SkladnikPlac = 'W001')
       END AS Podstawa
FROM kdtListy_pozycje p
JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
JOIN kdtDodatki d ON d.UID_tblPracownicy = p.UID_tblPracownicy
                 AND substr(d.DataOd, 1, 10) <= date(printf('%04d-%02d-01', w.Rok, w.Miesiac), '+1 month', '-1 day')
                 AND (d.DataDo IS NULL OR substr(d.DataDo, 1, 10) >= printf('%04d-%02d-01', w.Rok, w.Miesiac))
WHERE w.Numer = 1;

INSERT INTO kdtListy_kwoty (UID, UID_kdtListy_pozycje, SkladnikPlac, Kwota, Aktualizacja, Uzytkownik)
SELECT substr(d.Pozycja, 1, 20)
       || CASE d.SkladnikPlac WHEN 'W002' THEN '1' WHEN 'W003' THEN '2' WHEN 'N001' THEN '3' WHEN 'P002' THEN '4' ELSE '5' END
       || substr(d.Pozycja, 22),
       d.Pozycja, d.SkladnikPlac,
       CASE d.Typ WHEN 'P' THEN tsql_round(tsql_divide(tsql_multiply(d.Podstawa, d.Kwota), 100), 2) ELSE d.Kwota END,
       p.Aktualizacja, p.Uzytkownik
FROM DodatkiNaListach d
JOIN kdtListy_pozycje p ON p.UID = d.Pozycja
ORDER BY d.Pozycja, d.SkladnikPlac;

DROP TABLE DodatkiNaListach;
