-- Annual tax declarations, the windows: the computation rules of a unit's year,
-- the pay of a year by person and declaration row, the kind of tax number of a
-- person, and the log of persons per XML file, whose older rows have no file
-- identifier.

-- The rules of a unit's year for each declaration (Typ "11" or "40"): Kod "E"
-- rows name the pay components and tax types of a declaration row (Lp).
CREATE TABLE kdtPityA (
    UID          UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL PRIMARY KEY,
    JK           SMALLINT NOT NULL,
    Typ          VARCHAR(4) COLLATE PL_CI NOT NULL,
    Rok          SMALLINT NOT NULL,
    Kod          VARCHAR(1) COLLATE PL_CI,
    Lp           SMALLINT,
    Nazwa        VARCHAR(200) COLLATE PL_CI,
    TypPodatku   VARCHAR(50) COLLATE PL_CI,
    Skl1         VARCHAR(200) COLLATE PL_CI,
    Skl2         VARCHAR(4) COLLATE PL_CI,
    TypPodatku1  VARCHAR(50) COLLATE PL_CI,
    Kwota        MONEY,
    Aktualizacja DATETIME,
    Uzytkownik   VARCHAR(20) COLLATE PL_CI
);

CREATE INDEX kdtPityA_Rok ON kdtPityA (JK, Typ, Rok, Lp);

-- 1: the person files with the NIP although a PESEL is known.
ALTER TABLE tblPracownicy ADD COLUMN TypUS SMALLINT;

-- Log rows written before files had identifiers keep UID empty.
CREATE TABLE kdtPityZ_nowa (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    Typ               SMALLINT NOT NULL,
    JK                SMALLINT NOT NULL,
    Rok               SMALLINT NOT NULL,
    UID_tblPracownicy UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL,
    Zbior             VARCHAR(100) COLLATE PL_CI,
    UID               UNIQUEIDENTIFIER COLLATE PL_CI,
    Aktualizacja      DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')),
    Uzytkownik        VARCHAR(20) COLLATE PL_CI
);
INSERT INTO kdtPityZ_nowa (ID, Typ, JK, Rok, UID_tblPracownicy, Zbior, UID, Aktualizacja, Uzytkownik)
SELECT ID, Typ, JK, Rok, UID_tblPracownicy, Zbior, UID, Aktualizacja, Uzytkownik FROM kdtPityZ;
DROP TABLE kdtPityZ;
ALTER TABLE kdtPityZ_nowa RENAME TO kdtPityZ;
CREATE INDEX kdtPityZ_Plik ON kdtPityZ (JK, Rok, UID);
