-- The person's data sheet (report 510), its first part: the person @UID (every
-- person of the unit when Null) with the personal data, the identity documents, the
-- home address, the organisational unit and cost centre with their names, the dates
-- of employment and leaving, the education, the tax office, the NFZ branch, the
-- bank account and the seniority at the employer on the day of leaving or today, in
-- years and months (30-day months); the employer's name and address.
-- @JK smallint
-- @UID uniqueidentifier
SELECT p.UID AS UIDp, p.NrEto, p.Osoba, p.Nazwisko, p.Imie, p.ImieDrugie, p.NazwiskoRodowe, p.ImieOjca, p.ImieMatki, p.Plec,
       p.DataUrodzenia, p.MiejsceUrodzenia, p.Pesel, p.NIP, p.NrDowoduOsob, p.NrPaszportu, p.Obywatelstwo,
       wdb_AdresOsoby(p.UID) AS Adres, p.Telefon,
       CASE WHEN p.Pracownik = 1 THEN 'pracownik' ELSE 'osoba niebędąca pracownikiem' END AS Rodzaj,
       p.Jedn, j.Nazwa AS JednNazwa, p.Komorka, k.Nazwa AS KomorkaNazwa, p.NrListy,
       p.DataZatrudnienia, p.DataZwolnienia, w.Nazwa AS Wyksztalcenie, us.Nazwa AS UrzadSkarbowy, kc.Nazwa AS KasaChorych,
       p.KontoBankowe,
       CASE WHEN p.DataZatrudnienia IS NOT NULL
            THEN CAST(pl_StazDni(p.UID, ifnull(p.DataZwolnienia, tsql_getdate()), 1, 1) AS INTEGER) / 360 END AS StazLat,
       CASE WHEN p.DataZatrudnienia IS NOT NULL
            THEN CAST(pl_StazDni(p.UID, ifnull(p.DataZwolnienia, tsql_getdate()), 1, 1) AS INTEGER) % 360 / 30 END AS StazMiesiecy,
       f.NazwaFirmy AS Pracodawca,
       trim(ifnull(f.Ulica, '') || ' ' || ifnull(f.NrDomu, '') || CASE WHEN ifnull(f.NrLokalu, '') <> '' THEN '/' || f.NrLokalu ELSE '' END
            || ', ' || ifnull(f.Kod, '') || ' ' || ifnull(f.Miasto, '')) AS AdresPracodawcy
FROM kdvOsoby p
LEFT JOIN kdsParametry f ON f.JK = p.JK
LEFT JOIN kdsJednostki j ON j.JK = p.JK AND j.Symbol = p.Jedn
LEFT JOIN kdsKomorkiKosztow k ON k.JK = p.JK AND k.Symbol = p.Komorka
LEFT JOIN kdsWyksztalcenie w ON w.Symbol = p.Wyksztalcenie
LEFT JOIN tslUrzedySkarbowe us ON us.ID = p.UrzSkarbowyID
LEFT JOIN kdsKasyChorych kc ON kc.Symbol = p.KasaChorych
WHERE p.JK = @JK
  AND (@UID IS NULL OR p.UID = @UID)
  AND p.UID NOT IN (SELECT UID FROM kdvOsobyZablokowane)
ORDER BY p.Nazwisko COLLATE PL_CI, p.Imie COLLATE PL_CI, p.NrEto
