-- Shared dictionaries of the demo work database: absence types and ZUS codes, pay
-- components of both units, pay systems, kinds of employment, health-fund branches,
-- kinship, calendar versions, day codes, and absences to be paid on the lists.

-- ZUS codes of absences
INSERT INTO kdsKodyAbsencjiZUS (Symbol, Nazwa) VALUES ('111', 'urlop wychowawczy');
INSERT INTO kdsKodyAbsencjiZUS (Symbol, Nazwa) VALUES ('121', 'urlop bezpłatny');
INSERT INTO kdsKodyAbsencjiZUS (Symbol, Nazwa) VALUES ('122', 'nieobecność nieusprawiedliwiona');
INSERT INTO kdsKodyAbsencjiZUS (Symbol, Nazwa) VALUES ('151', 'okres usprawiedliwionej nieobecności bez prawa do wynagrodzenia');
INSERT INTO kdsKodyAbsencjiZUS (Symbol, Nazwa) VALUES ('311', 'zasiłek macierzyński');
INSERT INTO kdsKodyAbsencjiZUS (Symbol, Nazwa) VALUES ('312', 'zasiłek opiekuńczy');
INSERT INTO kdsKodyAbsencjiZUS (Symbol, Nazwa) VALUES ('313', 'zasiłek chorobowy');
INSERT INTO kdsKodyAbsencjiZUS (Symbol, Nazwa) VALUES ('314', 'zasiłek chorobowy za okres pobytu w szpitalu');
INSERT INTO kdsKodyAbsencjiZUS (Symbol, Nazwa) VALUES ('315', 'świadczenie rehabilitacyjne');
INSERT INTO kdsKodyAbsencjiZUS (Symbol, Nazwa) VALUES ('331', 'wynagrodzenie za czas niezdolności do pracy');
INSERT INTO kdsKodyAbsencjiZUS (Symbol, Nazwa) VALUES ('332', 'wynagrodzenie za czas niezdolności do pracy - pobyt w szpitalu');
INSERT INTO kdsKodyAbsencjiZUS (Symbol, Nazwa) VALUES ('350', 'zasiłek chorobowy z tytułu wypadku przy pracy');

-- Absence types; the leave types use up the yearly entitlements
INSERT INTO kdsTypyAbsencji (Symbol, Nazwa, KodZUS, PodlegaWymiarowaniu) VALUES ('UW', 'Urlop wypoczynkowy', NULL, 4);
INSERT INTO kdsTypyAbsencji (Symbol, Nazwa, KodZUS, PodlegaWymiarowaniu) VALUES ('UŻ', 'Urlop na żądanie', NULL, 3);
INSERT INTO kdsTypyAbsencji (Symbol, Nazwa, KodZUS, PodlegaWymiarowaniu) VALUES ('OP', 'Opieka nad dzieckiem (art. 188 KP)', NULL, 2);
INSERT INTO kdsTypyAbsencji (Symbol, Nazwa, KodZUS, PodlegaWymiarowaniu) VALUES ('SW', 'Zwolnienie z powodu siły wyższej', NULL, 1);
INSERT INTO kdsTypyAbsencji (Symbol, Nazwa, KodZUS, PodlegaWymiarowaniu) VALUES ('UO', 'Urlop okolicznościowy', NULL, 0);
INSERT INTO kdsTypyAbsencji (Symbol, Nazwa, KodZUS, PodlegaWymiarowaniu) VALUES ('CH', 'Choroba - wynagrodzenie chorobowe', '331', 0);
INSERT INTO kdsTypyAbsencji (Symbol, Nazwa, KodZUS, PodlegaWymiarowaniu) VALUES ('CHS', 'Choroba - wynagrodzenie, pobyt w szpitalu', '332', 0);
INSERT INTO kdsTypyAbsencji (Symbol, Nazwa, KodZUS, PodlegaWymiarowaniu) VALUES ('CHW', 'Choroba - wynagrodzenie 100% (ciąża, wypadek w drodze, dawca)', '331', 0);
INSERT INTO kdsTypyAbsencji (Symbol, Nazwa, KodZUS, PodlegaWymiarowaniu) VALUES ('ZC', 'Zasiłek chorobowy', '313', 0);
INSERT INTO kdsTypyAbsencji (Symbol, Nazwa, KodZUS, PodlegaWymiarowaniu) VALUES ('ZCS', 'Zasiłek chorobowy - szpital', '314', 0);
INSERT INTO kdsTypyAbsencji (Symbol, Nazwa, KodZUS, PodlegaWymiarowaniu) VALUES ('ZO', 'Zasiłek opiekuńczy', '312', 0);
INSERT INTO kdsTypyAbsencji (Symbol, Nazwa, KodZUS, PodlegaWymiarowaniu) VALUES ('ZM', 'Zasiłek macierzyński', '311', 0);
INSERT INTO kdsTypyAbsencji (Symbol, Nazwa, KodZUS, PodlegaWymiarowaniu) VALUES ('ŚR', 'Świadczenie rehabilitacyjne', '315', 0);
INSERT INTO kdsTypyAbsencji (Symbol, Nazwa, KodZUS, PodlegaWymiarowaniu) VALUES ('WP', 'Wypadek przy pracy', '350', 0);
INSERT INTO kdsTypyAbsencji (Symbol, Nazwa, KodZUS, PodlegaWymiarowaniu) VALUES ('UB', 'Urlop bezpłatny', '121', 0);
INSERT INTO kdsTypyAbsencji (Symbol, Nazwa, KodZUS, PodlegaWymiarowaniu) VALUES ('NN', 'Nieobecność nieusprawiedliwiona', '122', 0);
INSERT INTO kdsTypyAbsencji (Symbol, Nazwa, KodZUS, PodlegaWymiarowaniu) VALUES ('UWY', 'Urlop wychowawczy', '111', 0);
INSERT INTO kdsTypyAbsencji (Symbol, Nazwa, KodZUS, PodlegaWymiarowaniu) VALUES ('NU', 'Nieobecność usprawiedliwiona niepłatna', '151', 0);
INSERT INTO kdsTypyAbsencji (Symbol, Nazwa, KodZUS, PodlegaWymiarowaniu) VALUES ('DEL', 'Delegacja służbowa', NULL, 0);
-- The employer's sick pay at 100 % shares the ZUS code of sick pay: its own row says how it is paid.
INSERT INTO kdsWyplataAbsencji (KodZUS, TypAbsencji, SkladnikPlac, Procent, ProcentZasilku, Obciecie) VALUES ('331', 'CHW', 'W007', 100, 100, 0);

-- Pay components of both units (the bakery adds its night and holiday work)
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (1, 'W001', 'Wynagrodzenie zasadnicze', 1);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (1, 'W002', 'Dodatek stażowy', 1);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (1, 'W003', 'Premia regulaminowa', 1);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (1, 'W004', 'Wynagrodzenie za nadgodziny 50%', 1);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (1, 'W005', 'Wynagrodzenie za nadgodziny 100%', 1);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (1, 'W006', 'Wynagrodzenie urlopowe', 1);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (1, 'W007', 'Wynagrodzenie za czas choroby', 1);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (1, 'W008', 'Ekwiwalent za urlop', 1);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (1, 'W009', 'Nagroda jubileuszowa', 1);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (1, 'W010', 'Umowa zlecenie', 1);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (1, 'W011', 'Umowa o dzieło', 1);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (1, 'S001', 'Zasiłek chorobowy', 2);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (1, 'S002', 'Zasiłek opiekuńczy', 2);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (1, 'S003', 'Zasiłek macierzyński', 2);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (1, 'N001', 'Ekwiwalent za pranie odzieży roboczej', 3);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (1, 'N002', 'Dofinansowanie wypoczynku z ZFŚS', 3);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (1, 'N003', 'Zwrot kosztów dojazdu', 3);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (1, 'P001', 'Zaliczka na poczet wynagrodzenia', 4);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (1, 'P002', 'Spłata pożyczki z ZFŚS', 4);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (1, 'P003', 'Zajęcie komornicze', 4);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (1, 'P004', 'Składka związkowa', 4);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (1, 'P005', 'Ubezpieczenie grupowe', 4);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (1, 'B001', 'Przelew na rachunek osobisty', 5);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (1, 'B002', 'Przelew na drugi rachunek', 5);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (2, 'W001', 'Wynagrodzenie zasadnicze', 1);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (2, 'W002', 'Dodatek stażowy', 1);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (2, 'W003', 'Premia regulaminowa', 1);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (2, 'W004', 'Wynagrodzenie za nadgodziny 50%', 1);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (2, 'W005', 'Wynagrodzenie za nadgodziny 100%', 1);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (2, 'W006', 'Wynagrodzenie urlopowe', 1);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (2, 'W007', 'Wynagrodzenie za czas choroby', 1);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (2, 'W008', 'Ekwiwalent za urlop', 1);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (2, 'W009', 'Nagroda jubileuszowa', 1);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (2, 'W010', 'Umowa zlecenie', 1);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (2, 'W011', 'Umowa o dzieło', 1);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (2, 'S001', 'Zasiłek chorobowy', 2);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (2, 'S002', 'Zasiłek opiekuńczy', 2);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (2, 'S003', 'Zasiłek macierzyński', 2);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (2, 'N001', 'Ekwiwalent za pranie odzieży roboczej', 3);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (2, 'N002', 'Dofinansowanie wypoczynku z ZFŚS', 3);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (2, 'N003', 'Zwrot kosztów dojazdu', 3);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (2, 'P001', 'Zaliczka na poczet wynagrodzenia', 4);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (2, 'P002', 'Spłata pożyczki z ZFŚS', 4);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (2, 'P003', 'Zajęcie komornicze', 4);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (2, 'P004', 'Składka związkowa', 4);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (2, 'P005', 'Ubezpieczenie grupowe', 4);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (2, 'B001', 'Przelew na rachunek osobisty', 5);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (2, 'B002', 'Przelew na drugi rachunek', 5);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (2, 'W012', 'Dodatek za pracę w porze nocnej', 1);
INSERT INTO kdsSkladnikiPlac (JK, Symbol, Nazwa, Kolejnosc) VALUES (2, 'W013', 'Dodatek za pracę w święto', 1);

-- Pay systems
INSERT INTO kdsSystemyPlac (Symbol, Nazwa) VALUES (1, 'Miesięczny');
INSERT INTO kdsSystemyPlac (Symbol, Nazwa) VALUES (2, 'Godzinowy');
INSERT INTO kdsSystemyPlac (Symbol, Nazwa) VALUES (3, 'Akordowy');
INSERT INTO kdsSystemyPlac (Symbol, Nazwa) VALUES (4, 'Prowizyjny');
INSERT INTO kdsSystemyPlac (Symbol, Nazwa) VALUES (5, 'Zadaniowy');

-- Kinds of employment
INSERT INTO kdsRodzajeZatrudnienia (Symbol, Nazwa) VALUES ('PE', 'Pełny etat');
INSERT INTO kdsRodzajeZatrudnienia (Symbol, Nazwa) VALUES ('NE', 'Niepełny etat');
INSERT INTO kdsRodzajeZatrudnienia (Symbol, Nazwa) VALUES ('MŁ', 'Pracownik młodociany');
INSERT INTO kdsRodzajeZatrudnienia (Symbol, Nazwa) VALUES ('ZL', 'Umowa zlecenie');
INSERT INTO kdsRodzajeZatrudnienia (Symbol, Nazwa) VALUES ('UD', 'Umowa o dzieło');
INSERT INTO kdsRodzajeZatrudnienia (Symbol, Nazwa) VALUES ('CZ', 'Członek zarządu');

-- Branches of the National Health Fund
INSERT INTO kdsKasyChorych (Symbol, Nazwa) VALUES ('01R', 'Dolnośląski Oddział Wojewódzki NFZ');
INSERT INTO kdsKasyChorych (Symbol, Nazwa) VALUES ('02R', 'Kujawsko-Pomorski Oddział Wojewódzki NFZ');
INSERT INTO kdsKasyChorych (Symbol, Nazwa) VALUES ('03R', 'Lubelski Oddział Wojewódzki NFZ');
INSERT INTO kdsKasyChorych (Symbol, Nazwa) VALUES ('04R', 'Lubuski Oddział Wojewódzki NFZ');
INSERT INTO kdsKasyChorych (Symbol, Nazwa) VALUES ('05R', 'Łódzki Oddział Wojewódzki NFZ');
INSERT INTO kdsKasyChorych (Symbol, Nazwa) VALUES ('06R', 'Małopolski Oddział Wojewódzki NFZ');
INSERT INTO kdsKasyChorych (Symbol, Nazwa) VALUES ('07R', 'Mazowiecki Oddział Wojewódzki NFZ');
INSERT INTO kdsKasyChorych (Symbol, Nazwa) VALUES ('08R', 'Opolski Oddział Wojewódzki NFZ');
INSERT INTO kdsKasyChorych (Symbol, Nazwa) VALUES ('09R', 'Podkarpacki Oddział Wojewódzki NFZ');
INSERT INTO kdsKasyChorych (Symbol, Nazwa) VALUES ('10R', 'Podlaski Oddział Wojewódzki NFZ');
INSERT INTO kdsKasyChorych (Symbol, Nazwa) VALUES ('11R', 'Pomorski Oddział Wojewódzki NFZ');
INSERT INTO kdsKasyChorych (Symbol, Nazwa) VALUES ('12R', 'Śląski Oddział Wojewódzki NFZ');
INSERT INTO kdsKasyChorych (Symbol, Nazwa) VALUES ('13R', 'Świętokrzyski Oddział Wojewódzki NFZ');
INSERT INTO kdsKasyChorych (Symbol, Nazwa) VALUES ('14R', 'Warmińsko-Mazurski Oddział Wojewódzki NFZ');
INSERT INTO kdsKasyChorych (Symbol, Nazwa) VALUES ('15R', 'Wielkopolski Oddział Wojewódzki NFZ');
INSERT INTO kdsKasyChorych (Symbol, Nazwa) VALUES ('16R', 'Zachodniopomorski Oddział Wojewódzki NFZ');

-- Degrees of kinship
INSERT INTO kdsPokrewienstwo (Symbol, Nazwa) VALUES ('CO', 'Córka');
INSERT INTO kdsPokrewienstwo (Symbol, Nazwa) VALUES ('SY', 'Syn');
INSERT INTO kdsPokrewienstwo (Symbol, Nazwa) VALUES ('ŻO', 'Żona');
INSERT INTO kdsPokrewienstwo (Symbol, Nazwa) VALUES ('MĄ', 'Mąż');
INSERT INTO kdsPokrewienstwo (Symbol, Nazwa) VALUES ('MA', 'Matka');
INSERT INTO kdsPokrewienstwo (Symbol, Nazwa) VALUES ('OJ', 'Ojciec');
INSERT INTO kdsPokrewienstwo (Symbol, Nazwa) VALUES ('PA', 'Pasierbica');
INSERT INTO kdsPokrewienstwo (Symbol, Nazwa) VALUES ('PS', 'Pasierb');
INSERT INTO kdsPokrewienstwo (Symbol, Nazwa) VALUES ('WC', 'Wnuczka');
INSERT INTO kdsPokrewienstwo (Symbol, Nazwa) VALUES ('WN', 'Wnuk');
INSERT INTO kdsPokrewienstwo (Symbol, Nazwa) VALUES ('RZ', 'Dziecko w rodzinie zastępczej');

-- Calendar versions and day codes
INSERT INTO kdsWersjeKalendarza (Symbol, Nazwa) VALUES (1, 'Kalendarz podstawowy (pon.-pt.)');
INSERT INTO kdsWersjeKalendarza (Symbol, Nazwa) VALUES (2, 'Piekarnia - zmiany nocne');
INSERT INTO kdsWersjeKalendarza (Symbol, Nazwa) VALUES (3, 'Sklepy - praca w soboty');
INSERT INTO kdsWersjeKalendarza (Symbol, Nazwa) VALUES (4, 'Transport - równoważny czas pracy');
INSERT INTO kdsKodDnia (KodDnia, NazwaDnia) VALUES ('R', 'Dzień roboczy');
INSERT INTO kdsKodDnia (KodDnia, NazwaDnia) VALUES ('W', 'Dzień wolny od pracy');
INSERT INTO kdsKodDnia (KodDnia, NazwaDnia) VALUES ('S', 'Święto wolne od pracy');
INSERT INTO kdsKodDnia (KodDnia, NazwaDnia) VALUES ('P', 'Święto - dzień pracujący');
INSERT INTO kdsKodDnia1 (KodDnia1, NazwaDnia1) VALUES ('1', 'pierwsza zmiana');
INSERT INTO kdsKodDnia1 (KodDnia1, NazwaDnia1) VALUES ('2', 'druga zmiana');
INSERT INTO kdsKodDnia1 (KodDnia1, NazwaDnia1) VALUES ('3', 'trzecia zmiana');
INSERT INTO kdsKodDnia1 (KodDnia1, NazwaDnia1) VALUES ('N', 'zmiana nocna');
INSERT INTO kdsKodDnia1 (KodDnia1, NazwaDnia1) VALUES ('D', 'dyżur');

-- Absences to be paid with the lists of 2024
INSERT INTO kdtAbsencjeWypl (UID_tblPracownicy, Rok, Miesiac, TypAbsencji, DataDo, DniKal, DniRob, GodzRob, MinRob, Aktualizacja, Uzytkownik) VALUES ('{B566DDFB-DE46-58A9-BAF9-A8273BA8B72D}', 2024, 2, 'UW', '2024-02-16 00:00:00.000', 5, 5, 40, 0, '2024-02-16 12:00:00.000', 'KADRY');
INSERT INTO kdtAbsencjeWypl (UID_tblPracownicy, Rok, Miesiac, TypAbsencji, DataDo, DniKal, DniRob, GodzRob, MinRob, Aktualizacja, Uzytkownik) VALUES ('{B566DDFB-DE46-58A9-BAF9-A8273BA8B72D}', 2024, 3, 'CH', '2024-03-08 00:00:00.000', 4, 4, 32, 0, '2024-03-08 12:00:00.000', 'KADRY');
INSERT INTO kdtAbsencjeWypl (UID_tblPracownicy, Rok, Miesiac, TypAbsencji, DataDo, DniKal, DniRob, GodzRob, MinRob, Aktualizacja, Uzytkownik) VALUES ('{B566DDFB-DE46-58A9-BAF9-A8273BA8B72D}', 2024, 8, 'UW', '2024-08-23 00:00:00.000', 12, 10, 80, 0, '2024-08-23 12:00:00.000', 'KADRY');
INSERT INTO kdtAbsencjeWypl (UID_tblPracownicy, Rok, Miesiac, TypAbsencji, DataDo, DniKal, DniRob, GodzRob, MinRob, Aktualizacja, Uzytkownik) VALUES ('{7C542492-9F81-5937-AF45-D95664BD7FDF}', 2024, 1, 'CH', '2024-01-31 00:00:00.000', 14, 10, 80, 0, '2024-01-31 12:00:00.000', 'KADRY');
INSERT INTO kdtAbsencjeWypl (UID_tblPracownicy, Rok, Miesiac, TypAbsencji, DataDo, DniKal, DniRob, GodzRob, MinRob, Aktualizacja, Uzytkownik) VALUES ('{7C542492-9F81-5937-AF45-D95664BD7FDF}', 2024, 7, 'UW', '2024-07-12 00:00:00.000', 5, 5, 40, 0, '2024-07-12 12:00:00.000', 'KADRY');
INSERT INTO kdtAbsencjeWypl (UID_tblPracownicy, Rok, Miesiac, TypAbsencji, DataDo, DniKal, DniRob, GodzRob, MinRob, Aktualizacja, Uzytkownik) VALUES ('{029ADAB5-F0E6-52F8-B959-8D4B5D587E76}', 2024, 4, 'UŻ', '2024-04-02 00:00:00.000', 1, 1, 8, 0, '2024-04-02 12:00:00.000', 'KADRY');
INSERT INTO kdtAbsencjeWypl (UID_tblPracownicy, Rok, Miesiac, TypAbsencji, DataDo, DniKal, DniRob, GodzRob, MinRob, Aktualizacja, Uzytkownik) VALUES ('{029ADAB5-F0E6-52F8-B959-8D4B5D587E76}', 2024, 12, 'UW', '2024-12-31 00:00:00.000', 4, 4, 32, 0, '2024-12-31 12:00:00.000', 'KADRY');
INSERT INTO kdtAbsencjeWypl (UID_tblPracownicy, Rok, Miesiac, TypAbsencji, DataDo, DniKal, DniRob, GodzRob, MinRob, Aktualizacja, Uzytkownik) VALUES ('{3D72446E-0D3E-5C72-9A7D-9266E70FB7B9}', 2024, 5, 'OP', '2024-05-17 00:00:00.000', 2, 2, 16, 0, '2024-05-17 12:00:00.000', 'KADRY');
INSERT INTO kdtAbsencjeWypl (UID_tblPracownicy, Rok, Miesiac, TypAbsencji, DataDo, DniKal, DniRob, GodzRob, MinRob, Aktualizacja, Uzytkownik) VALUES ('{3D72446E-0D3E-5C72-9A7D-9266E70FB7B9}', 2024, 6, 'ZO', '2024-06-14 00:00:00.000', 5, 5, 40, 0, '2024-06-14 12:00:00.000', 'KADRY');
INSERT INTO kdtAbsencjeWypl (UID_tblPracownicy, Rok, Miesiac, TypAbsencji, DataDo, DniKal, DniRob, GodzRob, MinRob, Aktualizacja, Uzytkownik) VALUES ('{B2AE168E-9E5C-541A-B382-61FE8D01AAD1}', 2024, 2, 'UW', '2024-02-09 00:00:00.000', 5, 5, 20, 0, '2024-02-09 12:00:00.000', 'KADRY');
INSERT INTO kdtAbsencjeWypl (UID_tblPracownicy, Rok, Miesiac, TypAbsencji, DataDo, DniKal, DniRob, GodzRob, MinRob, Aktualizacja, Uzytkownik) VALUES ('{B2AE168E-9E5C-541A-B382-61FE8D01AAD1}', 2024, 10, 'CH', '2024-10-25 00:00:00.000', 6, 4, 16, 0, '2024-10-25 12:00:00.000', 'KADRY');
INSERT INTO kdtAbsencjeWypl (UID_tblPracownicy, Rok, Miesiac, TypAbsencji, DataDo, DniKal, DniRob, GodzRob, MinRob, Aktualizacja, Uzytkownik) VALUES ('{52F7D554-927A-5C4A-9613-FD11A0B03F83}', 2024, 3, 'UW', '2024-03-29 00:00:00.000', 3, 3, 22, 30, '2024-03-29 12:00:00.000', 'KADRY');
INSERT INTO kdtAbsencjeWypl (UID_tblPracownicy, Rok, Miesiac, TypAbsencji, DataDo, DniKal, DniRob, GodzRob, MinRob, Aktualizacja, Uzytkownik) VALUES ('{6D123FF6-D3BE-59DF-965A-E62BCBAD8044}', 2024, 11, 'SW', '2024-11-08 00:00:00.000', 1, 0, 4, 0, '2024-11-08 12:00:00.000', 'KADRY');
INSERT INTO kdtAbsencjeWypl (UID_tblPracownicy, Rok, Miesiac, TypAbsencji, DataDo, DniKal, DniRob, GodzRob, MinRob, Aktualizacja, Uzytkownik) VALUES ('{55A54FD7-2CC4-5160-8132-C5F5088B4FF7}', 2024, 9, 'CHS', '2024-09-20 00:00:00.000', 10, 8, 64, 0, '2024-09-20 12:00:00.000', 'KADRY');
INSERT INTO kdtAbsencjeWypl (UID_tblPracownicy, Rok, Miesiac, TypAbsencji, DataDo, DniKal, DniRob, GodzRob, MinRob, Aktualizacja, Uzytkownik) VALUES ('{76E89EDC-BB05-5604-9DC7-5E0CAABEDB53}', 2021, 12, 'UO', '2021-12-17 00:00:00.000', 2, 2, 16, 0, '2021-12-20 12:00:00.000', 'KADRY');
INSERT INTO kdtAbsencjeWypl (UID_tblPracownicy, Rok, Miesiac, TypAbsencji, DataDo, DniKal, DniRob, GodzRob, MinRob, Aktualizacja, Uzytkownik) VALUES ('{76E89EDC-BB05-5604-9DC7-5E0CAABEDB53}', 2021, 11, 'OP', '2021-11-05 00:00:00.000', 1, 1, 6, 45, '2021-11-08 12:00:00.000', 'KADRY');
INSERT INTO kdtAbsencjeWypl (UID_tblPracownicy, Rok, Miesiac, TypAbsencji, DataDo, DniKal, DniRob, GodzRob, MinRob, Aktualizacja, Uzytkownik) VALUES ('{F94EFDA7-7745-5664-94F0-CE7FC98CEE6D}', 2022, 2, 'OP', '2022-02-11 00:00:00.000', 2, 2, 16, 0, '2022-02-14 12:00:00.000', 'KADRY');
INSERT INTO kdtAbsencjeWypl (UID_tblPracownicy, Rok, Miesiac, TypAbsencji, DataDo, DniKal, DniRob, GodzRob, MinRob, Aktualizacja, Uzytkownik) VALUES ('{F94EFDA7-7745-5664-94F0-CE7FC98CEE6D}', 2022, 1, 'UO', '2022-01-21 00:00:00.000', 1, 1, 8, 0, '2022-01-24 12:00:00.000', 'KADRY');
