-- dbo.pl_czasM(minutes): a number of minutes as the time text "h:mm" (hours may run
-- past 24, a negative amount keeps its sign); 0 gives "-  ", no amount none.
WITH arg(m) AS (SELECT CAST(?1 AS INTEGER))
SELECT CASE WHEN arg.m IS NULL THEN NULL
            WHEN arg.m = 0 THEN '-  '
            ELSE CASE WHEN arg.m < 0 THEN '-' ELSE '' END
                 || (abs(arg.m) / 60) || ':' || substr('0' || (abs(arg.m) % 60), -2)
       END
FROM arg
