-- wdb_NapisNadgodzin(row type, overtime code): how the overtime settlements label a
-- row: time off without overtime (2), a person's sums (3), the grand total (4),
-- else the overtime's rate.
-- Only the stand-ins call it; the client never does.
SELECT CASE WHEN ?1 = 2 THEN 'Brak nadg.' WHEN ?1 = 3 THEN 'razem' WHEN ?1 = 4 THEN 'ogółem'
            WHEN ?2 = 'N50' THEN 'nadgodziny 50%' ELSE 'nadgodziny 100%' END
