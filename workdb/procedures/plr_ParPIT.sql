-- The payer of the annual declarations: the unit's identity and the person who
-- signs for it. A unit with a company name files as a legal entity ("X").
-- @pitR is part of the call but selects nothing: every caller (the declaration
-- window's print and its XML files) sends 1, the annual declarations, and no other
-- value has a meaning, so the payer's row is the same whatever it holds.
-- @JK smallint
-- @Nazwisko varchar(50) = ''
-- @Imie varchar(50) = ''
-- @Cel tinyint = 0
-- @pitR tinyint = 1
SELECT 'X' AS RodzajPl1, p.NIP, ifnull(@Imie, '') AS Imie, ifnull(@Nazwisko, '') AS Nazwisko, '' AS DataUr,
       p.NazwaFirmy, p.Regon, p.Ulica, p.NrDomu, p.NrLokalu, p.Kod, p.Miasto, p.Poczta,
       CASE WHEN ifnull(@Cel, 0) = 1 THEN 2 ELSE 1 END AS Cel,
       printf('%04d', ifnull(p.UrzSkarbowyID, 0)) AS KodU
FROM kdsParametry p
WHERE p.JK = @JK
