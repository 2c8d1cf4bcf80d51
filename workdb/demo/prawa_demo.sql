-- Menu rights of the demo login KADRY (the login ADMIN is a system administrator
-- and needs none): contract types, contract parameters, the person register,
-- the ERP-7 certificates and the menu information read-only; access restrictions and one GUS report
-- withdrawn. The person register's item is named in another letter case, as
-- rights written by other programs may be.
INSERT INTO toolMenuUz (IDMod, Login, Name, Typ, Dostep) VALUES (7, 'KADRY', 'zlec_typy', 2, 1);
INSERT INTO toolMenuUz (IDMod, Login, Name, Typ, Dostep) VALUES (7, 'KADRY', 'zlec_par', 2, 1);
INSERT INTO toolMenuUz (IDMod, Login, Name, Typ, Dostep) VALUES (7, 'KADRY', 'KAD_PRACOWNICY', 2, 1);
INSERT INTO toolMenuUz (IDMod, Login, Name, Typ, Dostep) VALUES (7, 'KADRY', 'Inn_Menu', 2, 1);
INSERT INTO toolMenuUz (IDMod, Login, Name, Typ, Dostep) VALUES (7, 'KADRY', 'Nowalistapac1', 1, 0);
INSERT INTO toolMenuUz (IDMod, Login, Name, Typ, Dostep) VALUES (7, 'KADRY', 'gus_Z02', 0, 1);
INSERT INTO toolMenuUz (IDMod, Login, Name, Typ, Dostep) VALUES (7, 'KADRY', 'zlec_prz', 1, 1);
INSERT INTO toolMenuUz (IDMod, Login, Name, Typ, Dostep) VALUES (7, 'KADRY', 'Zes_ZusERP7', 2, 1);
