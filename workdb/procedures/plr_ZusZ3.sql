-- A Z-3 certificate to print (@UID of the calculation unit @JK): its points, the
-- insured person, the payer's numbers as the printout states them (@NIP, @Regon,
-- @Pesel, the identity document @Dok of the kind @TypDok: 1 identity card,
-- 2 another) and the texts of the chosen answers. @Typ 0 asks for the form before
-- 2016, which prints the same points.
-- @JK smallint
-- @UID uniqueidentifier
-- @NIP varchar(10)
-- @Regon varchar(14)
-- @Pesel varchar(11)
-- @Dok varchar(13)
-- @TypDok smallint
-- @Typ smallint
SELECT z.*, p.Nazwisko, p.Imie, p.ImieDrugie, p.DataUrodzenia, p.Pesel AS PeselU,
       p.NrDowoduOsob, p.Ulica, p.NrDomu, p.NrLokalu, p.Kod, p.Miasto,
       @NIP AS PlatnikNIP, @Regon AS PlatnikRegon, @Pesel AS PlatnikPesel, @Dok AS PlatnikDok,
       CASE @TypDok WHEN 1 THEN 'dowód osobisty' WHEN 2 THEN 'inny' ELSE '' END AS PlatnikRodzajDok,
       CASE WHEN @Typ = 0 THEN 'wzór sprzed 2016 r.' ELSE 'wzór od 2016 r.' END AS WzorDruku,
       CASE z.A0 WHEN 1 THEN 'zasiłek chorobowy' WHEN 2 THEN 'zasiłek opiekuńczy'
                 WHEN 3 THEN 'zasiłek macierzyński' WHEN 4 THEN 'zasiłek w wysokości zasiłku macierzyńskiego'
                 WHEN 5 THEN 'zasiłek wyrównawczy' WHEN 6 THEN 'świadczenie rehabilitacyjne' ELSE '' END AS A0N,
       CASE z.P4 WHEN 1 THEN 'choroby zawodowej' WHEN 2 THEN 'wypadku przy pracy'
                 WHEN 3 THEN 'wypadku w drodze do pracy lub z pracy' ELSE 'nie dotyczy' END AS P4N,
       CASE z.P5 WHEN 1 THEN 'choroby' WHEN 2 THEN 'sprawowania opieki' WHEN 3 THEN 'macierzyństwa' ELSE '' END AS P5N,
       CASE z.P5_0 WHEN 1 THEN 'korzysta z urlopu bezpłatnego' WHEN 2 THEN 'korzysta z urlopu wychowawczego'
                   WHEN 3 THEN 'przebywa w areszcie tymczasowym' WHEN 4 THEN 'odbywa karę pozbawienia wolności'
                   ELSE 'nie' END AS P5_0N,
       CASE z.P7_0 WHEN 1 THEN 'zasiłek chorobowy' WHEN 2 THEN 'zasiłek macierzyński'
                   WHEN 3 THEN 'świadczenie rehabilitacyjne' ELSE 'nie wypłacił' END AS P7_0N,
       CASE z.P10_0 WHEN 1 THEN 'urlopu macierzyńskiego' WHEN 2 THEN 'urlopu na warunkach urlopu macierzyńskiego'
                    WHEN 3 THEN 'dodatkowego urlopu macierzyńskiego'
                    WHEN 4 THEN 'dodatkowego urlopu na warunkach urlopu macierzyńskiego'
                    WHEN 5 THEN 'urlopu rodzicielskiego' WHEN 6 THEN 'urlopu ojcowskiego' ELSE 'nie udzielono' END AS P10_0N
FROM kdtZusZ3 z
JOIN tblPracownicy p ON p.UID = z.UID_tblPracownicy
WHERE z.UID = @UID AND p.JK = @JK AND p.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane)
