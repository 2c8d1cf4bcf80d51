-- Calculation units that a login may use in a module. An empty login (the caller
-- is a system administrator) lists every unit.
-- @W_IDMod int
-- @W_Login char(20)
SELECT j.JK, j.Nazwa, j.NazwaFirmy, j.Ulica, j.Miasto, j.KodPocztowy, j.IDKraju,
       j.IDwojewodztwa, j.GminaDzielnica, j.NIP, j.Regon, j.KsiegiRach, j.Osobowosc,
       j.Telefon, j.Fax, j.WWW, j.EMAIL, j.DataBlokady, j.IDBazy, j.Aktualizacja,
       j.Uzytkownik, j.k45, j.konto490, j.NumDow, j.AutRezNum, j.K_Akwizytorzy,
       j.K_Region, j.K_IDDystrybutora, j.NrMag, j.TerminZaplatyZ, j.Operacja,
       j.NazwaBanku, j.KontoBankowe, j.szcz490, j.BazaCzynsze, j.WplatyKasaCzynsze,
       j.CzynszeFK1, j.Nie8, j.konto701, j.ProwadziK, j.KontrOd, j.KontrDo,
       j.AutKorekty, j.NieZw, j.MK, j.PP, j.PracWJK, j.KontoSwn, j.KontoSma,
       j.DataP, j.DataW
FROM fktJednostkiKalk j
WHERE trim(ifnull(@W_Login, '')) = ''
   OR EXISTS (SELECT 1 FROM fktUzytkownicyJK u
              WHERE u.JK = j.JK
                AND u.Login = trim(@W_Login)
                AND (u.IDMod IS NULL OR u.IDMod = @W_IDMod))
ORDER BY j.JK
