-- Contracts: tax types, contract types, tax tables, contribution and PPK rates,
-- and a few contracts with their bills.

INSERT INTO kdsTypyPodatkow (TypPodatku, Nazwa, Podatek) VALUES ('S', 'Zaliczka wg skali', '');
INSERT INTO kdsTypyPodatkow (TypPodatku, Nazwa, Podatek) VALUES ('U', 'Zaliczka wg skali z ulgą (PIT-2)', 'UST');
INSERT INTO kdsTypyPodatkow (TypPodatku, Nazwa, Podatek) VALUES ('1', 'Zaliczka 12%', '12');
INSERT INTO kdsTypyPodatkow (TypPodatku, Nazwa, Podatek) VALUES ('R', 'Ryczałt 12% (umowy do 200 zł)', 'R12');
INSERT INTO kdsTypyPodatkow (TypPodatku, Nazwa, Podatek) VALUES ('A', 'Prawa autorskie (koszty 50%)', '');

INSERT INTO kdsTypyZlecen (Symbol, Nazwa, TypPodatku, PrKosztu) VALUES ('D', 'Umowa o dzieło - prawa autorskie', 'A', 50);
INSERT INTO kdsTypyZlecen (Symbol, Nazwa, TypPodatku, PrKosztu) VALUES ('O', 'Umowa o dzieło', 'S', 20);
INSERT INTO kdsTypyZlecen (Symbol, Nazwa, TypPodatku, PrKosztu) VALUES ('P', 'Umowa zlecenia - zaliczka 12%', '1', 20);
INSERT INTO kdsTypyZlecen (Symbol, Nazwa, TypPodatku, PrKosztu) VALUES ('R', 'Umowa zlecenia do 200 zł', 'R', 0);
INSERT INTO kdsTypyZlecen (Symbol, Nazwa, TypPodatku, PrKosztu) VALUES ('U', 'Umowa zlecenia z ulgą podatkową', 'U', 20);
INSERT INTO kdsTypyZlecen (Symbol, Nazwa, TypPodatku, PrKosztu) VALUES ('Z', 'Umowa zlecenia', 'S', 20);

-- Tax tables of the years the demo bills fall in (other years come with the
-- declarations' demo rows).
INSERT INTO kdsTabelaPodatkowa (Rok, Ulga, UlgaR, Koszt1, Koszt1R, Koszt2, Koszt2R, IlPr, Kw1, Kw2, Pr1, Pr2, SklA, TypA, KwotaA)
VALUES (2019, 46.33, 556.02, 111.25, 1668.72, 139.06, 2002.05, 2, 85528.00, NULL, 18, 32, 'ZA', 'A', 85528.00);
INSERT INTO kdsTabelaPodatkowa (Rok, Ulga, UlgaR, Koszt1, Koszt1R, Koszt2, Koszt2R, IlPr, Kw1, Kw2, Pr1, Pr2, SklA, TypA, KwotaA)
VALUES (2021, 43.76, 525.12, 250.00, 3000.00, 300.00, 3600.00, 2, 85528.00, NULL, 17, 32, 'ZA', 'A', 85528.00);
INSERT INTO kdsTabelaPodatkowa (Rok, Ulga, UlgaR, Koszt1, Koszt1R, Koszt2, Koszt2R, IlPr, Kw1, Kw2, Pr1, Pr2, SklA, TypA, KwotaA)
VALUES (2022, 300.00, 3600.00, 250.00, 3000.00, 300.00, 3600.00, 2, 120000.00, NULL, 12, 32, 'ZA', 'A', 120000.00);
INSERT INTO kdsTabelaPodatkowa (Rok, Ulga, UlgaR, Koszt1, Koszt1R, Koszt2, Koszt2R, IlPr, Kw1, Kw2, Pr1, Pr2, SklA, TypA, KwotaA)
VALUES (2023, 300.00, 3600.00, 250.00, 3000.00, 300.00, 3600.00, 2, 120000.00, NULL, 12, 32, 'ZA', 'A', 120000.00);
INSERT INTO kdsTabelaPodatkowa (Rok, Ulga, UlgaR, Koszt1, Koszt1R, Koszt2, Koszt2R, IlPr, Kw1, Kw2, Pr1, Pr2, SklA, TypA, KwotaA)
VALUES (2024, 300.00, 3600.00, 250.00, 3000.00, 300.00, 3600.00, 2, 120000.00, NULL, 12, 32, 'ZA', 'A', 120000.00);

-- Contribution rates: the common ones, and each unit's accident rate, from 2017 (as
-- far back as a demo built for a day of 2021 pays); the common accident rate was
-- 1,80 % until March 2018 and 1,67 % from April 2018.
INSERT INTO kdsParUbezp (JK, DataOd, SklEm, SklEm1, SklRe, SklRe1, SklCh, SklWy, FP, FG, FEP, SklZdr, SklZdr_p)
VALUES (NULL, '2017-01-01 00:00:00.000', 9.76, 9.76, 1.50, 6.50, 2.45, 1.80, 2.45, 0.10, 1.50, 9.00, 7.75);
INSERT INTO kdsParUbezp (JK, DataOd, SklEm, SklEm1, SklRe, SklRe1, SklCh, SklWy, FP, FG, FEP, SklZdr, SklZdr_p)
VALUES (NULL, '2018-04-01 00:00:00.000', 9.76, 9.76, 1.50, 6.50, 2.45, 1.67, 2.45, 0.10, 1.50, 9.00, 7.75);
INSERT INTO kdsParUbezp (JK, DataOd, SklEm, SklEm1, SklRe, SklRe1, SklCh, SklWy, FP, FG, FEP, SklZdr, SklZdr_p)
VALUES (1, '2017-01-01 00:00:00.000', 9.76, 9.76, 1.50, 6.50, 2.45, 1.67, 2.45, 0.10, 1.50, 9.00, 7.75);
INSERT INTO kdsParUbezp (JK, DataOd, SklEm, SklEm1, SklRe, SklRe1, SklCh, SklWy, FP, FG, FEP, SklZdr, SklZdr_p)
VALUES (2, '2017-01-01 00:00:00.000', 9.76, 9.76, 1.50, 6.50, 2.45, 0.93, 2.45, 0.10, 1.50, 9.00, 7.75);
INSERT INTO kdsParUbezp (JK, DataOd, SklEm, SklEm1, SklRe, SklRe1, SklCh, SklWy, FP, FG, FEP, SklZdr, SklZdr_p)
VALUES (1, '2022-04-01 00:00:00.000', 9.76, 9.76, 1.50, 6.50, 2.45, 1.67, 2.45, 0.10, 1.50, 9.00, 0);
INSERT INTO kdsParUbezp (JK, DataOd, SklEm, SklEm1, SklRe, SklRe1, SklCh, SklWy, FP, FG, FEP, SklZdr, SklZdr_p)
VALUES (2, '2022-04-01 00:00:00.000', 9.76, 9.76, 1.50, 6.50, 2.45, 0.93, 2.45, 0.10, 1.50, 9.00, 0);

-- PPK: both units offer it; Stanisław Urbańczyk (unit 1) saves 2 %, the employer
-- adds the unit's rate.
INSERT INTO kdsPPK (JK, DataOd, DataDo, PPK, PPKz) VALUES (1, '2019-07-01 00:00:00.000', NULL, 2.00, 1.50);
INSERT INTO kdsPPK (JK, DataOd, DataDo, PPK, PPKz) VALUES (2, '2021-01-01 00:00:00.000', NULL, 2.00, 1.50);
INSERT INTO kdtPPK (UID_tblPracownicy, DataOd, DataDo, PPK, PPKz)
VALUES ('{B4E3A22C-FC56-54CC-8BE7-A8E1BADDB543}', '2021-04-01 00:00:00.000', NULL, 2.00, NULL);

-- A contractor of unit 1 with an apostrophe in his name.
INSERT INTO tblPracownicy (UID, JK, NrEto, Nazwisko, Imie, Plec, DataUrodzenia, MiejsceUrodzenia, Pesel, Obywatelstwo, Ulica, NrDomu, Kod, Miasto, Poczta, IDGminy, Pracownik, Jedn, Komorka)
VALUES ('{C0D1A5E7-0A3B-5C11-9E2D-5B7E0F1A2D31}', 1, 32, 'D''Amico', 'Paweł', 'M', '1985-09-12 00:00:00.000', 'Kraków', '85091205172', 'polskie', 'ul. Długa', '7', '31-147', 'Kraków', 'Kraków', '1261011', 0, 'ADM', '550');
INSERT INTO kdtUbezpieczenia (UID_tblPracownicy, NrKolejny, KodUbezp, DataOd, DataDo, LicznikE, MianownikE, UbezpChorobowe, FP, FG, DataA)
VALUES ('{C0D1A5E7-0A3B-5C11-9E2D-5B7E0F1A2D31}', 1, '041100', '2021-01-01 00:00:00.000', NULL, 1, 1, 0, 1, 1, NULL);

-- Magdalena Żak writes for the joinery under author's contracts and already
-- carries 20 000,00 of author's costs elsewhere in 2023.
INSERT INTO kdtPracownicy_Par (UID_tblPracownicy, Typ, Rok, Kwota)
VALUES ('{4DA58C07-D435-5D3F-B672-95841E3E44AD}', 3, 2023, 20000.00);

-- Contracts and bills. Marek Mazur (unit 2) is under 26: his bills are exempt (PIT-0).
INSERT INTO kdtZlecenia (UID, JK, UID_tblPracownicy, NrZlec, Rok, DataZlec, TypZlecenia, Tresc, DataOd, DataDo, Kwota, TypKwoty, Jedn, Komorka)
VALUES ('{5E0C1B2A-7D11-5A0E-8C31-0B1D2E3F4A51}', 1, '{4DA58C07-D435-5D3F-B672-95841E3E44AD}', 1, 2023, '2023-02-01 00:00:00.000', 'D', 'Projekt katalogu mebli kuchennych', '2023-02-01 00:00:00.000', '2023-03-31 00:00:00.000', 6000.00, 0, 'ADM', '550');
INSERT INTO kdtZlecenia (UID, JK, UID_tblPracownicy, NrZlec, Rok, DataZlec, TypZlecenia, Tresc, DataOd, DataDo, Kwota, TypKwoty, Jedn, Komorka)
VALUES ('{5E0C1B2A-7D11-5A0E-8C31-0B1D2E3F4A52}', 1, '{B4E3A22C-FC56-54CC-8BE7-A8E1BADDB543}', 2, 2023, '2023-04-03 00:00:00.000', 'Z', 'Montaż zabudowy kuchennej u klienta', '2023-04-03 00:00:00.000', '2023-04-28 00:00:00.000', 2000.00, 0, 'PROD', '501');
INSERT INTO kdtZlecenia (UID, JK, UID_tblPracownicy, NrZlec, Rok, DataZlec, TypZlecenia, Tresc, DataOd, DataDo, Kwota, TypKwoty, Jedn, Komorka)
VALUES ('{5E0C1B2A-7D11-5A0E-8C31-0B1D2E3F4A53}', 2, '{158650B1-A4E5-5B59-9EFD-8FD2B389FD8F}', 1, 2023, '2023-06-01 00:00:00.000', 'Z', 'Rozwożenie pieczywa do sklepów', '2023-06-01 00:00:00.000', '2023-06-30 00:00:00.000', 3000.00, 0, NULL, NULL);

-- 6 000,00 at 50 % costs, no contributions: base 3 000, 12 % = 360,00.
INSERT INTO kdtRachunki (UID, UID_kdtZlecenia, DataRach, Ubezpieczenie, PrKosztu, Koszt, Ulga, Kwota, SklEm, SklRe, SklCh, SklEm1, SklRe1, SklZdr, SklZdr_p, ZalPod, SklWy, SklFP, SklFG, SklFEP, Wsk, OpisRachunku, PPK, PPKz, Zwoln26, ZalPod2021, NadwZal)
VALUES ('{6A1B2C3D-4E5F-5A61-9B72-8C93D0E1F201}', '{5E0C1B2A-7D11-5A0E-8C31-0B1D2E3F4A51}', '2023-03-31 00:00:00.000', 1, 50, 3000.00, 0, 6000.00, 0, 0, 0, 0, 0, 0, 0, 360.00, 0, 0, 0, 0, 1, 'Projekt katalogu mebli kuchennych', 0, 0, NULL, 0, 0);
-- 2 000,00 with pension, disability, health and PPK (2 % and the unit's 1,5 %).
INSERT INTO kdtRachunki (UID, UID_kdtZlecenia, DataRach, Ubezpieczenie, PrKosztu, Koszt, Ulga, Kwota, SklEm, SklRe, SklCh, SklEm1, SklRe1, SklZdr, SklZdr_p, ZalPod, SklWy, SklFP, SklFG, SklFEP, Wsk, OpisRachunku, PPK, PPKz, Zwoln26, ZalPod2021, NadwZal)
VALUES ('{6A1B2C3D-4E5F-5A61-9B72-8C93D0E1F202}', '{5E0C1B2A-7D11-5A0E-8C31-0B1D2E3F4A52}', '2023-04-28 00:00:00.000', 1, 20, 354.96, 0, 2000.00, 195.20, 30.00, 0, 195.20, 130.00, 159.73, 0, 174.00, 33.40, 49.00, 2.00, 0, 0, 'Montaż zabudowy - kwiecień', 40.00, 30.00, NULL, 0, 0);
-- Under 26: the whole amount is exempt, so there are no costs and no advance.
INSERT INTO kdtRachunki (UID, UID_kdtZlecenia, DataRach, Ubezpieczenie, PrKosztu, Koszt, Ulga, Kwota, SklEm, SklRe, SklCh, SklEm1, SklRe1, SklZdr, SklZdr_p, ZalPod, SklWy, SklFP, SklFG, SklFEP, Wsk, OpisRachunku, PPK, PPKz, Zwoln26, ZalPod2021, NadwZal)
VALUES ('{6A1B2C3D-4E5F-5A61-9B72-8C93D0E1F203}', '{5E0C1B2A-7D11-5A0E-8C31-0B1D2E3F4A53}', '2023-06-30 00:00:00.000', 1, NULL, 0, 0, 3000.00, 292.80, 45.00, 0, 292.80, 195.00, 239.60, 0, 0, 27.90, 73.50, 3.00, 0, 0, 'Rozwożenie pieczywa - czerwiec', 0, 0, 3000.00, 0, 0);
