-- dbo.pl_Slownie(amount): an amount of money in Polish words, the złoty in words
-- and the grosze in figures: "tysiąc dwieście trzy złote 45/100". A negative
-- amount begins with "minus"; no amount gives none.
WITH arg(a) AS (SELECT ?1),
parts(minus, zl, gr) AS (
    SELECT a < 0, CAST(round(abs(a) * 100) AS INTEGER) / 100, CAST(round(abs(a) * 100) AS INTEGER) % 100
    FROM arg WHERE a IS NOT NULL),
units(n, w) AS (VALUES (0, ''), (1, 'jeden'), (2, 'dwa'), (3, 'trzy'), (4, 'cztery'), (5, 'pięć'), (6, 'sześć'),
    (7, 'siedem'), (8, 'osiem'), (9, 'dziewięć'), (10, 'dziesięć'), (11, 'jedenaście'), (12, 'dwanaście'),
    (13, 'trzynaście'), (14, 'czternaście'), (15, 'piętnaście'), (16, 'szesnaście'), (17, 'siedemnaście'),
    (18, 'osiemnaście'), (19, 'dziewiętnaście')),
tens(n, w) AS (VALUES (0, ''), (1, ''), (2, 'dwadzieścia'), (3, 'trzydzieści'), (4, 'czterdzieści'),
    (5, 'pięćdziesiąt'), (6, 'sześćdziesiąt'), (7, 'siedemdziesiąt'), (8, 'osiemdziesiąt'),
    (9, 'dziewięćdziesiąt')),
hundreds(n, w) AS (VALUES (0, ''), (1, 'sto'), (2, 'dwieście'), (3, 'trzysta'), (4, 'czterysta'), (5, 'pięćset'),
    (6, 'sześćset'), (7, 'siedemset'), (8, 'osiemset'), (9, 'dziewięćset')),
-- The three-digit groups of the złoty: millions, thousands and the rest, each
-- with the forms of its name for one, for 2-4 and for the others.
groups(g, v, one, few, many) AS (
    SELECT 3, zl / 1000000000 % 1000, 'miliard', 'miliardy', 'miliardów' FROM parts
    UNION ALL SELECT 2, zl / 1000000 % 1000, 'milion', 'miliony', 'milionów' FROM parts
    UNION ALL SELECT 1, zl / 1000 % 1000, 'tysiąc', 'tysiące', 'tysięcy' FROM parts
    UNION ALL SELECT 0, zl % 1000, '', '', '' FROM parts),
named(g, text) AS (
    SELECT g.g,
           trim(CASE WHEN g.v = 0 THEN ''
                WHEN g.v = 1 AND g.g > 0 THEN g.one
                ELSE h.w || ' ' || CASE WHEN g.v % 100 < 20 THEN u.w ELSE t.w || ' ' || u1.w END || ' ' ||
                     CASE WHEN g.g = 0 THEN ''
                          WHEN g.v % 10 BETWEEN 2 AND 4 AND g.v % 100 NOT BETWEEN 12 AND 14 THEN g.few
                          ELSE g.many END
           END)
    FROM groups g
    JOIN hundreds h ON h.n = g.v / 100
    JOIN units u ON u.n = g.v % 100 % 20
    JOIN tens t ON t.n = g.v % 100 / 10
    JOIN units u1 ON u1.n = g.v % 10),
spelled(text) AS (SELECT group_concat(text, ' ') FROM (SELECT text FROM named WHERE text <> '' ORDER BY g DESC))
SELECT trim(replace(replace(replace(
           CASE WHEN p.minus THEN 'minus ' ELSE '' END ||
           CASE WHEN p.zl = 0 THEN 'zero' ELSE s.text END || ' ' ||
           CASE WHEN p.zl = 1 THEN 'złoty'
                WHEN p.zl % 10 BETWEEN 2 AND 4 AND p.zl % 100 NOT BETWEEN 12 AND 14 THEN 'złote'
                ELSE 'złotych' END || ' ' || substr('0' || p.gr, -2) || '/100',
           '    ', ' '), '   ', ' '), '  ', ' '))
FROM parts p, spelled s
