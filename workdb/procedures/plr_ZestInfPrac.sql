-- The employee data sheet: for each person the rows of its positions at this employer
-- (Typ 3), its pay rates with the rise over the position's rate before (Typ 1), the
-- rewards paid, the pay components listed in @Nagroda (Typ 2), and its previous
-- employers (Typ 4), every row with the person's address, education and date of
-- employment; a person without such rows gets one row of Typ 0.
-- @Jedn and @Komorka are lists of masks joined by ","; the rows are gathered in
-- the connection's table #ZestInfPrac.
-- @JK smallint
-- @Osoby tinyint = 0
-- @Nagroda varchar(100)
-- @UIDp uniqueidentifier
-- @Listy varchar(50)
-- @Jedn varchar(300)
-- @Komorka varchar(200)
-- @Uz varchar(20) = ''
DROP TABLE IF EXISTS temp."#ZestInfPrac";
CREATE TEMP TABLE "#ZestInfPrac" (
    UID        UNIQUEIDENTIFIER,
    Typ        TINYINT,
    DataOd     DATETIME,
    DataDo     DATETIME,
    Stanowisko VARCHAR(100),
    Umowa      VARCHAR(100),
    Stawka     MONEY,
    TypStawki  VARCHAR(50),
    ProcWzr    MONEY,
    Nazwa1     VARCHAR(150),
    Nazwa2     VARCHAR(100)
);
INSERT INTO temp."#ZestInfPrac" (UID, Typ, DataOd, DataDo, Stanowisko, Umowa)
SELECT s.UID_tblPracownicy, 3, s.DataOd, s.DataDo, n.Nazwa, u.Nazwa
FROM kdtStanowiska s
LEFT JOIN kdsStanowiska n ON n.Symbol = s.Stanowisko
LEFT JOIN kdsTypyUmow u ON u.Symbol = s.TypUmowy;
INSERT INTO temp."#ZestInfPrac" (UID, Typ, DataOd, DataDo, Stawka, TypStawki, ProcWzr)
SELECT s.UID_tblPracownicy, 1, s.DataOd, s.DataDo, s.Stawka,
       CASE s.SystemPlac WHEN 'G' THEN 'godzinowa' ELSE 'miesięczna' END,
       (SELECT tsql_round(tsql_divide(tsql_multiply(tsql_subtract(s.Stawka, r.Stawka), 100.0), r.Stawka), 2)
        FROM kdtStanowiska r
        WHERE r.UID_tblPracownicy = s.UID_tblPracownicy AND r.Nr = s.Nr AND r.DataOd < s.DataOd AND r.Stawka > 0
        ORDER BY r.DataOd DESC LIMIT 1)
FROM kdtStanowiska s
WHERE s.Stawka IS NOT NULL;
INSERT INTO temp."#ZestInfPrac" (UID, Typ, DataOd, Stawka)
SELECT p.UID_tblPracownicy, 2, w.DataWyplaty, k.Kwota
FROM kdtListy_kwoty k
JOIN kdtListy_pozycje p ON p.UID = k.UID_kdtListy_pozycje
JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
WHERE ',' || replace(@Nagroda, ' ', '') || ',' LIKE '%,' || k.SkladnikPlac || ',%';
INSERT INTO temp."#ZestInfPrac" (UID, Typ, DataOd, DataDo, Nazwa1, Nazwa2)
SELECT h.UID_tblPracownicy, 4, h.DataOd, h.DataDo, h.Zaklad, h.Stanowisko
FROM kdtPrzebiegPracy h
WHERE h.AktualnyZaklad = 0;
INSERT INTO temp."#ZestInfPrac" (UID, Typ)
SELECT p.UID, 0 FROM tblPracownicy p
WHERE p.JK = @JK AND NOT EXISTS (SELECT 1 FROM temp."#ZestInfPrac" w WHERE w.UID = p.UID);
WITH osoby AS (
    SELECT p.*,
           trim(ifnull(t.Ulica, '') || ' ' || ifnull(t.NrDomu, '')
                || CASE WHEN t.NrLokalu IS NULL THEN '' ELSE '/' || t.NrLokalu END)
               || ', ' || ifnull(t.Kod, '') || ' ' || ifnull(t.Miasto, '') AS Adres,
           w.Nazwa AS TypWyksztalcenia,
           z.Szkola AS WyksztalcenieZ, z.Kierunek AS KierunekZ, z.DataUkonczenia AS DataZ,
           n.Szkola AS WyksztalcenieWT, n.Kierunek AS KierunekWT, n.DataUkonczenia AS DataZWT
    FROM kdvOsobyRaport p
    JOIN tblPracownicy t ON t.UID = p.UID
    LEFT JOIN kdsWyksztalcenie w ON w.Symbol = p.Wyksztalcenie
    LEFT JOIN kdtWyksztalcenie z ON z.ID = (SELECT ID FROM kdtWyksztalcenie x WHERE x.UID_tblPracownicy = p.UID
                                            AND x.WToku = 0 ORDER BY x.DataUkonczenia DESC LIMIT 1)
    LEFT JOIN kdtWyksztalcenie n ON n.ID = (SELECT ID FROM kdtWyksztalcenie x WHERE x.UID_tblPracownicy = p.UID
                                            AND x.WToku = 1 ORDER BY x.DataUkonczenia LIMIT 1)
    WHERE p.JK = @JK
      AND (ifnull(@Osoby, 0) = 0 OR p.Pracownik = (@Osoby = 1))
      AND (@UIDp IS NULL OR p.UID = @UIDp)
      AND wdb_PasujeDoMasek(p.Jedn, @Jedn) = 1
      AND wdb_PasujeDoMasek(p.Komorka, @Komorka) = 1
      AND (@Listy IS NULL OR ',' || replace(@Listy, ' ', '') || ',' LIKE '%,' || p.NrListy || ',%')
      AND p.UID NOT IN (SELECT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), ''))
)
SELECT o.UID, w.Typ, o.Osoba, o.Adres, o.TypWyksztalcenia, o.DataZatrudnienia,
       o.WyksztalcenieZ, o.KierunekZ, o.DataZ, o.WyksztalcenieWT, o.KierunekWT, o.DataZWT,
       w.DataOd, w.DataDo, w.Stanowisko, w.Umowa, w.Stawka, w.TypStawki, w.ProcWzr, w.Nazwa1, w.Nazwa2
FROM osoby o
JOIN temp."#ZestInfPrac" w ON w.UID = o.UID
ORDER BY o.Nazwisko COLLATE PL_CI, o.Imie COLLATE PL_CI, o.NrEto, CASE w.Typ WHEN 3 THEN 1 WHEN 1 THEN 2 WHEN 2 THEN 3 ELSE 4 END, w.DataOd
