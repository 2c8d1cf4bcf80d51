-- Tax offices of the demo persons, as the tax summaries name them.
INSERT INTO tslUrzedySkarbowe (ID, Nazwa) VALUES (1208, 'Urząd Skarbowy Kraków-Podgórze');
INSERT INTO tslUrzedySkarbowe (ID, Nazwa) VALUES (1224, 'Urząd Skarbowy w Wieliczce');
