-- Menu rights of a login in a module: one row per menu item named in the login's
-- rights, in the order they were granted. Login is NULL where the item is
-- withdrawn; Typ 0 no access, 2 read-only, anything else full access.
-- @W_IDMod int
-- @W_Login char(20)
SELECT r.Name AS Name,
       CASE WHEN r.Dostep = 1 THEN r.Login END AS Login,
       r.Typ AS Typ
FROM toolMenuUz r
WHERE r.IDMod = @W_IDMod
  AND r.Login = trim(ifnull(@W_Login, ''))
ORDER BY r.ID
