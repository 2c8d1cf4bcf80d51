-- Run after demo/daty_demo.sql: the rows that tell of other rows follow them to
-- their moved days. Work time moves by whole weeks and a person's employment by
-- months, so an absence near the last day could fall after it; the benefits keep
-- the days of their absences and name the list and the basis months of their own
-- sickness; the Z-3 certificates' dates written as text and their basis periods
-- move with the certificates.

-- A benefit for an absence of work time moved by months where its absence moved
-- by weeks: it takes the days of its absence again, the one of its person and
-- kind as long as it, a few days away. (A benefit for an absence to be paid
-- moved by months as that did.)
UPDATE kdtZasilki SET DataOd = a.DataOd, DataDo = a.DataDo
FROM kdtAbsencje a
WHERE a.UID_tblPracownicy = kdtZasilki.UID_tblPracownicy AND a.TypAbsencji = kdtZasilki.TypAbsencji
  AND julianday(substr(a.DataDo, 1, 10)) - julianday(substr(a.DataOd, 1, 10))
      = julianday(substr(kdtZasilki.DataDo, 1, 10)) - julianday(substr(kdtZasilki.DataOd, 1, 10))
  AND abs(julianday(substr(a.DataOd, 1, 10)) - julianday(substr(kdtZasilki.DataOd, 1, 10))) <= 7
  AND NOT EXISTS (SELECT 1 FROM kdvAbsencje v
                  WHERE v.UID = kdtZasilki.UID_tblPracownicy AND v.TypAbsencji = kdtZasilki.TypAbsencji
                    AND v.DataOd = kdtZasilki.DataOd AND v.DataDo = kdtZasilki.DataDo);

-- Nobody is absent, works or is paid a benefit after leaving: what starts later
-- goes, what runs beyond the last day ends on it (a benefit paid for its days).
CREATE TEMP TABLE Odeszli AS
SELECT UID, substr(DataZwolnienia, 1, 10) AS Dzien FROM tblPracownicy WHERE DataZwolnienia IS NOT NULL;
DELETE FROM kdtAbsencje
WHERE substr(DataOd, 1, 10) > (SELECT o.Dzien FROM Odeszli o WHERE o.UID = kdtAbsencje.UID_tblPracownicy);
UPDATE kdtAbsencje SET DataDo = o.Dzien || ' 00:00:00.000'
FROM Odeszli o
WHERE o.UID = kdtAbsencje.UID_tblPracownicy AND substr(kdtAbsencje.DataDo, 1, 10) > o.Dzien;
DELETE FROM kdtCzasPracy
WHERE substr(Data, 1, 10) > (SELECT o.Dzien FROM Odeszli o WHERE o.UID = kdtCzasPracy.UID_tblPracownicy);
DELETE FROM kdtZasilki
WHERE substr(DataOd, 1, 10) > (SELECT o.Dzien FROM Odeszli o WHERE o.UID = kdtZasilki.UID_tblPracownicy);
UPDATE kdtZasilki
SET DataDo = o.Dzien || ' 00:00:00.000',
    WyplZaDni = CAST(julianday(o.Dzien) - julianday(substr(kdtZasilki.DataOd, 1, 10)) AS INTEGER) + 1
FROM Odeszli o
WHERE o.UID = kdtZasilki.UID_tblPracownicy AND substr(kdtZasilki.DataDo, 1, 10) > o.Dzien;
UPDATE kdtZasilki
SET KwotaWypl = tsql_round(tsql_multiply(KwotaDzien, WyplZaDni * ProcWyp / 100.0), 2),
    KwotaPod = tsql_round(tsql_multiply(tsql_multiply(KwotaDzien, WyplZaDni * ProcWyp / 100.0), 0.12), 0)
WHERE substr(DataDo, 1, 10) = (SELECT o.Dzien FROM Odeszli o WHERE o.UID = kdtZasilki.UID_tblPracownicy);
DROP TABLE Odeszli;

-- A benefit is paid on the list of the month its sickness ends, on the 10th of
-- the next month, from the pay of the twelve months before that month.
UPDATE kdtZasilki
SET Lista = strftime('%m/%Y', DataDo) || ' nr 1',
    DataWyplaty = date(DataDo, 'start of month', '+1 month', '+9 days') || ' 00:00:00.000',
    OkresPodst = strftime('%m/%Y', DataDo, 'start of month', '-12 months') || ' - '
                 || strftime('%m/%Y', DataDo, 'start of month', '-1 month');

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
