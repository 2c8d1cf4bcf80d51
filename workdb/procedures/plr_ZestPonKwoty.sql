-- Payments below an amount (report 424): the persons paid less than @Kwota in
-- the month @Rok/@Mies (the lists' month, or with @Podatkowo 1 the month of the
-- pay date), by payroll list (@Co1 0) or summed over the month (@Co1 1, Numer and
-- Lista Null). What is compared (Sprawdzana) is, by @Co, 0 the sum of the kinds
-- chosen by @W (pay), @S (benefits) and @N (other payments), 1 the gross, 2 the
-- amount to pay.
-- @JK smallint
-- @Rok smallint
-- @Mies smallint
-- @Podatkowo bit
-- @Zatw bit
-- @Kwota decimal(19,4)
-- @W bit
-- @S bit
-- @N bit
-- @Listy varchar(50)
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @Rz varchar(3)
-- @Sp smallint
-- @Uz varchar(20)
-- @Co smallint
-- @Co1 smallint
WITH poz AS (
    SELECT r.UID_tblPracownicy AS UIDp,
           CASE WHEN ifnull(@Co1, 0) = 0 THEN s.UID_kdtListy_wykaz END AS UIDl,
           s.Place, s.Inne, s.Pozostale, s.Brutto, s.DoWypl
    FROM kdvRaportyPozycje r
    JOIN kdvListySumy s ON s.UID = r.UID
    WHERE r.JK = @JK
      AND wdb_PozycjaWybrana(r.UID, @JK, @Zatw, NULL, @Listy, @Jedn, @Komorka, @Rz, @Sp, @Uz) = 1
      AND CASE WHEN ifnull(@Podatkowo, 0) = 1 THEN r.RokWypl ELSE r.Rok END = @Rok
      AND CASE WHEN ifnull(@Podatkowo, 0) = 1 THEN r.MiesWypl ELSE r.Miesiac END = @Mies
),
sumy AS (
    SELECT UIDp, UIDl, tsql_sum(Place) AS Place, tsql_sum(Inne) AS Inne, tsql_sum(Pozostale) AS Pozostale,
           tsql_sum(Brutto) AS Brutto, tsql_sum(DoWypl) AS DoWypl
    FROM poz
    GROUP BY UIDp, UIDl
),
sprawdzane AS (
    SELECT s.*,
           CASE ifnull(@Co, 0)
               WHEN 1 THEN s.Brutto
               WHEN 2 THEN s.DoWypl
               ELSE tsql_add(tsql_add(CASE WHEN ifnull(@W, 0) = 1 THEN s.Place ELSE 0 END,
                                      CASE WHEN ifnull(@S, 0) = 1 THEN s.Inne ELSE 0 END),
                             CASE WHEN ifnull(@N, 0) = 1 THEN s.Pozostale ELSE 0 END)
           END AS Sprawdzana
    FROM sumy s
)
SELECT k.UIDp, p.NrEto, p.Osoba, p.Jedn, w.Numer, w.Nazwa AS Lista, w.DataWyplaty,
       k.Sprawdzana, k.Place, k.Inne, k.Pozostale, k.Brutto, k.DoWypl
FROM sprawdzane k
JOIN kdvOsoby p ON p.UID = k.UIDp
LEFT JOIN kdtListy_wykaz w ON w.UID = k.UIDl
WHERE k.Sprawdzana < @Kwota
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto, w.Numer
