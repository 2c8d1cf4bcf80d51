-- A person with the display name (surname, first and second name) and the first
-- of its positions as "(Nr) Name".
CREATE VIEW kdvOsoby AS
SELECT p.*,
       rtrim(rtrim(p.Nazwisko || ' ' || ifnull(p.Imie, '')) || ' ' || ifnull(p.ImieDrugie, '')) AS Osoba,
       (SELECT '(' || s.Nr || ') ' || ifnull(s1.Nazwa, '')
        FROM kdtStanowiska s JOIN kdsStanowiska s1 ON s.Stanowisko = s1.Symbol
        WHERE s.UID_tblPracownicy = p.UID
        ORDER BY s.Nr, s.DataOd DESC LIMIT 1) AS Stanowisko
FROM tblPracownicy p;
