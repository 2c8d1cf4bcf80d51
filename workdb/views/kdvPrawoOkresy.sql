-- Each row of the law with the days it holds: from Od up to, not including, Do
-- (NULL: until further notice), as "yyyy-MM-dd" texts.
CREATE VIEW kdvPrawoOkresy AS
SELECT substr(p.DataOd, 1, 10) AS Od,
       (SELECT substr(min(n.DataOd), 1, 10) FROM kdsPrawoOdDnia n WHERE n.DataOd > p.DataOd) AS Do,
       p.Pr1, p.Ulga, p.Koszt1, p.Koszt2, p.LimitZwoln26, p.LimitChor,
       p.UKSOd, p.UKSProg, p.UKSDo, p.UKSProc1, p.UKSKwota1, p.UKSProc2, p.UKSKwota2,
       p.Koszt3R, p.Koszt4R, p.LimitNadwZal, p.SklZdrOdl
FROM kdsPrawoOdDnia p;
