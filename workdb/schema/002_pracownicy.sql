-- Persons of the calculation units with their positions and insurance records,
-- and the dictionaries of organisational units, cost centres and positions.

-- Organisational units and cost centres of a calculation unit.
CREATE TABLE kdsJednostki (
    ID     INTEGER PRIMARY KEY AUTOINCREMENT,
    JK     SMALLINT NOT NULL,
    Symbol VARCHAR(15) COLLATE PL_CI NOT NULL,
    Nazwa  VARCHAR(100) COLLATE PL_CI,
    UNIQUE (JK, Symbol)
);

CREATE TABLE kdsKomorkiKosztow (
    ID     INTEGER PRIMARY KEY AUTOINCREMENT,
    JK     SMALLINT NOT NULL,
    Symbol VARCHAR(10) COLLATE PL_CI NOT NULL,
    Nazwa  VARCHAR(100) COLLATE PL_CI,
    UNIQUE (JK, Symbol)
);

-- Positions and kinds of employment contracts (shared by all units).
CREATE TABLE kdsStanowiska (
    Symbol VARCHAR(10) COLLATE PL_CI NOT NULL PRIMARY KEY,
    Nazwa  VARCHAR(100) COLLATE PL_CI NOT NULL
);

CREATE TABLE kdsTypyUmow (
    Symbol VARCHAR(5) COLLATE PL_CI NOT NULL PRIMARY KEY,
    Nazwa  VARCHAR(100) COLLATE PL_CI NOT NULL
);

-- Persons of the calculation units: employees (Pracownik = 1) and other persons.
CREATE TABLE tblPracownicy (
    UID              UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL PRIMARY KEY,
    JK               SMALLINT NOT NULL,
    NrEto            INT NOT NULL,
    Nazwisko         VARCHAR(50) COLLATE PL_CI NOT NULL,
    Imie             VARCHAR(50) COLLATE PL_CI,
    ImieDrugie       VARCHAR(50) COLLATE PL_CI,
    NazwiskoRodowe   VARCHAR(50) COLLATE PL_CI,
    ImieOjca         VARCHAR(30) COLLATE PL_CI,
    ImieMatki        VARCHAR(30) COLLATE PL_CI,
    Plec             VARCHAR(1) COLLATE PL_CI,
    DataUrodzenia    DATETIME,
    MiejsceUrodzenia VARCHAR(40) COLLATE PL_CI,
    Pesel            VARCHAR(11) COLLATE PL_CI,
    NIP              VARCHAR(13) COLLATE PL_CI,
    NrDowoduOsob     VARCHAR(15) COLLATE PL_CI,
    NrPaszportu      VARCHAR(20) COLLATE PL_CI,
    Obywatelstwo     VARCHAR(30) COLLATE PL_CI,
    Ulica            VARCHAR(50) COLLATE PL_CI,
    NrDomu           VARCHAR(10) COLLATE PL_CI,
    NrLokalu         VARCHAR(10) COLLATE PL_CI,
    Kod              VARCHAR(10) COLLATE PL_CI,
    Miasto           VARCHAR(40) COLLATE PL_CI,
    Poczta           VARCHAR(40) COLLATE PL_CI,
    IDGminy          VARCHAR(7) COLLATE PL_CI,
    Telefon          VARCHAR(24) COLLATE PL_CI,
    Pracownik        BIT NOT NULL DEFAULT 1,
    DataZatrudnienia DATETIME,
    DataZwolnienia   DATETIME,
    Jedn             VARCHAR(15) COLLATE PL_CI,
    Komorka          VARCHAR(10) COLLATE PL_CI,
    NrListy          INT,
    PrzekrAut_Rok    VARCHAR(4) COLLATE PL_CI,
    ZwolnOdPodatkuOd DATETIME,
    ZwolnOdPodatkuDo DATETIME,
    UrzSkarbowyID    INT,
    KontoBankowe     VARCHAR(40) COLLATE PL_CI,
    Aktualizacja     DATETIME,
    Uzytkownik       VARCHAR(20) COLLATE PL_CI,
    UNIQUE (JK, NrEto)
);

CREATE INDEX tblPracownicy_Nazwisko ON tblPracownicy (JK, Nazwisko, Imie, ImieDrugie);

-- A person's positions of employment, newest by DataOd.
CREATE TABLE kdtStanowiska (
    UID              UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL PRIMARY KEY,
    UID_tblPracownicy UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL REFERENCES tblPracownicy (UID),
    Nr               SMALLINT NOT NULL DEFAULT 1,
    Stanowisko       VARCHAR(10) COLLATE PL_CI NOT NULL REFERENCES kdsStanowiska (Symbol),
    TypUmowy         VARCHAR(5) COLLATE PL_CI REFERENCES kdsTypyUmow (Symbol),
    Zatrudnienie     BIT NOT NULL DEFAULT 1,
    LicznikE         SMALLINT,
    MianownikE       SMALLINT,
    DataOd           DATETIME NOT NULL,
    DataDo           DATETIME,
    Aktualizacja     DATETIME,
    Uzytkownik       VARCHAR(20) COLLATE PL_CI
);

-- A person's social-insurance records; DataA is the date from which the Labour Fund
-- (FP) and FGSP (FG) flags must be switched.
CREATE TABLE kdtUbezpieczenia (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    UID_tblPracownicy UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL REFERENCES tblPracownicy (UID),
    NrKolejny         TINYINT NOT NULL,
    KodUbezp          VARCHAR(6) COLLATE PL_CI NOT NULL,
    DataOd            DATETIME NOT NULL,
    DataDo            DATETIME,
    LicznikE          SMALLINT,
    MianownikE        SMALLINT,
    UbezpEmerytalne   BIT NOT NULL DEFAULT 1,
    UbezpRentowe      BIT NOT NULL DEFAULT 1,
    UbezpChorobowe    BIT NOT NULL DEFAULT 1,
    UbezpWypadkowe    BIT NOT NULL DEFAULT 1,
    UbezpZdrowotne    BIT NOT NULL DEFAULT 1,
    FP                BIT,
    FG                BIT,
    FEP               BIT,
    DataA             DATETIME,
    Aktualizacja      DATETIME,
    Uzytkownik        VARCHAR(20) COLLATE PL_CI,
    UNIQUE (UID_tblPracownicy, NrKolejny)
);
