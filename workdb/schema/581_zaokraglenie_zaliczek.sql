-- A new unit rounds its tax advances to whole złoty (ZaokrPod 2), as the Tax
-- Ordinance does; the setting's values keep their meanings (0 grosze, 1 tens of
-- grosze, 2 whole złoty). Only the column's default changes, so the table's text
-- is mended in place; its rows stay as they are.
PRAGMA writable_schema = ON;
UPDATE sqlite_schema
SET sql = replace(sql, 'ZaokrPod         INT NOT NULL DEFAULT 1', 'ZaokrPod         INT NOT NULL DEFAULT 2')
WHERE type = 'table' AND name = 'kdsParametry';
PRAGMA writable_schema = RESET;
PRAGMA writable_schema = OFF;
