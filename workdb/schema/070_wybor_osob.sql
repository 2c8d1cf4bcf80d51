-- Person choice: the views the person lists share, the position kind and pay system
-- of a position, and the tables of the windows that take persons from the pickers
-- (settlement persons, time parameters, clock-card conditions, public works,
-- military records, awards and penalties, payroll-list numbers, group schedules).

ALTER TABLE kdtStanowiska ADD COLUMN RodzajZatrudnienia VARCHAR(3) COLLATE PL_CI;
ALTER TABLE kdtStanowiska ADD COLUMN SystemPlac VARCHAR(3) COLLATE PL_CI;

-- The person with whom a person's ZUS and tax matters are settled.
CREATE TABLE kdtPracownicy_UID (
    UID               UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL PRIMARY KEY REFERENCES tblPracownicy (UID),
    UID_tblPracownicy UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL REFERENCES tblPracownicy (UID)
);

-- Individual time parameters of a person (Typ 11: arrival time).
CREATE TABLE kdtPracownicy_Par (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    UID_tblPracownicy UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL REFERENCES tblPracownicy (UID),
    Typ               SMALLINT NOT NULL,
    CzasOdG           SMALLINT,
    CzasOdM           SMALLINT,
    CzasDoG           SMALLINT,
    CzasDoM           SMALLINT,
    UNIQUE (UID_tblPracownicy, Typ)
);

-- Individual conditions for taking times over from clock cards.
CREATE TABLE kdtRcpWar (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    UID_tblPracownicy UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL UNIQUE REFERENCES tblPracownicy (UID),
    TylkoNom          BIT NOT NULL DEFAULT 0,
    Spoznienia        SMALLINT NOT NULL DEFAULT 0
);

-- Lists of public works and their persons.
CREATE TABLE kdtPraceS (
    UID    UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL PRIMARY KEY,
    JK     SMALLINT NOT NULL,
    Nazwa  VARCHAR(100) COLLATE PL_CI NOT NULL,
    DataOd DATETIME,
    DataDo DATETIME
);

CREATE TABLE kdtPraceS1 (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    UID_kdtPraceS     UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL REFERENCES kdtPraceS (UID),
    UID_tblPracownicy UNIQUEIDENTIFIER COLLATE PL_CI REFERENCES tblPracownicy (UID),
    Godziny           SMALLINT,
    UNIQUE (UID_kdtPraceS, UID_tblPracownicy)
);

-- Military records: the WKU assignment of a person.
CREATE TABLE kdtWKU (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    UID_tblPracownicy UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL UNIQUE REFERENCES tblPracownicy (UID),
    WKU               VARCHAR(50) COLLATE PL_CI,
    Kategoria         VARCHAR(10) COLLATE PL_CI,
    Przydzial         VARCHAR(50) COLLATE PL_CI
);

-- Kinds of awards (Typ 0) and penalties (Typ 1), and the awards and penalties given.
CREATE TABLE kdsTypyNK (
    ID     INTEGER PRIMARY KEY AUTOINCREMENT,
    Symbol VARCHAR(5) COLLATE PL_CI NOT NULL UNIQUE,
    Nazwa  VARCHAR(100) COLLATE PL_CI,
    Typ    TINYINT NOT NULL DEFAULT 0
);

CREATE TABLE kdtNK (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    UID_tblPracownicy UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL REFERENCES tblPracownicy (UID),
    Data              DATETIME NOT NULL,
    TypNK             TINYINT NOT NULL DEFAULT 0,
    Symbol            VARCHAR(5) COLLATE PL_CI,
    Opis              VARCHAR(255) COLLATE PL_CI
);

-- Payroll-list numbers of a unit and the persons each number takes.
CREATE TABLE kdsNumeryListPlac (
    JK     SMALLINT NOT NULL,
    Numer  INT NOT NULL,
    Nazwa  VARCHAR(100) COLLATE PL_CI,
    PRIMARY KEY (JK, Numer)
);

CREATE TABLE kdsOsobyListPlac (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    JK                SMALLINT NOT NULL,
    Numer             INT NOT NULL,
    UID_tblPracownicy UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL REFERENCES tblPracownicy (UID),
    UNIQUE (JK, Numer, UID_tblPracownicy)
);

-- Work-schedule groups, sets of groups, and the monthly schedule of each person of
-- a group (K1 to K31: the shift of each day).
CREATE TABLE kdsGrupyHarm (
    JK     SMALLINT NOT NULL,
    Symbol VARCHAR(3) COLLATE PL_CI NOT NULL,
    Nazwa  VARCHAR(100) COLLATE PL_CI,
    PRIMARY KEY (JK, Symbol)
);

CREATE TABLE kdsZestawyGrupHarm (
    ID    INTEGER PRIMARY KEY AUTOINCREMENT,
    UIDg  UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL,
    JK    SMALLINT NOT NULL,
    Grupa VARCHAR(3) COLLATE PL_CI NOT NULL,
    UNIQUE (UIDg, Grupa)
);

CREATE TABLE kdtHarmonogram (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    JK                SMALLINT NOT NULL,
    Grupa             VARCHAR(3) COLLATE PL_CI NOT NULL,
    Rok               SMALLINT NOT NULL,
    Miesiac           TINYINT NOT NULL,
    UID_tblPracownicy UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL REFERENCES tblPracownicy (UID),
    K1 VARCHAR(3), K2 VARCHAR(3), K3 VARCHAR(3), K4 VARCHAR(3), K5 VARCHAR(3), K6 VARCHAR(3),
    K7 VARCHAR(3), K8 VARCHAR(3), K9 VARCHAR(3), K10 VARCHAR(3), K11 VARCHAR(3), K12 VARCHAR(3),
    K13 VARCHAR(3), K14 VARCHAR(3), K15 VARCHAR(3), K16 VARCHAR(3), K17 VARCHAR(3), K18 VARCHAR(3),
    K19 VARCHAR(3), K20 VARCHAR(3), K21 VARCHAR(3), K22 VARCHAR(3), K23 VARCHAR(3), K24 VARCHAR(3),
    K25 VARCHAR(3), K26 VARCHAR(3), K27 VARCHAR(3), K28 VARCHAR(3), K29 VARCHAR(3), K30 VARCHAR(3),
    K31 VARCHAR(3),
    UNIQUE (JK, Grupa, Rok, Miesiac, UID_tblPracownicy)
);
