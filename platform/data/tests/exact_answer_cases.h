/*
 * Holds the setup batches and cases that compare the embedded server with SQL Server. The setups
 * create local temporary tables named with #. Each entry in `cases` is an answers::Case whose rows
 * are written with columns joined by "|" and rows by ";". An entry with no rows carries an error
 * number, and an entry with rows carries 0. Cases in refusableCases go instead through this file's
 * own check, which accepts either the exact answer or error 8115.
 */
#pragma once
// What SQL Server answers exactly or refuses, held against the embedded server: amounts
// whose sums and products need more digits, integer types' ranges through arithmetic,
// negation, ABS and division, integers written beyond an int, and conversions of
// texts, dates, decimals and GUIDs. Each case with SQL Server's documented value or
// error number; run like sql_server_answers.h, on the embedded server and through
// ODBC on a real SQL Server.

#include "platform/data/tests/sql_server_answers.h"

namespace exact_answers {

// Two amounts of 15 digits whose sum has 16, and two whose sum has 15.
inline const char* const LongAmounts =
    "CREATE TABLE #A (N int, M money, D decimal(19,4)) INSERT INTO #A VALUES (1, 60000000000.0001, 60000000000.0001) "
    "INSERT INTO #A VALUES (2, 60000000000.0001, 60000000000.0001) "
    "INSERT INTO #A VALUES (3, 50000000000.0001, 50000000000.0001) INSERT INTO #A VALUES (4, 40000000000.0001, 40000000000.0001)";
// Each integer type at its edge.
inline const char* const Edges =
    "CREATE TABLE #T (T tinyint, S smallint, I int, B bigint) INSERT INTO #T VALUES (255, 32767, -2147483648, 1)";
// Each value differs from the others in only one group, so the order that comes back shows which
// group SQL Server compares first.
inline const char* const Guids =
    "CREATE TABLE #U (N int, U uniqueidentifier) "
    "INSERT INTO #U VALUES (1, '00000000-0000-0000-0000-000000000002') "
    "INSERT INTO #U VALUES (2, '00000000-0000-0000-0001-000000000001') "
    "INSERT INTO #U VALUES (3, 'FF000000-0000-0000-0000-000000000001') "
    "INSERT INTO #U VALUES (4, '00000000-0000-0100-0000-000000000003') "
    "INSERT INTO #U VALUES (5, '00000000-0000-0001-0000-000000000003')";

// Setups such as Edges are reused across cases, and each case runs its setup before its query.
// Worked example: in "tinyint beside an int is an int", 255 + 1 = 256, 32767 + 1 = 32768 and 255 ×
// 2 = 510.
inline const answers::Case cases[] = {
    // amounts and decimals
    {"sum of amounts with 15 digits", LongAmounts, "SELECT SUM(M), SUM(D) FROM #A WHERE N >= 3", "90000000000.0002|90000000000.0002",
     nullptr, 0},
    {"amounts with 15 digits added", LongAmounts, "SELECT M + M, D * 2 FROM #A WHERE N = 4", "80000000000.0002|80000000000.0002",
     nullptr, 0},
    {"DECIMAL(18,9) holds 18 digits", "CREATE TABLE #E (D decimal(18,9)) INSERT INTO #E VALUES (123456789.123456789)",
     "SELECT COUNT(*) FROM #E WHERE D > 123456789.1234 AND D < 123456789.1235", "1", nullptr, 0},
    {"DECIMAL(18,9) of 18 digits converted", "",
     "SELECT CASE WHEN CAST(123456789.123456789 AS decimal(18,9)) > 123456789.1234 THEN 1 ELSE 0 END", "1", nullptr, 0},
    {"the BIGINT minimum", "CREATE TABLE #B (B bigint) INSERT INTO #B VALUES (-9223372036854775808)",
     "SELECT B, CAST(-9223372036854775808 AS bigint) FROM #B", "-9223372036854775808|-9223372036854775808", nullptr, 0},
    // integer types keep their range
    {"tinyint plus tinyint beyond 255", Edges, "SELECT T + T FROM #T", nullptr, nullptr, 8115},
    {"tinyint minus tinyint below 0", Edges, "SELECT CAST(0 AS tinyint) - T FROM #T", nullptr, nullptr, 8115},
    {"smallint plus smallint beyond 32767", Edges, "SELECT S + S FROM #T", nullptr, nullptr, 8115},
    {"smallint times smallint", Edges, "SELECT S * S FROM #T", nullptr, nullptr, 8115},
    {"tinyint through MAX", Edges, "SELECT MAX(T) + MAX(T) FROM #T", nullptr, nullptr, 8115},
    {"tinyint through CASE", Edges, "SELECT CASE WHEN I < 0 THEN T END + T FROM #T", nullptr, nullptr, 8115},
    {"smallint through COALESCE", Edges, "SELECT COALESCE(S, S) + S FROM #T", nullptr, nullptr, 8115},
    {"smallint through ISNULL", Edges, "SELECT ISNULL(S, 0) + S FROM #T", nullptr, nullptr, 8115},
    {"tinyint beside an int is an int", Edges, "SELECT T + 1, S + 1, T * 2 FROM #T", "256|32768|510", nullptr, 0},
    {"tinyint beside a smallint is a smallint", Edges, "SELECT T + S FROM #T", nullptr, nullptr, 8115},
    {"negative of the int minimum", Edges, "SELECT -I FROM #T", nullptr, nullptr, 8115},
    {"ABS of the int minimum", Edges, "SELECT ABS(I) FROM #T", nullptr, nullptr, 8115},
    {"int minimum divided by -1", Edges, "SELECT I / -1 FROM #T", nullptr, nullptr, 8115},
    {"negative of the smallint minimum", "", "SELECT -CAST(-32768 AS smallint)", nullptr, nullptr, 8115},
    {"ABS and negative within the range", Edges, "SELECT ABS(I + 1), -(I + 1), -T, ABS(B - 2) FROM #T",
     "2147483647|2147483647|-255|1", nullptr, 0},
    {"an integer beyond int is a decimal", "", "SELECT 2147483649 / 2", "1073741824.5000", nullptr, 0},
    // conversions
    {"blank text as a datetime", "", "SELECT CAST('' AS datetime)", "1900-01-01 00:00:00.000", "DateTime", 0},
    {"LEN of a datetime", "CREATE TABLE #D (D datetime) INSERT INTO #D VALUES ('20240131 10:15')",
     "SELECT LEN(D), LEN(GETDATE()) FROM #D", "19|19", nullptr, 0},
    {"int too long for an nvarchar", "", "SELECT CONVERT(nvarchar(2), 123)", nullptr, nullptr, 8115},
    {"int too long for a varchar", "", "SELECT CONVERT(varchar(2), 123)", "*", nullptr, 0},
    {"decimal too long for a varchar", "", "SELECT CONVERT(varchar(2), 12.5)", nullptr, nullptr, 8115},
    {"whole decimal too long for a varchar", "", "SELECT CONVERT(varchar(2), 1234567890123456)", nullptr, nullptr, 8115},
    {"CASE of a text and a datetime", "", "SELECT CASE WHEN 1 = 1 THEN 'abc' ELSE GETDATE() END", nullptr, nullptr, 241},
    {"decimal(10,3) as text", "CREATE TABLE #Z (D decimal(10,3)) INSERT INTO #Z VALUES (1.5)",
     "SELECT CONVERT(varchar(20), D), CAST(D * 2 AS varchar(20)), CAST(D + 1 AS varchar(20)) FROM #Z", "1.500|3.000|2.500",
     nullptr, 0},
    {"decimal expression as text", "", "SELECT CAST(CAST(1.5 AS decimal(10,3)) AS varchar(20)), CONVERT(varchar(20), 1.25 * 2)",
     "1.500|2.50", nullptr, 0},
    {"uniqueidentifiers ordered by their last group first", Guids, "SELECT N FROM #U ORDER BY U", "3;2;1;4;5", nullptr, 0},
    {"int column against a text with decimals", "CREATE TABLE #L (N int) INSERT INTO #L VALUES (1)",
     "SELECT N FROM #L WHERE N = '1.5'", nullptr, nullptr, 245},
    {"ROUND beyond a decimal's digits", "", "SELECT ROUND(748.58, -3)", nullptr, nullptr, 8115},
    {"ROUND within a decimal's digits", "", "SELECT ROUND(748.58, -2), ROUND(CAST(748.58 AS decimal(6,2)), -3)", "700|1000",
     nullptr, 0},
    {"datetime as int rounds at noon",
     "CREATE TABLE #N (N int, D datetime) INSERT INTO #N VALUES (1, '19000102 11:59') INSERT INTO #N VALUES (2, '19000102 12:00')",
     "SELECT CAST(D AS int) FROM #N ORDER BY N", "1;2", nullptr, 0},
    {"datetime expression as int", "", "SELECT CAST(CAST('19000102 12:00' AS datetime) AS int), CAST(DATEADD(hour, 11, '19000102') AS int)",
     "2|1", nullptr, 0},
    {"the BIGINT minimum from a text", "", "SELECT CAST('-9223372036854775808' AS bigint)", "-9223372036854775808", nullptr, 0},
};

// Amounts whose exact answer needs more digits than the embedded server's REAL keeps:
// SQL Server gives `rows`, the embedded server may refuse them with 8115 instead, but
// never answer another value.
struct RefusableCase {
    // This is the name of the test row.
    const char* tag;
    // This batch is run first, and it may be empty.
    const char* setup;
    const char* query;
    // This is the one value expected in the first cell of the last result set, written as
    // answers::written writes it.
    const char* rows;
};

// 60000000000.0001 + 60000000000.0001 = 120000000000.0002, which has twelve whole digits and four
// decimals, 16 in all. By comparison, the 50- and 40-billion rows sum to 15 digits, and that sum
// is expected exactly in `cases`.
inline const RefusableCase refusableCases[] = {
    {"sum of amounts with 16 digits", LongAmounts, "SELECT SUM(M) FROM #A WHERE N <= 2", "120000000000.0002"},
    {"sum of decimals with 16 digits", LongAmounts, "SELECT SUM(D) FROM #A WHERE N <= 2", "120000000000.0002"},
    {"amounts added to 16 digits", LongAmounts, "SELECT M + M FROM #A WHERE N = 1", "120000000000.0002"},
    {"decimal multiplied to 16 digits", LongAmounts, "SELECT D * 2 FROM #A WHERE N = 1", "120000000000.0002"},
    {"amount updated to 16 digits", LongAmounts, "UPDATE #A SET M = M + M WHERE N = 1 SELECT M FROM #A WHERE N = 1",
     "120000000000.0002"},
    {"decimal of 16 digits reckoned, as text", "",
     "SELECT CAST(CAST(1234567890123.456 AS decimal(16,3)) + 1 AS varchar(40))", "1234567890124.456"},
    {"decimal of 16 digits compared", "",
     "SELECT CASE WHEN CAST(1234567890123.456 AS decimal(16,3)) > 1234567890123.455 THEN 1 ELSE 0 END", "1"},
};

inline void check(data::Connection& connection, const RefusableCase& c)
{
    // The setup runs as a plain batch, outside the try block, so an error in the setup fails the
    // case rather than counting as a refusal.
    connection.executeText(QString::fromUtf8(c.setup));
    data::Request request;
    request.text = QString::fromUtf8(c.query);
    data::ExecuteResult result;
    try {
        // Only the query itself may be refused. A refusal must carry native error 8115 in its
        // first record, and any other number fails the case.
        result = connection.execute(request);
    } catch (const data::DatabaseError& error) {
        QCOMPARE(error.records().constFirst().nativeError, 8115);
        return;
    }
    QVERIFY(!result.resultSets.empty());
    // The last result set is used because a batch such as "amount updated to 16 digits" runs an
    // UPDATE before its SELECT.
    const data::ResultSet& set = result.resultSets.back();
    QCOMPARE(set.rows.rowCount(), 1);
    // The single cell, written through answers::written with its column's type, must equal `rows`
    // exactly. A different value fails the case even though a refusal would have passed.
    QCOMPARE(answers::written(set.rows.value(set.rows.cell(0, 0), set.columns[0].type)), QString::fromUtf8(c.rows));
}

} // namespace exact_answers
