-- The contracts window: the individual contract parameters of a person (the place
-- of work copied into each new bill and the transfer component of the hand-over
-- to a payroll list), one row per person, and the look-ups of a person's contracts.

CREATE TABLE kdtZlecenia1 (
    UID_tblPracownicy UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL PRIMARY KEY REFERENCES tblPracownicy (UID),
    ZakladPracy       VARCHAR(250) COLLATE PL_CI,
    SklP              VARCHAR(4) COLLATE PL_CI,
    Aktualizacja      DATETIME,
    Uzytkownik        VARCHAR(20) COLLATE PL_CI
);

CREATE INDEX kdtZlecenia_Osoba ON kdtZlecenia (UID_tblPracownicy);
CREATE INDEX kdtStanowiska_Osoba ON kdtStanowiska (UID_tblPracownicy, Nr);
