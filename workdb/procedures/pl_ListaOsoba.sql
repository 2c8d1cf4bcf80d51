-- The totals of one position of a payroll list.
-- @JK smallint
-- @UID uniqueidentifier
SELECT s.Place, s.Inne, s.Pozostale, s.Brutto, s.Potracenia, s.Ubezpieczenia, s.UbezpPrac, s.Podatki,
       s.Netto, s.DoWypl, s.Przelewy, s.Kasa, s.PPK
FROM kdvListySumy s
WHERE s.UID = @UID
