/*
 * Gives one setup, Amounts, and one table of cases run against it, grouped under comments into
 * amounts, ISNULL, writes, and literals compared with text columns. Several cases first add a row
 * (an INSERT before the SELECT in the same query) and then pick it out by K or by N = 5, so that
 * each reads only what it wrote. Answers join a row's values with '|' and rows with ';'. A refused
 * statement is given by its error number, with a null answer and null types.
 */
#pragma once
// Values take the types their columns declare, as SQL Server gives them: whole amounts
// reckon as amounts, writes are checked against the column, a literal compared with a
// column takes its type. Run like sql_server_answers.h, on the embedded server and on
// a real SQL Server through ODBC.

#include "platform/data/tests/sql_server_answers.h"

namespace answers {

// Whole amounts, as a user types them; row 3 holds texts that look like a date and
// a GUID in text columns.
inline const char* const Amounts =
    "CREATE TABLE #Kw (N int, K money, D decimal(9,2), T varchar(5), G varchar(40)) "
    "INSERT INTO #Kw VALUES (1, 5200, 5200, 'abc', NULL) INSERT INTO #Kw VALUES (2, 5201, 5201, NULL, NULL) "
    "INSERT INTO #Kw VALUES (3, 0, 0, '2024', '2024-01-31') "
    "INSERT INTO #Kw VALUES (4, 0, 0, NULL, '{6F1E2A3B-AAAA-BBBB-CCCC-444455556666}')";

// Row 1 holds 5200 in K and D, so K / 32 and D / 32 give 162.5000, typed Currency. For row 2, N /
// 4 is the integer 0, while K / 4 is 5201 / 4 = 1300.2500. The average of rows 1 and 2, like their
// sum halved, is 5200.5000. ISNULL(T, 'abcdefgh') for row 2 is cut to T's varchar(5), giving
// 'abcde'. Row 3's ten-character G does not fit T, hence 8152. 1.005 written into D's decimal(9,2)
// rounds up to 1.01, read back as 1.0100. No G equals '20240131' or '', so the update sets no N =
// 9 and the delete leaves all 4 rows.
inline const Case valueTypeCases[] = {
    // amounts
    {"whole money divides as money", Amounts, "SELECT K / 32 FROM #Kw WHERE N = 1", "162.5000", "Currency", 0},
    {"whole decimal divides as decimal", Amounts, "SELECT D / 32 FROM #Kw WHERE N = 1", "162.5000", "Currency", 0},
    {"only integers divide as integers", Amounts, "SELECT N / 4, K / 4 FROM #Kw WHERE N = 2", "0|1300.2500", nullptr, 0},
    {"average of whole amounts", Amounts, "SELECT AVG(K), AVG(D) FROM #Kw WHERE N <= 2", "5200.5000|5200.5000",
     "Currency|Currency", 0},
    {"sum of whole amounts stays an amount", Amounts, "SELECT SUM(K) / 2 FROM #Kw WHERE N <= 2", "5200.5000", "Currency", 0},
    {"whole number cast to money", "", "SELECT CAST(5 AS money) / 2, CONVERT(decimal(9,2), 7) / 2", "2.5000|3.5000",
     "Currency|Currency", 0},
    {"money as text keeps two decimals", Amounts, "SELECT CONVERT(varchar(20), K), CAST(CAST(5 AS money) AS varchar(20)) FROM #Kw WHERE N = 1",
     "5200.00|5.00", nullptr, 0},
    {"whole amount compared after division", Amounts, "SELECT N FROM #Kw WHERE K / 32 = 162.5", "1", nullptr, 0},
    {"remainder keeps decimals", "", "SELECT 7.5 % 2", "1.5000", nullptr, 0},
    {"remainder by zero", Amounts, "SELECT N % 0 FROM #Kw", nullptr, nullptr, 8134},
    {"decimal as text keeps its scale", "CREATE TABLE #Dz (P decimal(10,4), Z decimal(5,0)) INSERT INTO #Dz VALUES (1.5, 7)",
     "SELECT CONVERT(varchar, P), CAST(Z AS varchar(10)) FROM #Dz", "1.5000|7", nullptr, 0},
    // ISNULL takes its first argument's type
    {"ISNULL of an int column", Amounts, "INSERT INTO #Kw (K) VALUES (1) SELECT ISNULL(N, 1.5) FROM #Kw WHERE K = 1", "1",
     nullptr, 0},
    {"ISNULL of amount columns", Amounts,
     "INSERT INTO #Kw (N) VALUES (5) SELECT ISNULL(K, 0), ISNULL(D, 1.999) FROM #Kw WHERE N = 5", "0|2", "Currency|Currency",
     0},
    {"ISNULL of a text column is cut to its length", Amounts, "SELECT ISNULL(T, 'abcdefgh') AS T FROM #Kw WHERE N = 2",
     "abcde", nullptr, 0},
    // writes
    {"text longer than the column", Amounts, "INSERT INTO #Kw (N, T) VALUES (5, 'abcdef')", nullptr, nullptr, 8152},
    {"selected text longer than the column", Amounts, "INSERT INTO #Kw (N, T) SELECT 5, G FROM #Kw WHERE N = 3", nullptr,
     nullptr, 8152},
    {"text that is no number into money", Amounts, "INSERT INTO #Kw (N, K) VALUES (5, 'abc')", nullptr, nullptr, 235},
    {"text that is no number into decimal", Amounts, "INSERT INTO #Kw (N, D) VALUES (5, 'abc')", nullptr, nullptr, 8114},
    {"text that is no number into int", Amounts, "INSERT INTO #Kw (N) VALUES ('x')", nullptr, nullptr, 245},
    {"decimal written into an int column is cut", Amounts, "INSERT INTO #Kw (N) VALUES (5.7) SELECT N FROM #Kw WHERE K IS NULL",
     "5", nullptr, 0},
    {"selected amount rounded to the column's scale", Amounts,
     "INSERT INTO #Kw (N, D) SELECT 5, 1.005 SELECT D FROM #Kw WHERE N = 5", "1.0100", nullptr, 0},
    {"selected text longer than the column, no column list", Amounts, "INSERT INTO #Kw SELECT 5, 1, 1, 'abcdef', NULL",
     nullptr, nullptr, 8152},
    {"selected amount rounded, no column list", Amounts,
     "INSERT INTO #Kw SELECT 5, 1, 1.005, 'abc', NULL SELECT D FROM #Kw WHERE N = 5", "1.0100", nullptr, 0},
    {"date out of range", "", "SELECT CAST('20240231' AS datetime)", nullptr, nullptr, 242},
    {"date out of range written", "CREATE TABLE #Dt (D datetime)", "INSERT INTO #Dt VALUES ('20240231')", nullptr, nullptr,
     242},
    // literals take the column's type
    {"date-looking text column compares as text", Amounts, "SELECT N FROM #Kw WHERE G = '20240131'", "", nullptr, 0},
    {"GUID-looking text column compares as text", Amounts, "SELECT N FROM #Kw WHERE G = 'x' OR G = ''", "", nullptr, 0},
    {"text column compared in a select list", Amounts,
     "SELECT CASE WHEN G = '20240131' THEN 1 ELSE 0 END, CASE WHEN G = '' THEN 1 ELSE 0 END FROM #Kw WHERE N >= 3 ORDER BY N",
     "0|0;0|0", nullptr, 0},
    {"text column compared by an update", Amounts,
     "UPDATE #Kw SET N = 9 WHERE G = '20240131' OR G = '' SELECT COUNT(*) FROM #Kw WHERE N = 9", "0", nullptr, 0},
    {"text column compared by a delete", Amounts, "DELETE FROM #Kw WHERE G = '20240131' OR G = '' SELECT COUNT(*) FROM #Kw",
     "4", nullptr, 0},
};

} // namespace answers
