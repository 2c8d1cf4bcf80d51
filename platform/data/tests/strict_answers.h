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
inline const char* const Source =
    "CREATE TABLE #Z (T varchar(3), S smallint, K money) INSERT INTO #Z VALUES ('abc', 1, 1) "
    "SELECT T, S, K INTO #K FROM #Z";

inline const answers::Case cases[] = {
    // writes and values
    {"text that is no date into a datetime", Dates, "INSERT INTO #D VALUES (2, 'abc')", nullptr, nullptr, 241},
    {"text that is no date writes nothing", "CREATE TABLE #D (N int, D datetime) INSERT INTO #D VALUES (2, 'abc')",
     "SELECT COUNT(*) FROM #D", "0", nullptr, 0, 241},
    {"update with a text that is no date", Dates, "UPDATE #D SET D = 'abc'", nullptr, nullptr, 241},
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
    {"identity with a seed", "CREATE TABLE #S (Id int IDENTITY(100, 1), N int)",
     "INSERT INTO #S (N) VALUES (1) INSERT INTO #S (N) VALUES (2) SELECT Id, N FROM #S ORDER BY Id", "100|1;101|2", nullptr, 0},
    {"positional insert skips the identity", Identity, "INSERT INTO #P VALUES (7, 'abc') SELECT Id, N, T FROM #P",
     "1|7|abc", nullptr, 0},
    {"positional insert checks the columns after the identity", Identity, "INSERT INTO #P VALUES (7, 'abcdef')", nullptr,
     nullptr, 8152},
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
    {"integer remainder by zero", "", "SELECT 5 % 0", nullptr, nullptr, 8134},
    {"23:59:59.999 is the next day", "", "SELECT CAST('20241231 23:59:59.999' AS datetime)", "2025-01-01 00:00:00.000",
     nullptr, 0},
    {"datetime keeps 1/300 s", Dates,
     "UPDATE #D SET D = '20240131 10:00:00.998' SELECT D, CAST('20240131 10:00:00.002' AS datetime) FROM #D",
     "2024-01-31 10:00:00.997|2024-01-31 10:00:00.003", nullptr, 0},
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

} // namespace strict_answers
