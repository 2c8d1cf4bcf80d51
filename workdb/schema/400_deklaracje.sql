-- Annual tax declarations: the PIT-11 and PIT-40 rows of a unit's year, the
-- log of persons per XML file, the stored documents and the yearly tax scales.

-- One row per unit, year and person; Typ "11" or "40".
CREATE TABLE kdtPity (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    JK                SMALLINT NOT NULL,
    Rok               SMALLINT NOT NULL,
    Typ               VARCHAR(2) COLLATE PL_CI NOT NULL,
    UID_tblPracownicy UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL,
    P1               MONEY NOT NULL DEFAULT 0,
    K1               MONEY NOT NULL DEFAULT 0,
    Pz1              MONEY NOT NULL DEFAULT 0,
    Z1               MONEY NOT NULL DEFAULT 0,
    P2               MONEY NOT NULL DEFAULT 0,
    K2               MONEY NOT NULL DEFAULT 0,
    Pz2              MONEY NOT NULL DEFAULT 0,
    Z2               MONEY NOT NULL DEFAULT 0,
    P3               MONEY NOT NULL DEFAULT 0,
    K3               MONEY NOT NULL DEFAULT 0,
    Pz3              MONEY NOT NULL DEFAULT 0,
    Z3               MONEY NOT NULL DEFAULT 0,
    P4               MONEY NOT NULL DEFAULT 0,
    K4               MONEY NOT NULL DEFAULT 0,
    Pz4              MONEY NOT NULL DEFAULT 0,
    Z4               MONEY NOT NULL DEFAULT 0,
    P5               MONEY NOT NULL DEFAULT 0,
    K5               MONEY NOT NULL DEFAULT 0,
    Pz5              MONEY NOT NULL DEFAULT 0,
    Z5               MONEY NOT NULL DEFAULT 0,
    P6               MONEY NOT NULL DEFAULT 0,
    K6               MONEY NOT NULL DEFAULT 0,
    Pz6              MONEY NOT NULL DEFAULT 0,
    Z6               MONEY NOT NULL DEFAULT 0,
    P7               MONEY NOT NULL DEFAULT 0,
    K7               MONEY NOT NULL DEFAULT 0,
    Pz7              MONEY NOT NULL DEFAULT 0,
    Z7               MONEY NOT NULL DEFAULT 0,
    P8               MONEY NOT NULL DEFAULT 0,
    K8               MONEY NOT NULL DEFAULT 0,
    Pz8              MONEY NOT NULL DEFAULT 0,
    Z8               MONEY NOT NULL DEFAULT 0,
    P9               MONEY NOT NULL DEFAULT 0,
    K9               MONEY NOT NULL DEFAULT 0,
    Pz9              MONEY NOT NULL DEFAULT 0,
    Z9               MONEY NOT NULL DEFAULT 0,
    P10              MONEY NOT NULL DEFAULT 0,
    K10              MONEY NOT NULL DEFAULT 0,
    Pz10             MONEY NOT NULL DEFAULT 0,
    Z10              MONEY NOT NULL DEFAULT 0,
    P1a              MONEY NOT NULL DEFAULT 0,
    K1a              MONEY NOT NULL DEFAULT 0,
    P2a              MONEY NOT NULL DEFAULT 0,
    K2a              MONEY NOT NULL DEFAULT 0,
    P6b              MONEY NOT NULL DEFAULT 0,
    P7b              MONEY NOT NULL DEFAULT 0,
    P8b              MONEY NOT NULL DEFAULT 0,
    Ulga             MONEY NOT NULL DEFAULT 0,
    SklSpol          MONEY NOT NULL DEFAULT 0,
    SklSpol_z        MONEY NOT NULL DEFAULT 0,
    SklSpol26        MONEY NOT NULL DEFAULT 0,
    SklSpol26zw      MONEY NOT NULL DEFAULT 0,
    SklZdr           MONEY NOT NULL DEFAULT 0,
    SklZdr_z         MONEY NOT NULL DEFAULT 0,
    SklZdr26         MONEY NOT NULL DEFAULT 0,
    SklZdr26zw       MONEY NOT NULL DEFAULT 0,
    SklZdr_odl       MONEY NOT NULL DEFAULT 0,
    KosztU           MONEY NOT NULL DEFAULT 0,
    Pi_K0            MONEY NOT NULL DEFAULT 0,
    Pi_K1            MONEY NOT NULL DEFAULT 0,
    Pi_K2            MONEY NOT NULL DEFAULT 0,
    Pi_K3            MONEY NOT NULL DEFAULT 0,
    Pi_K             MONEY NOT NULL DEFAULT 0,
    P_zw0            MONEY NOT NULL DEFAULT 0,
    P_zw1            MONEY NOT NULL DEFAULT 0,
    P_zw2            MONEY NOT NULL DEFAULT 0,
    P_zw3            MONEY NOT NULL DEFAULT 0,
    P_zw4            MONEY NOT NULL DEFAULT 0,
    P_zw5            MONEY NOT NULL DEFAULT 0,
    P_zw8            MONEY NOT NULL DEFAULT 0,
    odlD1            MONEY NOT NULL DEFAULT 0,
    odlD2            MONEY NOT NULL DEFAULT 0,
    dochPoOdl        MONEY NOT NULL DEFAULT 0,
    pod              MONEY NOT NULL DEFAULT 0,
    dolP             MONEY NOT NULL DEFAULT 0,
    odlP             MONEY NOT NULL DEFAULT 0,
    podN             MONEY NOT NULL DEFAULT 0,
    DoZaplaty        MONEY NOT NULL DEFAULT 0,
    Nadplata         MONEY NOT NULL DEFAULT 0,
    Koszt            SMALLINT NOT NULL DEFAULT 1,
    RO2              VARCHAR(1) COLLATE PL_CI,
    Pi_N1            VARCHAR(200) COLLATE PL_CI,
    Pi_N2            VARCHAR(200) COLLATE PL_CI,
    Pi_N3            VARCHAR(200) COLLATE PL_CI,
    NazD2            VARCHAR(200) COLLATE PL_CI,
    NazP             VARCHAR(200) COLLATE PL_CI,
    Aktualizacja     DATETIME,
    Uzytkownik       VARCHAR(20) COLLATE PL_CI,
    UNIQUE (JK, Rok, UID_tblPracownicy)
);

-- Persons per XML file: Typ 1 PIT-11, 2 PIT-40; UID the file's identifier.
CREATE TABLE kdtPityZ (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    Typ               SMALLINT NOT NULL,
    JK                SMALLINT NOT NULL,
    Rok               SMALLINT NOT NULL,
    UID_tblPracownicy UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL,
    Zbior             VARCHAR(100) COLLATE PL_CI NOT NULL,
    UID               UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL,
    Aktualizacja      DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')),
    Uzytkownik        VARCHAR(20) COLLATE PL_CI
);

CREATE INDEX kdtPityZ_Plik ON kdtPityZ (JK, Rok, UID);

-- Stored e-Deklaracje documents; a sending module fills RefID, UPO and Status.
CREATE TABLE tblDeklaracje (
    ID         INTEGER PRIMARY KEY AUTOINCREMENT,
    JK         SMALLINT NOT NULL,
    Modul      VARCHAR(20) COLLATE PL_CI NOT NULL,
    DataW      DATETIME NOT NULL,
    Typ        VARCHAR(10) COLLATE PL_CI NOT NULL,
    Okres      VARCHAR(10) COLLATE PL_CI,
    Wersja     INT,
    Cel        SMALLINT,
    Plik       VARCHAR(255) COLLATE PL_CI NOT NULL,
    Zawartosc  TEXT,
    TypDok     VARCHAR(1) COLLATE PL_CI,
    RefID      VARCHAR(100) COLLATE PL_CI,
    UPO        TEXT,
    Status     INT
);

-- The tax scale of a year: up to five brackets with their upper limits and rates.
CREATE TABLE kdsTabelaPodatkowa (
    Rok   SMALLINT PRIMARY KEY,
    UlgaR MONEY NOT NULL DEFAULT 0,
    IlPr  INT NOT NULL,
    Kw1   MONEY, Kw2 MONEY, Kw3 MONEY, Kw4 MONEY,
    Pr1   MONEY, Pr2 MONEY, Pr3 MONEY, Pr4 MONEY, Pr5 MONEY
);

INSERT INTO kdsTabelaPodatkowa (Rok, UlgaR, IlPr, Kw1, Pr1, Pr2) VALUES (2016, 556.02, 2, 85528, 18, 32);
INSERT INTO kdsTabelaPodatkowa (Rok, UlgaR, IlPr, Kw1, Pr1, Pr2) VALUES (2017, 556.02, 2, 85528, 18, 32);
INSERT INTO kdsTabelaPodatkowa (Rok, UlgaR, IlPr, Kw1, Pr1, Pr2) VALUES (2018, 556.02, 2, 85528, 18, 32);
INSERT INTO kdsTabelaPodatkowa (Rok, UlgaR, IlPr, Kw1, Pr1, Pr2) VALUES (2019, 525.12, 2, 85528, 17.75, 32);
INSERT INTO kdsTabelaPodatkowa (Rok, UlgaR, IlPr, Kw1, Pr1, Pr2) VALUES (2020, 525.12, 2, 85528, 17, 32);
INSERT INTO kdsTabelaPodatkowa (Rok, UlgaR, IlPr, Kw1, Pr1, Pr2) VALUES (2021, 525.12, 2, 85528, 17, 32);
INSERT INTO kdsTabelaPodatkowa (Rok, UlgaR, IlPr, Kw1, Pr1, Pr2) VALUES (2022, 3600, 2, 120000, 12, 32);
INSERT INTO kdsTabelaPodatkowa (Rok, UlgaR, IlPr, Kw1, Pr1, Pr2) VALUES (2023, 3600, 2, 120000, 12, 32);
INSERT INTO kdsTabelaPodatkowa (Rok, UlgaR, IlPr, Kw1, Pr1, Pr2) VALUES (2024, 3600, 2, 120000, 12, 32);
