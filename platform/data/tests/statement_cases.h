#pragma once
// Batches as SQL Server runs them: row counts, nested transactions and savepoints,
// IF ... ELSE, identity values after a rollback, and the errors of transaction
// statements. Each case runs on a connection of its own (answers::check), on the
// embedded server and through ODBC on a real SQL Server.

#include "platform/data/tests/sql_server_answers.h"

namespace statement_cases {

inline const char* const Numbers =
    "CREATE TABLE #R (N int) INSERT INTO #R VALUES (1) INSERT INTO #R VALUES (2) INSERT INTO #R VALUES (3)";
inline const char* const Identities =
    "CREATE TABLE #Id (Id int IDENTITY(1,1) PRIMARY KEY, N int) INSERT INTO #Id (N) VALUES (1) "
    "CREATE TABLE #Nowa (Id int IDENTITY(1,1) PRIMARY KEY, N int)";

inline const answers::Case cases[] = {
    {"@@ROWCOUNT of an update", Numbers, "UPDATE #R SET N = N + 1 WHERE N > 1 SELECT @@ROWCOUNT AS Ile", "2", nullptr, 0},
    {"@@ROWCOUNT of a query", Numbers, "SELECT N FROM #R WHERE N < 3 SELECT @@ROWCOUNT", "2", nullptr, 0},
    {"@@ROWCOUNT after a setting", Numbers, "UPDATE #R SET N = 5 SET DATEFORMAT dmy SELECT @@ROWCOUNT", "0", nullptr, 0},
    {"IF on the row count", Numbers,
     "UPDATE #R SET N = 10 WHERE N = 7 IF @@ROWCOUNT = 0 INSERT INTO #R VALUES (7) SELECT N FROM #R ORDER BY N",
     "1;2;3;7", nullptr, 0},
    {"IF with a block", Numbers,
     "IF EXISTS (SELECT 1 FROM #R WHERE N = 2) BEGIN UPDATE #R SET N = 20 WHERE N = 2 SELECT N FROM #R ORDER BY N END "
     "ELSE SELECT 0",
     "1;3;20", nullptr, 0},
    {"ELSE when the condition fails", Numbers, "IF (SELECT COUNT(*) FROM #R) > 5 SELECT 'tak' ELSE SELECT 'nie'", "nie",
     nullptr, 0},
    {"IF without ELSE skips its statement", Numbers, "IF 1 = 0 DELETE FROM #R SELECT COUNT(*) FROM #R", "3", nullptr, 0},
    {"@@TRANCOUNT nests", "", "BEGIN TRAN BEGIN TRAN COMMIT SELECT @@TRANCOUNT ROLLBACK", "1", nullptr, 0},
    {"IF on @@TRANCOUNT", Numbers,
     "BEGIN TRAN INSERT INTO #R VALUES (9) IF @@TRANCOUNT > 0 ROLLBACK SELECT @@TRANCOUNT, COUNT(*) FROM #R", "0|3",
     nullptr, 0},
    {"rollback to a savepoint", Numbers,
     "BEGIN TRAN INSERT INTO #R VALUES (4) SAVE TRAN Punkt INSERT INTO #R VALUES (5) ROLLBACK TRAN Punkt COMMIT "
     "SELECT N FROM #R ORDER BY N",
     "1;2;3;4", nullptr, 0},
    {"rollback to a savepoint keeps the transaction", "", "BEGIN TRAN SAVE TRAN P ROLLBACK TRAN P SELECT @@TRANCOUNT COMMIT",
     "1", nullptr, 0},
    {"rollback to the outermost name", Numbers,
     "BEGIN TRAN Zewn INSERT INTO #R VALUES (4) BEGIN TRAN Wewn INSERT INTO #R VALUES (5) ROLLBACK TRAN Zewn "
     "SELECT @@TRANCOUNT, COUNT(*) FROM #R",
     "0|3", nullptr, 0},
    {"rollback to an inner transaction's name", "", "BEGIN TRAN Zewn BEGIN TRAN Wewn ROLLBACK TRAN Wewn", nullptr, nullptr,
     6401},
    {"savepoint outside a transaction", "", "SAVE TRAN P", nullptr, nullptr, 628},
    {"identity not reused after a rollback", Identities,
     "BEGIN TRAN INSERT INTO #Id (N) VALUES (2) INSERT INTO #Id (N) VALUES (3) ROLLBACK "
     "INSERT INTO #Id (N) VALUES (4) SELECT Id, N FROM #Id ORDER BY Id",
     "1|1;4|4", nullptr, 0},
    {"identity not reused after a rollback to a savepoint", Identities,
     "BEGIN TRAN SAVE TRAN P INSERT INTO #Id (N) VALUES (2) ROLLBACK TRAN P INSERT INTO #Id (N) VALUES (3) COMMIT "
     "SELECT Id, N FROM #Id ORDER BY Id",
     "1|1;3|3", nullptr, 0},
    {"identity of an insert that failed a constraint", "CREATE TABLE #Uq (Id int IDENTITY(1,1) PRIMARY KEY, N int UNIQUE) "
     "INSERT INTO #Uq (N) VALUES (1) INSERT INTO #Uq (N) VALUES (1)",
     "INSERT INTO #Uq (N) VALUES (2) SELECT Id, N FROM #Uq ORDER BY Id", "1|1;3|2", nullptr, 0, 2627},
    {"identity of a failed first insert", "CREATE TABLE #Nn (Id int IDENTITY(1,1) PRIMARY KEY, N int NOT NULL) "
     "INSERT INTO #Nn (N) VALUES (NULL)",
     "INSERT INTO #Nn (N) VALUES (2) SELECT Id, N FROM #Nn", "2|2", nullptr, 0, 515},
    {"identity of a table's first rows rolled back", Identities,
     "BEGIN TRAN INSERT INTO #Nowa (N) VALUES (1) ROLLBACK INSERT INTO #Nowa (N) VALUES (2) SELECT Id FROM #Nowa", "2",
     nullptr, 0},
};

} // namespace statement_cases
