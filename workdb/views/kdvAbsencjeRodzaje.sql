-- Each absence to be paid with how its kind is paid (by the kind's own row, else
-- its ZUS code's): its first and last day as "yyyy-MM-dd" (NULL where only the
-- month is typed), the component (NULL: unpaid) and shares. An absence of a kind
-- neither row names is not paid and cuts nothing.
CREATE VIEW kdvAbsencjeRodzaje AS
SELECT a.ID, a.UID_tblPracownicy, a.Rok, a.Miesiac, a.TypAbsencji, substr(a.DataOd, 1, 10) AS DataOd,
       substr(a.DataDo, 1, 10) AS DataDo, ifnull(a.DniKal, 0) AS DniKal, a.DniRob, a.GodzRob, a.MinRob,
       k.SkladnikPlac, k.Procent, k.ProcentZasilku, k.Obciecie
FROM kdtAbsencjeWypl a
JOIN kdsTypyAbsencji t ON t.Symbol = a.TypAbsencji
JOIN kdsWyplataAbsencji k ON k.ID = (SELECT r.ID FROM kdsWyplataAbsencji r
                                     WHERE r.TypAbsencji = t.Symbol OR (r.TypAbsencji IS NULL AND r.KodZUS = t.KodZUS)
                                     ORDER BY r.TypAbsencji IS NULL LIMIT 1);
