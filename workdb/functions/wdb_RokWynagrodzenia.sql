-- wdb_RokWynagrodzenia(year, pay component, annual pay to the previous year): the
-- year in which an amount of a pay component counts on the Rp-7 and ERP-7
-- certificates. It is the year given (of the list, or of its pay date), except for
-- the annual pay (the component W031, paid early in a year for the year before),
-- which counts in the year before when the third argument is 1. Only the
-- stand-ins call it; the client never does.
SELECT CASE WHEN ?3 = 1 AND upper(?2) = 'W031' THEN CAST(?1 AS INTEGER) - 1 ELSE CAST(?1 AS INTEGER) END
