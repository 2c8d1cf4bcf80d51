-- wdb_PasujeDoMasek(value, masks): 1 when the value (Null as empty) matches one of
-- the masks joined by "," as typed ("*" any text, "?" one character, "%" and "_"
-- as well), 1 when no masks are given, else 0. Only the stand-ins call it; the
-- client never does.
WITH RECURSIVE maski(Maska, Reszta) AS (
    SELECT NULL, ?2 || ','
    UNION ALL
    SELECT replace(replace(trim(substr(Reszta, 1, instr(Reszta, ',') - 1)), '*', '%'), '?', '_'),
           substr(Reszta, instr(Reszta, ',') + 1)
    FROM maski WHERE Reszta <> ''
)
SELECT ?2 IS NULL OR EXISTS (SELECT 1 FROM maski WHERE Maska <> '' AND ifnull(?1, '') LIKE Maska)
