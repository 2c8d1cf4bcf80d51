-- dbo.pl_PracTak(unit, login, unit mask field, cost centre, list number): 1 when the
-- login may see a person of that unit, organisational unit and cost centre, 0 when
-- the person is locked for it. A login without restriction rows in the unit sees
-- every person, and so does every login while the unit's switch OgrDostep is
-- off; one with rows sees those matching one of its rows.
SELECT CASE
         WHEN NOT EXISTS (SELECT 1 FROM kdsParametry j WHERE j.JK = ?1 AND j.OgrDostep = 1) THEN 1
         WHEN NOT EXISTS (SELECT 1 FROM kdsOgrDostep d WHERE d.JK = ?1 AND d.Uz = ?2 COLLATE PL_CI) THEN 1
         WHEN EXISTS (SELECT 1 FROM kdsOgrDostep d
                      WHERE d.JK = ?1 AND d.Uz = ?2 COLLATE PL_CI
                        AND ifnull(?3, '') LIKE ifnull(d.J1, '%')
                        AND ifnull(?4, '') LIKE ifnull(d.K1, '%')) THEN 1
         ELSE 0
       END
