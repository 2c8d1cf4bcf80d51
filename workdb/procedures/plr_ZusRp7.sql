-- An Rp-7 certificate to print (@UID): its points, the insured person and the
-- payer's numbers as the printout states them (@NIP, @Regon, @Pesel, the identity
-- document @Dok), with the texts of the chosen answers.
-- @UID uniqueidentifier
-- @NIP varchar(10)
-- @Regon varchar(14)
-- @Pesel varchar(11)
-- @Dok varchar(13)
SELECT z.*, p.Nazwisko, p.Imie, p.DataUrodzenia, p.Pesel AS PeselU,
       @NIP AS PlatnikNIP, @Regon AS PlatnikRegon, @Pesel AS PlatnikPesel, @Dok AS PlatnikDok,
       CASE z.P14 WHEN 1 THEN 'jest' ELSE 'był(a)' END AS P14N,
       CASE z.P40 WHEN 1 THEN 'w deklaracji bezimiennej' WHEN 2 THEN 'w deklaracji imiennej' ELSE 'nie' END AS P40N
FROM kdtZusRp7 z
JOIN tblPracownicy p ON p.UID = z.UID_tblPracownicy
WHERE z.UID = @UID
