-- The notes and entitlements of the person's data sheet.
INSERT INTO kdtPracownicy_Uwagi (UID_tblPracownicy, Data, Uwagi, Uzytkownik) VALUES
    ('{A938B7BF-4350-5635-905D-FAAFCE885AC8}', '2018-05-02 09:15:00.000', 'Dostarczył świadectwo pracy z poprzedniego zakładu.', 'ADMIN'),
    ('{A938B7BF-4350-5635-905D-FAAFCE885AC8}', '2023-11-20 13:40:00.000', 'Prosi o przelew wynagrodzenia na nowe konto od stycznia.', 'KADRY'),
    ('{029ADAB5-F0E6-52F8-B959-8D4B5D587E76}', '2024-07-12 10:05:00.000', 'Orzeczenie lekarskie bez przeciwwskazań, kolejne badanie w 2027 r.', 'KADRY'),
    ('{B566DDFB-DE46-58A9-BAF9-A8273BA8B72D}', '2022-03-08 08:30:00.000', 'Przeszkolony na stanowisku operatora pieca tunelowego.', 'ADMIN'),
    ('{7C542492-9F81-5937-AF45-D95664BD7FDF}', '2024-02-01 11:00:00.000', 'Odpowiada za klucze do magazynu surowców.', 'KADRY'),
    ('{5739A78B-A016-58A5-A95F-B7582FB85B23}', '2021-06-15 14:20:00.000', 'Zmiana nazwiska matki w dokumentach - dostarczono odpis aktu.', 'ADMIN');

INSERT INTO kdtUprawnienia (UID_tblPracownicy, TypUprawnienia, NrDokumentu, DataZdobycia, DataWaznosci, Uwagi) VALUES
    ('{B566DDFB-DE46-58A9-BAF9-A8273BA8B72D}', 'SEP', 'E/1/0457/22', '2022-04-11 00:00:00.000', '2027-04-11 00:00:00.000', 'Eksploatacja'),
    ('{B566DDFB-DE46-58A9-BAF9-A8273BA8B72D}', 'BHP', 'BHP-118/2024', '2024-03-05 00:00:00.000', '2027-03-05 00:00:00.000', NULL),
    ('{7C542492-9F81-5937-AF45-D95664BD7FDF}', 'WZ', 'UDT-II-WJO-20931', '2016-09-23 00:00:00.000', NULL, 'Wózki widłowe, bez wymiany butli'),
    ('{7C542492-9F81-5937-AF45-D95664BD7FDF}', 'PJB', 'AB 0459321', '1992-10-14 00:00:00.000', NULL, NULL),
    ('{B8F4E072-8320-51E7-A124-01D07720B07A}', 'BHP', 'BHP-044/2023', '2023-01-16 00:00:00.000', '2026-01-16 00:00:00.000', NULL),
    ('{A938B7BF-4350-5635-905D-FAAFCE885AC8}', 'PJB', 'CK 7716503', '1999-06-02 00:00:00.000', NULL, 'Samochód służbowy');
