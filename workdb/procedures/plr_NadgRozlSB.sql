-- The overtime settlement, version B: as plr_NadgRozlS, without the choice of the
-- overtime and time-off codes to settle and without time off taken before the
-- overtime.
-- @JK smallint
-- @Kto tinyint = 0
-- @Co tinyint = 0
-- @DataOd datetime
-- @DataDo datetime
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Uz varchar(20) = ''
-- @Stawka2 varchar(250) = ''
-- @Stawka05 varchar(250) = ''
-- @TylkoKodN varchar(250) = ''
-- @TypM tinyint = 0
WITH osoby AS (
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
      AND p.UID NOT IN (SELECT UID FROM kdvOgrDostepOsob WHERE Uz = trim(ifnull(@Uz, '')))
), nadg AS (
    SELECT n.*, o.Osoba, o.Nazwisko, o.Imie, o.NrEto, o.Stawka,
           CASE WHEN ',' || replace(ifnull(@Stawka2, ''), ' ', '') || ',' LIKE '%,' || n.KodN || ',%'
                     OR (ifnull(@TypM, 0) = 1 AND o.Miesieczna) OR n.KodN = 'N100' THEN 2
                WHEN ',' || replace(ifnull(@Stawka05, ''), ' ', '') || ',' LIKE '%,' || n.KodN || ',%' THEN 0.5
                ELSE 1.5 END AS Mnoznik
    FROM kdvNadgodziny n
    JOIN osoby o ON o.UID = n.UID
    WHERE substr(n.DataN, 1, 10) BETWEEN substr(@DataOd, 1, 10) AND substr(@DataDo, 1, 10)
      AND (ifnull(@TylkoKodN, '') = '' OR ',' || replace(@TylkoKodN, ' ', '') || ',' LIKE '%,' || n.KodN || ',%')
), odb AS (
    SELECT d.* FROM kdtOdbiorNadg d
    WHERE d.Data >= d.DataN
), wpisy AS (
    SELECT n.*, ifnull((SELECT sum(d.Minuty) FROM odb d
                        WHERE d.UID_tblPracownicy = n.UID AND d.DataN = n.DataN AND d.KodN = n.KodN), 0) AS MinutyO
    FROM nadg n
), rozl AS (
    SELECT w.*, w.Minuty - w.MinutyO AS MinutyP,
           tsql_round(tsql_multiply(tsql_multiply(w.Stawka, w.Mnoznik), tsql_divide(w.Minuty - w.MinutyO, 60.0)), 2) AS Kwota
    FROM wpisy w
    WHERE ifnull(@Co, 0) <> 2 OR w.Minuty > w.MinutyO
)
SELECT r.UID AS UIDx, r.Osoba, r.DataN AS DataNx, r.KodN, pl_czasM(r.Minuty) AS czNx,
       CASE r.KodN WHEN 'N50' THEN 'nadgodziny 50%' ELSE 'nadgodziny 100%' END AS NapGN,
       pl_czasM(r.MinutyO) AS czOx, pl_czasM(r.MinutyP) AS czPx, tsql_round(r.Stawka, 2) AS stawka, r.Kwota AS kwota,
       20.48 AS SklPrac, tsql_round(tsql_multiply(r.Kwota, 1.2048), 2) AS kwotaP,
       d.Data AS DataGOx, CASE WHEN d.ID IS NOT NULL THEN pl_czasM(d.Minuty) ELSE '' END AS czGO,
       CASE d.Kod WHEN 'OP' THEN 'odbiór na wniosek pracownika' WHEN 'OZ' THEN 'odbiór wyznaczony przez pracodawcę'
                  WHEN 'OD' THEN 'odbiór - cały dzień wolny' END AS NapGO,
       (SELECT count(*) > 0 FROM kdvOgrDostepOsob z JOIN tblPracownicy q ON q.UID = z.UID
        WHERE q.JK = @JK AND z.Uz = trim(ifnull(@Uz, ''))) AS Tak
FROM rozl r
LEFT JOIN odb d ON ifnull(@Co, 0) = 0 AND d.UID_tblPracownicy = r.UID AND d.DataN = r.DataN AND d.KodN = r.KodN
ORDER BY r.Nazwisko COLLATE PL_CI, r.Imie COLLATE PL_CI, r.NrEto, r.UID, r.DataN, r.KodN, d.Data
