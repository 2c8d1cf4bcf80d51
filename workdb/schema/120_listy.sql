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
