-- wdb_NapisOdbioru(code): how the overtime settlements describe a time-off code.
-- Only the stand-ins call it; the client never does.
SELECT CASE ?1 WHEN 'OP' THEN 'odbiór na wniosek pracownika' WHEN 'OZ' THEN 'odbiór wyznaczony przez pracodawcę'
               WHEN 'OD' THEN 'odbiór - cały dzień wolny' END
