-- Programs (modules) that keep their menus and menu rights in the work database,
-- the stored menu trees and the logins' rights to menu items.

-- Modules by their key; the program looks its own identifier up by its key.
CREATE TABLE toolModuly (
    IDMod INT NOT NULL PRIMARY KEY,
    Klucz VARCHAR(30) COLLATE PL_CI NOT NULL UNIQUE,
    Nazwa VARCHAR(100) COLLATE PL_CI
);

INSERT INTO toolModuly (IDMod, Klucz, Nazwa) VALUES (7, 'R27-MOVITZ', 'Kadry i płace - umowy zlecenia');

-- A module's menu as the program last wrote it: one row per item in the order of
-- a depth-first walk (Lp from 1), Poziom 0 for a top-level menu; wsk 1 for rows
-- written by the last update.
CREATE TABLE toolSysMenu (
    ID     INTEGER PRIMARY KEY AUTOINCREMENT,
    IDMod  INT NOT NULL,
    Name   VARCHAR(100) COLLATE PL_CI NOT NULL,
    Nazwa  VARCHAR(255) COLLATE PL_CI,
    Poziom SMALLINT NOT NULL DEFAULT 0,
    Lp     INT NOT NULL DEFAULT 0,
    wsk    BIT NOT NULL DEFAULT 0
);

CREATE INDEX toolSysMenu_Modul ON toolSysMenu (IDMod, Lp);

-- A login's right to a menu item of a module, by the item's component name:
-- Dostep 0 withdraws the item; Typ 0 no access, 2 read-only, 1 full access.
-- Items without a row keep full access.
CREATE TABLE toolMenuUz (
    ID     INTEGER PRIMARY KEY AUTOINCREMENT,
    IDMod  INT NOT NULL,
    Login  VARCHAR(20) COLLATE PL_CI NOT NULL,
    Name   VARCHAR(100) COLLATE PL_CI NOT NULL,
    Typ    SMALLINT NOT NULL DEFAULT 1,
    Dostep BIT NOT NULL DEFAULT 1,
    UNIQUE (IDMod, Login, Name)
);
