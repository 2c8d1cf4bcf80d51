-- The PIT-{{Typ}} persons of a unit's year in the connection's table #Osoby{{Typ}} (made by
-- the window) with their marks, and each person's kdtPity row. @Co 2 keeps the
-- marks in the table; @Co 1 marks the persons it enters, 0 enters them unmarked.
-- Given any of @UIDp, @Jedn, @Komorka (LIKE masks), @LitN (first letter of the
-- surname), @NrListy, @WW 1 (not yet in an XML file of the year) or @BezZw 1 (not
-- left in the year), the persons that match every one given are marked and the
-- others unmarked. Persons locked for @Uz or for the connection's login never
-- enter the table. BB "X": in an XML file.
-- @JK smallint
-- @Rok smallint
-- @Co tinyint = 0
-- @Uz varchar(20) = ''
-- @UIDp uniqueidentifier
-- @Jedn varchar(15)
-- @Komorka varchar(10)
-- @LitN varchar(1)
-- @NrListy int
-- @WW tinyint = 0
-- @BezZw tinyint = 0
DELETE FROM temp."#Osoby{{Typ}}"
WHERE ifnull(@Co, 0) <> 2
   OR ID NOT IN (SELECT ID FROM kdtPity WHERE JK = @JK AND Rok = @Rok AND Typ = '{{Typ}}');
INSERT INTO temp."#Osoby{{Typ}}" (UID, ID, tak)
SELECT k.UID_tblPracownicy, k.ID, CASE WHEN @Co = 1 THEN 'tak' ELSE ' ' END
FROM kdtPity k
WHERE k.JK = @JK AND k.Rok = @Rok AND k.Typ = '{{Typ}}'
  AND NOT EXISTS (SELECT 1 FROM temp."#Osoby{{Typ}}" o WHERE o.ID = k.ID);
DELETE FROM temp."#Osoby{{Typ}}"
WHERE UID IN (SELECT UID FROM kdvOgrDostepOsob WHERE Uz IN (trim(ifnull(@Uz, '')), ''));
UPDATE temp."#Osoby{{Typ}}"
SET Osoba = (SELECT p.Osoba FROM kdvOsoby p WHERE p.UID = temp."#Osoby{{Typ}}".UID),
    NrEto = (SELECT p.NrEto FROM tblPracownicy p WHERE p.UID = temp."#Osoby{{Typ}}".UID),
    Jedn = (SELECT p.Jedn FROM tblPracownicy p WHERE p.UID = temp."#Osoby{{Typ}}".UID),
    Komorka = (SELECT p.Komorka FROM tblPracownicy p WHERE p.UID = temp."#Osoby{{Typ}}".UID),
    NrListy = (SELECT p.NrListy FROM tblPracownicy p WHERE p.UID = temp."#Osoby{{Typ}}".UID),
    DataZw = (SELECT p.DataZwolnienia FROM tblPracownicy p WHERE p.UID = temp."#Osoby{{Typ}}".UID),
    BB = CASE WHEN EXISTS (SELECT 1 FROM kdtPityZ z
                           WHERE z.JK = @JK AND z.Rok = @Rok AND z.Typ = {{TypPliku}} AND z.UID_tblPracownicy = temp."#Osoby{{Typ}}".UID)
              THEN 'X' ELSE ' ' END;
UPDATE temp."#Osoby{{Typ}}"
SET tak = CASE WHEN (@UIDp IS NULL OR UID = @UIDp)
                AND (@Jedn IS NULL OR Jedn LIKE @Jedn)
                AND (@Komorka IS NULL OR Komorka LIKE @Komorka)
                AND (@LitN IS NULL OR upper(substr(Osoba, 1, 1)) = upper(@LitN))
                AND (@NrListy IS NULL OR NrListy = @NrListy)
                AND (ifnull(@WW, 0) = 0 OR BB <> 'X')
                AND (ifnull(@BezZw, 0) = 0 OR DataZw IS NULL OR substr(DataZw, 1, 4) <> printf('%04d', @Rok))
               THEN 'tak' ELSE ' ' END
WHERE @UIDp IS NOT NULL OR @Jedn IS NOT NULL OR @Komorka IS NOT NULL OR @LitN IS NOT NULL
   OR @NrListy IS NOT NULL OR ifnull(@WW, 0) = 1 OR ifnull(@BezZw, 0) = 1;
SELECT o.UID, o.ID, o.Osoba, o.NrEto, o.Jedn, o.Komorka, o.NrListy, o.DataZw, o.tak, o.BB,
       k.JK, k.Rok, k.Typ, k.UID_tblPracownicy, k.P1, k.K1, k.Pz1, k.Z1, k.P2, k.K2, k.Pz2, k.Z2, k.P3, 
       k.K3, k.Pz3, k.Z3, k.P4, k.K4, k.Pz4, k.Z4, k.P5, k.K5, k.Pz5, k.Z5, k.P6, k.K6, k.Pz6, k.Z6, k.P7, 
       k.K7, k.Pz7, k.Z7, k.P8, k.K8, k.Pz8, k.Z8, k.P9, k.K9, k.Pz9, k.Z9, k.P10, k.K10, k.Pz10, k.Z10, 
       k.P1a, k.K1a, k.P2a, k.K2a, k.P6b, k.P7b, k.P8b, k.Ulga, k.SklSpol, k.SklSpol_z, k.SklSpol26, 
       k.SklSpol26zw, k.SklZdr, k.SklZdr_z, k.SklZdr26, k.SklZdr26zw, k.SklZdr_odl, k.KosztU, k.Pi_K0, 
       k.Pi_K1, k.Pi_K2, k.Pi_K3, k.Pi_K, k.P_zw0, k.P_zw1, k.P_zw2, k.P_zw3, k.P_zw4, k.P_zw5, k.P_zw8, 
       k.odlD1, k.odlD2, k.dochPoOdl, k.pod, k.dolP, k.odlP, k.podN, k.DoZaplaty, k.Nadplata, k.Koszt, 
       k.RO2, k.Pi_N1, k.Pi_N2, k.Pi_N3, k.NazD2, k.NazP, k.Aktualizacja, k.Uzytkownik
FROM temp."#Osoby{{Typ}}" o
JOIN kdtPity k ON k.ID = o.ID
WHERE NOT EXISTS (SELECT 1 FROM kdvOgrDostepOsob z WHERE z.UID = o.UID AND z.Uz IN (trim(ifnull(@Uz, '')), ''))
ORDER BY o.Osoba COLLATE PL_CI, o.NrEto
