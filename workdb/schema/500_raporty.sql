-- The pay summaries: the payroll list positions as they select them, with their
-- list's period, number, pay date and approval, the person with its display
-- name and age group, and the position's totals; and the tax offices by code.

CREATE TABLE tslUrzedySkarbowe (
    ID    INT NOT NULL PRIMARY KEY,
    Nazwa VARCHAR(100) COLLATE PL_CI NOT NULL
);
