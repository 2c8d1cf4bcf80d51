-- A unit restricts its persons only while its switch kdsParametry.OgrDostep is
-- set: with it off no login has a person locked there, whatever rows
-- kdsOgrDostep keeps for the time it is set again.
CREATE VIEW kdvOgrDostepLoginow AS
SELECT u.Uz, p.UID
FROM tblPracownicy p
JOIN kdsParametry j ON j.JK = p.JK AND j.OgrDostep = 1
JOIN (SELECT DISTINCT JK, Uz FROM kdsOgrDostep) u ON u.JK = p.JK
WHERE NOT EXISTS (SELECT 1 FROM kdsOgrDostep d
                  WHERE d.JK = p.JK AND d.Uz = u.Uz
                    AND ifnull(p.Jedn, '') LIKE ifnull(d.J1, '%')
                    AND ifnull(p.Komorka, '') LIKE ifnull(d.K1, '%'));
