-- What the law of a position's pay date lacks, as the bills name it: the tax scale
-- of the pay year (from 2022 also that of 2021, whose rules the advance is
-- compared with) and the contribution rates of the pay month. Brak is NULL when
-- nothing lacks.
CREATE VIEW kdvListyBrakiPrawa AS
SELECT b.UID,
       nullif(CASE WHEN b.Skala IS NULL THEN char(13, 10) || 'Brak tabeli podatkowej na rok ' || b.Rok || '.' ELSE '' END
              || CASE WHEN b.Rok >= 2022 AND b.Skala2021 IS NULL THEN char(13, 10) || 'Brak tabeli podatkowej na rok 2021.' ELSE '' END
              || CASE WHEN b.Stawki IS NULL
                      THEN char(13, 10) || 'Brak stawek składek ubezpieczeniowych na '
                           || CASE b.Miesiac WHEN 1 THEN 'styczeń' WHEN 2 THEN 'luty' WHEN 3 THEN 'marzec' WHEN 4 THEN 'kwiecień'
                                             WHEN 5 THEN 'maj' WHEN 6 THEN 'czerwiec' WHEN 7 THEN 'lipiec' WHEN 8 THEN 'sierpień'
                                             WHEN 9 THEN 'wrzesień' WHEN 10 THEN 'październik' WHEN 11 THEN 'listopad'
                                             ELSE 'grudzień' END
                           || ' ' || b.Rok || '.'
                      ELSE '' END, '')
           || char(13, 10) || 'Pozycji listy nie można przeliczyć.' AS Brak
FROM (SELECT p.UID, CAST(substr(w.DataWyplaty, 1, 4) AS INTEGER) AS Rok, CAST(substr(w.DataWyplaty, 6, 2) AS INTEGER) AS Miesiac,
             (SELECT t.Rok FROM kdsTabelaPodatkowa t WHERE t.Rok = CAST(substr(w.DataWyplaty, 1, 4) AS INTEGER)) AS Skala,
             (SELECT t.Rok FROM kdsTabelaPodatkowa t WHERE t.Rok = 2021) AS Skala2021,
             (SELECT r.UID FROM kdvListyStawkiUbezp r WHERE r.UID = p.UID) AS Stawki
      FROM kdtListy_pozycje p
      JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz) b;
