-- The summaries window's demo rows: ways of ending an employment, given to the ended
-- positions with their leave figures, qualification and examination types, the row
-- names of the blank time list of both units and the daily norms of the persons.

INSERT INTO kdsSposobyRozwiazaniaUmowy (Symbol, Nazwa) VALUES
    ('P', 'rozwiązanie umowy za wypowiedzeniem przez pracownika'),
    ('PD', 'rozwiązanie umowy za wypowiedzeniem przez pracodawcę'),
    ('PS', 'rozwiązanie umowy na mocy porozumienia stron'),
    ('U', 'upływ czasu, na który umowa była zawarta');

UPDATE kdtStanowiska SET SposobZwolnienia = 'PS', UrlopWyk = 14, UrlopZad = 2, EkwiwalentDni = 3
WHERE UID = '{405470C6-52BC-578F-BF31-54675C8B6974}';
UPDATE kdtStanowiska SET SposobZwolnienia = 'P', UrlopWyk = 12, UrlopZad = 1, EkwiwalentDni = 0
WHERE UID = '{01B9E41C-705A-5852-A1E1-FBC5ED196BE4}';
UPDATE kdtStanowiska SET SposobZwolnienia = 'U', UrlopWyk = 3, UrlopZad = 0, EkwiwalentDni = 2, Dni188 = 1
WHERE UID = '{C04E1727-E15C-506A-9E46-A8F00AED0AC5}';
UPDATE kdtStanowiska SET SposobZwolnienia = 'PD', UrlopWyk = 20, UrlopZad = 4, EkwiwalentDni = 6
WHERE UID = '{F3C32C96-E244-53DD-B738-919AA1B1F9D1}';
UPDATE kdtStanowiska SET SposobZwolnienia = 'PS', UrlopWyk = 26, UrlopZad = 4, EkwiwalentDni = 0, Dni188 = 2
WHERE UID = '{2C7F397C-B2DC-5741-AB01-DACE9B62CC58}';

INSERT INTO kdsTypyUprawnien (Symbol, Nazwa) VALUES
    ('SEP', 'Uprawnienia elektryczne SEP do 1 kV'),
    ('WZ', 'Wózki jezdniowe z napędem silnikowym'),
    ('BHP', 'Szkolenie okresowe BHP'),
    ('PJB', 'Prawo jazdy kat. B');

INSERT INTO kdsTypyBadan (Symbol, Nazwa) VALUES
    ('OKR', 'Badanie okresowe'),
    ('KON', 'Badanie kontrolne'),
    ('WST', 'Badanie wstępne'),
    ('SAN', 'Badanie sanitarno-epidemiologiczne');

INSERT INTO kdsZestCzasy (JK, Lp, Nazwa, Aktualizacja, Uzytkownik) VALUES
    (1, 1, 'Godziny przepracowane', '2024-01-02 08:00:00.000', 'ADMIN'),
    (1, 2, 'Nadgodziny 50%', '2024-01-02 08:00:00.000', 'ADMIN'),
    (1, 3, 'Nadgodziny 100%', '2024-01-02 08:00:00.000', 'ADMIN'),
    (1, 4, 'Praca w porze nocnej', '2024-01-02 08:00:00.000', 'ADMIN'),
    (1, 5, 'Urlop wypoczynkowy', '2024-01-02 08:00:00.000', 'ADMIN'),
    (2, 1, 'Godziny przepracowane', '2024-01-02 08:00:00.000', 'ADMIN'),
    (2, 2, 'Praca w porze nocnej', '2024-01-02 08:00:00.000', 'ADMIN'),
    (2, 3, 'Praca w niedziele i święta', '2024-01-02 08:00:00.000', 'ADMIN');

UPDATE tblPracownicy SET CzasNomG = 8, CzasNomM = 0 WHERE Pracownik = 1;
