-- Members of a server role. The embedded server knows one role, sysadmin, held by
-- the logins flagged as system administrators in the server's master database.
-- @srvrolename varchar(128)
SELECT 'sysadmin' AS ServerRole, name AS MemberName, NULL AS MemberSID
FROM r27master.r27_logins
WHERE sysadmin = 1 AND lower(ifnull(@srvrolename, 'sysadmin')) = 'sysadmin'
ORDER BY name
