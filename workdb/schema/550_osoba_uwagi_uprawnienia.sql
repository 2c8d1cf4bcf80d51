-- The notes kept on a person (who wrote them and when) and the person's
-- entitlements (kind from kdsTypyUprawnien, the document, when obtained and until
-- when valid): what the person's data sheet prints.
CREATE TABLE kdtPracownicy_Uwagi (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    UID_tblPracownicy UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL REFERENCES tblPracownicy (UID),
    Data              DATETIME NOT NULL,
    Uwagi             VARCHAR(500) COLLATE PL_CI NOT NULL,
    Uzytkownik        VARCHAR(20) COLLATE PL_CI
);
CREATE INDEX kdtPracownicy_Uwagi_Osoba ON kdtPracownicy_Uwagi (UID_tblPracownicy, Data);

CREATE TABLE kdtUprawnienia (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    UID_tblPracownicy UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL REFERENCES tblPracownicy (UID),
    TypUprawnienia    VARCHAR(5) COLLATE PL_CI NOT NULL REFERENCES kdsTypyUprawnien (Symbol),
    NrDokumentu       VARCHAR(30) COLLATE PL_CI,
    DataZdobycia      DATETIME NOT NULL,
    DataWaznosci      DATETIME,
    Uwagi             VARCHAR(200) COLLATE PL_CI
);
CREATE INDEX kdtUprawnienia_Osoba ON kdtUprawnienia (UID_tblPracownicy, DataZdobycia);
