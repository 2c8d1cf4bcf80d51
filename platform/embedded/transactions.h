#pragma once
// A session's transactions as SQL Server keeps them, on one SQLite handle:
// BEGIN TRAN nests (only the outermost COMMIT commits), ROLLBACK undoes everything
// since the outermost BEGIN, SAVE TRAN marks a savepoint that ROLLBACK TRAN name
// returns to (the outermost transaction's name rolls back all), and identity values
// handed out stay handed out after a rollback.

#include <QtCore/QString>
#include <QtCore/QStringList>

struct sqlite3;

namespace data::sqlite {

// Whether a native error is a constraint's (duplicate key, NULL into NOT NULL, foreign key).
bool isConstraintViolation(int nativeError);

// The next identity value of schema.table counts as handed out, as SQL Server's
// identity stays used by an insert that failed (no effect on a table without one).
void useUpIdentity(sqlite3* db, const QString& schema, const QString& table);

class Transactions {
public:
    // @@TRANCOUNT; 0 once SQLite itself has ended the transaction.
    int count(sqlite3* db);
    // Carries out a Transaction statement ("BEGIN", "COMMIT", "ROLLBACK", "SAVE")
    // with its name (may be empty); SQL Server's errors as DatabaseError, naming
    // the work database `database`.
    void run(sqlite3* db, const QString& verb, const QString& name, const QString& database);
    // The handle was closed: its transaction went with it.
    void forget();

private:
    void begin(sqlite3* db, const QString& name);
    void commit(sqlite3* db);
    void rollback(sqlite3* db, const QString& name);
    void save(sqlite3* db, const QString& name);

    int m_count = 0;
    QString m_database;
    QString m_outerName;
    QStringList m_savepoints; // names of SAVE TRAN, in order; SQLite's are tsql_save_<index>
};

} // namespace data::sqlite
