#pragma once
// Identity columns and keys as SQL Server keeps them, each case with SQL Server's
// answer: an identity stays within its declared type (8115 past it, nothing stored),
// only a declared identity is one (a key of several integer columns is typed as any
// other, an identity beside another key leaves that key to its columns), SET
// IDENTITY_INSERT refuses what SQL Server refuses, and an INSERT's values are counted
// against its columns with SQL Server's numbers. Run like sql_server_answers.h, on
// the embedded server and through ODBC on a real SQL Server.

#include "platform/data/tests/sql_server_answers.h"

namespace identity_rule_cases {

inline const char* const Tiny = "CREATE TABLE #T8 (Id tinyint IDENTITY(254, 1), N int) "
                                "INSERT INTO #T8 (N) VALUES (1) INSERT INTO #T8 (N) VALUES (2)";
inline const char* const Small = "CREATE TABLE #T16 (Id smallint IDENTITY(32766, 1), N int) "
                                 "INSERT INTO #T16 (N) VALUES (1) INSERT INTO #T16 (N) VALUES (2)";
inline const char* const Whole = "CREATE TABLE #T32 (Id int IDENTITY(2147483646, 1), N int) "
                                 "INSERT INTO #T32 (N) VALUES (1) INSERT INTO #T32 (N) VALUES (2)";
inline const char* const TwoColumnKey = "CREATE TABLE #K2 (JK integer, Nr integer, N int, PRIMARY KEY (JK, Nr)) "
                                        "INSERT INTO #K2 (JK, Nr, N) VALUES (1, 1, 10)";
inline const char* const IdentityBesideKey = "CREATE TABLE #IK (ID int IDENTITY, Kod varchar(5) PRIMARY KEY, N int) "
                                             "INSERT INTO #IK (Kod, N) VALUES ('a', 1)";
inline const char* const TwoIdentityTables = "CREATE TABLE #A1 (Id int IDENTITY, N int) CREATE TABLE #A2 (Id int IDENTITY, N int) "
                                             "CREATE TABLE #Bez (N int)";
inline const char* const Numbered = "CREATE TABLE #P (Id int IDENTITY(1,1) PRIMARY KEY, N int, T varchar(3)) "
                                    "INSERT INTO #P (N, T) VALUES (7, 'abc')";
inline const char* const Plain = "CREATE TABLE #Z (A int, B int, C int) CREATE TABLE #Y (A int, B int)";

inline const answers::Case cases[] = {
    // an identity stays within its declared type
    {"tinyint identity past 255", Tiny, "INSERT INTO #T8 (N) VALUES (3)", nullptr, nullptr, 8115},
    {"tinyint identity past 255 stores nothing", "CREATE TABLE #T8 (Id tinyint IDENTITY(255, 1), N int) "
     "INSERT INTO #T8 (N) VALUES (1) INSERT INTO #T8 (N) VALUES (2)",
     "SELECT Id, N FROM #T8", "255|1", nullptr, 0, 8115},
    {"smallint identity past 32767", Small, "INSERT INTO #T16 (N) VALUES (3)", nullptr, nullptr, 8115},
    {"smallint identity up to 32767", Small, "SELECT Id, N FROM #T16 ORDER BY Id", "32766|1;32767|2", nullptr, 0},
    {"int identity past 2147483647", Whole, "INSERT INTO #T32 (N) VALUES (3)", nullptr, nullptr, 8115},
    {"int identity past 2147483647 stores nothing",
     "CREATE TABLE #T32 (Id int IDENTITY(2147483647, 1), N int) INSERT INTO #T32 (N) VALUES (1) INSERT INTO #T32 (N) VALUES (2)",
     "SELECT Id, N FROM #T32", "2147483647|1", nullptr, 0, 8115},
    {"stepped tinyint identity past 255", "CREATE TABLE #S8 (Id tinyint IDENTITY(250, 5), N int) "
     "INSERT INTO #S8 (N) VALUES (1) INSERT INTO #S8 (N) VALUES (2)",
     "INSERT INTO #S8 (N) VALUES (3)", nullptr, nullptr, 8115},
    {"tinyint identity counting down from 255", "CREATE TABLE #D8 (Id tinyint IDENTITY(255, -1), N int)",
     "INSERT INTO #D8 (N) VALUES (1) INSERT INTO #D8 (N) VALUES (2) SELECT Id FROM #D8 ORDER BY Id DESC", "255;254", nullptr,
     0},
    {"tinyint identity counting down past 0", "CREATE TABLE #D8 (Id tinyint IDENTITY(1, -1), N int) "
     "INSERT INTO #D8 (N) VALUES (1) INSERT INTO #D8 (N) VALUES (2)",
     "INSERT INTO #D8 (N) VALUES (3)", nullptr, nullptr, 8115},
    {"bigint identity beyond an int", "CREATE TABLE #T64 (Id bigint IDENTITY(2147483647, 1), N int)",
     "INSERT INTO #T64 (N) VALUES (1) INSERT INTO #T64 (N) VALUES (2) SELECT Id FROM #T64 ORDER BY Id",
     "2147483647;2147483648", nullptr, 0},
    {"bigint identity past its range", "CREATE TABLE #B64 (Id bigint IDENTITY(9223372036854775806, 1), N int) "
     "INSERT INTO #B64 (N) VALUES (1) INSERT INTO #B64 (N) VALUES (2)",
     "INSERT INTO #B64 (N) VALUES (3)", nullptr, nullptr, 8115},
    {"explicit value beyond a tinyint identity", Tiny,
     "SET IDENTITY_INSERT #T8 ON INSERT INTO #T8 (Id, N) VALUES (300, 3)", nullptr, nullptr, 220},
    // only a declared identity is one
    {"typed insert into a key of two integer columns", TwoColumnKey,
     "INSERT INTO #K2 (JK, Nr, N) VALUES (1, 2, 20) SELECT JK, Nr, N FROM #K2 ORDER BY Nr", "1|1|10;1|2|20",
     "Integer|Integer|Integer", 0},
    {"update of a key of two integer columns", TwoColumnKey, "UPDATE #K2 SET Nr = 5 WHERE JK = 1 SELECT JK, Nr FROM #K2",
     "1|5", nullptr, 0},
    {"positional insert into a key of two integer columns", TwoColumnKey,
     "INSERT INTO #K2 VALUES (2, 1, 30) SELECT JK, Nr, N FROM #K2 ORDER BY JK", "1|1|10;2|1|30", nullptr, 0},
    {"duplicate of a key of two integer columns", TwoColumnKey, "INSERT INTO #K2 (JK, Nr, N) VALUES (1, 1, 11)", nullptr,
     nullptr, 2627},
    {"integer beyond an int", "CREATE TABLE #G (A integer)", "INSERT INTO #G VALUES (3000000000)", nullptr, nullptr, 8115},
    {"integer conversion is an int", "", "SELECT CAST(7 AS integer) / 2, CAST(2147483647 AS integer)", "3|2147483647", nullptr,
     0},
    {"integer conversion beyond an int", "", "SELECT CAST(3000000000 AS integer)", nullptr, nullptr, 8115},
    {"identity beside a primary key", IdentityBesideKey,
     "INSERT INTO #IK (Kod, N) VALUES ('b', 2) SELECT ID, Kod, N FROM #IK ORDER BY ID", "1|a|1;2|b|2", nullptr, 0},
    {"identity beside a primary key refuses a duplicate key", IdentityBesideKey, "INSERT INTO #IK (Kod, N) VALUES ('a', 2)",
     nullptr, nullptr, 2627},
    {"identity beside a primary key refuses a NULL key", IdentityBesideKey, "INSERT INTO #IK (Kod, N) VALUES (NULL, 2)",
     nullptr, nullptr, 515},
    {"identity beside a primary key stays the server's", IdentityBesideKey, "INSERT INTO #IK (ID, Kod) VALUES (5, 'c')",
     nullptr, nullptr, 544},
    {"key declared before the identity", "CREATE TABLE #IK2 (Kod varchar(5) PRIMARY KEY, ID int IDENTITY(10, 1))",
     "INSERT INTO #IK2 (Kod) VALUES ('a') INSERT INTO #IK2 (Kod) VALUES ('b') SELECT Kod, ID FROM #IK2 ORDER BY ID",
     "a|10;b|11", nullptr, 0},
    {"key of two columns beside the identity", "CREATE TABLE #IK3 (ID int IDENTITY, A int, B int, PRIMARY KEY (A, B)) "
     "INSERT INTO #IK3 (A, B) VALUES (1, 1)",
     "INSERT INTO #IK3 (A, B) VALUES (1, 1)", nullptr, nullptr, 2627},
    {"two primary keys", "", "CREATE TABLE #PP (A int PRIMARY KEY, B int PRIMARY KEY)", nullptr, nullptr, 8110},
    {"two identities", "", "CREATE TABLE #II (A int IDENTITY, B int IDENTITY)", nullptr, nullptr, 2744},
    // SET IDENTITY_INSERT
    {"IDENTITY_INSERT on for a second table", TwoIdentityTables, "SET IDENTITY_INSERT #A1 ON SET IDENTITY_INSERT #A2 ON",
     nullptr, nullptr, 8107},
    {"IDENTITY_INSERT moved to a second table", TwoIdentityTables,
     "SET IDENTITY_INSERT #A1 ON SET IDENTITY_INSERT #A1 OFF SET IDENTITY_INSERT #A2 ON "
     "INSERT INTO #A2 (Id, N) VALUES (5, 1) SELECT Id, N FROM #A2",
     "5|1", nullptr, 0},
    {"IDENTITY_INSERT on twice for one table", TwoIdentityTables,
     "SET IDENTITY_INSERT #A1 ON SET IDENTITY_INSERT #A1 ON INSERT INTO #A1 (Id, N) VALUES (7, 1) SELECT Id FROM #A1", "7",
     nullptr, 0},
    {"IDENTITY_INSERT of a table without an identity", TwoIdentityTables, "SET IDENTITY_INSERT #Bez ON", nullptr, nullptr,
     8106},
    {"IDENTITY_INSERT of a table that does not exist", "", "SET IDENTITY_INSERT #NieMa ON", nullptr, nullptr, 1088},
    {"IDENTITY_INSERT on and an insert without the identity", TwoIdentityTables,
     "SET IDENTITY_INSERT #A1 ON INSERT INTO #A1 (N) VALUES (1)", nullptr, nullptr, 545},
    {"IDENTITY_INSERT on and an insert without a column list", TwoIdentityTables,
     "SET IDENTITY_INSERT #A1 ON INSERT INTO #A1 VALUES (5, 1)", nullptr, nullptr, 8101},
    {"IDENTITY_INSERT on and an insert without the identity stores nothing",
     "CREATE TABLE #A1 (Id int IDENTITY, N int) SET IDENTITY_INSERT #A1 ON INSERT INTO #A1 (N) VALUES (1)",
     "SELECT COUNT(*) FROM #A1", "0", nullptr, 0, 545},
    {"IDENTITY_INSERT on leaves other tables numbered", TwoIdentityTables,
     "SET IDENTITY_INSERT #A1 ON INSERT INTO #A2 (N) VALUES (1) SELECT Id, N FROM #A2", "1|1", nullptr, 0},
    {"SELECT INTO with the identity twice keeps no identity", Numbered,
     "SELECT Id, Id AS Id2, N INTO #K FROM #P INSERT INTO #K (Id, Id2, N) VALUES (5, 5, 9) SELECT Id, Id2, N FROM #K ORDER BY Id",
     "1|1|7;5|5|9", nullptr, 0},
    {"SELECT INTO with the identity once keeps it", Numbered,
     "SELECT Id, N INTO #K FROM #P INSERT INTO #K (Id, N) VALUES (5, 9)", nullptr, nullptr, 544},
    {"SELECT INTO keeps the identity's type", "CREATE TABLE #T8 (Id tinyint IDENTITY(255, 1), N int) "
     "INSERT INTO #T8 (N) VALUES (1) SELECT Id, N INTO #K8 FROM #T8",
     "INSERT INTO #K8 (N) VALUES (2)", nullptr, nullptr, 8115},
    // an INSERT's values counted against its columns
    {"positional insert with too few values", Plain, "INSERT INTO #Z VALUES (1, 2)", nullptr, nullptr, 213},
    {"positional insert with too many values", Plain, "INSERT INTO #Y VALUES (1, 2, 3)", nullptr, nullptr, 213},
    {"positional insert of a query with too few values", Plain, "INSERT INTO #Z SELECT 1, 2", nullptr, nullptr, 213},
    {"positional insert of every column of another table", Plain, "INSERT INTO #Z SELECT * FROM #Y", nullptr, nullptr, 213},
    {"positional insert with a value for the identity", Numbered, "INSERT INTO #P VALUES (5, 7, 'abc')", nullptr, nullptr,
     8101},
    {"positional insert short of the columns after the identity", Numbered, "INSERT INTO #P VALUES (7)", nullptr, nullptr,
     213},
    {"column list with fewer values", Plain, "INSERT INTO #Z (A, B, C) VALUES (1, 2)", nullptr, nullptr, 109},
    {"column list with more values", Plain, "INSERT INTO #Z (A, B) VALUES (1, 2, 3)", nullptr, nullptr, 110},
    {"column list with fewer selected values", Plain, "INSERT INTO #Z (A, B, C) SELECT 1, 2", nullptr, nullptr, 120},
    {"column list with more selected values", Plain, "INSERT INTO #Z (A, B) SELECT 1, 2, 3", nullptr, nullptr, 121},
    {"rows of different lengths", Plain, "INSERT INTO #Y VALUES (1, 2), (3)", nullptr, nullptr, 10709},
};

} // namespace identity_rule_cases
