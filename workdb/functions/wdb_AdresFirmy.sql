-- wdb_AdresFirmy(unit): the employer's address of the unit's settings on one line
-- ("street number/flat, postcode town"). Only the stand-ins call it; the client
-- never does.
SELECT trim(ifnull(f.Ulica, '') || ' ' || ifnull(f.NrDomu, '')
            || CASE WHEN ifnull(f.NrLokalu, '') <> '' THEN '/' || f.NrLokalu ELSE '' END
            || ', ' || ifnull(f.Kod, '') || ' ' || ifnull(f.Miasto, ''))
FROM kdsParametry f WHERE f.JK = ?1
