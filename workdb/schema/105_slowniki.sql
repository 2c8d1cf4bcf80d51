-- Dictionaries shared by the payroll, absence, certificate and report windows:
-- absence types with their ZUS codes, pay components, pay systems, kinds of
-- employment, health-fund branches, degrees of kinship, calendar versions, day
-- codes, and the absences to be paid on the payroll lists.

-- Absence types. KodZUS is the ZUS code of the absence; PodlegaWymiarowaniu says
-- which yearly entitlement the absence uses up (0 none, 1 release for force majeure,
-- 2 childcare days, 3 leave on demand, 4 annual leave).
CREATE TABLE kdsTypyAbsencji (
    Symbol              VARCHAR(3) COLLATE PL_CI NOT NULL PRIMARY KEY,
    Nazwa               VARCHAR(50) COLLATE PL_CI,
    KodZUS              VARCHAR(3) COLLATE PL_CI,
    PodlegaWymiarowaniu SMALLINT NOT NULL DEFAULT 0,
    Aktualizacja        DATETIME,
    Uzytkownik          VARCHAR(20) COLLATE PL_CI
);

-- The ZUS codes of absences (breaks in insurance and benefits).
CREATE TABLE kdsKodyAbsencjiZUS (
    Symbol VARCHAR(3) COLLATE PL_CI NOT NULL PRIMARY KEY,
    Nazwa  VARCHAR(100) COLLATE PL_CI
);

-- Pay components of a calculation unit. The first letter of the four-letter symbol
-- gives the group and Kolejnosc its order: 1 W pay, 2 S benefits, 3 N other
-- payments free of contributions, 4 P deductions, 5 B transfers to bank accounts.
CREATE TABLE kdsSkladnikiPlac (
    ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    JK           SMALLINT NOT NULL,
    Symbol       VARCHAR(4) COLLATE PL_CI NOT NULL,
    Nazwa        VARCHAR(50) COLLATE PL_CI,
    Kolejnosc    SMALLINT NOT NULL DEFAULT 1,
    Aktualizacja DATETIME,
    Uzytkownik   VARCHAR(20) COLLATE PL_CI,
    UNIQUE (JK, Symbol)
);

-- Pay systems (monthly, hourly ...), numbered.
CREATE TABLE kdsSystemyPlac (
    Symbol SMALLINT NOT NULL PRIMARY KEY,
    Nazwa  VARCHAR(50) COLLATE PL_CI
);

-- Kinds of employment.
CREATE TABLE kdsRodzajeZatrudnienia (
    Symbol VARCHAR(3) COLLATE PL_CI NOT NULL PRIMARY KEY,
    Nazwa  VARCHAR(50) COLLATE PL_CI
);

-- Branches of the National Health Fund.
CREATE TABLE kdsKasyChorych (
    Symbol VARCHAR(3) COLLATE PL_CI NOT NULL PRIMARY KEY,
    Nazwa  VARCHAR(100) COLLATE PL_CI
);

-- Degrees of kinship of a person's relatives.
CREATE TABLE kdsPokrewienstwo (
    Symbol VARCHAR(2) COLLATE PL_CI NOT NULL PRIMARY KEY,
    Nazwa  VARCHAR(50) COLLATE PL_CI
);

-- Versions of the working-time calendar, numbered.
CREATE TABLE kdsWersjeKalendarza (
    Symbol SMALLINT NOT NULL PRIMARY KEY,
    Nazwa  VARCHAR(50) COLLATE PL_CI
);

-- Day codes of the calendars: the first character (kind of day) and the second
-- (the shift or duty of the day).
CREATE TABLE kdsKodDnia (
    KodDnia   VARCHAR(1) COLLATE PL_CI NOT NULL PRIMARY KEY,
    NazwaDnia VARCHAR(50) COLLATE PL_CI
);

CREATE TABLE kdsKodDnia1 (
    KodDnia1   VARCHAR(1) COLLATE PL_CI NOT NULL PRIMARY KEY,
    NazwaDnia1 VARCHAR(50) COLLATE PL_CI
);

-- Absences to be paid with a month's payroll list: calendar and working days and
-- the working time (hours and minutes) of the absence, up to DataDo.
CREATE TABLE kdtAbsencjeWypl (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    UID_tblPracownicy UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL REFERENCES tblPracownicy (UID),
    Rok               SMALLINT NOT NULL,
    Miesiac           SMALLINT NOT NULL,
    TypAbsencji       VARCHAR(3) COLLATE PL_CI REFERENCES kdsTypyAbsencji (Symbol),
    DataDo            DATETIME,
    DniKal            SMALLINT,
    DniRob            SMALLINT,
    GodzRob           INT,
    MinRob            SMALLINT,
    Aktualizacja      DATETIME,
    Uzytkownik        VARCHAR(20) COLLATE PL_CI
);

CREATE INDEX kdtAbsencjeWypl_Osoba ON kdtAbsencjeWypl (UID_tblPracownicy, Rok, Miesiac);
