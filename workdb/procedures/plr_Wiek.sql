-- The persons' ages on @Dzien as years/months/days, each in the column of its age
-- bracket: below @P1, from each limit to the next, and from the last limit given on.
-- After the persons of each group (Lp1 = 1) come two summary rows (Lp1 = 2): the
-- number of persons and the average age of each bracket (in years; with @JakSr = 1
-- as years/months/days); @Jak = 1 gives the summary rows alone. @OdW and @DoW limit
-- the ages (0: no limit), inclusive when @JakW is 0.
-- @JK smallint
-- @Osoby tinyint = 0
-- @Dzien datetime
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Uklad tinyint = 0
-- @Jak tinyint = 0
-- @P1 tinyint
-- @P2 tinyint
-- @P3 tinyint
-- @P4 tinyint
-- @P5 tinyint
-- @Uz varchar(20) = ''
-- @JakSr tinyint = 0
-- @OdW tinyint = 0
-- @DoW tinyint = 0
-- @JakW tinyint = 0
WITH osoby AS (
    SELECT p.*, (CAST(strftime('%Y', substr(@Dzien, 1, 10)) AS INTEGER) * 12 + CAST(strftime('%m', substr(@Dzien, 1, 10)) AS INTEGER))
                 - (CAST(strftime('%Y', p.DataUrodzenia) AS INTEGER) * 12 + CAST(strftime('%m', p.DataUrodzenia) AS INTEGER))
                 - (CAST(strftime('%d', substr(@Dzien, 1, 10)) AS INTEGER) < CAST(strftime('%d', p.DataUrodzenia) AS INTEGER)) AS Miesiace
    FROM kdvOsobyRaport p
    WHERE p.JK = @JK
      AND (@Jedn IS NULL OR ifnull(p.Jedn, '') LIKE @Jedn)
      AND (@Komorka IS NULL OR ifnull(p.Komorka, '') LIKE @Komorka)
      AND (@Listy IS NULL OR ',' || replace(@Listy, ' ', '') || ',' LIKE '%,' || p.NrListy || ',%')
      AND (ifnull(@Osoby, 0) = 0 OR p.Pracownik = (@Osoby = 1))
      AND p.UID NOT IN (SELECT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), ''))
      AND p.DataUrodzenia IS NOT NULL
      AND (p.DataZatrudnienia IS NULL OR substr(p.DataZatrudnienia, 1, 10) <= substr(@Dzien, 1, 10))
      AND (p.DataZwolnienia IS NULL OR substr(p.DataZwolnienia, 1, 10) >= substr(@Dzien, 1, 10))
),
wiek AS (
    SELECT o.*, Miesiace / 12 AS Lata,
           CAST(julianday(substr(@Dzien, 1, 10)) - julianday(date(o.DataUrodzenia, '+' || Miesiace || ' months')) AS INTEGER) AS Dni
    FROM osoby o
),
przedzialy AS (
    SELECT w.*, w.Lata || '/' || (w.Miesiace % 12) || '/' || w.Dni AS LMD,
           CASE WHEN w.Lata < @P1 THEN 1
                WHEN @P2 IS NULL OR w.Lata < @P2 THEN 2
                WHEN @P3 IS NULL OR w.Lata < @P3 THEN 3
                WHEN @P4 IS NULL OR w.Lata < @P4 THEN 4
                WHEN @P5 IS NULL OR w.Lata < @P5 THEN 5
                ELSE 6 END AS Przedzial
    FROM wiek w
    WHERE (ifnull(@OdW, 0) = 0 OR w.Lata > @OdW OR (ifnull(@JakW, 0) = 0 AND w.Lata = @OdW))
      AND (ifnull(@DoW, 0) = 0 OR w.Lata < @DoW OR (ifnull(@JakW, 0) = 0 AND w.Lata = @DoW))
),
grupy AS (
    SELECT CASE @Uklad WHEN 1 THEN ifnull(p.Jedn, '') WHEN 2 THEN ifnull(p.Komorka, '') WHEN 3 THEN ifnull(p.NrListy, '') || '' ELSE '' END AS Symbol,
       CASE @Uklad WHEN 1 THEN p.JednN WHEN 2 THEN p.KomorkaN WHEN 3 THEN p.ListaN ELSE '' END AS Nazwa, p.* FROM przedzialy p
),
wiersze AS (
    SELECT a.Symbol, a.Nazwa, 1 AS Lp1, a.Osoba, a.UID,
           CASE WHEN a.Przedzial = 1 THEN a.LMD END AS RMD1,
           CASE WHEN a.Przedzial = 2 THEN a.LMD END AS RMD2,
           CASE WHEN a.Przedzial = 3 THEN a.LMD END AS RMD3,
           CASE WHEN a.Przedzial = 4 THEN a.LMD END AS RMD4,
           CASE WHEN a.Przedzial = 5 THEN a.LMD END AS RMD5,
           CASE WHEN a.Przedzial = 6 THEN a.LMD END AS RMD6,
           a.Nazwisko, a.Imie, a.NrEto, 0 AS Kolejnosc
    FROM grupy a WHERE ifnull(@Jak, 0) = 0
    UNION ALL
    SELECT a.Symbol, a.Nazwa, 2, 'Liczba osób', NULL,
           CASE WHEN sum(a.Przedzial = 1) = 0 THEN '' ELSE CAST(sum(a.Przedzial = 1) AS TEXT) END AS RMD1,
           CASE WHEN sum(a.Przedzial = 2) = 0 THEN '' ELSE CAST(sum(a.Przedzial = 2) AS TEXT) END AS RMD2,
           CASE WHEN sum(a.Przedzial = 3) = 0 THEN '' ELSE CAST(sum(a.Przedzial = 3) AS TEXT) END AS RMD3,
           CASE WHEN sum(a.Przedzial = 4) = 0 THEN '' ELSE CAST(sum(a.Przedzial = 4) AS TEXT) END AS RMD4,
           CASE WHEN sum(a.Przedzial = 5) = 0 THEN '' ELSE CAST(sum(a.Przedzial = 5) AS TEXT) END AS RMD5,
           CASE WHEN sum(a.Przedzial = 6) = 0 THEN '' ELSE CAST(sum(a.Przedzial = 6) AS TEXT) END AS RMD6,
           NULL, NULL, NULL, 1
    FROM grupy a GROUP BY a.Symbol
    UNION ALL
    SELECT a.Symbol, a.Nazwa, 2, 'Średni wiek', NULL,
           CASE WHEN sum(a.Przedzial = 1) = 0 THEN ''
                WHEN @JakSr = 1 THEN printf('%d/%d/%d', avg(CASE WHEN a.Przedzial = 1 THEN a.Miesiace END) / 12, CAST(avg(CASE WHEN a.Przedzial = 1 THEN a.Miesiace END) AS INTEGER) % 12, avg(CASE WHEN a.Przedzial = 1 THEN a.Dni END))
                ELSE replace(printf('%.1f', avg(CASE WHEN a.Przedzial = 1 THEN a.Lata END)), '.', ',') END AS RMD1,
           CASE WHEN sum(a.Przedzial = 2) = 0 THEN ''
                WHEN @JakSr = 1 THEN printf('%d/%d/%d', avg(CASE WHEN a.Przedzial = 2 THEN a.Miesiace END) / 12, CAST(avg(CASE WHEN a.Przedzial = 2 THEN a.Miesiace END) AS INTEGER) % 12, avg(CASE WHEN a.Przedzial = 2 THEN a.Dni END))
                ELSE replace(printf('%.1f', avg(CASE WHEN a.Przedzial = 2 THEN a.Lata END)), '.', ',') END AS RMD2,
           CASE WHEN sum(a.Przedzial = 3) = 0 THEN ''
                WHEN @JakSr = 1 THEN printf('%d/%d/%d', avg(CASE WHEN a.Przedzial = 3 THEN a.Miesiace END) / 12, CAST(avg(CASE WHEN a.Przedzial = 3 THEN a.Miesiace END) AS INTEGER) % 12, avg(CASE WHEN a.Przedzial = 3 THEN a.Dni END))
                ELSE replace(printf('%.1f', avg(CASE WHEN a.Przedzial = 3 THEN a.Lata END)), '.', ',') END AS RMD3,
           CASE WHEN sum(a.Przedzial = 4) = 0 THEN ''
                WHEN @JakSr = 1 THEN printf('%d/%d/%d', avg(CASE WHEN a.Przedzial = 4 THEN a.Miesiace END) / 12, CAST(avg(CASE WHEN a.Przedzial = 4 THEN a.Miesiace END) AS INTEGER) % 12, avg(CASE WHEN a.Przedzial = 4 THEN a.Dni END))
                ELSE replace(printf('%.1f', avg(CASE WHEN a.Przedzial = 4 THEN a.Lata END)), '.', ',') END AS RMD4,
           CASE WHEN sum(a.Przedzial = 5) = 0 THEN ''
                WHEN @JakSr = 1 THEN printf('%d/%d/%d', avg(CASE WHEN a.Przedzial = 5 THEN a.Miesiace END) / 12, CAST(avg(CASE WHEN a.Przedzial = 5 THEN a.Miesiace END) AS INTEGER) % 12, avg(CASE WHEN a.Przedzial = 5 THEN a.Dni END))
                ELSE replace(printf('%.1f', avg(CASE WHEN a.Przedzial = 5 THEN a.Lata END)), '.', ',') END AS RMD5,
           CASE WHEN sum(a.Przedzial = 6) = 0 THEN ''
                WHEN @JakSr = 1 THEN printf('%d/%d/%d', avg(CASE WHEN a.Przedzial = 6 THEN a.Miesiace END) / 12, CAST(avg(CASE WHEN a.Przedzial = 6 THEN a.Miesiace END) AS INTEGER) % 12, avg(CASE WHEN a.Przedzial = 6 THEN a.Dni END))
                ELSE replace(printf('%.1f', avg(CASE WHEN a.Przedzial = 6 THEN a.Lata END)), '.', ',') END AS RMD6,
           NULL, NULL, NULL, 2
    FROM grupy a GROUP BY a.Symbol
)
SELECT w.Symbol, w.Nazwa, w.Lp1, w.Osoba, t.DataUrodzenia AS DataUr,
       w.RMD1, w.RMD2, w.RMD3, w.RMD4, w.RMD5, w.RMD6,
       (SELECT count(*) > 0 FROM kdvOgrDostepOsob z JOIN tblPracownicy q ON q.UID = z.UID
        WHERE q.JK = @JK AND z.Uz IN (trim(ifnull(@Uz, '')), '')) AS Tak
FROM wiersze w
LEFT JOIN tblPracownicy t ON t.UID = w.UID
ORDER BY w.Symbol, w.Kolejnosc, w.Nazwisko COLLATE PL_CI, w.Imie COLLATE PL_CI, w.NrEto
