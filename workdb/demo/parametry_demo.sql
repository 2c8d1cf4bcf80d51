-- Demo rows for the settings and options that change what the computations give.
--
-- The annual pay: the component W031 "Premia roczna" of both units, paid in unit 1
-- with the February pay of 2024 for the year 2023 to four persons with
-- certificates: the Rp-7 of Górski and Wróbel, who left in 2024, and of Dąbrowski,
-- and the ERP-7 of Jędrzejczak. The Rp-7 and ERP-7 count it in the year it was
-- paid, or with the option "Wyn.roczne (31) przypisywać do poprzedniego roku" in
-- the year before; it goes to the bonus column of the Rp-7 and to the pay column
-- of the ERP-7.
--
-- Pay below the statutory costs: an open list of December 2024 with the overtime
-- left over from November, 184,50 for Dąbrowski, whose income after contributions
-- (159,20) stays below the monthly costs of 250, and 153,75 for Łuczak, whose pay
-- is exempt under 26 and carries no costs. The list is computed with the unit's
-- costs whole; the setting "ZmKoszty" lowers Dąbrowski's to his income.
--
-- The positions hold what a clerk enters; the demo's build computes them with
-- every other list (workdb/demo_pay.h).

INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (1, 'W031', 'Premia roczna', 1);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (2, 'W031', 'Premia roczna', 1);
INSERT INTO kdsZusRp7 (JK, Typ, Skladnik) VALUES (1, 3, 'W031');
INSERT INTO kdsZusRp7 (JK, Typ, Skladnik) VALUES (2, 3, 'W031');
INSERT INTO kdsZusERP7 (JK, Typ, Skladnik) VALUES (1, 2, 'W031');
INSERT INTO kdsZusERP7 (JK, Typ, Skladnik) VALUES (2, 2, 'W031');

INSERT INTO kdtListy_wykaz (UID, JK, Rok, Miesiac, Numer, Nazwa, DataWyplaty, DataZatw, Aktualizacja, Uzytkownik)
VALUES ('{DA17D35D-B3E6-5DBC-B607-543768C57362}', 1, 2024, 2, 6, 'Premia roczna za ' || (demo_moved_year(2024, 2) - 1),
        '2024-02-20 00:00:00.000', '2024-02-19 00:00:00.000', '2024-02-19 00:00:00.000', 'KADRY');
INSERT INTO kdtListy_pozycje (UID, UID_kdtListy_wykaz, UID_tblPracownicy, Jedn, Komorka, RodzajZatrudnienia, SystemPlac, Ubezpieczenie, TypPodatku, LiczUlgeZlec, KwotaOB, PodstawaCHobn, PodstawaUKS, UlgaUKS, Aktualizacja, Uzytkownik) VALUES ('{95064EA4-3E54-5049-B6AE-63267CA03054}', '{DA17D35D-B3E6-5DBC-B607-543768C57362}', '{A977D43A-8C68-5DE8-AE96-20A98666E479}', 'ADM', '550', 'PE', 1, 1, 'U', 0, 0, 0, 0, 0, '2024-02-20 00:00:00.000', 'KADRY');
INSERT INTO kdtListy_kwoty (UID, UID_kdtListy_pozycje, SkladnikPlac, Kwota, Aktualizacja, Uzytkownik) VALUES ('{3FEB5E93-576C-5A86-A736-160791B1A984}', '{95064EA4-3E54-5049-B6AE-63267CA03054}', 'W031', 3600.00, '2024-02-20 00:00:00.000', 'KADRY');
INSERT INTO kdtListy_kwoty (UID, UID_kdtListy_pozycje, SkladnikPlac, Kwota, Aktualizacja, Uzytkownik) VALUES ('{0EFD16A4-DEE6-5B5F-8E2F-04246C1C6991}', '{95064EA4-3E54-5049-B6AE-63267CA03054}', 'B001', 0, '2024-02-20 00:00:00.000', 'KADRY');
INSERT INTO kdtListy_pozycje (UID, UID_kdtListy_wykaz, UID_tblPracownicy, Jedn, Komorka, RodzajZatrudnienia, SystemPlac, Ubezpieczenie, TypPodatku, LiczUlgeZlec, KwotaOB, PodstawaCHobn, PodstawaUKS, UlgaUKS, Aktualizacja, Uzytkownik) VALUES ('{2058311D-EFD3-5A9E-834B-465CE8922C91}', '{DA17D35D-B3E6-5DBC-B607-543768C57362}', '{AD55303A-593A-514D-9110-2DED9ACB8BAD}', 'PROD', '501', 'PE', 1, 1, 'U', 0, 0, 0, 0, 0, '2024-02-20 00:00:00.000', 'KADRY');
INSERT INTO kdtListy_kwoty (UID, UID_kdtListy_pozycje, SkladnikPlac, Kwota, Aktualizacja, Uzytkownik) VALUES ('{8489BA4C-8D3C-508A-B23C-D0ACAEC8688E}', '{2058311D-EFD3-5A9E-834B-465CE8922C91}', 'W031', 1750.00, '2024-02-20 00:00:00.000', 'KADRY');
INSERT INTO kdtListy_kwoty (UID, UID_kdtListy_pozycje, SkladnikPlac, Kwota, Aktualizacja, Uzytkownik) VALUES ('{89E77DE3-BF49-523E-BEB5-8E97FC5DA97A}', '{2058311D-EFD3-5A9E-834B-465CE8922C91}', 'B001', 0, '2024-02-20 00:00:00.000', 'KADRY');
INSERT INTO kdtListy_pozycje (UID, UID_kdtListy_wykaz, UID_tblPracownicy, Jedn, Komorka, RodzajZatrudnienia, SystemPlac, Ubezpieczenie, TypPodatku, LiczUlgeZlec, KwotaOB, PodstawaCHobn, PodstawaUKS, UlgaUKS, Aktualizacja, Uzytkownik) VALUES ('{C4F018AF-8640-5A26-8AAC-7709E5B495C0}', '{DA17D35D-B3E6-5DBC-B607-543768C57362}', '{EA748443-93B7-5681-A45E-6F35109BB58D}', 'MAG', '501', 'PE', 1, 1, 'U', 0, 0, 0, 0, 0, '2024-02-20 00:00:00.000', 'KADRY');
INSERT INTO kdtListy_kwoty (UID, UID_kdtListy_pozycje, SkladnikPlac, Kwota, Aktualizacja, Uzytkownik) VALUES ('{3EC9DAF1-1AFB-55B2-8DA6-30386CF52832}', '{C4F018AF-8640-5A26-8AAC-7709E5B495C0}', 'W031', 2900.00, '2024-02-20 00:00:00.000', 'KADRY');
INSERT INTO kdtListy_kwoty (UID, UID_kdtListy_pozycje, SkladnikPlac, Kwota, Aktualizacja, Uzytkownik) VALUES ('{47DCCF8A-495B-5EEE-85EF-EA6612F10A9C}', '{C4F018AF-8640-5A26-8AAC-7709E5B495C0}', 'B001', 0, '2024-02-20 00:00:00.000', 'KADRY');
INSERT INTO kdtListy_pozycje (UID, UID_kdtListy_wykaz, UID_tblPracownicy, Jedn, Komorka, RodzajZatrudnienia, SystemPlac, Ubezpieczenie, TypPodatku, LiczUlgeZlec, KwotaOB, PodstawaCHobn, PodstawaUKS, UlgaUKS, Aktualizacja, Uzytkownik) VALUES ('{9524B819-4177-5CBF-89A1-C7E09A9C112E}', '{DA17D35D-B3E6-5DBC-B607-543768C57362}', '{8A4F8B00-9072-50A1-9ABD-6458A84CAF29}', 'PROD', '501', 'PE', 1, 1, 'U', 0, 0, 0, 0, 0, '2024-02-20 00:00:00.000', 'KADRY');
INSERT INTO kdtListy_kwoty (UID, UID_kdtListy_pozycje, SkladnikPlac, Kwota, Aktualizacja, Uzytkownik) VALUES ('{E18AFD98-9287-5F71-94DA-11EEAAAD9516}', '{9524B819-4177-5CBF-89A1-C7E09A9C112E}', 'W031', 3100.00, '2024-02-20 00:00:00.000', 'KADRY');
INSERT INTO kdtListy_kwoty (UID, UID_kdtListy_pozycje, SkladnikPlac, Kwota, Aktualizacja, Uzytkownik) VALUES ('{3E97A416-2E51-5A7A-9449-3D82E830D762}', '{9524B819-4177-5CBF-89A1-C7E09A9C112E}', 'B001', 0, '2024-02-20 00:00:00.000', 'KADRY');

INSERT INTO kdtListy_wykaz (UID, JK, Rok, Miesiac, Numer, Nazwa, DataWyplaty, DataZatw, Aktualizacja, Uzytkownik)
VALUES ('{AE48E2A6-E14C-59B5-A78B-EF2017AE3303}', 1, 2024, 12, 9, 'Dopłata za nadgodziny', '2024-12-30 00:00:00.000', NULL,
        '2024-12-13 00:00:00.000', 'KADRY');
INSERT INTO kdtListy_pozycje (UID, UID_kdtListy_wykaz, UID_tblPracownicy, Jedn, Komorka, RodzajZatrudnienia, SystemPlac, Ubezpieczenie, TypPodatku, LiczUlgeZlec, KwotaOB, PodstawaCHobn, PodstawaUKS, UlgaUKS, Aktualizacja, Uzytkownik) VALUES ('{5414E848-530F-57AC-8159-D0F5FAC84EAA}', '{AE48E2A6-E14C-59B5-A78B-EF2017AE3303}', '{EA748443-93B7-5681-A45E-6F35109BB58D}', 'MAG', '501', 'PE', 1, 1, 'U', 0, 0, 0, 0, 0, '2024-12-30 00:00:00.000', 'KADRY');
INSERT INTO kdtListy_kwoty (UID, UID_kdtListy_pozycje, SkladnikPlac, Kwota, Aktualizacja, Uzytkownik) VALUES ('{1A321087-B10A-5461-AFC7-9A9411EEC261}', '{5414E848-530F-57AC-8159-D0F5FAC84EAA}', 'W004', 184.50, '2024-12-30 00:00:00.000', 'KADRY');
INSERT INTO kdtListy_kwoty (UID, UID_kdtListy_pozycje, SkladnikPlac, Kwota, Aktualizacja, Uzytkownik) VALUES ('{C4FC85CE-322E-5F0C-BF09-AD4F9D0698D7}', '{5414E848-530F-57AC-8159-D0F5FAC84EAA}', 'B001', 0, '2024-12-30 00:00:00.000', 'KADRY');
INSERT INTO kdtListy_pozycje (UID, UID_kdtListy_wykaz, UID_tblPracownicy, Jedn, Komorka, RodzajZatrudnienia, SystemPlac, Ubezpieczenie, TypPodatku, LiczUlgeZlec, KwotaOB, PodstawaCHobn, PodstawaUKS, UlgaUKS, Aktualizacja, Uzytkownik) VALUES ('{FA158AAE-3605-5893-9864-B58810CD8305}', '{AE48E2A6-E14C-59B5-A78B-EF2017AE3303}', '{684A537A-DF69-5999-B069-29164887CD69}', 'MAG', '501', 'PE', 1, 1, 'S', 0, 0, 0, 0, 0, '2024-12-30 00:00:00.000', 'KADRY');
INSERT INTO kdtListy_kwoty (UID, UID_kdtListy_pozycje, SkladnikPlac, Kwota, Aktualizacja, Uzytkownik) VALUES ('{B62E970B-FC0B-58E1-9F45-4ECDB22F9E19}', '{FA158AAE-3605-5893-9864-B58810CD8305}', 'W004', 153.75, '2024-12-30 00:00:00.000', 'KADRY');
INSERT INTO kdtListy_kwoty (UID, UID_kdtListy_pozycje, SkladnikPlac, Kwota, Aktualizacja, Uzytkownik) VALUES ('{E6EE28BA-CC08-5A15-BF72-F1DD8E4A6717}', '{FA158AAE-3605-5893-9864-B58810CD8305}', 'B001', 0, '2024-12-30 00:00:00.000', 'KADRY');
