-- Base schema of a work database: version, calculation units with their logins,
-- municipalities and the units' payroll settings. Text columns compare with the
-- Polish case-insensitive collation.

CREATE TABLE toolSysVersion (
    ID            INTEGER PRIMARY KEY AUTOINCREMENT,
    NrGlowny      INT NOT NULL,
    NrPodrzedny_1 INT NOT NULL,
    NrPodrzedny_2 INT NOT NULL,
    Del           BIT NOT NULL DEFAULT 0,
    Opis          VARCHAR(255) COLLATE PL_CI,
    Aktualizacja  DATETIME
);

-- Chart of accounts of the financial module; with kdsParametry it marks a database
-- of this system.
CREATE TABLE fktPlanKont (
    UID   UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL PRIMARY KEY,
    JK    SMALLINT NOT NULL,
    Konto VARCHAR(30) COLLATE PL_CI NOT NULL,
    Nazwa VARCHAR(255) COLLATE PL_CI,
    UNIQUE (JK, Konto)
);

-- Calculation units (employers) of the database.
CREATE TABLE fktJednostkiKalk (
    JK                SMALLINT NOT NULL PRIMARY KEY,
    Nazwa             VARCHAR(30) COLLATE PL_CI NOT NULL,
    NazwaFirmy        VARCHAR(255) COLLATE PL_CI,
    Ulica             VARCHAR(50) COLLATE PL_CI,
    Miasto            VARCHAR(40) COLLATE PL_CI,
    KodPocztowy       VARCHAR(10) COLLATE PL_CI,
    IDKraju           VARCHAR(3) COLLATE PL_CI,
    IDwojewodztwa     VARCHAR(3) COLLATE PL_CI,
    GminaDzielnica    VARCHAR(255) COLLATE PL_CI,
    NIP               VARCHAR(19) COLLATE PL_CI,
    Regon             VARCHAR(14) COLLATE PL_CI,
    KsiegiRach        VARCHAR(255) COLLATE PL_CI,
    Osobowosc         VARCHAR(255) COLLATE PL_CI,
    Telefon           VARCHAR(24) COLLATE PL_CI,
    Fax               VARCHAR(24) COLLATE PL_CI,
    WWW               VARCHAR(50) COLLATE PL_CI,
    EMAIL             VARCHAR(50) COLLATE PL_CI,
    DataBlokady       DATETIME,
    IDBazy            INT,
    Aktualizacja      DATETIME,
    Uzytkownik        VARCHAR(20) COLLATE PL_CI,
    k45               BIT NOT NULL DEFAULT 0,
    konto490          VARCHAR(30) COLLATE PL_CI,
    NumDow            TINYINT NOT NULL DEFAULT 0,
    AutRezNum         BIT NOT NULL DEFAULT 0,
    K_Akwizytorzy     BIT NOT NULL DEFAULT 0,
    K_Region          BIT NOT NULL DEFAULT 0,
    K_IDDystrybutora  BIT NOT NULL DEFAULT 0,
    NrMag             SMALLINT,
    TerminZaplatyZ    TINYINT NOT NULL DEFAULT 14,
    Operacja          TINYINT NOT NULL DEFAULT 0,
    NazwaBanku        VARCHAR(200) COLLATE PL_CI,
    KontoBankowe      VARCHAR(40) COLLATE PL_CI,
    szcz490           BIT NOT NULL DEFAULT 0,
    BazaCzynsze       VARCHAR(50) COLLATE PL_CI,
    WplatyKasaCzynsze BIT NOT NULL DEFAULT 0,
    CzynszeFK1        BIT NOT NULL DEFAULT 0,
    Nie8              BIT NOT NULL DEFAULT 0,
    konto701          VARCHAR(30) COLLATE PL_CI,
    ProwadziK         BIT NOT NULL DEFAULT 0,
    KontrOd           INT,
    KontrDo           INT,
    AutKorekty        BIT NOT NULL DEFAULT 0,
    NieZw             BIT NOT NULL DEFAULT 0,
    MK                BIT NOT NULL DEFAULT 0,
    PP                BIT NOT NULL DEFAULT 0,
    PracWJK           BIT NOT NULL DEFAULT 1,
    KontoSwn          VARCHAR(30) COLLATE PL_CI,
    KontoSma          VARCHAR(30) COLLATE PL_CI,
    DataP             DATETIME,
    DataW             DATETIME
);

-- Which logins may work in which unit; IDMod NULL grants every module.
CREATE TABLE fktUzytkownicyJK (
    ID    INTEGER PRIMARY KEY AUTOINCREMENT,
    JK    SMALLINT NOT NULL REFERENCES fktJednostkiKalk (JK),
    Login VARCHAR(20) COLLATE PL_CI NOT NULL,
    IDMod INT,
    UNIQUE (JK, Login, IDMod)
);

-- Municipalities (TERYT symbols).
CREATE TABLE tslGminy (
    Symbol      VARCHAR(7) COLLATE PL_CI NOT NULL PRIMARY KEY,
    Nazwa       VARCHAR(100) COLLATE PL_CI NOT NULL,
    Powiat      VARCHAR(100) COLLATE PL_CI,
    Wojewodztwo VARCHAR(50) COLLATE PL_CI
);

-- Payroll settings of a calculation unit, one row per unit.
CREATE TABLE kdsParametry (
    JK               SMALLINT NOT NULL PRIMARY KEY,
    NazwaFirmy       VARCHAR(255) COLLATE PL_CI,
    Ulica            VARCHAR(50) COLLATE PL_CI,
    NrDomu           VARCHAR(10) COLLATE PL_CI,
    NrLokalu         VARCHAR(10) COLLATE PL_CI,
    Kod              VARCHAR(10) COLLATE PL_CI,
    Miasto           VARCHAR(40) COLLATE PL_CI,
    Poczta           VARCHAR(40) COLLATE PL_CI,
    IDKraju          VARCHAR(3) COLLATE PL_CI,
    IDGminy          VARCHAR(7) COLLATE PL_CI REFERENCES tslGminy (Symbol),
    Telefon          VARCHAR(24) COLLATE PL_CI,
    EMAIL            VARCHAR(50) COLLATE PL_CI,
    NIP              VARCHAR(19) COLLATE PL_CI,
    Regon            VARCHAR(14) COLLATE PL_CI,
    PKD              VARCHAR(10) COLLATE PL_CI,
    UrzSkarbowyT     VARCHAR(1) COLLATE PL_CI,
    UrzSkarbowyID    INT,
    OgrDostep        BIT NOT NULL DEFAULT 0,
    ZleceniaP        SMALLINT NOT NULL DEFAULT 0,
    ZmZdr            BIT NOT NULL DEFAULT 1,
    ZmZdr1           SMALLINT NOT NULL DEFAULT 0,
    ZaokrPod         INT NOT NULL DEFAULT 1,
    WTylkoPracodawca BIT NOT NULL DEFAULT 0,
    TylkoPracodawca  BIT NOT NULL DEFAULT 0,
    ListaSpecjalna   INT NOT NULL DEFAULT 500,
    AutPrzelew       BIT NOT NULL DEFAULT 1,
    PrzelewP         BIT NOT NULL DEFAULT 1,
    ZmKoszty         BIT NOT NULL DEFAULT 0,
    DzienWypl        SMALLINT NOT NULL DEFAULT 10,
    MiesWypl         SMALLINT NOT NULL DEFAULT 1,
    PodpS            SMALLINT NOT NULL DEFAULT 0,
    Staz             SMALLINT NOT NULL DEFAULT 0,
    S_DniCh          INT NOT NULL DEFAULT 33,
    OgrCSV           VARCHAR(5) COLLATE PL_CI,
    CzZm1G           SMALLINT, CzZm1M SMALLINT,
    CzZm2G           SMALLINT, CzZm2M SMALLINT,
    CzZm3G           SMALLINT, CzZm3M SMALLINT,
    CzZm4G           SMALLINT, CzZm4M SMALLINT,
    Aktualizacja     DATETIME,
    Uzytkownik       VARCHAR(20) COLLATE PL_CI
);

-- Per-user description of the persons a restricted login may see.
CREATE TABLE kdsOgrDostep (
    ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    JK           SMALLINT NOT NULL,
    Uz           VARCHAR(20) COLLATE PL_CI NOT NULL,
    Jedn         VARCHAR(15) COLLATE PL_CI,
    Komorka      VARCHAR(10) COLLATE PL_CI,
    Lista        INT,
    J1           VARCHAR(15) COLLATE PL_CI,
    K1           VARCHAR(10) COLLATE PL_CI,
    L1           INT,
    Aktualizacja DATETIME,
    Uzytkownik   VARCHAR(20) COLLATE PL_CI
);

-- Per-user blocks of single tabs of the person, working-time and contract windows.
CREATE TABLE kdsOgrDostepF (
    ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    JK           SMALLINT NOT NULL,
    Uz           VARCHAR(20) COLLATE PL_CI NOT NULL,
    F            VARCHAR(50) COLLATE PL_CI NOT NULL,
    Z1 BIT NOT NULL DEFAULT 0, Z2 BIT NOT NULL DEFAULT 0, Z3 BIT NOT NULL DEFAULT 0,
    Z4 BIT NOT NULL DEFAULT 0, Z5 BIT NOT NULL DEFAULT 0, Z6 BIT NOT NULL DEFAULT 0,
    Z7 BIT NOT NULL DEFAULT 0, Z8 BIT NOT NULL DEFAULT 0, Z9 BIT NOT NULL DEFAULT 0,
    Z10 BIT NOT NULL DEFAULT 0, Z11 BIT NOT NULL DEFAULT 0, Z12 BIT NOT NULL DEFAULT 0,
    Z13 BIT NOT NULL DEFAULT 0, Z14 BIT NOT NULL DEFAULT 0, Z15 BIT NOT NULL DEFAULT 0,
    Aktualizacja DATETIME,
    Uzytkownik   VARCHAR(20) COLLATE PL_CI
);
