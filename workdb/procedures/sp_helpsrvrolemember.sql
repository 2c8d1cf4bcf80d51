-- Members of a fixed server role. The embedded server knows one role, sysadmin,
-- held by the logins marked so in its master database.
-- @srvrolename varchar(128)
SELECT 'sysadmin' AS ServerRole, l.name AS MemberName, NULL AS MemberSID
FROM r27master.r27_logins l
WHERE l.sysadmin = 1
  AND (@srvrolename IS NULL OR lower(@srvrolename) = 'sysadmin')
ORDER BY l.name
