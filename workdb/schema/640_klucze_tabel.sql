-- The keys of the tables whose rows are named by more than their ID: a transfer rule
-- of a wage column (the unit, the column and the component or label), a unit's PPK
-- rates from a day, a person's absence to be paid in a month by its type, a menu item
-- of a module by its component name (compared as the window compares it, without
-- regard to case). A database that already holds
-- two rows of one key stops its upgrade, which names them; no row is dropped.
CREATE UNIQUE INDEX kdsZusRp7_Klucz ON kdsZusRp7 (JK, Typ, Skladnik);
DROP INDEX kdsZusRp7_Typ;
CREATE UNIQUE INDEX kdsZusERP7_Klucz ON kdsZusERP7 (JK, Typ, Skladnik);
DROP INDEX kdsZusERP7_Typ;
CREATE UNIQUE INDEX kdsPPK_Klucz ON kdsPPK (JK, DataOd);
CREATE UNIQUE INDEX kdtAbsencjeWypl_Klucz ON kdtAbsencjeWypl (UID_tblPracownicy, Rok, Miesiac, TypAbsencji);
CREATE UNIQUE INDEX toolSysMenu_Klucz ON toolSysMenu (IDMod, Name);
