-- The summaries window: the row names of the blank time list, the ways in which an
-- employment ends and the ended positions' figures for the work certificate, the
-- dictionaries of qualification and medical examination types, and a person's daily
-- working-time norm.

CREATE TABLE kdsZestCzasy (
    JK           SMALLINT NOT NULL,
    Lp           INT NOT NULL,
    Nazwa        VARCHAR(100) COLLATE PL_CI,
    Aktualizacja DATETIME,
    Uzytkownik   VARCHAR(20) COLLATE PL_CI,
    PRIMARY KEY (JK, Lp)
);

CREATE TABLE kdsSposobyRozwiazaniaUmowy (
    Symbol VARCHAR(5) COLLATE PL_CI NOT NULL PRIMARY KEY,
    Nazwa  VARCHAR(150) COLLATE PL_CI NOT NULL
);

CREATE TABLE kdsTypyUprawnien (
    Symbol VARCHAR(5) COLLATE PL_CI NOT NULL PRIMARY KEY,
    Nazwa  VARCHAR(100) COLLATE PL_CI NOT NULL
);

CREATE TABLE kdsTypyBadan (
    Symbol VARCHAR(5) COLLATE PL_CI NOT NULL PRIMARY KEY,
    Nazwa  VARCHAR(100) COLLATE PL_CI NOT NULL
);

ALTER TABLE kdtStanowiska ADD COLUMN SposobZwolnienia VARCHAR(5) COLLATE PL_CI;
ALTER TABLE kdtStanowiska ADD COLUMN UrlopWyk SMALLINT;
ALTER TABLE kdtStanowiska ADD COLUMN UrlopZad SMALLINT;
ALTER TABLE kdtStanowiska ADD COLUMN EkwiwalentDni SMALLINT;
ALTER TABLE kdtStanowiska ADD COLUMN Dni188 SMALLINT;

ALTER TABLE tblPracownicy ADD COLUMN CzasNomG SMALLINT;
ALTER TABLE tblPracownicy ADD COLUMN CzasNomM SMALLINT;
