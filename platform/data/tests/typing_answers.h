/*
 * Holds tables of cases that each pair a setup batch and a query with the answer SQL Server gives,
 * or with the error number it refuses the query with. The setup strings here build temporary
 * tables that several cases share: Counts for the float cases, Rates and RatesUpdatedByBoth for
 * the subqueries, and Pairs and Numbered for the last table. As the entries read, an answer joins
 * a row's values with '|' and its rows with ';', and a types string, where given, names each
 * column's type the same way. A case that expects an error leaves both of these null. Case is
 * taken from answers, pulled in through sql_server_answers.h.
 */
#pragma once
// How SQL Server types what a query computes: FLOAT and REAL reckon in binary
// floating point above every exact type, a subquery used as a value gives at most
// one row, a UNION's column has one type over its branches. Run like
// sql_server_answers.h, on the embedded server and through ODBC on a real SQL Server.

#include "platform/data/tests/sql_server_answers.h"

namespace typing_answers {

using answers::Case;

inline const char* const Counts = "CREATE TABLE #F (I int, F float) INSERT INTO #F VALUES (1, 17) INSERT INTO #F VALUES (2, NULL) "
                                  "INSERT INTO #F VALUES (2, NULL)";
// Two periods of a rate, as a table of rates by date holds them.
inline const char* const Rates =
    "CREATE TABLE #S (Od datetime, Stawka money) INSERT INTO #S VALUES ('20240101', 0.0976) "
    "INSERT INTO #S VALUES ('20250101', 0.0150) CREATE TABLE #L (N int, Stawka money) "
    "INSERT INTO #L VALUES (1, 0) INSERT INTO #L VALUES (2, 0)";
// Rates, followed by an UPDATE of #L whose subquery returns both rates of #S, a statement SQL
// Server refuses with 512. The case built on it carries that number after its answer. It reads
// SUM(Stawka) of #L as 0, because the refused update leaves both rows at their inserted 0.
inline const char* const RatesUpdatedByBoth =
    "CREATE TABLE #S (Od datetime, Stawka money) INSERT INTO #S VALUES ('20240101', 0.0976) "
    "INSERT INTO #S VALUES ('20250101', 0.0150) CREATE TABLE #L (N int, Stawka money) "
    "INSERT INTO #L VALUES (1, 0) INSERT INTO #L VALUES (2, 0) UPDATE #L SET Stawka = (SELECT Stawka FROM #S)";

// Every answer here is typed Float once a float enters the expression, whether it comes from CAST,
// CONVERT, a float column, a derived table or a literal written with an exponent. A float ranks
// above decimal and money alike, so 10 as money times 0.1 as a float answers 1 as a Float.
// Division by zero is refused with 8134, and the remainder of a float, literal or column, with
// 8117.
inline const Case floatCases[] = {
    {"whole number cast to float divides as a float", "", "SELECT CAST(17 AS float) / 21", "0.8095238095238095", "Float", 0},
    {"whole number converted to float divides as a float", "", "SELECT CONVERT(float, 17) / 21, 21 / CONVERT(float, 17)",
     "0.8095238095238095|1.2352941176470589", "Float|Float", 0},
    {"average of ints cast to float", Counts, "SELECT AVG(CAST(I AS float)) FROM #F", "1.6666666666666667", "Float", 0},
    {"sum of ints cast to float", Counts, "SELECT SUM(CAST(I AS float)) / 2 FROM #F", "2.5", "Float", 0},
    {"ISNULL of a float column", Counts, "SELECT ISNULL(F, 17) / 21 FROM #F WHERE I = 2", "0.8095238095238095;0.8095238095238095",
     "Float", 0},
    {"float column divides as a float", Counts, "SELECT F / 21 FROM #F WHERE I = 1", "0.8095238095238095", "Float", 0},
    {"derived table's float column", "", "SELECT X / 21 FROM (SELECT CAST(17 AS float) AS X) d", "0.8095238095238095", "Float", 0},
    {"float above decimal", "", "SELECT CAST(1 AS float) / 3 + 1.5", "1.8333333333333333", "Float", 0},
    {"float above money", "", "SELECT CAST(10 AS money) * CAST(0.1 AS float)", "1", "Float", 0},
    {"float beside an integer column", Counts, "SELECT I * CAST(0.5 AS float) FROM #F WHERE I = 1", "0.5", "Float", 0},
    {"negative float", "", "SELECT -CAST(17 AS float) / 21", "-0.8095238095238095", "Float", 0},
    {"number written with an exponent is a float", "", "SELECT 1e20, 2E0 / 4", "1e+20|0.5", "Float|Float", 0},
    {"float divided by zero", "", "SELECT CAST(1 AS float) / 0", nullptr, nullptr, 8134},
    {"remainder of a float", "", "SELECT CAST(7 AS float) % 2", nullptr, nullptr, 8117},
    {"remainder of a float column", Counts, "SELECT F % 2 FROM #F", nullptr, nullptr, 8117},
};

// Subqueries used as values against Rates: one row gives its value, no row gives NULL, and two
// rows are refused with 512. That refusal holds in a select list, per row of #L, in a WHERE
// condition and in an UPDATE. In the correlated case, YEAR(Od) = 2023 + N ties N = 1 to the
// earlier period's rate 0.0976 and N = 2 to the later one's 0.0150. TOP 1 with ORDER BY Od DESC
// narrows the update to the later rate, while IN and EXISTS accept both rows and count 2.
inline const Case subqueryCases[] = {
    {"subquery of one row in a select list", Rates, "SELECT (SELECT Stawka FROM #S WHERE Od = '20250101')", "0.0150", nullptr, 0},
    {"subquery of no row is NULL", Rates, "SELECT (SELECT Stawka FROM #S WHERE Od = '20260101')", "NULL", nullptr, 0},
    {"subquery of two rows in a select list", Rates, "SELECT (SELECT Stawka FROM #S)", nullptr, nullptr, 512},
    {"subquery of two rows per row", Rates, "SELECT N, (SELECT Stawka FROM #S) FROM #L", nullptr, nullptr, 512},
    {"correlated subquery of one row each", Rates,
     "SELECT N, (SELECT Stawka FROM #S WHERE YEAR(Od) = 2023 + N) FROM #L ORDER BY N", "1|0.0976;2|0.0150", nullptr, 0},
    {"subquery of two rows in a condition", Rates, "SELECT N FROM #L WHERE Stawka < (SELECT Stawka FROM #S)", nullptr, nullptr,
     512},
    {"subquery of one row in a condition", Rates, "SELECT COUNT(*) FROM #S WHERE Stawka > (SELECT MIN(Stawka) FROM #S)", "1",
     nullptr, 0},
    {"subquery of two rows in an update", Rates, "UPDATE #L SET Stawka = (SELECT Stawka FROM #S)", nullptr, nullptr, 512},
    {"update by a subquery of two rows writes nothing", RatesUpdatedByBoth, "SELECT SUM(Stawka) FROM #L", "0", nullptr, 0, 512},
    {"update by a subquery of one row", Rates,
     "UPDATE #L SET Stawka = (SELECT TOP 1 Stawka FROM #S ORDER BY Od DESC) SELECT N, Stawka FROM #L ORDER BY N",
     "1|0.0150;2|0.0150", nullptr, 0},
    {"IN takes every row of its subquery", Rates, "SELECT COUNT(*) FROM #S WHERE Stawka IN (SELECT Stawka FROM #S)", "2", nullptr,
     0},
    {"EXISTS takes every row of its subquery", Rates, "SELECT COUNT(*) FROM #L WHERE EXISTS (SELECT Stawka FROM #S)", "2", nullptr,
     0},
};

// A UNION's column takes one type over its branches, shown here by dividing it by 2. With 5 and
// 2.5 it is a decimal, so descending it gives 5 / 2 = 2.5000, then 2.5 / 2 = 1.2500. An int beside
// money 1.25 gives 0.6250 and 7 / 2 = 3.5000. Beside a float it gives 0.5 and 2.5, typed Float.
// With 5 and 3 alone it stays an integer: 3 / 2 = 1 and 5 / 2 = 2. Text beside an integer is
// converted to int, so 'a' is refused with 245.
inline const Case unionCases[] = {
    {"integer beside a decimal is a decimal", "", "SELECT X / 2 FROM (SELECT 5 AS X UNION ALL SELECT 2.5) u ORDER BY X DESC",
     "2.5000;1.2500", nullptr, 0},
    {"integer beside a decimal, as it is", "", "SELECT 5 UNION ALL SELECT 2.5", "5;2.5000", "Currency", 0},
    {"integer column beside a money column", "CREATE TABLE #U (I int, K money) INSERT INTO #U VALUES (7, 1.25)",
     "SELECT S / 2 FROM (SELECT I AS S FROM #U UNION ALL SELECT K FROM #U) u ORDER BY S", "0.6250;3.5000", nullptr, 0},
    {"integer beside a float is a float", "", "SELECT X / 2 FROM (SELECT 5 AS X UNION SELECT CAST(1 AS float)) u ORDER BY X",
     "0.5;2.5", "Float", 0},
    {"integers stay integers", "", "SELECT X / 2 FROM (SELECT 5 AS X UNION ALL SELECT 3) u ORDER BY X", "1;2", nullptr, 0},
    {"text beside an integer is converted to it", "", "SELECT 'a' UNION ALL SELECT 1", nullptr, nullptr, 245},
};

// A decimal or money converted to text shows every digit of its type, however many a
// binary float would keep: the declared scale's decimals, money's two (four in style 2).
inline const Case decimalTextCases[] = {
    {"decimal of 16 digits", "", "SELECT CAST(CAST(1234567890123.456 AS decimal(16,3)) AS varchar(40))", "1234567890123.456",
     nullptr, 0},
    {"decimal of 18 digits converted to nvarchar", "", "SELECT CONVERT(nvarchar, CAST(12345678901234.5678 AS decimal(18,4)))",
     "12345678901234.5678", nullptr, 0},
    {"declared scale's zeros", "", "SELECT CAST(CAST(1 AS decimal(18,4)) AS varchar), CAST(CAST(12345678901234 AS decimal(18,4)) AS varchar)",
     "1.0000|12345678901234.0000", nullptr, 0},
    {"decimal of 38 digits", "", "SELECT CAST(CAST(12345678901234567890123456789012345678 AS decimal(38,0)) AS varchar(40))",
     "12345678901234567890123456789012345678", nullptr, 0},
    {"decimal of 38 digits, ten of them decimals", "",
     "SELECT CONVERT(varchar(40), CAST(1234567890123456789012345678.0123456789 AS decimal(38,10)))",
     "1234567890123456789012345678.0123456789", nullptr, 0},
    {"negative decimal of 16 digits", "", "SELECT CAST(CAST(-1234567890123.456 AS decimal(16,3)) AS varchar(40))",
     "-1234567890123.456", nullptr, 0},
    {"decimal of 19 digits, zero scale", "", "SELECT CAST(CAST(1234567890123456789 AS decimal(19,0)) AS varchar(30))",
     "1234567890123456789", nullptr, 0},
    {"rounded to the declared scale", "", "SELECT CAST(CAST(1234567890123.4565 AS decimal(16,3)) AS varchar(40))",
     "1234567890123.457", nullptr, 0},
    {"column of 15 digits at a larger scale", "CREATE TABLE #Z (D decimal(18,4)) INSERT INTO #Z VALUES (12345678901.2345)",
     "SELECT CONVERT(varchar(30), CAST(D AS decimal(18,6))), CAST(CAST(-D AS money) AS varchar(30)) FROM #Z",
     "12345678901.234500|-12345678901.23", nullptr, 0},
    {"money's maximum as text", "", "SELECT CAST(CAST(922337203685477.5807 AS money) AS varchar(30))", "922337203685477.58",
     nullptr, 0},
    {"money's minimum as text", "", "SELECT CONVERT(varchar(30), CAST(-922337203685477.5808 AS money))", "-922337203685477.58",
     nullptr, 0},
    {"money's maximum in styles 1 and 2", "",
     "SELECT CONVERT(varchar(30), CAST(922337203685477.5807 AS money), 1), CONVERT(varchar(30), CAST(922337203685477.5807 AS money), 2)",
     "922,337,203,685,477.58|922337203685477.5807", nullptr, 0},
    {"decimal of 16 digits too long for its text", "", "SELECT CAST(CAST(1234567890123.456 AS decimal(16,3)) AS varchar(10))",
     nullptr, nullptr, 8115},
    {"decimal of 38 digits too long for a varchar's 30", "",
     "SELECT CAST(CAST(12345678901234567890123456789012345678 AS decimal(38,0)) AS varchar)", nullptr, nullptr, 8115},
    {"decimal beyond its precision", "", "SELECT CAST(CAST(1234567890123.456 AS decimal(15,3)) AS varchar(40))", nullptr, nullptr,
     8115},
    {"money beyond its maximum", "", "SELECT CAST(CAST(922337203685477.5808 AS money) AS varchar(30))", nullptr, nullptr, 8115},
};

// Three rows of #T: N = 1 with M 10 and with M 20, and N = 2 with M 30, so grouping by N sums 30
// for each. The latest D is 29 days and 6 hours past the earliest. A datetime difference comes
// back as a DateTime that many days past SQL Server's base day, as the expected text shows, and
// the M = 20 row minus the M = 10 row gives the same span.
inline const char* const Pairs = "CREATE TABLE #T (N int, M int, D datetime) INSERT INTO #T VALUES (1, 10, '20240201') "
                                 "INSERT INTO #T VALUES (1, 20, '20240301 06:00') INSERT INTO #T VALUES (2, 30, '20240301')";
// An identity table for the @@IDENTITY case, which inserts one row inside a transaction and rolls
// it back, yet still reads 1, the value that insert took.
inline const char* const Numbered = "CREATE TABLE #P (Id int IDENTITY(1,1) PRIMARY KEY, N int)";

// What SQL Server refuses is refused, what it answers is answered.
inline const Case refusedOrAnsweredCases[] = {
    {"column neither grouped nor aggregated", Pairs, "SELECT N, M FROM #T GROUP BY N", nullptr, nullptr, 8120},
    {"column beside an aggregate without GROUP BY", Pairs, "SELECT N, SUM(M) FROM #T", nullptr, nullptr, 8120},
    {"grouped and aggregated columns", Pairs, "SELECT N, SUM(M) FROM #T GROUP BY N ORDER BY N", "1|30;2|30", nullptr, 0},
    {"DISTINCT ordered by a column outside its list", Pairs, "SELECT DISTINCT N FROM #T ORDER BY M", nullptr, nullptr, 145},
    {"DISTINCT ordered by its own column", Pairs, "SELECT DISTINCT N AS K FROM #T ORDER BY K DESC", "2;1", nullptr, 0},
    {"date-time minus date-time", Pairs,
     "SELECT MAX(D) - MIN(D), CAST('20240301' AS datetime) - CAST('20240201' AS datetime) FROM #T",
     "1900-01-30 06:00:00.000|1900-01-30 00:00:00.000", "DateTime|DateTime", 0},
    {"date-time columns subtracted", Pairs, "SELECT b.D - a.D FROM #T a, #T b WHERE a.M = 10 AND b.M = 20",
     "1900-01-30 06:00:00.000", "DateTime", 0},
    {"date-time as a float", "", "SELECT CAST(CAST('19000102 12:00' AS datetime) AS float)", "1.5", "Float", 0},
    {"float as a date-time", "", "SELECT CAST(CAST(1.5 AS float) AS datetime), CAST(1.25 AS datetime)",
     "1900-01-02 12:00:00.000|1900-01-02 06:00:00.000", "DateTime|DateTime", 0},
    {"rows of different lengths with a column list", Pairs, "INSERT INTO #T (N, M) VALUES (1, 2), (3)", nullptr, nullptr,
     10709},
    {"@@IDENTITY after a rolled-back first insert", Numbered,
     "BEGIN TRANSACTION INSERT INTO #P (N) VALUES (1) ROLLBACK SELECT @@IDENTITY", "1", nullptr, 0},
};

} // namespace typing_answers
