-- Working time: the common calendar, the individual calendars of the persons, the
-- recorded hours of each day and the absences; with the views the work-time
-- reports read.
--
-- Times are whole minutes: the planned (nominal) time of a day, the time worked,
-- overtime and night hours; arrival and departure as minutes after midnight.

-- The common calendar, one row per day: R working day, W day off (Saturday,
-- Sunday, the day off for a holiday that falls on a Saturday), S holiday.
CREATE TABLE kdsKalendarz (
    Data    DATETIME NOT NULL PRIMARY KEY,
    TypDnia VARCHAR(1) COLLATE PL_CI NOT NULL,
    Opis    VARCHAR(60) COLLATE PL_CI
);

-- A person's planned days: the day code (the type of the day, R, W, P or S, and
-- for a working day the shift's character of kdsKodDnia1), the shift and the
-- nominal time.
CREATE TABLE kdtKalendarzIndywidualny (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    UID_tblPracownicy UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL REFERENCES tblPracownicy (UID),
    Data              DATETIME NOT NULL,
    KodDnia           VARCHAR(2) COLLATE PL_CI NOT NULL,
    NumerZmiany       TINYINT,
    CzasNom           SMALLINT NOT NULL DEFAULT 0,
    UNIQUE (UID_tblPracownicy, Data)
);

-- The recorded working time of a person's day.
CREATE TABLE kdtCzasPracy (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    UID_tblPracownicy UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL REFERENCES tblPracownicy (UID),
    Data              DATETIME NOT NULL,
    Wejscie           SMALLINT,
    Wyjscie           SMALLINT,
    CzasPracy         SMALLINT NOT NULL DEFAULT 0,
    Nadg50            SMALLINT NOT NULL DEFAULT 0,
    Nadg100           SMALLINT NOT NULL DEFAULT 0,
    Nocne             SMALLINT NOT NULL DEFAULT 0,
    UNIQUE (UID_tblPracownicy, Data)
);

-- A person's absences, by the absence type's symbol, from the first to the last day.
CREATE TABLE kdtAbsencje (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    UID_tblPracownicy UNIQUEIDENTIFIER COLLATE PL_CI NOT NULL REFERENCES tblPracownicy (UID),
    TypAbsencji       VARCHAR(3) COLLATE PL_CI NOT NULL,
    DataOd            DATETIME NOT NULL,
    DataDo            DATETIME NOT NULL
);

CREATE INDEX kdtAbsencje_Osoba ON kdtAbsencje (UID_tblPracownicy, DataOd);
