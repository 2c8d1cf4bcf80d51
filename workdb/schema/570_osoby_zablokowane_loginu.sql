-- Persons locked for the login of the connection. Each login with restriction rows
-- in a unit sees only the persons whose unit and cost centre match one of its rows;
-- kdvOsobyZablokowane gives the persons locked for the connection's own login
-- (SUSER_SNAME()), whatever login a call names. kdvOgrDostepOsob keeps the locks of
-- every login and gives the connection's locks also under the empty login, so that
-- a procedure called without @Uz hides them too.
DROP VIEW kdvOgrDostepOsob;

CREATE VIEW kdvOgrDostepLoginow AS
SELECT u.Uz, p.UID
FROM tblPracownicy p
JOIN (SELECT DISTINCT JK, Uz FROM kdsOgrDostep) u ON u.JK = p.JK
WHERE NOT EXISTS (SELECT 1 FROM kdsOgrDostep d
                  WHERE d.JK = p.JK AND d.Uz = u.Uz
                    AND ifnull(p.Jedn, '') LIKE ifnull(d.J1, '%')
                    AND ifnull(p.Komorka, '') LIKE ifnull(d.K1, '%'));

CREATE VIEW kdvOsobyZablokowane AS
SELECT UID FROM kdvOgrDostepLoginow WHERE Uz = suser_sname();

CREATE VIEW kdvOgrDostepOsob AS
SELECT Uz, UID FROM kdvOgrDostepLoginow
UNION
SELECT '', UID FROM kdvOsobyZablokowane;
