-- The payroll reports' demo rows: loans from the social fund (one repaid on the
-- payroll lists of 2024 through the component P002, others at the cash desk, one
-- granted in 2025 and not yet repaid, one of a person locked for KADRY), the
-- register of tax offices (one office still without its code), the yearly limits of
-- the pension and disability base, and the persons' health-fund branch.

INSERT INTO kdtPozyczki (UID_tblPracownicy, Nazwa, DataP, Kwota, SkladnikPlac, DataPOd, DataPDo, SplataKasa, Aktualizacja, Uzytkownik) VALUES ('{61972B7F-49DD-50C8-A133-D51AA0575076}', 'Pożyczka mieszkaniowa z ZFŚS', '2024-02-20 00:00:00.000', 5000, 'P002', '2024-03-01 00:00:00.000', '2025-10-31 00:00:00.000', 0, '2024-02-20 00:00:00.000', 'KADRY');
INSERT INTO kdtPozyczki (UID_tblPracownicy, Nazwa, DataP, Kwota, SkladnikPlac, DataPOd, DataPDo, SplataKasa, Aktualizacja, Uzytkownik) VALUES ('{3D72446E-0D3E-5C72-9A7D-9266E70FB7B9}', 'Pożyczka na cele socjalne z ZFŚS', '2021-09-15 00:00:00.000', 3000, 'P002', '2021-10-01 00:00:00.000', '2022-09-30 00:00:00.000', 3000, '2021-09-15 00:00:00.000', 'KADRY');
INSERT INTO kdtPozyczki (UID_tblPracownicy, Nazwa, DataP, Kwota, SkladnikPlac, DataPOd, DataPDo, SplataKasa, Aktualizacja, Uzytkownik) VALUES ('{029ADAB5-F0E6-52F8-B959-8D4B5D587E76}', 'Pożyczka mieszkaniowa z ZFŚS', '2023-04-05 00:00:00.000', 8000, 'P002', '2023-05-01 00:00:00.000', '2025-04-30 00:00:00.000', 4000, '2023-04-05 00:00:00.000', 'KADRY');
INSERT INTO kdtPozyczki (UID_tblPracownicy, Nazwa, DataP, Kwota, SkladnikPlac, DataPOd, DataPDo, SplataKasa, Aktualizacja, Uzytkownik) VALUES ('{EA748443-93B7-5681-A45E-6F35109BB58D}', 'Pożyczka remontowa z ZFŚS', '2025-02-10 00:00:00.000', 4000, 'P002', '2025-03-01 00:00:00.000', '2026-02-28 00:00:00.000', 0, '2025-02-10 00:00:00.000', 'KADRY');
INSERT INTO kdtPozyczki (UID_tblPracownicy, Nazwa, DataP, Kwota, SkladnikPlac, DataPOd, DataPDo, SplataKasa, Aktualizacja, Uzytkownik) VALUES ('{BD34DEC6-4D8D-50D0-9386-0B1563528FB1}', 'Pożyczka na cele socjalne z ZFŚS', '2024-06-10 00:00:00.000', 2400, 'P002', '2024-07-01 00:00:00.000', '2025-06-30 00:00:00.000', 1200, '2024-06-10 00:00:00.000', 'KADRY');
INSERT INTO kdtPozyczki (UID_tblPracownicy, Nazwa, DataP, Kwota, SkladnikPlac, DataPOd, DataPDo, SplataKasa, Aktualizacja, Uzytkownik) VALUES ('{D5179E1F-E71F-5F54-AB14-C09DE49B1777}', 'Pożyczka na cele socjalne z ZFŚS', '2024-01-15 00:00:00.000', 1500, 'P002', '2024-02-01 00:00:00.000', '2024-07-31 00:00:00.000', 1500, '2024-01-15 00:00:00.000', 'ADMIN');

INSERT INTO fksUrzedyWykaz (TypU, ID, KodU, Nazwa) VALUES ('U', 1208, '1208', 'Urząd Skarbowy Kraków-Podgórze');
INSERT INTO fksUrzedyWykaz (TypU, ID, KodU, Nazwa) VALUES ('U', 1224, '1224', 'Urząd Skarbowy w Wieliczce');
INSERT INTO fksUrzedyWykaz (TypU, ID, KodU, Nazwa) VALUES ('U', 1213, NULL, 'Urząd Skarbowy Kraków-Nowa Huta');

INSERT INTO kdsLimitZus (Rok, Kwota) VALUES (2017, 127890);
INSERT INTO kdsLimitZus (Rok, Kwota) VALUES (2018, 133290);
INSERT INTO kdsLimitZus (Rok, Kwota) VALUES (2019, 142950);
INSERT INTO kdsLimitZus (Rok, Kwota) VALUES (2020, 156810);
INSERT INTO kdsLimitZus (Rok, Kwota) VALUES (2021, 157770);
INSERT INTO kdsLimitZus (Rok, Kwota) VALUES (2022, 177660);
INSERT INTO kdsLimitZus (Rok, Kwota) VALUES (2023, 208050);
INSERT INTO kdsLimitZus (Rok, Kwota) VALUES (2024, 234720);
INSERT INTO kdsLimitZus (Rok, Kwota) VALUES (2025, 260190);
INSERT INTO kdsLimitZus (Rok, Kwota) VALUES (2026, 282600);

UPDATE tblPracownicy SET KasaChorych = '06R';

-- Three persons take their pay in cash: they have no bank account, so nothing of
-- their pay goes by transfer and the payroll lists have cash to pay out.
UPDATE tblPracownicy SET KontoBankowe = NULL
WHERE UID IN ('{44A129EA-AC43-5277-9BA2-AE69B31A5EFF}', '{42A60B80-9DD0-50AD-B4F7-5FE545E1AC62}',
              '{55A54FD7-2CC4-5160-8132-C5F5088B4FF7}');
DELETE FROM kdtListy_kwoty
WHERE substr(SkladnikPlac, 1, 1) = 'B'
  AND UID_kdtListy_pozycje IN (SELECT UID FROM kdtListy_pozycje
                               WHERE UID_tblPracownicy IN ('{44A129EA-AC43-5277-9BA2-AE69B31A5EFF}',
                                                           '{42A60B80-9DD0-50AD-B4F7-5FE545E1AC62}',
                                                           '{55A54FD7-2CC4-5160-8132-C5F5088B4FF7}'));

-- The contractor Sławomir Olszewski belongs to the tax office whose code is not
-- recorded yet: his PIT-11 data is incomplete.
INSERT INTO tslUrzedySkarbowe (ID, Nazwa) VALUES (1213, 'Urząd Skarbowy Kraków-Nowa Huta');
UPDATE tblPracownicy SET UrzSkarbowyID = 1213 WHERE UID = '{A1AE4169-859D-52E6-9553-E05BC409EA2D}';
