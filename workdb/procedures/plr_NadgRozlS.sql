-- The overtime settlement of @DataOd to @DataDo. Rows (Typ): 1 an overtime entry
-- with the time off taken against it (@Co 0 one row per time off, the entry's
-- figures on each; @Co 1 and 2 one row per entry, 2 only the entries with hours
-- left); 2 with @Co 0, the time off of the period without overtime to set it
-- against ("Brak nadg." in NapGN, one entry per person with the hours of them all,
-- a row per time off, before the person's overtime entries, so that its entry,
-- without day and code, never runs into the sums): its overtime is not recorded, or
-- comes after it unless @Jak is 1; 3 the sums of a person (its hours, the hours
-- taken off and left and the amounts of its entries, "razem" in NapGN); 4 the grand
-- total of every person ("Ogółem" as the person). The hours of an entry taken off
-- as a whole day are not summed, its amount is; those of time off without overtime
-- are not summed either. The hourly rate is the position's (a monthly rate over 168
-- hours), the amount the hours left at the rate times 2 for the codes of
-- @Stawka2, N100 and, with @TypM 1, a monthly rate, times 0,5 for the codes of
-- @Stawka05, else times 1,5; the employer's contributions at the rates of the
-- overtime's day. Codes are lists joined by ","; @TylkoN and @TylkoO settle only
-- those overtime and time-off codes, @TylkoKodN shows only those overtime codes;
-- @Jak 1 counts time off taken before the overtime too; @Sumowac 1 takes only
-- the codes marked to be summed: the overtime (N50, N100) and the time off taken
-- by hours (OP, OZ), not a whole day off (OD).
-- Persons by @Kto: 1 only those still employed on @DataDo, 2 only those
-- dismissed before it, 0 (what the reports send) everyone.
-- @JK smallint
-- @Kto tinyint = 0
-- @Co tinyint = 0
-- @DataOd datetime
-- @DataDo datetime
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Sumowac tinyint = 0
-- @Uz varchar(20) = ''
-- @Stawka2 varchar(250) = ''
-- @Stawka05 varchar(250) = ''
-- @TylkoKodN varchar(250) = ''
-- @TypM tinyint = 0
-- @TylkoN varchar(250) = ''
-- @TylkoO varchar(250) = ''
-- @Jak tinyint = 0
WITH sumowane (Kod) AS (VALUES ('N50'), ('N100'), ('OP'), ('OZ')
), osoby AS (
    SELECT p.*,
           (SELECT CASE WHEN ifnull(s.Stawka, 0) > 500 THEN tsql_divide(s.Stawka, 168) ELSE ifnull(s.Stawka, 0) END
            FROM kdtStanowiska s WHERE s.UID_tblPracownicy = p.UID ORDER BY s.Nr, s.DataOd DESC LIMIT 1) AS Stawka,
           (SELECT ifnull(s.Stawka, 0) > 500 FROM kdtStanowiska s WHERE s.UID_tblPracownicy = p.UID
            ORDER BY s.Nr, s.DataOd DESC LIMIT 1) AS Miesieczna
    FROM kdvOsobyRaport p
    WHERE p.JK = @JK
      AND (@UIDp IS NULL OR p.UID = @UIDp)
      AND (@Jedn IS NULL OR ifnull(p.Jedn, '') LIKE @Jedn)
      AND (@Komorka IS NULL OR ifnull(p.Komorka, '') LIKE @Komorka)
      AND (@Listy IS NULL OR ',' || replace(@Listy, ' ', '') || ',' LIKE '%,' || p.NrListy || ',%')
      AND p.UID NOT IN (SELECT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), ''))
      AND CASE ifnull(@Kto, 0)
              WHEN 1 THEN p.DataZwolnienia IS NULL OR substr(p.DataZwolnienia, 1, 10) >= substr(@DataDo, 1, 10)
              WHEN 2 THEN substr(p.DataZwolnienia, 1, 10) < substr(@DataDo, 1, 10)
              ELSE 1 END
), nadg AS (
    SELECT n.*, o.Osoba, o.Nazwisko, o.Imie, o.NrEto, o.Stawka,
           CASE WHEN ',' || replace(ifnull(@Stawka2, ''), ' ', '') || ',' LIKE '%,' || n.KodN || ',%'
                     OR (ifnull(@TypM, 0) = 1 AND o.Miesieczna) OR n.KodN = 'N100' THEN 2
                WHEN ',' || replace(ifnull(@Stawka05, ''), ' ', '') || ',' LIKE '%,' || n.KodN || ',%' THEN 0.5
                ELSE 1.5 END AS Mnoznik,
           (SELECT tsql_add(tsql_add(tsql_add(tsql_add(r.SklEm1, r.SklRe1), r.SklWy), r.FP), r.FG)
            FROM kdsParUbezp r WHERE (r.JK = @JK OR r.JK IS NULL) AND r.DataOd <= n.DataN
            ORDER BY r.DataOd DESC, r.JK IS NULL LIMIT 1) AS SklPrac
    FROM kdvNadgodziny n
    JOIN osoby o ON o.UID = n.UID
    WHERE substr(n.DataN, 1, 10) BETWEEN substr(@DataOd, 1, 10) AND substr(@DataDo, 1, 10)
      AND (ifnull(@TylkoN, '') = '' OR ',' || replace(@TylkoN, ' ', '') || ',' LIKE '%,' || n.KodN || ',%')
      AND (ifnull(@TylkoKodN, '') = '' OR ',' || replace(@TylkoKodN, ' ', '') || ',' LIKE '%,' || n.KodN || ',%')
      AND (ifnull(@Sumowac, 0) = 0 OR n.KodN IN (SELECT Kod FROM sumowane))
), odbiory AS (
    SELECT d.* FROM kdtOdbiorNadg d
    WHERE (ifnull(@TylkoO, '') = '' OR ',' || replace(@TylkoO, ' ', '') || ',' LIKE '%,' || d.Kod || ',%')
      AND (ifnull(@Sumowac, 0) = 0 OR d.Kod IN (SELECT Kod FROM sumowane))
), odb AS (
    SELECT d.* FROM odbiory d WHERE ifnull(@Jak, 0) = 1 OR d.Data >= d.DataN
), brak AS (
    SELECT d.*, o.Osoba, o.Nazwisko, o.Imie, o.NrEto,
           sum(d.Minuty) OVER (PARTITION BY d.UID_tblPracownicy) AS MinutyO
    FROM odbiory d
    JOIN osoby o ON o.UID = d.UID_tblPracownicy
    WHERE ifnull(@Co, 0) = 0
      AND substr(d.Data, 1, 10) BETWEEN substr(@DataOd, 1, 10) AND substr(@DataDo, 1, 10)
      AND (ifnull(@TylkoN, '') = '' OR ',' || replace(@TylkoN, ' ', '') || ',' LIKE '%,' || d.KodN || ',%')
      AND (ifnull(@TylkoKodN, '') = '' OR ',' || replace(@TylkoKodN, ' ', '') || ',' LIKE '%,' || d.KodN || ',%')
      AND NOT EXISTS (SELECT 1 FROM kdvNadgodziny n
                      WHERE n.UID = d.UID_tblPracownicy AND n.DataN = d.DataN AND n.KodN = d.KodN
                        AND (ifnull(@Jak, 0) = 1 OR d.Data >= d.DataN))
), wpisy AS (
    SELECT n.*,
           ifnull((SELECT sum(d.Minuty) FROM odb d
                   WHERE d.UID_tblPracownicy = n.UID AND d.DataN = n.DataN AND d.KodN = n.KodN), 0) AS MinutyO,
           EXISTS (SELECT 1 FROM odb d
                   WHERE d.UID_tblPracownicy = n.UID AND d.DataN = n.DataN AND d.KodN = n.KodN AND d.Kod = 'OD') AS CalyDzien
    FROM nadg n
), kwoty AS (
    SELECT w.*, w.Minuty - w.MinutyO AS MinutyP,
           tsql_round(tsql_multiply(tsql_multiply(w.Stawka, w.Mnoznik), tsql_divide(w.Minuty - w.MinutyO, 60.0)), 2) AS Kwota
    FROM wpisy w
    WHERE ifnull(@Co, 0) <> 2 OR w.Minuty > w.MinutyO
), rozl AS (
    SELECT k.*, tsql_round(tsql_multiply(k.Kwota, tsql_add(1, tsql_divide(k.SklPrac, 100))), 2) AS KwotaP,
           CASE WHEN k.CalyDzien THEN 0 ELSE 1 END AS Sumowany
    FROM kwoty k
), wiersze AS (
    SELECT 1 AS Typ, r.UID, r.Osoba, r.Nazwisko, r.Imie, r.NrEto, r.DataN, r.KodN, r.Minuty, r.MinutyO, r.MinutyP,
           r.Stawka, r.Kwota, r.SklPrac, r.KwotaP, d.ID AS IDo, d.Data AS DataGO, d.Minuty AS MinutyGO, d.Kod AS KodGO
    FROM rozl r
    LEFT JOIN odb d ON ifnull(@Co, 0) = 0 AND d.UID_tblPracownicy = r.UID AND d.DataN = r.DataN AND d.KodN = r.KodN
    UNION ALL
    SELECT 2, b.UID_tblPracownicy, b.Osoba, b.Nazwisko, b.Imie, b.NrEto, NULL, NULL, NULL, b.MinutyO, NULL,
           NULL, NULL, NULL, NULL, b.ID, b.Data, b.Minuty, b.Kod
    FROM brak b
    UNION ALL
    SELECT 3, UID, Osoba, Nazwisko, Imie, NrEto, NULL, NULL, sum(Minuty * Sumowany), sum(MinutyO * Sumowany),
           sum(MinutyP * Sumowany), NULL, tsql_sum(Kwota), NULL, tsql_sum(KwotaP), NULL, NULL, NULL, NULL
    FROM rozl GROUP BY UID, Osoba, Nazwisko, Imie, NrEto
    UNION ALL
    SELECT 4, NULL, 'Ogółem', NULL, NULL, NULL, NULL, NULL, sum(Minuty * Sumowany), sum(MinutyO * Sumowany),
           sum(MinutyP * Sumowany), NULL, tsql_sum(Kwota), NULL, tsql_sum(KwotaP), NULL, NULL, NULL, NULL
    FROM rozl HAVING count(*) > 0
)
SELECT w.Typ, w.UID AS UIDx, w.Osoba, c.Data AS DataNx, w.KodN, pl_czasM(w.Minuty) AS czNx,
       wdb_NapisNadgodzin(w.Typ, w.KodN) AS NapGN,
       pl_czasM(w.MinutyO) AS czOx, pl_czasM(w.MinutyP) AS czPx, tsql_round(w.Stawka, 2) AS stawka, w.Kwota AS kwota,
       w.SklPrac, w.KwotaP AS kwotaP,
       g.Data AS DataGOx, CASE WHEN w.IDo IS NOT NULL THEN pl_czasM(w.MinutyGO) ELSE '' END AS czGO,
       wdb_NapisOdbioru(w.KodGO) AS NapGO, wdb_OsobyUkryte(@JK, @Uz) AS Tak
FROM wiersze w
-- the days from their tables, which keeps them typed as dates
LEFT JOIN kdtCzasPracy c ON c.UID_tblPracownicy = w.UID AND c.Data = w.DataN
LEFT JOIN kdtOdbiorNadg g ON g.ID = w.IDo
ORDER BY w.Typ = 4, w.Nazwisko COLLATE PL_CI, w.Imie COLLATE PL_CI, w.NrEto, w.UID, w.Typ <> 2, w.Typ, w.DataN, w.KodN,
         w.DataGO
