-- Civil-law contracts and their bills, the dictionaries of contract and tax types,
-- the tax tables, the insurance rates, PPK rates, and the approved payroll lists
-- as far as a bill reads them (earlier exemption and advance differences).

-- Tax types: Podatek is empty (the scale), "UST" (the scale with the relief), a
-- rate in percent, or "R" and a flat rate.
CREATE TABLE kdsTypyPodatkow (
    TypPodatku   VARCHAR(1) COLLATE PL_CI NOT NULL PRIMARY KEY,
    Nazwa        VARCHAR(50) COLLATE PL_CI,
    Podatek      VARCHAR(10) COLLATE PL_CI,
    Aktualizacja DATETIME,
    Uzytkownik   VARCHAR(20) COLLATE PL_CI
);

CREATE TABLE kdsTypyZlecen (
    Symbol       VARCHAR(1) COLLATE PL_CI NOT NULL PRIMARY KEY,
    Nazwa        VARCHAR(50) COLLATE PL_CI,
    TypPodatku   VARCHAR(1) COLLATE PL_CI,
    Aktualizacja DATETIME,
    Uzytkownik   VARCHAR(20) COLLATE PL_CI,
    PrKosztu     DECIMAL(5,2)
);

-- The tax table of a year: reliefs, costs, bracket thresholds and rates, and the
-- pay component, tax type and yearly cost limit of author's contracts.
CREATE TABLE kdsTabelaPodatkowa (
    Rok          SMALLINT NOT NULL PRIMARY KEY,
    Ulga         MONEY,
    UlgaR        MONEY,
    Koszt1       MONEY,
    Koszt1R      MONEY,
    Koszt2       MONEY,
    Koszt2R      MONEY,
    IlPr         SMALLINT,
    Kw1          MONEY,
    Kw2          MONEY,
    Kw3          MONEY,
    Kw4          MONEY,
    Pr1          DECIMAL(7,4),
    Pr2          DECIMAL(7,4),
    Pr3          DECIMAL(7,4),
    Pr4          DECIMAL(7,4),
    Pr5          DECIMAL(7,4),
    SklA         VARCHAR(4) COLLATE PL_CI,
    TypA         VARCHAR(1) COLLATE PL_CI,
    KwotaA       MONEY,
    Aktualizacja DATETIME,
    Uzytkownik   VARCHAR(20) COLLATE PL_CI
);

-- Contribution rates in percent from a month on; a unit's own row (its accident
-- rate) goes before the common row of JK NULL.
CREATE TABLE kdsParUbezp (
    ID       INTEGER PRIMARY KEY AUTOINCREMENT,
    JK       SMALLINT,
    DataOd   DATETIME NOT NULL,
    SklEm    DECIMAL(7,4) NOT NULL,
    SklEm1   DECIMAL(7,4) NOT NULL,
    SklRe    DECIMAL(7,4) NOT NULL,
    SklRe1   DECIMAL(7,4) NOT NULL,
    SklCh    DECIMAL(7,4) NOT NULL,
    SklWy    DECIMAL(7,4) NOT NULL,
    FP       DECIMAL(7,4) NOT NULL,
    FG       DECIMAL(7,4) NOT NULL,
    FEP      DECIMAL(7,4) NOT NULL,
    SklZdr   DECIMAL(7,4) NOT NULL,
    SklZdr_p DECIMAL(7,4) NOT NULL
);

-- PPK rates of a person and of a unit; an empty column of the person's row takes
-- the unit's rate.
CREATE TABLE kdtPPK (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    UID_tblPracownicy UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL REFERENCES tblPracownicy (UID),
    DataOd            DATETIME NOT NULL,
    DataDo            DATETIME,
    PPK               DECIMAL(7,4),
    PPKz              DECIMAL(7,4)
);

CREATE TABLE kdsPPK (
    ID     INTEGER PRIMARY KEY AUTOINCREMENT,
    JK     SMALLINT NOT NULL,
    DataOd DATETIME NOT NULL,
    DataDo DATETIME,
    PPK    DECIMAL(7,4),
    PPKz   DECIMAL(7,4)
);

-- Individual parameters of a person with a period (types 7 to 9: the age-26
-- exemption, 10: the relief on contracts, 12: no advance difference) or a year
-- and an amount (type 3: author's costs already carried elsewhere).
ALTER TABLE kdtPracownicy_Par ADD COLUMN DataOd DATETIME;
ALTER TABLE kdtPracownicy_Par ADD COLUMN DataDo DATETIME;
ALTER TABLE kdtPracownicy_Par ADD COLUMN Rok SMALLINT;
ALTER TABLE kdtPracownicy_Par ADD COLUMN Kwota MONEY;

CREATE TABLE kdtZlecenia (
    UID                UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL PRIMARY KEY,
    JK                 SMALLINT NOT NULL,
    UID_tblPracownicy  UNIQUEIDENTIFIER COLLATE PL_CI REFERENCES tblPracownicy (UID),
    NrZlec             INT NOT NULL,
    Rok                SMALLINT NOT NULL,
    DataZlec           DATETIME,
    TypZlecenia        VARCHAR(1) COLLATE PL_CI,
    Tresc              VARCHAR(255) COLLATE PL_CI,
    DataOd             DATETIME,
    DataDo             DATETIME,
    Kwota              MONEY,
    TypKwoty           SMALLINT NOT NULL DEFAULT 0,
    Jedn               VARCHAR(15) COLLATE PL_CI,
    Komorka            VARCHAR(10) COLLATE PL_CI,
    RodzajZatrudnienia VARCHAR(3) COLLATE PL_CI,
    SystemPlac         SMALLINT,
    Uwagi              TEXT COLLATE PL_CI,
    Aktualizacja       DATETIME,
    Uzytkownik         VARCHAR(20) COLLATE PL_CI,
    NrStanowiska       SMALLINT,
    UNIQUE (JK, Rok, NrZlec)
);

CREATE TABLE kdtRachunki (
    UID                UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL PRIMARY KEY,
    UID_kdtZlecenia    UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL REFERENCES kdtZlecenia (UID) ON DELETE CASCADE,
    DataRach           DATETIME,
    Ubezpieczenie      SMALLINT,
    PrKosztu           DECIMAL(7,4),
    Koszt              MONEY,
    Ulga               MONEY,
    Kwota              MONEY,
    SklEm              MONEY,
    SklRe              MONEY,
    SklCh              MONEY,
    SklEm1             MONEY,
    SklRe1             MONEY,
    SklZdr             MONEY,
    SklZdr_p           MONEY,
    ZalPod             MONEY,
    SklWy              MONEY,
    SklFP              MONEY,
    SklFG              MONEY,
    SklFEP             MONEY,
    UID_kdtListy_wykaz UNIQUEIDENTIFIER COLLATE PL_CI,
    SklZ               VARCHAR(4) COLLATE PL_CI,
    SklP               VARCHAR(4) COLLATE PL_CI,
    ZakladPracy        VARCHAR(250) COLLATE PL_CI,
    Aktualizacja       DATETIME,
    Uzytkownik         VARCHAR(20) COLLATE PL_CI,
    Wsk                SMALLINT NOT NULL DEFAULT 0,
    OpisRachunku       VARCHAR(255) COLLATE PL_CI,
    PPK                MONEY,
    PPKz               MONEY,
    Zwoln26            MONEY,
    ZalPod2021         MONEY,
    NadwZal            MONEY
);

CREATE INDEX kdtRachunki_Zlecenie ON kdtRachunki (UID_kdtZlecenia, DataRach);

-- Payroll lists (accounting year and month, pay date, approval) and their persons.
CREATE TABLE kdtListy_wykaz (
    UID         UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL PRIMARY KEY,
    JK          SMALLINT NOT NULL,
    Rok         SMALLINT NOT NULL,
    Miesiac     SMALLINT NOT NULL,
    NrListy     INT,
    DataWyplaty DATETIME,
    DataZatw    DATETIME
);

CREATE TABLE kdtListy_pozycje (
    UID                UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL PRIMARY KEY,
    UID_kdtListy_wykaz UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL REFERENCES kdtListy_wykaz (UID) ON DELETE CASCADE,
    UID_tblPracownicy  UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL REFERENCES tblPracownicy (UID),
    PodstawaPod        MONEY,
    Zwoln26            MONEY,
    NadwZal            MONEY
);
