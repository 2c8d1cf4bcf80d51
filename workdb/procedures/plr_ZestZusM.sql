-- The yearly report for insured persons (report 519), one row per person and
-- month: Rodzaj "S" the contribution bases and contributions of the lists paid
-- in the month (employee's SklEm, SklRe, SklCh, employer's SklEm1, SklRe1, SklWy,
-- health SklZdr), Rodzaj "A" an absence within the year (its type, ZUS code,
-- dates clipped to the year and calendar days). @Typ 0 gives both, 1 only the
-- contributions, 2 only the absences; @Listy narrows the contributions.
-- @JK smallint
-- @Rok smallint
-- @Zatw bit
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Typ smallint
-- @Uz varchar(20)
WITH osoby AS (
    SELECT p.UID, p.NrEto, p.Osoba, p.Nazwisko, p.Imie, p.Jedn, p.Komorka
    FROM kdvOsoby p
    WHERE p.JK = @JK
      AND (@UIDp IS NULL OR p.UID = @UIDp)
      AND NOT EXISTS (SELECT 1 FROM kdvOgrDostepOsob o WHERE o.UID = p.UID AND o.Uz IN (trim(ifnull(@Uz, '')), ''))
),
skladki AS (
    SELECT r.UID_tblPracownicy AS UIDp, r.MiesWypl AS Miesiac, 'S' AS Rodzaj,
           tsql_sum(r.PodstawaER) AS PodstawaER, tsql_sum(r.PodstawaCH) AS PodstawaCH, tsql_sum(r.PodstawaZdr) AS PodstawaZdr,
           tsql_sum(r.SklEm) AS SklEm, tsql_sum(r.SklRe) AS SklRe, tsql_sum(r.SklCh) AS SklCh,
           tsql_sum(r.SklEm1) AS SklEm1, tsql_sum(r.SklRe1) AS SklRe1, tsql_sum(r.SklWy) AS SklWy,
           tsql_sum(r.SklZdr) AS SklZdr,
           NULL AS TypAbsencji, NULL AS KodZUS, NULL AS DataOd, NULL AS DataDo, NULL AS Dni
    FROM kdvRaportyPozycje r
    WHERE r.JK = @JK AND r.RokWypl = @Rok AND ifnull(@Typ, 0) IN (0, 1)
      AND wdb_PozycjaWybrana(r.UID, @JK, @Zatw, @UIDp, @Listy, @Jedn, @Komorka, NULL, NULL, @Uz) = 1
    GROUP BY r.UID_tblPracownicy, r.MiesWypl
),
okres AS (
    SELECT a.UID_tblPracownicy AS UIDp, a.TypAbsencji,
           max(substr(a.DataOd, 1, 10), printf('%04d-01-01', @Rok)) AS Od,
           min(substr(a.DataDo, 1, 10), printf('%04d-12-31', @Rok)) AS Do
    FROM kdtAbsencje a
    WHERE ifnull(@Typ, 0) IN (0, 2)
      AND substr(a.DataOd, 1, 10) <= printf('%04d-12-31', @Rok)
      AND substr(a.DataDo, 1, 10) >= printf('%04d-01-01', @Rok)
),
absencje AS (
    SELECT o.UIDp, CAST(substr(o.Od, 6, 2) AS INTEGER) AS Miesiac, 'A' AS Rodzaj,
           NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
           o.TypAbsencji, t.KodZUS, o.Od || ' 00:00:00.000', o.Do || ' 00:00:00.000',
           CAST(julianday(o.Do) - julianday(o.Od) AS INTEGER) + 1
    FROM okres o
    JOIN osoby p ON p.UID = o.UIDp
    LEFT JOIN kdsTypyAbsencji t ON t.Symbol = o.TypAbsencji
    WHERE (@Jedn IS NULL OR ifnull(p.Jedn, '') LIKE @Jedn)
      AND (@Komorka IS NULL OR ifnull(p.Komorka, '') LIKE @Komorka)
)
SELECT p.UID AS UIDp, p.NrEto, p.Osoba, @Rok AS Rok, w.Miesiac, w.Rodzaj,
       w.PodstawaER, w.PodstawaCH, w.PodstawaZdr, w.SklEm, w.SklRe, w.SklCh, w.SklEm1, w.SklRe1, w.SklWy, w.SklZdr,
       w.TypAbsencji, w.KodZUS, w.DataOd, w.DataDo, w.Dni
FROM osoby p
JOIN (SELECT * FROM skladki UNION ALL SELECT * FROM absencje) w ON w.UIDp = p.UID
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto, w.Miesiac, w.Rodzaj DESC, w.DataOd
