-- The advance by the rules of 31 December 2021 (the first rate and the relief then
-- in force), which caps the health contribution from 2022 and which the first half
-- of 2022 compares with.
-- The advance by the rules of 31 December 2021: the first rate and the relief then
-- in force, and the deductible part of the health contribution's base.
CREATE VIEW kdvSkala2021 AS
SELECT coalesce(l.Pr1, t.Pr1) AS Pr1, coalesce(l.Ulga, t.Ulga) AS Ulga, l.SklZdrOdl
FROM kdsTabelaPodatkowa t
LEFT JOIN kdvPrawoOkresy l ON '2021-12-31' >= l.Od AND (l.Do IS NULL OR '2021-12-31' < l.Do)
WHERE t.Rok = 2021;
