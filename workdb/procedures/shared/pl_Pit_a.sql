-- The PIT-{{Typ}} computation rules of a unit's year; a year without rules gets a copy
-- of the unit's newest earlier year first.
-- @JK smallint
-- @Rok smallint
INSERT INTO kdtPityA (UID, JK, Typ, Rok, Kod, Lp, Nazwa, TypPodatku, Skl1, Skl2, TypPodatku1, Kwota, Aktualizacja, Uzytkownik)
SELECT '{' || upper(hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-' || hex(randomblob(2)) || '-' || hex(randomblob(2))
                   || '-' || hex(randomblob(6))) || '}',
       a.JK, a.Typ, @Rok, a.Kod, a.Lp, a.Nazwa, a.TypPodatku, a.Skl1, a.Skl2, a.TypPodatku1, a.Kwota,
       strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'), 'R27'
FROM kdtPityA a
WHERE a.JK = @JK AND a.Typ = '{{Typ}}'
  AND a.Rok = (SELECT max(b.Rok) FROM kdtPityA b WHERE b.JK = @JK AND b.Typ = '{{Typ}}' AND b.Rok < @Rok)
  AND NOT EXISTS (SELECT 1 FROM kdtPityA c WHERE c.JK = @JK AND c.Typ = '{{Typ}}' AND c.Rok = @Rok);
SELECT UID, JK, Typ, Rok, Kod, Lp, Nazwa, TypPodatku, Skl1, Skl2, TypPodatku1, Kwota, Aktualizacja, Uzytkownik
FROM kdtPityA
WHERE JK = @JK AND Typ = '{{Typ}}' AND Rok = @Rok
ORDER BY Kod, Lp
