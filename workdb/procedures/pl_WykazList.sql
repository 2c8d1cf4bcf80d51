-- The payroll lists of a unit, newest first; with @Uz only the lists of that user.
-- Zatw is "V" for an approved list, ZatwN marks an open one, Lista is its label.
-- @JK smallint
-- @Uz varchar(20) = NULL
SELECT w.UID, w.JK, w.Rok, w.Miesiac, w.Numer, w.Nazwa, w.DataWyplaty, w.DataZatw, w.Aktualizacja, w.Uzytkownik,
       CASE WHEN w.DataZatw IS NULL THEN ' ' ELSE 'V' END AS Zatw,
       ifnull(w.Uzytkownik, '') AS NazwaUz,
       CASE WHEN w.DataZatw IS NULL THEN 'otw.' ELSE '' END AS ZatwN,
       printf('%d/%02d/%d', w.Numer, w.Miesiac, w.Rok) AS Lista
FROM kdtListy_wykaz w
WHERE w.JK = @JK AND (@Uz IS NULL OR w.Uzytkownik = @Uz)
ORDER BY w.Rok DESC, w.Miesiac DESC, w.Numer
