-- Lists the persons and the pay components of a base list in the connection's
-- #OsobyE and #SklE for the downtime-list wizard to mark: every person is marked
-- "V", and of the components the pay (W). Without a base list both stay empty.
-- Persons locked for the connection's login are not listed.
-- @UIDb uniqueidentifier
DELETE FROM temp."#OsobyE";
DELETE FROM temp."#SklE";
INSERT INTO temp."#OsobyE" (Tak, NrEto, Osoba, UID)
SELECT 'V', o.NrEto, trim(trim(ifnull(o.Nazwisko, '')) || ' ' || trim(ifnull(o.Imie, '')) || ' ' || trim(ifnull(o.ImieDrugie, ''))),
       o.UID
FROM kdtListy_pozycje p
JOIN tblPracownicy o ON o.UID = p.UID_tblPracownicy
WHERE p.UID_kdtListy_wykaz = @UIDb
  AND o.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane);
INSERT INTO temp."#SklE" (Tak, Skl, Nazwa, Kolejnosc)
SELECT CASE WHEN substr(k.SkladnikPlac, 1, 1) = 'W' THEN 'V' ELSE ' ' END, k.SkladnikPlac, s.Nazwa, s.Kolejnosc
FROM (SELECT DISTINCT k.SkladnikPlac
      FROM kdtListy_kwoty k
      JOIN kdtListy_pozycje p ON p.UID = k.UID_kdtListy_pozycje
      WHERE p.UID_kdtListy_wykaz = @UIDb AND k.SkladnikPlac IS NOT NULL) k
LEFT JOIN kdsSkladnikiPlac s ON s.Symbol = k.SkladnikPlac AND s.JK = (SELECT w.JK FROM kdtListy_wykaz w WHERE w.UID = @UIDb)
