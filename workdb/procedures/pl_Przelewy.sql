-- The transfers of a position: its first transfer component (B) takes what is left
-- to pay after the other transfers; a position without one gets B001 when the
-- person has a bank account. @TylkoZero 1 fills only a transfer that is zero.
-- @UID uniqueidentifier REQUIRED
-- @TylkoZero bit = 0
UPDATE kdtListy_kwoty
SET Kwota = tsql_add(s.Kasa, ifnull(kdtListy_kwoty.Kwota, 0))
FROM kdvListySumy s
WHERE s.UID = @UID AND kdtListy_kwoty.UID_kdtListy_pozycje = s.UID
  AND kdtListy_kwoty.UID = (SELECT k.UID FROM kdtListy_kwoty k
                            WHERE k.UID_kdtListy_pozycje = @UID AND substr(k.SkladnikPlac, 1, 1) = 'B'
                            ORDER BY k.SkladnikPlac LIMIT 1)
  AND (@TylkoZero = 0 OR ifnull(kdtListy_kwoty.Kwota, 0) = 0);
INSERT INTO kdtListy_kwoty (UID, UID_kdtListy_pozycje, SkladnikPlac, Kwota, Aktualizacja)
SELECT tsql_newid(), s.UID, 'B001', s.DoWypl, tsql_getdate()
FROM kdvListySumy s
JOIN kdtListy_pozycje p ON p.UID = s.UID
JOIN tblPracownicy o ON o.UID = p.UID_tblPracownicy
WHERE s.UID = @UID AND @TylkoZero = 0 AND s.DoWypl > 0 AND ifnull(o.KontoBankowe, '') <> ''
  AND NOT EXISTS (SELECT 1 FROM kdtListy_kwoty k WHERE k.UID_kdtListy_pozycje = @UID AND substr(k.SkladnikPlac, 1, 1) = 'B')
