-- dbo.pl_KosztyA(date, person, pay component, tax type): the author's costs that
-- the yearly limit already carries for the person, the costs of the person's bills
-- of author's contract types in the year of the date and before that date. The
-- date comes as eight digits (yyyymmdd) or as a date-time text.
WITH arg(d) AS (
    SELECT CASE WHEN length(?1) = 8 THEN substr(?1, 1, 4) || '-' || substr(?1, 5, 2) || '-' || substr(?1, 7, 2)
                ELSE substr(?1, 1, 10) END
)
SELECT IFNULL(SUM(r.Koszt), 0)
FROM arg, kdtRachunki r
JOIN kdtZlecenia z ON z.UID = r.UID_kdtZlecenia
JOIN kdsTypyZlecen t ON t.Symbol = z.TypZlecenia
WHERE z.UID_tblPracownicy = ?2 COLLATE PL_CI
  AND t.TypPodatku = ?4 COLLATE PL_CI
  AND substr(r.DataRach, 1, 4) = substr(arg.d, 1, 4)
  AND substr(r.DataRach, 1, 10) < arg.d
