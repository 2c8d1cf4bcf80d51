#pragma once
// What SQL Server refuses or reckons its own way, held against the embedded server:
// writes beyond a column's type, integer and MONEY ranges, type precedence, amounts
// turned into texts and integers, DATETIME's precision, and which errors end a
// statement or the whole batch. Each case with SQL Server's error number or value;
// run like sql_server_answers.h, on the embedded server and through ODBC on a real
// SQL Server.

#include "platform/data/command.h"
#include "platform/data/tests/sql_server_answers.h"

namespace strict_answers {

inline const char* const Dates = "CREATE TABLE #D (N int, D datetime) INSERT INTO #D VALUES (1, '20240131')";
inline const char* const Integers =
    "CREATE TABLE #I (I int, S smallint, T tinyint) INSERT INTO #I VALUES (2147483647, 1, 1) "
    "INSERT INTO #I VALUES (2147483647, 2, 2)";
inline const char* const Amounts = "CREATE TABLE #M (N int, K money, B bit) INSERT INTO #M VALUES (1, 2.5, NULL)";
inline const char* const Identity = "CREATE TABLE #P (Id int IDENTITY(1,1) PRIMARY KEY, N int, T varchar(3))";
inline const char* const Stepped = "CREATE TABLE #Q (Id int IDENTITY(10, 5) PRIMARY KEY, N int, T varchar(3))";
inline const char* const Downwards = "CREATE TABLE #R (Id int IDENTITY(100, -10), N int)";
inline const char* const Codes =
    "CREATE TABLE #C (T varchar(10), N int, K money) INSERT INTO #C VALUES ('10', 10, 10) "
    "INSERT INTO #C VALUES ('010', 11, 11) INSERT INTO #C VALUES (' 10', 12, 12) INSERT INTO #C VALUES ('9', 9, 9)";
inline const char* const Source =
    "CREATE TABLE #Z (T varchar(3), S smallint, K money) INSERT INTO #Z VALUES ('abc', 1, 1) "
    "SELECT T, S, K INTO #K FROM #Z";
// Keys that differ only in trailing blanks, which SQL Server's comparison pads away:
// every row of #A has a partner in #B, 'zz' none. #BK holds #B's rows under a key.
inline const char* const PaddedKeys =
    "CREATE TABLE #A (K varchar(10), N int) CREATE TABLE #B (K varchar(10), M int) "
    "CREATE TABLE #BK (K varchar(10) PRIMARY KEY, M int) "
    "INSERT INTO #A VALUES ('abc', 1) INSERT INTO #A VALUES ('abc ', 2) INSERT INTO #A VALUES ('x', 3) "
    "INSERT INTO #A VALUES ('yy  ', 4) INSERT INTO #B VALUES ('abc  ', 10) INSERT INTO #B VALUES ('x ', 30) "
    "INSERT INTO #B VALUES ('yy', 40) INSERT INTO #B VALUES ('zz', 50) INSERT INTO #BK SELECT K, M FROM #B";
inline const char* const Bigints =
    "CREATE TABLE #B (B bigint, I int) INSERT INTO #B VALUES (2147483647, 2147483647) INSERT INTO #B VALUES (1, 0)";
inline const char* const DatesAndTexts =
    "CREATE TABLE #DT (N int, D datetime, T varchar(10)) INSERT INTO #DT VALUES (1, '20240201', '20240201') "
    "INSERT INTO #DT VALUES (2, '20240131 10:00', '2024-01-31')";

inline const char* const Computed =
    "CREATE TABLE #Z (T varchar(3), N int) INSERT INTO #Z VALUES ('abc', 1) "
    "SELECT CAST(T AS varchar(2)) AS C, CAST(N AS money) * 2 AS M INTO #K FROM #Z";
inline const char* const Numbered =
    "CREATE TABLE #P (Id int IDENTITY(1,1) PRIMARY KEY, N int, T varchar(3)) INSERT INTO #P (N, T) VALUES (7, '010') "
    "INSERT INTO #P (N, T) VALUES (8, 'abc')";
inline const char* const Mixed = "CREATE TABLE #T (I int, K money, T varchar(5)) INSERT INTO #T VALUES (7, 2.5, '07')";

inline const answers::Case cases[] = {
    // writes and values
    {"text that is no date into a datetime", Dates, "INSERT INTO #D VALUES (2, 'abc')", nullptr, nullptr, 241},
    {"text that is no date writes nothing", "CREATE TABLE #D (N int, D datetime) INSERT INTO #D VALUES (2, 'abc')",
     "SELECT COUNT(*) FROM #D", "0", nullptr, 0, 241},
    {"update with a text that is no date", Dates, "UPDATE #D SET D = 'abc'", nullptr, nullptr, 241},
    {"text written like a date into a short text column", "CREATE TABLE #V (T varchar(5))",
     "INSERT INTO #V VALUES ('20240131')", nullptr, nullptr, 8152},
    {"3 000 000 000 into an int", Integers, "INSERT INTO #I (I) VALUES (3000000000)", nullptr, nullptr, 8115},
    {"40 000 into a smallint", Integers, "INSERT INTO #I (S) VALUES (40000)", nullptr, nullptr, 220},
    {"300 into a tinyint", Integers, "INSERT INTO #I (T) VALUES (300)", nullptr, nullptr, 220},
    {"-1 into a tinyint", Integers, "INSERT INTO #I (T) VALUES (-1)", nullptr, nullptr, 220},
    {"selected value beyond a smallint", Integers, "INSERT INTO #I (S) SELECT 40000", nullptr, nullptr, 220},
    {"update beyond a smallint", Integers, "UPDATE #I SET S = S + 40000", nullptr, nullptr, 220},
    {"value beyond a smallint writes nothing", "CREATE TABLE #J (S smallint) INSERT INTO #J VALUES (40000)",
     "SELECT COUNT(*) FROM #J", "0", nullptr, 0, 220},
    {"int literal arithmetic overflows", "", "SELECT 2147483647 + 1", nullptr, nullptr, 8115},
    {"int literal product overflows", "", "SELECT 65536 * 65536", nullptr, nullptr, 8115},
    {"int column arithmetic overflows", Integers, "SELECT I + S FROM #I", nullptr, nullptr, 8115},
    {"SUM of ints beyond an int", Integers, "SELECT SUM(I) FROM #I", nullptr, nullptr, 8115},
    {"SELECT INTO keeps a text's length", Source, "INSERT INTO #K (T) VALUES ('abcdef')", nullptr, nullptr, 8152},
    {"SELECT INTO keeps a smallint's range", Source, "INSERT INTO #K (S) VALUES (40000)", nullptr, nullptr, 220},
    {"SELECT INTO keeps money's decimals", Source, "INSERT INTO #K (K) VALUES (1.23456) SELECT K FROM #K ORDER BY K",
     "1;1.2346", nullptr, 0},
    {"SELECT INTO keeps a conversion's length", Computed, "INSERT INTO #K (C) VALUES ('abcdef')", nullptr, nullptr, 8152},
    {"SELECT INTO keeps a computed amount's type", Computed,
     "INSERT INTO #K (M) VALUES (1.23456) SELECT M * 10000 FROM #K ORDER BY M", "12346;20000", nullptr, 0},
    {"identity with a seed", "CREATE TABLE #S (Id int IDENTITY(100, 1), N int)",
     "INSERT INTO #S (N) VALUES (1) INSERT INTO #S (N) VALUES (2) SELECT Id, N FROM #S ORDER BY Id", "100|1;101|2", nullptr, 0},
    {"positional insert skips the identity", Identity, "INSERT INTO #P VALUES (7, 'abc') SELECT Id, N, T FROM #P",
     "1|7|abc", nullptr, 0},
    {"positional insert checks the columns after the identity", Identity, "INSERT INTO #P VALUES (7, 'abcdef')", nullptr,
     nullptr, 8152},
    {"identity with a step, one row at a time", Stepped,
     "INSERT INTO #Q (N) VALUES (1) INSERT INTO #Q (N) VALUES (2) SELECT Id, N FROM #Q ORDER BY Id", "10|1;15|2", nullptr, 0},
    {"identity with a step, several rows of a VALUES", Stepped,
     "INSERT INTO #Q (N) VALUES (1), (2), (3) INSERT INTO #Q (N) VALUES (4), (5) SELECT Id FROM #Q ORDER BY Id",
     "10;15;20;25;30", nullptr, 0},
    {"identity with a step, rows of a SELECT in its order", Stepped,
     "INSERT INTO #Q (N) SELECT 3 UNION ALL SELECT 1 UNION ALL SELECT 2 ORDER BY 1 SELECT Id, N FROM #Q ORDER BY Id",
     "10|1;15|2;20|3", nullptr, 0},
    {"identity with a step, positional insert", Stepped,
     "INSERT INTO #Q VALUES (7, 'abc') INSERT INTO #Q VALUES (8, 'def') SELECT Id, N, T FROM #Q ORDER BY Id",
     "10|7|abc;15|8|def", nullptr, 0},
    {"identity with a step, last value of a multi-row insert", Stepped,
     "INSERT INTO #Q (N) VALUES (1), (2), (3) SELECT SCOPE_IDENTITY(), @@IDENTITY", "20|20", nullptr, 0},
    {"identity counting downwards", Downwards,
     "INSERT INTO #R (N) VALUES (1) INSERT INTO #R (N) SELECT 2 UNION ALL SELECT 3 INSERT INTO #R VALUES (4) "
     "SELECT Id FROM #R ORDER BY Id DESC",
     "100;90;80;70", nullptr, 0},
    {"identity counting downwards, last value", Downwards,
     "INSERT INTO #R (N) VALUES (1), (2) INSERT INTO #R VALUES (3) SELECT SCOPE_IDENTITY(), @@IDENTITY", "80|80", nullptr, 0},
    {"identity from a negative seed", "CREATE TABLE #N (Id int IDENTITY(-2, 1), N int)",
     "INSERT INTO #N (N) VALUES (1), (2), (3) SELECT Id FROM #N ORDER BY Id", "-2;-1;0", nullptr, 0},
    {"TRUNCATE TABLE starts the identity again", Identity,
     "INSERT INTO #P (N) VALUES (1) TRUNCATE TABLE #P INSERT INTO #P (N) VALUES (2) SELECT Id, N FROM #P", "1|2", nullptr, 0},
    {"TRUNCATE TABLE starts a seeded identity again", "CREATE TABLE #S (Id int IDENTITY(100, 1), N int)",
     "INSERT INTO #S (N) VALUES (1) TRUNCATE TABLE #S INSERT INTO #S (N) VALUES (2) SELECT Id, N FROM #S", "100|2", nullptr, 0},
    {"TRUNCATE TABLE starts a stepped identity again", Stepped,
     "INSERT INTO #Q (N) VALUES (1), (2) TRUNCATE TABLE #Q INSERT INTO #Q (N) VALUES (3) SELECT Id, N FROM #Q", "10|3", nullptr,
     0},
    {"identity with a step is not given back by a rollback", Stepped,
     "BEGIN TRANSACTION INSERT INTO #Q (N) VALUES (1) ROLLBACK INSERT INTO #Q (N) VALUES (2) SELECT Id, N FROM #Q",
     "15|2", nullptr, 0},
    {"identity counting downwards is not given back by a rollback", Downwards,
     "BEGIN TRANSACTION INSERT INTO #R (N) VALUES (1) ROLLBACK INSERT INTO #R (N) VALUES (2) SELECT Id, N FROM #R",
     "90|2", nullptr, 0},
    {"identity with a step used up by a failed insert",
     "CREATE TABLE #U (Id int IDENTITY(10, 5) PRIMARY KEY, N int UNIQUE) INSERT INTO #U (N) VALUES (1) "
     "INSERT INTO #U (N) VALUES (1)",
     "INSERT INTO #U (N) VALUES (2) SELECT Id, N FROM #U ORDER BY Id", "10|1;20|2", nullptr, 0, 2627},
    // identity values are the server's to give
    {"explicit value into an identity column", Identity, "INSERT INTO #P (Id, N) VALUES (5, 7)", nullptr, nullptr, 544},
    {"explicit value into an identity column writes nothing",
     "CREATE TABLE #P (Id int IDENTITY(1,1) PRIMARY KEY, N int) INSERT INTO #P (Id, N) VALUES (1, 7)", "SELECT COUNT(*) FROM #P",
     "0", nullptr, 0, 544},
    {"explicit value into an identity column of a table the batch made", "",
     "CREATE TABLE #P2 (N int, Id int IDENTITY(1,1)) INSERT INTO #P2 (N, Id) VALUES (7, 0)", nullptr, nullptr, 544},
    {"explicit values of a query into an identity column", Identity, "INSERT INTO #P (N, Id) SELECT 7, 5", nullptr, nullptr, 544},
    {"explicit value into an identity column with IDENTITY_INSERT", Identity,
     "SET IDENTITY_INSERT #P ON INSERT INTO #P (Id, N) VALUES (5, 7) SET IDENTITY_INSERT #P OFF "
     "INSERT INTO #P (N) VALUES (8) SELECT Id, N FROM #P ORDER BY Id",
     "5|7;6|8", nullptr, 0},
    {"explicit values into a stepped identity with IDENTITY_INSERT", Stepped,
     "INSERT INTO #Q (N) VALUES (1) SET IDENTITY_INSERT #Q ON INSERT INTO #Q (Id, N) VALUES (12, 2) "
     "INSERT INTO #Q (Id, N) VALUES (40, 3) SET IDENTITY_INSERT #Q OFF INSERT INTO #Q (N) VALUES (4) "
     "SELECT Id, N FROM #Q ORDER BY Id",
     "10|1;12|2;40|3;45|4", nullptr, 0},
    {"explicit value below a downward identity with IDENTITY_INSERT", Downwards,
     "INSERT INTO #R (N) VALUES (1) SET IDENTITY_INSERT #R ON INSERT INTO #R (Id, N) VALUES (95, 2) "
     "INSERT INTO #R (Id, N) VALUES (50, 3) SET IDENTITY_INSERT #R OFF INSERT INTO #R (N) VALUES (4) "
     "SELECT Id, N FROM #R ORDER BY Id DESC",
     "100|1;95|2;50|3;40|4", nullptr, 0},
    {"IDENTITY_INSERT set off again", Identity,
     "SET IDENTITY_INSERT #P ON SET IDENTITY_INSERT #P OFF INSERT INTO #P (Id, N) VALUES (5, 7)", nullptr, nullptr, 544},
    {"IDENTITY_INSERT of another table", "CREATE TABLE #P (Id int IDENTITY(1,1), N int) CREATE TABLE #O (Id int IDENTITY(1,1))",
     "SET IDENTITY_INSERT #O ON INSERT INTO #P (Id, N) VALUES (5, 7)", nullptr, nullptr, 544},
    {"update of an identity column", Numbered, "UPDATE #P SET Id = 5 WHERE N = 7", nullptr, nullptr, 8102},
    {"update of an identity column that touches no row", Numbered, "UPDATE #P SET N = 1, Id = 1 WHERE N = 0", nullptr, nullptr,
     8102},
    {"update of an identity column through a join", Numbered, "UPDATE p SET Id = 9 FROM #P p WHERE p.N = 7", nullptr, nullptr,
     8102},
    {"SELECT INTO keeps ISNULL's money", Mixed,
     "SELECT ISNULL(K, 0) AS M INTO #X FROM #T INSERT INTO #X (M) VALUES (1.23456) SELECT M * 10000 FROM #X ORDER BY M",
     "12346;25000", nullptr, 0},
    {"SELECT INTO keeps SUM's money", Mixed,
     "SELECT SUM(K) AS M INTO #X FROM #T INSERT INTO #X (M) VALUES (1.23456) SELECT M * 10000 FROM #X ORDER BY M",
     "12346;25000", nullptr, 0},
    {"SELECT INTO keeps CASE's money", Mixed,
     "SELECT CASE WHEN I > 0 THEN K END AS M INTO #X FROM #T INSERT INTO #X (M) VALUES (1.23456) "
     "SELECT M * 10000 FROM #X ORDER BY M",
     "12346;25000", nullptr, 0},
    {"SELECT INTO keeps a text function's type",
     "CREATE TABLE #T (T varchar(5)) INSERT INTO #T VALUES ('07') SELECT RTRIM(T) AS R INTO #X FROM #T",
     "INSERT INTO #X (R) VALUES (10) SELECT COUNT(*) FROM #X WHERE R = 7", "1", nullptr, 0},
    {"SELECT INTO keeps the identity", Numbered,
     "SELECT Id, N INTO #K FROM #P INSERT INTO #K (N) VALUES (9) SELECT Id, N FROM #K ORDER BY Id", "1|7;2|8;3|9", nullptr, 0},
    {"SELECT INTO keeps the identity under another name", Numbered,
     "SELECT Nr = Id, N INTO #K FROM #P INSERT INTO #K (N) VALUES (9) SELECT Nr, N FROM #K ORDER BY Nr", "1|7;2|8;3|9",
     nullptr, 0},
    {"SELECT INTO keeps the identity's refusal",
     "CREATE TABLE #P (Id int IDENTITY(1,1) PRIMARY KEY, N int) INSERT INTO #P (N) VALUES (7) SELECT Id, N INTO #K FROM #P",
     "INSERT INTO #K (Id, N) VALUES (5, 9)", nullptr, nullptr, 544},
    {"explicit value into the identity of a table SELECT INTO made in the same batch", Numbered,
     "SELECT Id, N INTO #K FROM #P INSERT INTO #K (Id, N) VALUES (5, 9)", nullptr, nullptr, 544},
    {"explicit values of a query into the identity of a table SELECT INTO made in the same batch", Numbered,
     "SELECT * INTO #K FROM #P INSERT INTO #K (N, Id) SELECT 9, 5", nullptr, nullptr, 544},
    {"explicit value into a table SELECT INTO made in the same batch with IDENTITY_INSERT", Numbered,
     "SELECT Id, N INTO #K FROM #P SET IDENTITY_INSERT #K ON INSERT INTO #K (Id, N) VALUES (5, 9) "
     "SET IDENTITY_INSERT #K OFF INSERT INTO #K (N) VALUES (10) SELECT Id, N FROM #K ORDER BY Id",
     "1|7;2|8;5|9;6|10", nullptr, 0},
    {"SELECT INTO of a join keeps no identity", Numbered,
     "SELECT p.Id, q.N INTO #K FROM #P p JOIN #P q ON q.Id = p.Id INSERT INTO #K (Id, N) VALUES (1, 9) "
     "SELECT Id, N FROM #K ORDER BY Id, N", "1|7;1|9;2|8", nullptr, 0},
    {"SELECT INTO of an expression keeps no identity", Numbered,
     "SELECT Id + 0 AS Id, N INTO #K FROM #P INSERT INTO #K (Id, N) VALUES (1, 9) SELECT Id, N FROM #K ORDER BY Id, N",
     "1|7;1|9;2|8", nullptr, 0},
    {"SELECT INTO makes integer arithmetic an int", Mixed,
     "SELECT I * 2 AS D, I + I AS S INTO #X FROM #T INSERT INTO #X (D, S) VALUES (2.7, '3') SELECT D, S FROM #X ORDER BY D",
     "2|3;14|14", "Integer|Integer", 0},
    {"integer arithmetic selected INTO compares with a text as a number", Mixed,
     "SELECT I - 1 AS D INTO #X FROM #T SELECT COUNT(*) FROM #X WHERE D = '6'", "1", nullptr, 0},
    {"integer arithmetic selected INTO keeps int's range", Mixed,
     "SELECT I % 5 AS D INTO #X FROM #T INSERT INTO #X (D) VALUES (3000000000)", nullptr, nullptr, 8115},
    {"smallint arithmetic selected INTO keeps smallint's range", Integers,
     "SELECT S + T AS D INTO #X FROM #I INSERT INTO #X (D) VALUES (40000)", nullptr, nullptr, 220},
    {"amount beyond MONEY", Amounts, "INSERT INTO #M (K) VALUES (922337203685477.58)", nullptr, nullptr, 8115},
    // types and arithmetic
    {"CASE of an int and a decimal is a decimal", "", "SELECT CASE WHEN 1 = 1 THEN 7 ELSE 2.5 END / 2", "3.5000", nullptr, 0},
    {"CASE of a text and an int is an int", "", "SELECT CASE WHEN 1 = 1 THEN 'abc' ELSE 1 END", nullptr, nullptr, 245},
    {"COALESCE of an int and a decimal is a decimal", "", "SELECT COALESCE(NULL, 7, 2.5) / 2", "3.5000", nullptr, 0},
    {"ISNULL of a bit is a bit", Amounts, "SELECT ISNULL(B, 5) + 0 FROM #M", "1", nullptr, 0},
    {"money to int rounds", Amounts, "SELECT CAST(K AS int), CAST(CAST(3.5 AS money) AS int) FROM #M", "3|4", nullptr, 0},
    {"decimal as text keeps its written scale", "", "SELECT CAST(1.500 AS varchar(10)), CONVERT(varchar(10), -2.50)",
     "1.500|-2.50", nullptr, 0},
    {"money with thousands separators", "",
     "SELECT CONVERT(varchar(30), CAST(1234567.891 AS money), 1), CONVERT(varchar(30), CAST(-1234.5 AS money), 1)",
     "1,234,567.89|-1,234.50", nullptr, 0},
    {"ISNULL of an int expression is an int", "", "SELECT ISNULL(CAST(NULL AS int), 2.5), ISNULL(CAST(NULL AS int), 2.5) / 2",
     "2|1", nullptr, 0},
    {"ISNULL of a money expression is money", "", "SELECT ISNULL(CAST(NULL AS money), 1.23456) * 10000", "12346", nullptr, 0},
    {"ISNULL of a short text expression is cut to it", "", "SELECT ISNULL(CONVERT(varchar(3), NULL), 'abcdef')", "abc",
     nullptr, 0},
    {"money quotient keeps four decimals", "", "SELECT CAST(100 AS money) / 339 * 10000", "2949", nullptr, 0},
    {"money quotient is cut, not rounded", "", "SELECT CAST(1 AS money) / CAST(18.4172 AS money), CAST(1 AS money) / 3 * 3",
     "0.0542|0.9999", nullptr, 0},
    {"money product is rounded to four decimals", "", "SELECT CAST(18.4172 AS money) * CAST(1.1562 AS money) * 10000", "212940",
     nullptr, 0},
    {"money column divided by a number", Amounts, "SELECT K / 3 * 3, (K + 1) / 3 * 3 FROM #M", "2.4999|3.4998", nullptr, 0},
    {"integer remainder by zero", "", "SELECT 5 % 0", nullptr, nullptr, 8134},
    {"23:59:59.999 is the next day", "", "SELECT CAST('20241231 23:59:59.999' AS datetime)", "2025-01-01 00:00:00.000",
     nullptr, 0},
    {"datetime keeps 1/300 s", Dates,
     "UPDATE #D SET D = '20240131 10:00:00.998' SELECT D, CAST('20240131 10:00:00.002' AS datetime) FROM #D",
     "2024-01-31 10:00:00.997|2024-01-31 10:00:00.003", nullptr, 0},
    {"text column against a number compares as numbers", Codes, "SELECT N FROM #C WHERE T = 10 ORDER BY N", "10;11;12",
     nullptr, 0},
    {"text column against a number orders as numbers", Codes, "SELECT N FROM #C WHERE T < 10 ORDER BY N", "9", nullptr, 0},
    {"number against a text column compares as numbers", Codes, "SELECT COUNT(*) FROM #C WHERE 10 = T", "3", nullptr, 0},
    {"text column against a decimal", Codes, "SELECT COUNT(*) FROM #C WHERE T = 10.0", "3", nullptr, 0},
    {"text column against an int column", Codes, "SELECT N FROM #C WHERE T = N ORDER BY N", "9;10", nullptr, 0},
    {"text column against a money column", Codes, "SELECT N FROM #C c WHERE c.K = c.T ORDER BY N", "9;10", nullptr, 0},
    {"text column between numbers", Codes, "SELECT COUNT(*) FROM #C WHERE T BETWEEN 9 AND 10", "4", nullptr, 0},
    {"text column in a list of numbers", Codes, "SELECT COUNT(*) FROM #C WHERE T IN (10, 11)", "3", nullptr, 0},
    {"trimmed text against a number compares as numbers", Codes, "SELECT COUNT(*) FROM #C WHERE RTRIM(T) = 10", "3", nullptr, 0},
    {"part of a text against a number", Codes, "SELECT COUNT(*) FROM #C WHERE 10 = SUBSTRING(T, 1, 3)", "3", nullptr, 0},
    {"largest text against a number", Codes, "SELECT COUNT(*) FROM #C HAVING MAX(T) = 9", "4", nullptr, 0},
    {"text column of a join against a number", Codes,
     "CREATE TABLE #N2 (V int) INSERT INTO #N2 VALUES (1) SELECT COUNT(*) FROM #C JOIN #N2 ON V = 1 WHERE T = 10", "3",
     nullptr, 0},
    {"text column of a table the batch made against a number", "",
     "CREATE TABLE #C2 (T varchar(10)) INSERT INTO #C2 VALUES ('010') SELECT COUNT(*) FROM #C2 WHERE T = 10", "1", nullptr,
     0},
    {"text column of a derived table against a number", Codes,
     "SELECT COUNT(*) FROM (SELECT T FROM #C) d WHERE d.T = 10", "3", nullptr, 0},
    {"renamed text column of a derived table against a number", Codes,
     "SELECT COUNT(*) FROM (SELECT c.T AS Kod FROM #C c) d WHERE 10 = Kod", "3", nullptr, 0},
    {"part of a text from a derived table against a number", Codes,
     "SELECT COUNT(*) FROM (SELECT SUBSTRING(T, 1, 3) AS S FROM #C) d WHERE S = 10", "3", nullptr, 0},
    {"trimmed text from a derived table against a number", Codes,
     "SELECT COUNT(*) FROM (SELECT RTRIM(T) AS S FROM #C) d WHERE S IN (10, 11)", "3", nullptr, 0},
    {"largest text from a derived table against a number", Codes,
     "SELECT COUNT(*) FROM (SELECT MAX(T) AS M FROM #C) d WHERE M = 9", "1", nullptr, 0},
    {"text column of a derived table joined against a number", Codes,
     "SELECT COUNT(*) FROM #C c JOIN (SELECT N, T AS K FROM #C) d ON d.N = c.N WHERE d.K = 10", "3", nullptr, 0},
    {"text of a table the batch made, through a derived table", "",
     "CREATE TABLE #C2 (T varchar(10)) INSERT INTO #C2 VALUES ('010') SELECT COUNT(*) FROM (SELECT T FROM #C2) d WHERE T = 10",
     "1", nullptr, 0},
    {"text that is no number from a derived table against a number", Numbered,
     "SELECT COUNT(*) FROM (SELECT T FROM #P) d WHERE T = 10", nullptr, nullptr, 245},
    {"text column against a text stays a text", Codes, "SELECT N FROM #C WHERE T = '10' ORDER BY N", "10", nullptr, 0},
    {"text that is no number against an int column", "CREATE TABLE #C (T varchar(10), N int) INSERT INTO #C VALUES ('abc', 1)",
     "SELECT COUNT(*) FROM #C WHERE T = N", nullptr, nullptr, 245},
    {"text that is no number against a money column",
     "CREATE TABLE #C (T varchar(10), K money) INSERT INTO #C VALUES ('abc', 1)", "SELECT COUNT(*) FROM #C WHERE K = T",
     nullptr, nullptr, 235},
    {"text that is no number as money", "", "SELECT CAST('abc' AS money)", nullptr, nullptr, 235},
    {"text that is no number against a number", "CREATE TABLE #C (T varchar(10)) INSERT INTO #C VALUES ('abc')",
     "SELECT COUNT(*) FROM #C WHERE T = 10", nullptr, nullptr, 245},
    {"CASE of an int column and a money column is money", Mixed, "SELECT CASE WHEN I > 0 THEN I ELSE K END / 2 FROM #T",
     "3.5000", nullptr, 0},
    {"COALESCE of a text column and an int is an int", Mixed, "SELECT COALESCE(T, 0) FROM #T", "7", nullptr, 0},
    {"ISNULL over SUM of money is money", Mixed, "SELECT ISNULL(SUM(K), 0) / 3 * 10000 FROM #T", "8333", nullptr, 0},
    {"money through CASE stays money", Mixed, "SELECT CASE WHEN I > 0 THEN K END / 3 * 10000 FROM #T", "8333", nullptr, 0},
    {"ISNULL of a money column is money", Mixed, "SELECT ISNULL(K, 0) / 3 * 10000 FROM #T", "8333", nullptr, 0},
    // joins on texts that differ in trailing blanks, without and with an index, both orders
    {"padded keys joined", PaddedKeys, "SELECT a.N, b.M FROM #A a JOIN #B b ON a.K = b.K ORDER BY a.N",
     "1|10;2|10;3|30;4|40", nullptr, 0},
    {"padded keys joined, other order", PaddedKeys, "SELECT a.N, b.M FROM #B b JOIN #A a ON b.K = a.K ORDER BY a.N",
     "1|10;2|10;3|30;4|40", nullptr, 0},
    {"padded keys left-joined", PaddedKeys, "SELECT a.N, b.M FROM #A a LEFT JOIN #B b ON a.K = b.K ORDER BY a.N",
     "1|10;2|10;3|30;4|40", nullptr, 0},
    {"padded keys left-joined, other order", PaddedKeys,
     "SELECT a.N, b.M FROM #B b LEFT JOIN #A a ON a.K = b.K ORDER BY b.M, a.N", "1|10;2|10;3|30;4|40;NULL|50", nullptr, 0},
    {"padded keys joined to a key", PaddedKeys, "SELECT a.N, b.M FROM #A a JOIN #BK b ON a.K = b.K ORDER BY a.N",
     "1|10;2|10;3|30;4|40", nullptr, 0},
    {"padded keys joined to a key, other order", PaddedKeys,
     "SELECT a.N, b.M FROM #BK b JOIN #A a ON b.K = a.K ORDER BY a.N", "1|10;2|10;3|30;4|40", nullptr, 0},
    {"padded keys left-joined to a key", PaddedKeys,
     "SELECT a.N, b.M FROM #A a LEFT JOIN #BK b ON a.K = b.K ORDER BY a.N", "1|10;2|10;3|30;4|40", nullptr, 0},
    {"padded keys left-joined to a key, other order", PaddedKeys,
     "SELECT a.N, b.M FROM #BK b LEFT JOIN #A a ON a.K = b.K ORDER BY b.M, a.N", "1|10;2|10;3|30;4|40;NULL|50", nullptr, 0},
    // primary keys hold no NULL
    {"NULL into a column's key", "CREATE TABLE #K (K varchar(5) PRIMARY KEY, N int)", "INSERT INTO #K VALUES (NULL, 1)",
     nullptr, nullptr, 515},
    {"NULL into a column's key writes nothing", "CREATE TABLE #K (K varchar(5) PRIMARY KEY, N int) INSERT INTO #K VALUES (NULL, 1)",
     "SELECT COUNT(*) FROM #K", "0", nullptr, 0, 515},
    {"NULL into a key of the table", "CREATE TABLE #K (A int, B varchar(3), PRIMARY KEY (A, B))",
     "INSERT INTO #K VALUES (1, NULL)", nullptr, nullptr, 515},
    {"NULL into a key's column copied by SELECT INTO",
     "CREATE TABLE #K (K varchar(5) PRIMARY KEY, N int) INSERT INTO #K VALUES ('a', 1) SELECT K, N INTO #L FROM #K",
     "INSERT INTO #L VALUES (NULL, 2)", nullptr, nullptr, 515},
    // BIGINT reckons in its own range
    {"bigint column plus one", Bigints, "SELECT B + 1 FROM #B ORDER BY B", "2;2147483648", nullptr, 0},
    {"number minus a bigint column", Bigints, "SELECT -2 - B FROM #B ORDER BY B", "-3;-2147483649", nullptr, 0},
    {"bigint column times two", Bigints, "SELECT B * 2 FROM #B ORDER BY B", "2;4294967294", nullptr, 0},
    {"bigint column beside an int column", Bigints, "SELECT (B + I) * 2 FROM #B ORDER BY B", "2;8589934588", nullptr, 0},
    {"SUM of a bigint column", Bigints, "SELECT SUM(B), SUM(B) + 1 FROM #B", "2147483648|2147483649", nullptr, 0},
    {"bigint column updated beyond an int", Bigints, "UPDATE #B SET B = B + 1 SELECT B FROM #B ORDER BY B",
     "2;2147483648", nullptr, 0},
    {"int converted to bigint", "", "SELECT CAST(2147483647 AS bigint) + 1", "2147483648", nullptr, 0},
    {"int column beside an int still overflows", Bigints, "SELECT I + 1 FROM #B", nullptr, nullptr, 8115},
    // a datetime column meets a text as a datetime
    {"datetime column against a text expression", DatesAndTexts,
     "SELECT N FROM #DT WHERE D <= CONVERT(varchar(8), D, 112) ORDER BY N", "1", nullptr, 0},
    {"datetime column against a text column", DatesAndTexts, "SELECT N FROM #DT WHERE D = T ORDER BY N", "1", nullptr, 0},
    {"text column against a datetime column", DatesAndTexts, "SELECT N FROM #DT WHERE T = D ORDER BY N", "1", nullptr, 0},
    {"datetime column between text columns", DatesAndTexts, "SELECT N FROM #DT WHERE D BETWEEN T AND T ORDER BY N", "1",
     nullptr, 0},
    {"amount beyond MONEY converted", "", "SELECT CAST(1000000000000000 AS money)", nullptr, nullptr, 8115},
    {"too many whole digits for a decimal column", "CREATE TABLE #E (D decimal(5,2))", "INSERT INTO #E VALUES (1234.5)",
     nullptr, nullptr, 8115},
    {"too many whole digits for a decimal", "", "SELECT CAST(1234.5 AS decimal(5,2)), CAST(-999.994 AS decimal(5,2))", nullptr,
     nullptr, 8115},
    {"whole digits a decimal holds", "CREATE TABLE #E (D decimal(5,2)) INSERT INTO #E VALUES (-999.994)",
     "SELECT D, CAST(999.99 AS decimal(5,2)) FROM #E", "-999.9900|999.9900", nullptr, 0},
    {"amount too long for its text", "", "SELECT CONVERT(varchar(5), CAST(123456.78 AS money))", nullptr, nullptr, 8115},
    {"datetime before 1753", "", "SELECT CAST('17521231' AS datetime)", nullptr, nullptr, 242},
    {"datetime column before 1753", Dates, "INSERT INTO #D VALUES (3, '17521231')", nullptr, nullptr, 242},
    // errors of a batch
    {"a constraint ends only its statement",
     "CREATE TABLE #U (N int PRIMARY KEY) INSERT INTO #U VALUES (1) INSERT INTO #U VALUES (1) INSERT INTO #U VALUES (2)",
     "SELECT N FROM #U ORDER BY N", "1;2", nullptr, 0, 2627},
    {"a division by zero ends only its statement",
     "CREATE TABLE #V (N int) INSERT INTO #V SELECT 1 / 0 INSERT INTO #V VALUES (3)", "SELECT N FROM #V", "3", nullptr, 0,
     8134},
    {"a conversion ends the batch",
     "CREATE TABLE #W (N int PRIMARY KEY) INSERT INTO #W VALUES (1) INSERT INTO #W VALUES (1) INSERT INTO #W VALUES (2) "
     "INSERT INTO #W VALUES ('x') INSERT INTO #W VALUES (3)",
     "SELECT N FROM #W ORDER BY N", "1;2", nullptr, 0, 2627},
};

// A value bound as a text parameter into a typed column: refused with SQL Server's
// error, and nothing written (`check` answers `rows` afterwards).
struct BoundCase {
    const char* tag;
    const char* setup;
    const char* write; // with the parameter :v
    const char* value;
    int error;
    const char* check;
    const char* rows;
};

inline const BoundCase boundCases[] = {
    {"text that is no date bound into a datetime", "CREATE TABLE #D (N int, D datetime)",
     "INSERT INTO #D (N, D) VALUES (1, :v)", "abc", 241, "SELECT COUNT(*) FROM #D", "0"},
    {"text that is no date bound by an update", Dates, "UPDATE #D SET D = :v", "abc", 241,
     "SELECT CONVERT(varchar(8), D, 112) FROM #D", "20240131"},
    {"bound number beyond a smallint", "CREATE TABLE #J (S smallint)", "INSERT INTO #J (S) VALUES (:v)", "40000", 244,
     "SELECT COUNT(*) FROM #J", "0"},
};

// A text column compared with a bound parameter: as a number when the parameter is
// bound as one, as a text when it is bound as a text.
struct ComparedCase {
    const char* tag;
    data::FieldType type;
    const char* value;
    const char* count; // of Codes' rows where T = :v; nullptr: the error is raised
    int error;
};

inline const ComparedCase comparedCases[] = {
    {"text column against a bound int", data::FieldType::Integer, "10", "3", 0},
    {"text column against a bound amount", data::FieldType::Currency, "10", "3", 0},
    {"text column against a bound text", data::FieldType::Text, "10", "1", 0},
    {"text that is no number against a bound int", data::FieldType::Integer, "10", nullptr, 245},
};

inline void check(data::Connection& connection, const BoundCase& c)
{
    connection.executeText(QString::fromUtf8(c.setup));
    data::Command write(&connection);
    write.setCommandText(QString::fromUtf8(c.write));
    write.param(QStringLiteral("v")).type = data::FieldType::Text;
    write.param(QStringLiteral("v")).setValue(QString::fromUtf8(c.value));
    try {
        write.execute();
        QFAIL("the write raised no error");
    } catch (const data::DatabaseError& error) {
        QCOMPARE(error.records().constFirst().nativeError, c.error);
    }
    const answers::Case after{c.tag, "", c.check, c.rows, nullptr, 0};
    answers::check(connection, after);
}

inline void check(data::Connection& connection, const ComparedCase& c)
{
    connection.executeText(QString::fromUtf8(Codes));
    if (c.error)
        connection.executeText(QStringLiteral("INSERT INTO #C VALUES ('abc', 0, 0)"));
    data::Request request;
    request.text = QStringLiteral("SELECT COUNT(*) FROM #C WHERE T = :v");
    request.parameters.append({QStringLiteral("v"), c.type, 0, QString::fromUtf8(c.value)});
    if (c.type == data::FieldType::Integer)
        request.parameters.back().value = QString::fromUtf8(c.value).toInt();
    try {
        const data::ExecuteResult result = connection.execute(request);
        QVERIFY2(c.error == 0, "no error raised");
        const data::ResultSet& set = result.resultSets.back();
        QCOMPARE(answers::written(set.rows.value(set.rows.cell(0, 0), set.columns[0].type)), QString::fromUtf8(c.count));
    } catch (const data::DatabaseError& error) {
        QVERIFY2(c.error != 0, error.what());
        QCOMPARE(error.records().constFirst().nativeError, c.error);
    }
}

} // namespace strict_answers
