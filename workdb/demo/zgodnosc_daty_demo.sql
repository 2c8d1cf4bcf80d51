-- Run after demo/daty_demo.sql: the rows that tell of other rows follow them to
-- their moved days. Work time moves by whole weeks and a person's employment by
-- months, so an absence near the last day could fall after it; the personnel
-- absences of benefit kinds take the days of the absences the lists pay, and no
-- work is recorded on a day of absence; the Z-3 certificates' dates written as
-- text and their basis periods move with the certificates.

-- Nobody is absent or works after leaving: what starts later goes, what runs
-- beyond the last day ends on it.
CREATE TEMP TABLE Odeszli AS
SELECT UID, substr(DataZwolnienia, 1, 10) AS Dzien FROM tblPracownicy WHERE DataZwolnienia IS NOT NULL;
DELETE FROM kdtAbsencje
WHERE substr(DataOd, 1, 10) > (SELECT o.Dzien FROM Odeszli o WHERE o.UID = kdtAbsencje.UID_tblPracownicy);
UPDATE kdtAbsencje SET DataDo = o.Dzien || ' 00:00:00.000'
FROM Odeszli o
WHERE o.UID = kdtAbsencje.UID_tblPracownicy AND substr(kdtAbsencje.DataDo, 1, 10) > o.Dzien;
DELETE FROM kdtCzasPracy
WHERE substr(Data, 1, 10) > (SELECT o.Dzien FROM Odeszli o WHERE o.UID = kdtCzasPracy.UID_tblPracownicy);
DROP TABLE Odeszli;

-- The lists pay a person's sickness and care as the personnel absences record
-- them: an absence of a benefit kind recorded a few days away from the list's
-- absence of its person and kind and as long as it (work time moved by weeks, the
-- lists by months) takes the list's days; the others of a month the unit's lists
-- cover that no list pays go, and what a list pays that no absence records is
-- recorded.
UPDATE kdtAbsencje SET DataOd = w.DataOd, DataDo = w.DataDo
FROM kdtAbsencjeWypl w
WHERE w.UID_tblPracownicy = kdtAbsencje.UID_tblPracownicy AND w.TypAbsencji = kdtAbsencje.TypAbsencji
  AND kdtAbsencje.TypAbsencji IN (SELECT Symbol FROM kdvTypyAbsencjiZasilkowe)
  AND julianday(substr(w.DataDo, 1, 10)) - julianday(substr(w.DataOd, 1, 10))
      = julianday(substr(kdtAbsencje.DataDo, 1, 10)) - julianday(substr(kdtAbsencje.DataOd, 1, 10))
  AND abs(julianday(substr(w.DataOd, 1, 10)) - julianday(substr(kdtAbsencje.DataOd, 1, 10))) BETWEEN 1 AND 7
  AND NOT EXISTS (SELECT 1 FROM kdtAbsencje a
                  WHERE a.UID_tblPracownicy = w.UID_tblPracownicy AND a.TypAbsencji = w.TypAbsencji
                    AND substr(a.DataOd, 1, 10) = substr(w.DataOd, 1, 10));
DELETE FROM kdtAbsencje
WHERE TypAbsencji IN (SELECT Symbol FROM kdvTypyAbsencjiZasilkowe)
  AND EXISTS (SELECT 1 FROM kdtListy_wykaz l JOIN tblPracownicy p ON p.JK = l.JK
              WHERE p.UID = kdtAbsencje.UID_tblPracownicy
                AND l.Rok = CAST(substr(kdtAbsencje.DataOd, 1, 4) AS INTEGER)
                AND l.Miesiac = CAST(substr(kdtAbsencje.DataOd, 6, 2) AS INTEGER))
  AND NOT EXISTS (SELECT 1 FROM kdtAbsencjeWypl w
                  WHERE w.UID_tblPracownicy = kdtAbsencje.UID_tblPracownicy AND w.TypAbsencji = kdtAbsencje.TypAbsencji
                    AND substr(w.DataOd, 1, 10) = substr(kdtAbsencje.DataOd, 1, 10)
                    AND substr(w.DataDo, 1, 10) = substr(kdtAbsencje.DataDo, 1, 10));
INSERT INTO kdtAbsencje (UID_tblPracownicy, TypAbsencji, DataOd, DataDo)
SELECT w.UID_tblPracownicy, w.TypAbsencji, substr(w.DataOd, 1, 10) || ' 00:00:00.000', substr(w.DataDo, 1, 10) || ' 00:00:00.000'
FROM kdtAbsencjeWypl w
WHERE w.TypAbsencji IN (SELECT Symbol FROM kdvTypyAbsencjiZasilkowe)
  AND NOT EXISTS (SELECT 1 FROM kdtAbsencje a
                  WHERE a.UID_tblPracownicy = w.UID_tblPracownicy AND a.TypAbsencji = w.TypAbsencji
                    AND substr(a.DataOd, 1, 10) = substr(w.DataOd, 1, 10)
                    AND substr(a.DataDo, 1, 10) = substr(w.DataDo, 1, 10));

-- Nobody works on a day of absence: the hours recorded on it go, but for those of
-- a part of a day (childcare or force majeure taken by the hour) beside an
-- absence of no benefit kind.
DELETE FROM kdtCzasPracy
WHERE EXISTS (SELECT 1 FROM kdtAbsencje a
              LEFT JOIN kdtKalendarzIndywidualny k ON k.UID_tblPracownicy = a.UID_tblPracownicy AND k.Data = kdtCzasPracy.Data
              WHERE a.UID_tblPracownicy = kdtCzasPracy.UID_tblPracownicy
                AND substr(kdtCzasPracy.Data, 1, 10) BETWEEN substr(a.DataOd, 1, 10) AND substr(a.DataDo, 1, 10)
                AND (a.TypAbsencji IN (SELECT Symbol FROM kdvTypyAbsencjiZasilkowe)
                     OR kdtCzasPracy.CzasPracy >= ifnull(k.CzasNom, 480)));

-- The Z-3 certificates: the dates they write as text, and the basis periods they
-- choose from ("MM.yyyy - MM.yyyy").
UPDATE kdtZusZ3 SET
    P1_1 = demo_moved_texts(P1_1), P1_2 = demo_moved_texts(P1_2), P1_4 = demo_moved_texts(P1_4),
    P2 = demo_moved_texts(P2), P3_1 = demo_moved_texts(P3_1),
    P6_11 = demo_moved_texts(P6_11), P6_12 = demo_moved_texts(P6_12),
    P6_21 = demo_moved_texts(P6_21), P6_22 = demo_moved_texts(P6_22),
    P7_11 = demo_moved_texts(P7_11), P7_12 = demo_moved_texts(P7_12), P8_12 = demo_moved_texts(P8_12),
    P10_11 = demo_moved_texts(P10_11), P10_12 = demo_moved_texts(P10_12), P10_14 = demo_moved_texts(P10_14),
    A0_11 = demo_moved_texts(A0_11), A0_12 = demo_moved_texts(A0_12);
UPDATE kdTZUSRSA_Stawki SET Opis = demo_moved_texts(Opis);

-- A bill describes the month of its date ("<work> - MM/yyyy").
UPDATE kdtRachunki
SET OpisRachunku = substr(OpisRachunku, 1, length(OpisRachunku) - 7) || strftime('%m/%Y', DataRach)
WHERE OpisRachunku GLOB '* - [0-9][0-9]/[0-9][0-9][0-9][0-9]';
