-- The lists reckon by the same law as the bills.

-- Before 2022 the health contribution of a new unit's lists does not exceed the
-- tax, as the law then said (ZmZdr1 1); the setting keeps its meanings and the
-- units' rows stay as they are: only the column's default changes.
PRAGMA writable_schema = ON;
UPDATE sqlite_schema
SET sql = replace(sql, 'ZmZdr1           SMALLINT NOT NULL DEFAULT 0', 'ZmZdr1           SMALLINT NOT NULL DEFAULT 1')
WHERE type = 'table' AND name = 'kdsParametry';
PRAGMA writable_schema = RESET;
PRAGMA writable_schema = OFF;
