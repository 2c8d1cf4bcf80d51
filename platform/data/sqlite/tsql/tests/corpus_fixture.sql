-- The tables the corpus texts read, declared as the work database declares them:
-- SQL Server type names, texts, GUIDs and dates with the Polish collation.
CREATE TABLE sysdatabases (Name nvarchar(128) COLLATE PL_CI);
INSERT INTO sysdatabases VALUES ('KADRY_DEMO'), ('Łódź'), ('archiwum');
CREATE TABLE sysobjects (name nvarchar(128) COLLATE PL_CI, xtype char(2) COLLATE PL_CI);
INSERT INTO sysobjects VALUES ('fktPlanKont', 'U'), ('tblPracownicy', 'U'), ('kdsParametry', 'U');
CREATE TABLE toolSysVersion (Wersja varchar(20) COLLATE PL_CI, Del bit);
INSERT INTO toolSysVersion VALUES ('1.0.0.1', 0);
CREATE TABLE toolSysMenu (IDMod int, wsk bit);
CREATE TABLE tblPracownicy (UID uniqueidentifier COLLATE PL_CI, JK smallint, NrEto int, Nazwisko nvarchar(50) COLLATE PL_CI,
  Imie nvarchar(50) COLLATE PL_CI, ImieDrugie nvarchar(30) COLLATE PL_CI, Pracownik bit, DataZwolnienia datetime COLLATE PL_CI,
  DataUrodzenia datetime COLLATE PL_CI, Jedn varchar(15) COLLATE PL_CI, Komorka varchar(10) COLLATE PL_CI, NrListy int,
  Pesel varchar(11) COLLATE PL_CI, NIP varchar(13) COLLATE PL_CI, TypUS tinyint);
INSERT INTO tblPracownicy VALUES
  ('{6F1E2A3B-0000-0000-0000-000000000001}', 1, 7, 'Kowalski', 'Jan', NULL, 1, NULL, '2000-05-01 00:00:00.000', 'J1', 'K1', 1, '00250112345', NULL, 0),
  ('{6F1E2A3B-0000-0000-0000-000000000002}', 1, 8, 'Łukasiewicz', 'Anna', 'Maria', 1, NULL, '1980-01-15 00:00:00.000', 'J1', 'K2', 1, '', '1234563218', 1);
CREATE TABLE kdsParametry (JK smallint, NIP varchar(13) COLLATE PL_CI, Regon varchar(14) COLLATE PL_CI, NazwaFirmy nvarchar(100) COLLATE PL_CI,
  Kod varchar(6) COLLATE PL_CI, Miasto nvarchar(50) COLLATE PL_CI, Ulica nvarchar(50) COLLATE PL_CI, NrDomu varchar(10) COLLATE PL_CI,
  NrLokalu varchar(10) COLLATE PL_CI);
INSERT INTO kdsParametry VALUES (1, '123-456-32-18', '123456785', 'Firma Sp. z o.o.', '00-001', 'Warszawa', 'Długa  ', '5', '12');
CREATE TABLE kdsOgrDostepF (JK smallint, F int, Uz varchar(20) COLLATE PL_CI, ID int);
CREATE TABLE kdtUbezpieczenia (UID_tblPracownicy uniqueidentifier COLLATE PL_CI, NrKolejny int, DataA datetime COLLATE PL_CI, FP bit, FG bit);
INSERT INTO kdtUbezpieczenia VALUES ('{6F1E2A3B-0000-0000-0000-000000000001}', 1, '2024-01-15 00:00:00.000', 0, 1),
  ('{6F1E2A3B-0000-0000-0000-000000000002}', 1, '2024-02-15 00:00:00.000', 0, 0);
CREATE TABLE kdtPracownicy_UID (UID uniqueidentifier COLLATE PL_CI, UID_tblPracownicy uniqueidentifier COLLATE PL_CI);
CREATE TABLE kdsTypyNK (Symbol varchar(5) COLLATE PL_CI, Nazwa nvarchar(50) COLLATE PL_CI, Typ tinyint);
INSERT INTO kdsTypyNK VALUES ('A', 'Alfa', 0), ('B', NULL, 0), ('C', 'Gamma', 1);
CREATE TABLE kdtStanowiska (UID_tblPracownicy uniqueidentifier COLLATE PL_CI, Nr int, DataOd datetime COLLATE PL_CI, DataDo datetime COLLATE PL_CI,
  Stanowisko varchar(10) COLLATE PL_CI, SposobZwolnienia varchar(5) COLLATE PL_CI);
INSERT INTO kdtStanowiska VALUES ('{6F1E2A3B-0000-0000-0000-000000000001}', 1, '2023-03-01 00:00:00.000', NULL, 'PRG', NULL),
  ('{6F1E2A3B-0000-0000-0000-000000000001}', 2, '2024-01-02 00:00:00.000', '2024-06-30 00:00:00.000', 'KIE', 'W');
CREATE TABLE kdsStanowiska (Symbol varchar(10) COLLATE PL_CI, Nazwa nvarchar(50) COLLATE PL_CI);
INSERT INTO kdsStanowiska VALUES ('prg', 'Programista'), ('KIE', 'Kierownik');
CREATE TABLE kdsSposobyRozwiazaniaUmowy (Symbol varchar(5) COLLATE PL_CI, Nazwa nvarchar(50) COLLATE PL_CI);
INSERT INTO kdsSposobyRozwiazaniaUmowy VALUES ('w', 'Wypowiedzenie');
CREATE TABLE kdsTypyZlecen (Symbol int, Nazwa nvarchar(50) COLLATE PL_CI, TypPodatku varchar(2) COLLATE PL_CI);
INSERT INTO kdsTypyZlecen VALUES (2, 'Zlecenie', 'Z'), (1, 'Dzieło', 'A');
CREATE TABLE kdsTypyPodatkow (TypPodatku varchar(2) COLLATE PL_CI, Podatek money);
INSERT INTO kdsTypyPodatkow VALUES ('a', 12), ('Z', 12);
CREATE TABLE kdtPPK (UID_tblPracownicy uniqueidentifier COLLATE PL_CI, PPK money, PPKz money, DataOd datetime COLLATE PL_CI, DataDo datetime COLLATE PL_CI);
INSERT INTO kdtPPK VALUES ('{6F1E2A3B-0000-0000-0000-000000000001}', 1, 1, '2020-01-01 00:00:00.000', '2022-12-31 00:00:00.000'),
  ('{6F1E2A3B-0000-0000-0000-000000000001}', 2, 1.5, '2023-01-01 00:00:00.000', NULL);
CREATE TABLE kdtPracownicy_Par (UID_tblPracownicy uniqueidentifier COLLATE PL_CI, Typ int, DataOd datetime COLLATE PL_CI, DataDo datetime COLLATE PL_CI);
INSERT INTO kdtPracownicy_Par VALUES ('{6F1E2A3B-0000-0000-0000-000000000001}', 12, '2024-01-31 00:00:00.000', '2024-01-31 00:00:00.000');
CREATE TABLE kdtListy_wykaz (UID uniqueidentifier COLLATE PL_CI, JK smallint, Numer int, Miesiac int, Rok int, Nazwa nvarchar(50) COLLATE PL_CI,
  DataWyplaty datetime COLLATE PL_CI, DataZatw datetime COLLATE PL_CI);
INSERT INTO kdtListy_wykaz VALUES ('{6F1E2A3B-0000-0000-0000-0000000000B1}', 1, 3, 1, 2024, 'Styczeń', '2024-02-10 00:00:00.000', '2024-02-09 00:00:00.000');
CREATE TABLE kdtListy_pozycje (UID uniqueidentifier COLLATE PL_CI, UID_kdtListy_wykaz uniqueidentifier COLLATE PL_CI,
  UID_tblPracownicy uniqueidentifier COLLATE PL_CI, Zwoln26 money, PodstawaPod money, NadwZal money);
INSERT INTO kdtListy_pozycje VALUES ('{6F1E2A3B-0000-0000-0000-0000000000C1}', '{6F1E2A3B-0000-0000-0000-0000000000B1}',
  '{6F1E2A3B-0000-0000-0000-000000000001}', 250.5, 1000, NULL);
CREATE TABLE kdtListy_kwoty (UID_kdtListy_pozycje uniqueidentifier COLLATE PL_CI, SkladnikPlac varchar(4) COLLATE PL_CI);
CREATE TABLE kdsSkladnikiPlac (JK smallint, Symbol varchar(4) COLLATE PL_CI, Nazwa nvarchar(50) COLLATE PL_CI, Kolejnosc int);
CREATE TABLE kdtZlecenia1 (UID_tblPracownicy uniqueidentifier COLLATE PL_CI);
INSERT INTO kdtZlecenia1 VALUES ('{6F1E2A3B-0000-0000-0000-000000000001}'), ('{6F1E2A3B-0000-0000-0000-000000000002}');
CREATE TABLE kdtAbsencjeWypl (UID_tblPracownicy uniqueidentifier COLLATE PL_CI, GodzRob int, MinRob int, Rok int, Miesiac int, TypAbsencji varchar(3) COLLATE PL_CI);
INSERT INTO kdtAbsencjeWypl VALUES ('{6F1E2A3B-0000-0000-0000-000000000001}', 2, 30, 2024, 1, 'CH');
CREATE TABLE kdtZusZ3 (UID_tblPracownicy uniqueidentifier COLLATE PL_CI);
CREATE TABLE kdsTypyAbsencji (Symbol varchar(3) COLLATE PL_CI, Nazwa nvarchar(50) COLLATE PL_CI, KodZUS varchar(3) COLLATE PL_CI);
INSERT INTO kdsTypyAbsencji VALUES ('CH', 'Choroba', '331'), ('UW', 'Urlop', NULL), ('OP', 'Opieka', '121');
CREATE TABLE kdtZusRp7_w (UID_kdtZusRp7 uniqueidentifier COLLATE PL_CI, W1 int, W2 money, W3 money, W4 money, W5 money, W6 money);
CREATE TABLE kdtZusERP7z (ID_kdtZusERP7 int, Ztyp int, Zod datetime COLLATE PL_CI);
CREATE TABLE kdsZusRp7 (ID INTEGER PRIMARY KEY AUTOINCREMENT, JK smallint, Typ int, Skladnik varchar(4) COLLATE PL_CI);
CREATE TABLE kdtBadania (UID_tblPracownicy uniqueidentifier COLLATE PL_CI, DataBadania datetime COLLATE PL_CI, DataWaznosci datetime COLLATE PL_CI);
CREATE TABLE kdtPracownicy_Uwagi (UID_tblPracownicy uniqueidentifier COLLATE PL_CI, Uzytkownik varchar(20) COLLATE PL_CI, Data datetime COLLATE PL_CI);
CREATE TABLE kdsHarmonogramCz (UID_tblPracownicy uniqueidentifier COLLATE PL_CI, Rok int, Miesiac int, Grupa varchar(5) COLLATE PL_CI);
INSERT INTO kdsHarmonogramCz VALUES ('{6F1E2A3B-0000-0000-0000-000000000001}', 2024, 1, 'a');
CREATE TABLE kdtKalendarzIndywidualny (UID_tblPracownicy uniqueidentifier COLLATE PL_CI, Data datetime COLLATE PL_CI, NumerZmiany int, KodDnia varchar(2) COLLATE PL_CI);
INSERT INTO kdtKalendarzIndywidualny VALUES ('{6F1E2A3B-0000-0000-0000-000000000001}', '2024-01-02 00:00:00.000', 1, 'P'),
  ('{6F1E2A3B-0000-0000-0000-000000000001}', '2024-02-01 00:00:00.000', 1, 'P');
CREATE TABLE kdtPity (ID INTEGER PRIMARY KEY, JK smallint, Rok int, Typ varchar(2) COLLATE PL_CI, UID_tblPracownicy uniqueidentifier COLLATE PL_CI);
INSERT INTO kdtPity VALUES (1, 1, 2024, '40', '{6F1E2A3B-0000-0000-0000-000000000001}'), (2, 1, 2024, '40', '{6F1E2A3B-0000-0000-0000-000000000002}'),
  (3, 1, 2023, '40', '{6F1E2A3B-0000-0000-0000-000000000002}');
CREATE TABLE tblDeklaracje (ID INTEGER PRIMARY KEY, Modul varchar(20) COLLATE PL_CI, Typ varchar(10) COLLATE PL_CI);
INSERT INTO tblDeklaracje VALUES (1, 'r27-movit', 'pit-11');
CREATE TABLE kdtPityZ (UID uniqueidentifier COLLATE PL_CI, Typ tinyint, Zbior nvarchar(100) COLLATE PL_CI, Aktualizacja datetime COLLATE PL_CI,
  UID_tblPracownicy uniqueidentifier COLLATE PL_CI);
CREATE TABLE kdsKodDnia1 (KodDnia1 varchar(2) COLLATE PL_CI);
INSERT INTO kdsKodDnia1 VALUES ('Ż'), ('b'), ('A');
CREATE TABLE kdsTabelaPodatkowa (Rok int, Kw1 money);
INSERT INTO kdsTabelaPodatkowa VALUES (2023, 90), (2024, 100);
-- Read by the texts of the windows, without rows.
ALTER TABLE kdtUbezpieczenia ADD COLUMN LicznikE int;
ALTER TABLE kdtUbezpieczenia ADD COLUMN MianownikE int;
ALTER TABLE kdtUbezpieczenia ADD COLUMN UbezpEmerytalne int;
ALTER TABLE kdtUbezpieczenia ADD COLUMN UbezpRentowe int;
ALTER TABLE kdtUbezpieczenia ADD COLUMN UbezpChorobowe int;
ALTER TABLE kdtUbezpieczenia ADD COLUMN UbezpWypadkowe int;
ALTER TABLE kdtUbezpieczenia ADD COLUMN UbezpZdrowotne int;
ALTER TABLE kdtUbezpieczenia ADD COLUMN FEP int;
ALTER TABLE kdtUbezpieczenia ADD COLUMN DataOd datetime COLLATE PL_CI;
ALTER TABLE kdtUbezpieczenia ADD COLUMN DataDo datetime COLLATE PL_CI;
ALTER TABLE tblPracownicy ADD COLUMN NrDowoduOsob int;
ALTER TABLE tblPracownicy ADD COLUMN NrPaszportu int;
ALTER TABLE kdsTypyAbsencji ADD COLUMN PodlegaWymiarowaniu int;
ALTER TABLE kdtStanowiska ADD COLUMN Zatrudnienie int;
ALTER TABLE kdtStanowiska ADD COLUMN TypUmowy varchar(50) COLLATE PL_CI;
CREATE TABLE kdtZusERP7 (ID int, UID_tblPracownicy uniqueidentifier COLLATE PL_CI, DataZasw datetime COLLATE PL_CI, UrlBezpl varchar(50) COLLATE PL_CI, UrlWych varchar(50) COLLATE PL_CI, WynChor varchar(50) COLLATE PL_CI, ZasChor varchar(50) COLLATE PL_CI, SwRech varchar(50) COLLATE PL_CI, Zal varchar(50) COLLATE PL_CI);
CREATE TABLE kdsPokrewienstwo (Symbol varchar(50) COLLATE PL_CI, Nazwa varchar(50) COLLATE PL_CI);
CREATE TABLE kdtDzieci (ID int, UID_tblPracownicy uniqueidentifier COLLATE PL_CI, DataUrodzenia datetime COLLATE PL_CI, Pokrew int);
CREATE TABLE kdtUprawnienia (UID_tblPracownicy uniqueidentifier COLLATE PL_CI, TypUprawnienia varchar(50) COLLATE PL_CI, DataZdobycia datetime COLLATE PL_CI, DataWaznosci datetime COLLATE PL_CI);
CREATE TABLE kdsTypyUprawnien (Symbol varchar(50) COLLATE PL_CI, Nazwa varchar(50) COLLATE PL_CI);
CREATE TABLE kdsOgrDostep (JK int, Uz varchar(50) COLLATE PL_CI, ID int);
CREATE TABLE kdsJednostki (JK int, Symbol varchar(50) COLLATE PL_CI, Nazwa varchar(50) COLLATE PL_CI);
CREATE TABLE kdsKomorkiKosztow (JK int, Symbol varchar(50) COLLATE PL_CI, Nazwa varchar(50) COLLATE PL_CI);
CREATE TABLE kdsNumeryListPlac (JK int, Numer int, Nazwa varchar(50) COLLATE PL_CI);
CREATE TABLE kdsRodzajeZatrudnienia (Symbol varchar(50) COLLATE PL_CI, Nazwa varchar(50) COLLATE PL_CI);
CREATE TABLE kdsSystemyPlac (Symbol varchar(50) COLLATE PL_CI, Nazwa varchar(50) COLLATE PL_CI);
CREATE TABLE kdsTypyBadan (Symbol varchar(50) COLLATE PL_CI, Nazwa varchar(50) COLLATE PL_CI);
CREATE TABLE kdsTypyUmow (Symbol varchar(50) COLLATE PL_CI, Nazwa varchar(50) COLLATE PL_CI);
CREATE TABLE kdsZestCzasy (JK int, Lp int);
CREATE TABLE kdtRcpWar (UID_tblPracownicy uniqueidentifier COLLATE PL_CI);
CREATE TABLE kdtZusERP7w (ID_kdtZusERP7 int, W1 int);
CREATE TABLE kdsKodyAbsencjiZUS (Symbol varchar(50) COLLATE PL_CI, Nazwa varchar(50) COLLATE PL_CI);
CREATE TABLE kdtZusRp7_z (UID_kdtZusRp7 uniqueidentifier COLLATE PL_CI, ZNr int, Ztyp int, Zod datetime COLLATE PL_CI);
CREATE TABLE kdsKasyChorych (Symbol varchar(50) COLLATE PL_CI, Nazwa varchar(50) COLLATE PL_CI);
CREATE TABLE kdsWersjeKalendarza (Symbol varchar(50) COLLATE PL_CI, Nazwa varchar(50) COLLATE PL_CI);
CREATE TABLE kdtZlecenia (UID uniqueidentifier COLLATE PL_CI, UID_tblPracownicy uniqueidentifier COLLATE PL_CI);
-- Rows for the texts of the windows: where an answer shows the order (the Polish
-- collation, case not counting), NULLs in joined texts, and what a condition drops.
INSERT INTO toolSysMenu VALUES (3, 1), (4, 1), (3, 0);
INSERT INTO kdsOgrDostepF VALUES (1, 1, 'MAREK', 0), (1, 1, 'adam', 5), (1, 1, 'ŁUKASZ', 2), (1, 1, 'Adam', 1), (1, 2, 'BOGDAN', 3), (2, 1, 'CEZARY', 4);
INSERT INTO kdsOgrDostep VALUES (1, 'Żaneta', 1), (1, 'zenon', 2), (1, 'Zenon', 0), (2, 'Adam', 3);
INSERT INTO kdsSkladnikiPlac VALUES (1, 'W01', 'Wynagrodzenie zasadnicze', 1), (1, 'S10', 'Zasiłek chorobowy', 2), (1, 'N05', 'Nieobecność', 2),
  (1, 'P01', 'Potrącenie', 4), (1, 'U02', NULL, 4), (1, 'Z07', 'Zwrot kosztów', 3), (2, 'W01', 'Inna firma', 1);
INSERT INTO kdtListy_kwoty VALUES ('{6F1E2A3B-0000-0000-0000-000000000001}', 'Z07'), ('{6F1E2A3B-0000-0000-0000-000000000001}', 'S10'),
  ('{6F1E2A3B-0000-0000-0000-000000000001}', 'A1'), ('{6F1E2A3B-0000-0000-0000-000000000001}', 'W01'),
  ('{6F1E2A3B-0000-0000-0000-000000000001}', 'U02'), ('{6F1E2A3B-0000-0000-0000-0000000000C1}', 'W02');
INSERT INTO kdtListy_pozycje VALUES ('{6F1E2A3B-0000-0000-0000-000000000001}', '{6F1E2A3B-0000-0000-0000-000000000001}',
  '{6F1E2A3B-0000-0000-0000-000000000002}', NULL, 500, 12.5),
  ('{6F1E2A3B-0000-0000-0000-0000000000C3}', '{6F1E2A3B-0000-0000-0000-000000000001}', '{6F1E2A3B-0000-0000-0000-000000000001}', 100, NULL, NULL);
INSERT INTO kdtZusRp7_w VALUES ('{6F1E2A3B-0000-0000-0000-0000000000D1}', 2, 100, NULL, 50.5, 0, 10),
  ('{6F1E2A3B-0000-0000-0000-0000000000D1}', 1, NULL, 0.25, NULL, NULL, NULL), ('{6F1E2A3B-0000-0000-0000-0000000000D2}', 1, 5, 5, 5, 5, 5);
INSERT INTO kdtZusRp7_z VALUES ('{6F1E2A3B-0000-0000-0000-0000000000D1}', 2, 1, '2024-01-05 00:00:00.000'),
  ('{6F1E2A3B-0000-0000-0000-0000000000D1}', 1, 7, '2024-02-01 00:00:00.000'), ('{6F1E2A3B-0000-0000-0000-0000000000D1}', 1, 2, '2024-03-01 00:00:00.000'),
  ('{6F1E2A3B-0000-0000-0000-0000000000D1}', 1, 2, '2024-01-10 00:00:00.000'), ('{6F1E2A3B-0000-0000-0000-0000000000D2}', 1, 1, '2024-01-01 00:00:00.000');
INSERT INTO kdtZusERP7z VALUES (1, 2, '2024-02-01 00:00:00.000'), (1, 1, '2024-03-01 00:00:00.000'), (1, 1, '2024-01-10 00:00:00.000'),
  (1, 9, '2024-01-01 00:00:00.000'), (2, 1, '2024-01-01 00:00:00.000');
INSERT INTO kdtZusERP7w VALUES (1, 3), (1, 1), (2, 2);
INSERT INTO kdtZusERP7 VALUES (1, '{6F1E2A3B-0000-0000-0000-000000000002}', '2024-03-04 00:00:00.000', 'X', NULL, '', 'tak', NULL, '1'),
  (2, '{6F1E2A3B-0000-0000-0000-000000000001}', '2024-03-05 00:00:00.000', NULL, NULL, NULL, NULL, NULL, '0');
INSERT INTO kdtBadania VALUES ('{6F1E2A3B-0000-0000-0000-000000000001}', '2024-02-01 00:00:00.000', NULL),
  ('{6F1E2A3B-0000-0000-0000-000000000001}', '2023-01-15 00:00:00.000', '2025-01-15 00:00:00.000'),
  ('{6F1E2A3B-0000-0000-0000-000000000002}', '2022-01-01 00:00:00.000', '2023-01-01 00:00:00.000');
INSERT INTO kdtPityZ VALUES ('{6F1E2A3B-0000-0000-0000-000000000001}', 1, 'pit11_2024.xml', '2024-02-20 00:00:00.000', '{6F1E2A3B-0000-0000-0000-000000000002}'),
  ('{6F1E2A3B-0000-0000-0000-000000000001}', 2, 'pit40_2024.xml', '2024-02-21 00:00:00.000', '{6F1E2A3B-0000-0000-0000-000000000001}');
INSERT INTO kdsPokrewienstwo VALUES ('2', 'Córka'), ('1', 'Syn'), ('10', NULL);
INSERT INTO kdtDzieci VALUES (2, '{6F1E2A3B-0000-0000-0000-000000000001}', '2010-06-05 00:00:00.000', 2),
  (1, '{6F1E2A3B-0000-0000-0000-000000000001}', NULL, 10), (3, '{6F1E2A3B-0000-0000-0000-000000000001}', '2015-01-01 00:00:00.000', 5),
  (4, '{6F1E2A3B-0000-0000-0000-000000000002}', '2012-01-01 00:00:00.000', 1);
INSERT INTO kdsTypyUprawnien VALUES ('WOZ', 'Wózki widłowe'), ('sep', 'Uprawnienia elektryczne');
INSERT INTO kdtUprawnienia VALUES ('{6F1E2A3B-0000-0000-0000-000000000001}', 'SEP', '2020-03-01 00:00:00.000', '2025-03-01 00:00:00.000'),
  ('{6F1E2A3B-0000-0000-0000-000000000001}', 'WOZ', '2022-07-15 00:00:00.000', NULL),
  ('{6F1E2A3B-0000-0000-0000-000000000001}', 'XX', '2021-01-01 00:00:00.000', NULL),
  ('{6F1E2A3B-0000-0000-0000-000000000002}', 'SEP', '2019-01-01 00:00:00.000', NULL);
INSERT INTO kdsJednostki VALUES (1, 'J2', 'Sklep'), (1, 'J1', NULL), (1, 'j10', 'Magazyn'), (2, 'J0', 'Inna');
INSERT INTO kdsKomorkiKosztow VALUES (1, 'K2', 'Księgowość'), (1, 'k1', 'Kadry'), (3, 'K3', 'Inna');
INSERT INTO kdsNumeryListPlac VALUES (1, 10, 'Premie'), (1, 2, 'Umowy'), (2, 1, 'Inna');
INSERT INTO kdsRodzajeZatrudnienia VALUES ('UP', 'Umowa o pracę'), ('UC', 'Umowa cywilnoprawna'), ('A', NULL);
INSERT INTO kdsSystemyPlac VALUES ('2', 'Akord'), ('1', 'Czasowy'), ('11', 'Prowizja');
INSERT INTO kdsTypyBadan VALUES ('OK', 'Okresowe'), ('WST', 'Wstępne'), ('KON', 'Kontrolne');
INSERT INTO kdsTypyUmow VALUES ('N', 'Na czas nieokreślony'), ('O', 'Na okres próbny'), ('C', 'Na czas określony');
INSERT INTO kdsZestCzasy VALUES (1, 3), (1, 1), (2, 2);
INSERT INTO kdtRcpWar VALUES ('{6F1E2A3B-0000-0000-0000-000000000002}'), ('{6F1E2A3B-0000-0000-0000-000000000001}');
INSERT INTO kdsKodyAbsencjiZUS VALUES ('331', 'Choroba'), ('121', NULL);
INSERT INTO kdsKasyChorych VALUES ('07', 'Mazowiecka'), ('01', 'Dolnośląska');
INSERT INTO kdsWersjeKalendarza VALUES ('2', 'Zmianowy'), ('1', 'Podstawowy');
INSERT INTO kdtZlecenia VALUES ('{6F1E2A3B-0000-0000-0000-0000000000F1}', '{6F1E2A3B-0000-0000-0000-000000000001}'),
  ('{6F1E2A3B-0000-0000-0000-0000000000F2}', '{6F1E2A3B-0000-0000-0000-000000000099}');
UPDATE kdsTypyAbsencji SET PodlegaWymiarowaniu = 4 WHERE Symbol = 'CH';
UPDATE kdsTypyAbsencji SET PodlegaWymiarowaniu = 1 WHERE Symbol = 'OP';
INSERT INTO kdsTypyAbsencji VALUES ('ZL', 'Zwolnienie lekarskie', NULL, 4), ('BZ', 'Bezpłatny', NULL, 0);
UPDATE kdtStanowiska SET Zatrudnienie = 1, TypUmowy = 'n' WHERE Nr = 1;
UPDATE kdtStanowiska SET Zatrudnienie = 1 WHERE Nr = 2;
