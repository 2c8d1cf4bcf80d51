-- Persons locked for the login of the connection. Each login with restriction rows
-- in a unit sees only the persons whose unit and cost centre match one of its rows;
-- kdvOsobyZablokowane gives the persons locked for the connection's own login
-- (SUSER_SNAME()), whatever login a call names. kdvOgrDostepOsob keeps the locks of
-- every login and gives the connection's locks also under the empty login, so that
-- a procedure called without @Uz hides them too.
CREATE VIEW kdvOgrDostepOsob AS
SELECT Uz, UID FROM kdvOgrDostepLoginow
UNION
SELECT '', UID FROM kdvOsobyZablokowane;
