-- wdb_AdresOsoby(person): the person's home address on one line ("street number/flat,
-- postcode town"). Only the stand-ins call it; the client never does.
SELECT trim(ifnull(o.Ulica, '') || ' ' || ifnull(o.NrDomu, '')
            || CASE WHEN ifnull(o.NrLokalu, '') <> '' THEN '/' || o.NrLokalu ELSE '' END
            || ', ' || ifnull(o.Kod, '') || ' ' || ifnull(o.Miasto, ''))
FROM kdvOsoby o WHERE o.UID = ?1
