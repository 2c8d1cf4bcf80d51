-- The time cards of the time clocks from @DataOd to @DataDo (report 558): for each
-- person with a pass card one row per day of the period, with the first entry and
-- the last exit read for that working day (a night shift's exit the next morning
-- belongs to it), the time between them, the day's code and nominal time of the
-- individual calendar and the absence; @Typ 1 keeps only the days with readings.
-- Tak 1: persons were left out for the restricted login @Uz.
-- @JK smallint
-- @DataOd datetime
-- @DataDo datetime
-- @Uz varchar(20)
-- @Typ smallint
WITH RECURSIVE dni(Dzien) AS (
    SELECT substr(@DataOd, 1, 10)
    UNION ALL
    SELECT date(Dzien, '+1 day') FROM dni WHERE Dzien < substr(@DataDo, 1, 10)
),
osoby AS (
    SELECT p.UID, p.NrEto, p.Osoba, p.Nazwisko, p.Imie, p.Jedn, p.Komorka, c.NrPrzepustki
    FROM kdvOsoby p
    JOIN kdtRcpKarty c ON c.UID_tblPracownicy = p.UID
    WHERE wdb_OsobaWybrana(p.UID, @JK, NULL, NULL, NULL, NULL, @Uz, NULL, NULL) = 1
),
karty AS (
    SELECT o.*, d.Dzien, k.KodDnia, k.CzasNom, a.TypAbsencji,
           (SELECT min(r.Czas) FROM kdvRcpOdczyty r
            WHERE r.JK = @JK AND r.NrPrzepustki = o.NrPrzepustki AND r.Czas >= d.Dzien AND r.Czas < date(d.Dzien, '+2 days')
              AND r.Dzien = d.Dzien AND r.Kierunek = 'We') AS Wejscie,
           (SELECT max(r.Czas) FROM kdvRcpOdczyty r
            WHERE r.JK = @JK AND r.NrPrzepustki = o.NrPrzepustki AND r.Czas >= d.Dzien AND r.Czas < date(d.Dzien, '+2 days')
              AND r.Dzien = d.Dzien AND r.Kierunek = 'Wy') AS Wyjscie
    FROM osoby o
    JOIN dni d
    LEFT JOIN kdtKalendarzIndywidualny k ON k.UID_tblPracownicy = o.UID AND substr(k.Data, 1, 10) = d.Dzien
    LEFT JOIN kdtAbsencje a ON a.UID_tblPracownicy = o.UID AND d.Dzien BETWEEN substr(a.DataOd, 1, 10) AND substr(a.DataDo, 1, 10)
),
czasy AS (
    SELECT *, CASE WHEN Wyjscie > Wejscie THEN CAST(round((julianday(Wyjscie) - julianday(Wejscie)) * 1440) AS INTEGER) END AS Minuty
    FROM karty
)
SELECT UID AS UIDp, NrEto, Osoba, Jedn, Komorka, NrPrzepustki, Dzien AS Data,
       substr('nipnwtśrczptsoni', 1 + 2 * CAST(strftime('%w', Dzien) AS INTEGER), 2) AS DzienTyg,
       ifnull(KodDnia, '') AS KodDnia, ifnull(CzasNom, 0) AS CzasNom, pl_czasM(ifnull(CzasNom, 0)) AS Nom,
       ifnull(substr(Wejscie, 12, 5), '') AS WeCzas, ifnull(substr(Wyjscie, 12, 5), '') AS WyCzas,
       ifnull(Minuty, 0) AS Minuty, pl_czasM(ifnull(Minuty, 0)) AS Czas,
       sum(ifnull(Minuty, 0)) OVER (PARTITION BY UID) AS MinutyRazem,
       pl_czasM(sum(ifnull(Minuty, 0)) OVER (PARTITION BY UID)) AS CzasRazem,
       ifnull(TypAbsencji, '') AS TypAbsencji,
       wdb_OsobyUkryte(@JK, @Uz) AS Tak
FROM czasy
WHERE ifnull(@Typ, 0) <> 1 OR Wejscie IS NOT NULL OR Wyjscie IS NOT NULL
ORDER BY Nazwisko COLLATE PL_CI, Imie COLLATE PL_CI, NrEto, Dzien
