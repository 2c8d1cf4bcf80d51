-- A system administrator is never restricted: the persons locked for the
-- connection's own login leave it alone when the login holds the role sysadmin,
-- as the program does not pass such a login as @Uz.
CREATE VIEW kdvOsobyZablokowane AS
SELECT UID FROM kdvOgrDostepLoginow
WHERE Uz = suser_sname() AND is_srvrolemember('sysadmin') = 0;
