-- The figure of the law in force on a day: the latest row up to the day that
-- holds it (a row added later for another figure leaves it as it was).
CREATE VIEW kdvPrawoChorobowe AS
SELECT substr(p.DataOd, 1, 10) AS Od,
       (SELECT substr(min(n.DataOd), 1, 10) FROM kdsPrawoOdDnia n WHERE n.DataOd > p.DataOd) AS Do,
       (SELECT x.PlacaMin FROM kdsPrawoOdDnia x WHERE x.PlacaMin IS NOT NULL AND x.DataOd <= p.DataOd
        ORDER BY x.DataOd DESC LIMIT 1) AS PlacaMin,
       (SELECT x.DniChorPracodawcy FROM kdsPrawoOdDnia x WHERE x.DniChorPracodawcy IS NOT NULL AND x.DataOd <= p.DataOd
        ORDER BY x.DataOd DESC LIMIT 1) AS DniChorPracodawcy,
       (SELECT x.DniChorPracodawcyWiek FROM kdsPrawoOdDnia x WHERE x.DniChorPracodawcyWiek IS NOT NULL AND x.DataOd <= p.DataOd
        ORDER BY x.DataOd DESC LIMIT 1) AS DniChorPracodawcyWiek,
       (SELECT x.WiekChor FROM kdsPrawoOdDnia x WHERE x.WiekChor IS NOT NULL AND x.DataOd <= p.DataOd
        ORDER BY x.DataOd DESC LIMIT 1) AS WiekChor,
       (SELECT x.PrzerwaZasilkowa FROM kdsPrawoOdDnia x WHERE x.PrzerwaZasilkowa IS NOT NULL AND x.DataOd <= p.DataOd
        ORDER BY x.DataOd DESC LIMIT 1) AS PrzerwaZasilkowa
FROM kdsPrawoOdDnia p;
