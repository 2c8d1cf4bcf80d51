-- Personnel rows of the template reports about persons: who entered each person's
-- record and when, more awards and penalties, lists of public works whose persons
-- the contract lists of their months pay and one with an employee, and time off
-- taken before its overtime.

-- The record of each person: entered by the administrator before 2018, later by
-- the personnel office; a week before the employment, or before the person's
-- first contract.
UPDATE tblPracownicy
SET Aktualizacja = coalesce(date(DataZatrudnienia, '-7 days'),
                            (SELECT date(min(z.DataZlec), '-3 days') FROM kdtZlecenia z WHERE z.UID_tblPracownicy = tblPracownicy.UID),
                            '2021-01-04') || ' 00:00:00.000',
    Uzytkownik = CASE WHEN substr(coalesce(DataZatrudnienia, '2021-01-04'), 1, 10) < '2018-01-01' THEN 'ADMIN' ELSE 'KADRY' END
WHERE Aktualizacja IS NULL;

-- Awards and penalties of 2024 (one of a baker whom KADRY may not see).
INSERT INTO kdtNK (UID_tblPracownicy, Data, TypNK, Symbol, Opis) VALUES ('{B566DDFB-DE46-58A9-BAF9-A8273BA8B72D}', '2024-03-15 00:00:00.000', 0, 'DYP', 'Za wdrożenie nowej linii okleinowania');
INSERT INTO kdtNK (UID_tblPracownicy, Data, TypNK, Symbol, Opis) VALUES ('{43D6DFB6-06C7-5A9C-AE7B-0452261CC6C2}', '2024-05-08 00:00:00.000', 1, 'UP', 'Nieprzestrzeganie zasad BHP przy pilarce');
INSERT INTO kdtNK (UID_tblPracownicy, Data, TypNK, Symbol, Opis) VALUES ('{61972B7F-49DD-50C8-A133-D51AA0575076}', '2024-09-20 00:00:00.000', 0, 'NP', 'Za usprawnienie pracy magazynu płyt');
INSERT INTO kdtNK (UID_tblPracownicy, Data, TypNK, Symbol, Opis) VALUES ('{5739A78B-A016-58A5-A95F-B7582FB85B23}', '2024-11-12 00:00:00.000', 0, 'NP', 'Za pozyskanie nowego klienta hotelowego');
INSERT INTO kdtNK (UID_tblPracownicy, Data, TypNK, Symbol, Opis) VALUES ('{029ADAB5-F0E6-52F8-B959-8D4B5D587E76}', '2024-06-28 00:00:00.000', 0, 'DYP', 'Za 25 lat pracy w zawodzie');
INSERT INTO kdtNK (UID_tblPracownicy, Data, TypNK, Symbol, Opis) VALUES ('{43D6DFB6-06C7-5A9C-AE7B-0452261CC6C2}', '2024-10-02 00:00:00.000', 1, 'NAG', 'Spóźnienia bez usprawiedliwienia');
INSERT INTO kdtNK (UID_tblPracownicy, Data, TypNK, Symbol, Opis) VALUES ('{B2AE168E-9E5C-541A-B382-61FE8D01AAD1}', '2024-07-01 00:00:00.000', 0, 'NP', 'Za wypieki na dożynki gminne');
INSERT INTO kdtNK (UID_tblPracownicy, Data, TypNK, Symbol, Opis) VALUES ('{AF25ADD3-1994-57E6-A31A-5EF28A7F0840}', '2024-08-19 00:00:00.000', 1, 'UP', 'Niedobór w kasie sklepu');

-- Public works of the joinery in October and December 2024.
INSERT INTO kdtPraceS (UID, JK, Nazwa, DataOd, DataDo) VALUES ('{5D0C6A41-8E0F-5B7A-9A55-0C3E2B7D9202}', 1, 'Porządkowanie terenu i zieleni zakładu', '2024-10-01 00:00:00.000', '2024-10-31 00:00:00.000');
INSERT INTO kdtPraceS1 (UID_kdtPraceS, UID_tblPracownicy, Godziny) VALUES ('{5D0C6A41-8E0F-5B7A-9A55-0C3E2B7D9202}', '{B4E3A22C-FC56-54CC-8BE7-A8E1BADDB543}', 40);
INSERT INTO kdtPraceS1 (UID_kdtPraceS, UID_tblPracownicy, Godziny) VALUES ('{5D0C6A41-8E0F-5B7A-9A55-0C3E2B7D9202}', '{A1AE4169-859D-52E6-9553-E05BC409EA2D}', 32);
INSERT INTO kdtPraceS (UID, JK, Nazwa, DataOd, DataDo) VALUES ('{5D0C6A41-8E0F-5B7A-9A55-0C3E2B7D9203}', 1, 'Odśnieżanie i porządkowanie placu składowego', '2024-12-02 00:00:00.000', '2024-12-20 00:00:00.000');
INSERT INTO kdtPraceS1 (UID_kdtPraceS, UID_tblPracownicy, Godziny) VALUES ('{5D0C6A41-8E0F-5B7A-9A55-0C3E2B7D9203}', '{B4E3A22C-FC56-54CC-8BE7-A8E1BADDB543}', 24);
INSERT INTO kdtPraceS1 (UID_kdtPraceS, UID_tblPracownicy, Godziny) VALUES ('{5D0C6A41-8E0F-5B7A-9A55-0C3E2B7D9203}', '{A1AE4169-859D-52E6-9553-E05BC409EA2D}', 16);

-- Łucja Grabowska of the joinery renovates the social rooms as public works in
-- November and December 2024.
INSERT INTO kdtPraceS (UID, JK, Nazwa, DataOd, DataDo) VALUES ('{5D0C6A41-8E0F-5B7A-9A55-0C3E2B7D9204}', 1, 'Remont pomieszczeń socjalnych', '2024-11-01 00:00:00.000', '2024-12-31 00:00:00.000');
INSERT INTO kdtPraceS1 (UID_kdtPraceS, UID_tblPracownicy, Godziny) VALUES ('{5D0C6A41-8E0F-5B7A-9A55-0C3E2B7D9204}', '{F3E0169E-66B5-5AEF-841F-86D363561BA5}', 120);

-- Przemysław Mączyński of the warehouse left two hours early on Wednesday 13
-- November 2024, at his request, and made them up with the overtime of that
-- Friday: time off taken before the overtime it is for.
UPDATE kdtCzasPracy SET Wyjscie = Wyjscie - 120, CzasPracy = CzasPracy - 120
WHERE UID_tblPracownicy = '{7C542492-9F81-5937-AF45-D95664BD7FDF}' AND Data = '2024-11-13 00:00:00.000';
INSERT INTO kdtOdbiorNadg (UID_tblPracownicy, Data, Minuty, DataN, KodN, Kod)
SELECT n.UID, '2024-11-13 00:00:00.000', 120, n.DataN, n.KodN, 'OP'
FROM kdvNadgodziny n
WHERE n.UID = '{7C542492-9F81-5937-AF45-D95664BD7FDF}' AND n.KodN = 'N50' AND n.DataN > '2024-11-13'
ORDER BY n.DataN
LIMIT 1;
