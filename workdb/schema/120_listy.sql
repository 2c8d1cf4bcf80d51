-- Payroll lists: the list header (number, name, pay date, approval), the persons'
-- positions with their bases, contributions, costs, reliefs and tax, and each
-- position's pay components; the pay rates of positions and the pay allowances
-- of persons that the lists are computed from.

ALTER TABLE kdtListy_wykaz ADD COLUMN Numer SMALLINT;
ALTER TABLE kdtListy_wykaz ADD COLUMN Nazwa VARCHAR(50) COLLATE PL_CI;
ALTER TABLE kdtListy_wykaz ADD COLUMN Aktualizacja DATETIME;
ALTER TABLE kdtListy_wykaz ADD COLUMN Uzytkownik VARCHAR(20) COLLATE PL_CI;

CREATE UNIQUE INDEX kdtListy_wykaz_Numer ON kdtListy_wykaz (JK, Rok, Miesiac, Numer);

-- A person's position on a list. Ubezpieczenie is the NrKolejny of the person's
-- insurance record; LiczUlgeZlec > 0 applies the tax relief on a special list.
ALTER TABLE kdtListy_pozycje ADD COLUMN Jedn VARCHAR(15) COLLATE PL_CI;
ALTER TABLE kdtListy_pozycje ADD COLUMN Komorka VARCHAR(10) COLLATE PL_CI;
ALTER TABLE kdtListy_pozycje ADD COLUMN RodzajZatrudnienia VARCHAR(3) COLLATE PL_CI;
ALTER TABLE kdtListy_pozycje ADD COLUMN SystemPlac SMALLINT;
ALTER TABLE kdtListy_pozycje ADD COLUMN Ubezpieczenie SMALLINT;
ALTER TABLE kdtListy_pozycje ADD COLUMN TypPodatku VARCHAR(1) COLLATE PL_CI;
ALTER TABLE kdtListy_pozycje ADD COLUMN Koszt MONEY;
ALTER TABLE kdtListy_pozycje ADD COLUMN Ulga MONEY;
ALTER TABLE kdtListy_pozycje ADD COLUMN KwotaOB MONEY;
ALTER TABLE kdtListy_pozycje ADD COLUMN PodstawaZUS MONEY;
ALTER TABLE kdtListy_pozycje ADD COLUMN PodstawaER MONEY;
ALTER TABLE kdtListy_pozycje ADD COLUMN PodstawaCH MONEY;
ALTER TABLE kdtListy_pozycje ADD COLUMN PodstawaZdr MONEY;
ALTER TABLE kdtListy_pozycje ADD COLUMN SklEm MONEY;
ALTER TABLE kdtListy_pozycje ADD COLUMN SklEm1 MONEY;
ALTER TABLE kdtListy_pozycje ADD COLUMN SklRe MONEY;
ALTER TABLE kdtListy_pozycje ADD COLUMN SklRe1 MONEY;
ALTER TABLE kdtListy_pozycje ADD COLUMN SklCh MONEY;
ALTER TABLE kdtListy_pozycje ADD COLUMN SklZdr MONEY;
ALTER TABLE kdtListy_pozycje ADD COLUMN SklZdr_p MONEY;
ALTER TABLE kdtListy_pozycje ADD COLUMN ZalPod MONEY;
ALTER TABLE kdtListy_pozycje ADD COLUMN SklWy MONEY;
ALTER TABLE kdtListy_pozycje ADD COLUMN SklFP MONEY;
ALTER TABLE kdtListy_pozycje ADD COLUMN SklFG MONEY;
ALTER TABLE kdtListy_pozycje ADD COLUMN SklFEP MONEY;
ALTER TABLE kdtListy_pozycje ADD COLUMN Aktualizacja DATETIME;
ALTER TABLE kdtListy_pozycje ADD COLUMN Uzytkownik VARCHAR(20) COLLATE PL_CI;
ALTER TABLE kdtListy_pozycje ADD COLUMN PodstawaCHobn MONEY;
ALTER TABLE kdtListy_pozycje ADD COLUMN ProcPod MONEY;
ALTER TABLE kdtListy_pozycje ADD COLUMN PPK MONEY;
ALTER TABLE kdtListy_pozycje ADD COLUMN PPKz MONEY;
ALTER TABLE kdtListy_pozycje ADD COLUMN PodstawaUKS MONEY;
ALTER TABLE kdtListy_pozycje ADD COLUMN UlgaUKS MONEY;
ALTER TABLE kdtListy_pozycje ADD COLUMN ZalPod2021 MONEY;
ALTER TABLE kdtListy_pozycje ADD COLUMN LiczUlgeZlec SMALLINT NOT NULL DEFAULT 0;

CREATE INDEX kdtListy_pozycje_Lista ON kdtListy_pozycje (UID_kdtListy_wykaz);
CREATE INDEX kdtListy_pozycje_Osoba ON kdtListy_pozycje (UID_tblPracownicy);

-- The pay components of a position; the key is the server's.
CREATE TABLE kdtListy_kwoty (
    UID                  UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL PRIMARY KEY DEFAULT (tsql_newid()),
    UID_kdtListy_pozycje UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL REFERENCES kdtListy_pozycje (UID) ON DELETE CASCADE,
    SkladnikPlac         VARCHAR(4) COLLATE PL_CI,
    Kwota                MONEY,
    Aktualizacja         DATETIME,
    Uzytkownik           VARCHAR(20) COLLATE PL_CI
);

CREATE INDEX kdtListy_kwoty_Pozycja ON kdtListy_kwoty (UID_kdtListy_pozycje, SkladnikPlac);

-- A deleted list gives its bills back: they can be handed over to a list again.
CREATE TRIGGER kdtListy_wykaz_Rachunki AFTER DELETE ON kdtListy_wykaz
BEGIN
    UPDATE kdtRachunki SET UID_kdtListy_wykaz = NULL WHERE UID_kdtListy_wykaz = OLD.UID;
END;

-- The pay rate of a position: a month's pay of the full-time post (monthly pay
-- system) or the pay of an hour (hourly pay system).
ALTER TABLE kdtStanowiska ADD COLUMN Stawka MONEY;

-- Pay allowances of a person: a pay component with an amount (Typ 'K') or with a
-- percentage of the basic pay (Typ 'P'), from a date, up to a date or open.
CREATE TABLE kdtDodatki (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    UID_tblPracownicy UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL REFERENCES tblPracownicy (UID),
    SkladnikPlac      VARCHAR(4) COLLATE PL_CI NOT NULL,
    Typ               VARCHAR(1) COLLATE PL_CI NOT NULL DEFAULT 'K',
    Kwota             MONEY NOT NULL,
    DataOd            DATETIME NOT NULL,
    DataDo            DATETIME,
    Aktualizacja      DATETIME,
    Uzytkownik        VARCHAR(20) COLLATE PL_CI
);

CREATE INDEX kdtDodatki_Osoba ON kdtDodatki (UID_tblPracownicy, DataOd);

-- The totals of each position from its pay components and contributions: pay (W),
-- benefits (S) and other payments (N) make the gross; the person's contributions,
-- health contribution and tax advance (less the advance difference held back) and
-- PPK come off it for the net; deductions (P) leave the amount to pay, of which the
-- transfers (B) go to bank accounts and the rest is paid in cash.
CREATE VIEW kdvListySumy AS
SELECT s.*,
       tsql_subtract(s.Netto, s.Potracenia) AS DoWypl,
       tsql_subtract(tsql_subtract(s.Netto, s.Potracenia), s.Przelewy) AS Kasa
FROM (SELECT t.*,
             tsql_subtract(tsql_subtract(tsql_subtract(t.Brutto, t.Ubezpieczenia), t.Podatki), t.PPK) AS Netto
      FROM (SELECT p.UID, p.UID_kdtListy_wykaz,
                   ifnull(k.Place, 0) AS Place,
                   ifnull(k.Inne, 0) AS Inne,
                   ifnull(k.Pozostale, 0) AS Pozostale,
                   tsql_add(tsql_add(ifnull(k.Place, 0), ifnull(k.Inne, 0)), ifnull(k.Pozostale, 0)) AS Brutto,
                   ifnull(k.Potracenia, 0) AS Potracenia,
                   tsql_add(tsql_add(ifnull(p.SklEm, 0), ifnull(p.SklRe, 0)), ifnull(p.SklCh, 0)) AS Ubezpieczenia,
                   tsql_add(tsql_add(tsql_add(tsql_add(tsql_add(ifnull(p.SklEm1, 0), ifnull(p.SklRe1, 0)), ifnull(p.SklWy, 0)),
                                              ifnull(p.SklFP, 0)), ifnull(p.SklFG, 0)), ifnull(p.SklFEP, 0)) AS UbezpPrac,
                   tsql_add(tsql_subtract(ifnull(p.ZalPod, 0), ifnull(p.NadwZal, 0)), ifnull(p.SklZdr, 0)) AS Podatki,
                   ifnull(p.PPK, 0) AS PPK,
                   ifnull(k.Przelewy, 0) AS Przelewy
            FROM kdtListy_pozycje p
            LEFT JOIN (SELECT UID_kdtListy_pozycje AS UID,
                              tsql_sum(CASE WHEN substr(SkladnikPlac, 1, 1) = 'W' THEN Kwota END) AS Place,
                              tsql_sum(CASE WHEN substr(SkladnikPlac, 1, 1) = 'S' THEN Kwota END) AS Inne,
                              tsql_sum(CASE WHEN substr(SkladnikPlac, 1, 1) = 'N' THEN Kwota END) AS Pozostale,
                              tsql_sum(CASE WHEN substr(SkladnikPlac, 1, 1) = 'P' THEN Kwota END) AS Potracenia,
                              tsql_sum(CASE WHEN substr(SkladnikPlac, 1, 1) = 'B' THEN Kwota END) AS Przelewy
                       FROM kdtListy_kwoty
                       GROUP BY UID_kdtListy_pozycje) k ON k.UID = p.UID) t) s;

-- The contribution rates of each position: those in force on the first day of the
-- month of its list's pay date, the unit's own row before the common one.
CREATE VIEW kdvListyStawkiUbezp AS
SELECT p.UID, r.*
FROM kdtListy_pozycje p
JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
JOIN kdsParUbezp r ON r.ID = (SELECT r1.ID FROM kdsParUbezp r1
                              WHERE (r1.JK = w.JK OR r1.JK IS NULL) AND r1.DataOd <= substr(w.DataWyplaty, 1, 8) || '01'
                              ORDER BY r1.DataOd DESC, r1.JK IS NULL LIMIT 1);

-- The health base of each position (pay and benefits less the person's social
-- contributions; none for a contract for a specific work, kind UD) and the health
-- contribution on it.
CREATE VIEW kdvListyZdrowotne AS
SELECT b.UID, b.PodstawaZdr, tsql_round(tsql_divide(tsql_multiply(b.PodstawaZdr, r.SklZdr), 100), 2) AS SklZdr
FROM (SELECT p.UID,
             CASE WHEN p.RodzajZatrudnienia = 'UD' THEN 0
                  ELSE max(0, tsql_subtract(tsql_add(s.Place, s.Inne), s.Ubezpieczenia)) END AS PodstawaZdr
      FROM kdtListy_pozycje p
      JOIN kdvListySumy s ON s.UID = p.UID) b
JOIN kdvListyStawkiUbezp r ON r.UID = b.UID;

-- The taxable income of each position: pay and benefits less the income exempt
-- for persons under 26 and, for the others, less the person's social contributions;
-- with the kind of employment, the pay date and the tax table of its year.
CREATE VIEW kdvListyDochod AS
SELECT p.UID, p.RodzajZatrudnienia, w.DataWyplaty, t.Rok, t.Ulga AS UlgaMies, t.Koszt1, t.Pr1,
       max(0, tsql_subtract(tsql_subtract(tsql_add(s.Place, s.Inne), ifnull(p.Zwoln26, 0)),
                            CASE WHEN ifnull(p.Zwoln26, 0) > 0 THEN 0 ELSE s.Ubezpieczenia END)) AS Dochod
FROM kdtListy_pozycje p
JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
JOIN kdvListySumy s ON s.UID = p.UID
LEFT JOIN kdsTabelaPodatkowa t ON t.Rok = CAST(substr(w.DataWyplaty, 1, 4) AS INTEGER);
