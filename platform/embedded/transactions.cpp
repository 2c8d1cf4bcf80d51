#include "platform/embedded/transactions.h"

#include "platform/data/provider_error.h"
#include "platform/embedded/sqlite_errors.h"
#include "platform/embedded/sqlite_util.h"

#include <QtCore/QList>
#include <QtCore/QRegularExpression>

namespace data::sqlite {

namespace {

void exec(sqlite3* db, const QString& sql, const QString& database = QString())
{
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw DatabaseError(errorsFromSqlite(db, rc, sql, database));
}

[[noreturn]] void fail(int nativeError, const QString& description)
{
    throw DatabaseError({serverError(nativeError, description)});
}

struct Sequence {
    QString schema;
    QString table;
    qint64 value;
};

// The identity values handed out so far, of the work database and the temporary tables.
QList<Sequence> readSequences(sqlite3* db)
{
    QList<Sequence> sequences;
    for (const QString& schema : {QStringLiteral("main"), QStringLiteral("temp")}) {
        Statement read;
        const QString sql = QStringLiteral("SELECT name, seq FROM %1.sqlite_sequence").arg(schema);
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, read.out(), nullptr) != SQLITE_OK)
            continue; // no identity column in that schema
        while (sqlite3_step(read.get()) == SQLITE_ROW)
            sequences.append({schema, columnText(read.get(), 0), sqlite3_column_int64(read.get(), 1)});
    }
    return sequences;
}

// Sets the sequences back to what they were, for the tables that are still there (a
// stepped identity may count downwards).
void keepSequences(sqlite3* db, const QList<Sequence>& sequences)
{
    for (const Sequence& s : sequences) {
        const QString sql = QStringLiteral(
            "UPDATE %1.sqlite_sequence SET seq = ?2 WHERE name = ?1 AND seq <> ?2;"
            "INSERT INTO %1.sqlite_sequence (name, seq) SELECT ?1, ?2 "
            "WHERE NOT EXISTS (SELECT 1 FROM %1.sqlite_sequence WHERE name = ?1) "
            "AND EXISTS (SELECT 1 FROM %1.sqlite_master WHERE type = 'table' AND name = ?1)").arg(s.schema);
        const QByteArray utf8 = sql.toUtf8();
        for (const char* next = utf8.constData(); next && *next;) {
            Statement write;
            if (sqlite3_prepare_v2(db, next, -1, write.out(), &next) != SQLITE_OK || !write)
                break; // the sequence table itself went with the rollback
            bindText(write.get(), 1, s.table);
            sqlite3_bind_int64(write.get(), 2, s.value);
            sqlite3_step(write.get());
        }
    }
}

QString quotedIdentifier(const QString& name)
{
    QString escaped = name;
    return u'"' + escaped.replace(u'"', u"\"\""_qs) + u'"';
}

void rollbackKeepingIdentities(sqlite3* db, const QString& sql)
{
    const QList<Sequence> sequences = readSequences(db);
    exec(db, sql);
    keepSequences(db, sequences);
}

// A rollback after a failure, which is the failure that the caller reports.
void rollbackQuietly(sqlite3* db)
{
    try {
        rollbackKeepingIdentities(db, QStringLiteral("ROLLBACK"));
    } catch (const DatabaseError&) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

// An identity with its own step (the translator's "<table> identity" trigger, which
// adds the step to the table's sqlite_sequence row): one step further.
void useUpSteppedIdentity(sqlite3* db, const QString& schema, const QString& table)
{
    Statement read;
    const QString sql = QStringLiteral("SELECT (SELECT seq FROM %1.sqlite_sequence WHERE name = ?1), sql FROM %1.sqlite_master "
                                       "WHERE type = 'trigger' AND name = ?1 || ' identity' AND tbl_name = ?1")
                            .arg(quotedIdentifier(schema));
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, read.out(), nullptr) != SQLITE_OK)
        return;
    bindText(read.get(), 1, table);
    if (sqlite3_step(read.get()) != SQLITE_ROW || sqlite3_column_type(read.get(), 0) != SQLITE_INTEGER)
        return;
    static const QRegularExpression step(QStringLiteral(R"(seq \+ \((-?\d+)\))"));
    const QRegularExpressionMatch found = step.match(columnText(read.get(), 1));
    if (found.hasMatch())
        keepSequences(db, {{schema, table, sqlite3_column_int64(read.get(), 0) + found.captured(1).toLongLong()}});
}

} // namespace

bool isConstraintViolation(int nativeError)
{
    return nativeError == 2627 || nativeError == 2601 || nativeError == 515 || nativeError == 547;
}

void useUpIdentity(sqlite3* db, const QString& schema, const QString& table)
{
    Statement read;
    const QString sql = QStringLiteral("SELECT max(ifnull((SELECT seq FROM %1.sqlite_sequence WHERE name = ?1), 0), "
                                       "ifnull((SELECT max(rowid) FROM %1.%2), 0)) FROM %1.sqlite_master "
                                       "WHERE type = 'table' AND name = ?1 AND sql LIKE '%AUTOINCREMENT%'")
                            .arg(quotedIdentifier(schema), quotedIdentifier(table));
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, read.out(), nullptr) != SQLITE_OK)
        return; // no identity column in that schema
    bindText(read.get(), 1, table);
    if (sqlite3_step(read.get()) == SQLITE_ROW)
        keepSequences(db, {{schema, table, sqlite3_column_int64(read.get(), 0) + 1}});
    else
        useUpSteppedIdentity(db, schema, table);
}

int Transactions::count(sqlite3* db)
{
    if (m_count > 0 && sqlite3_get_autocommit(db))
        forget();
    return m_count;
}

void Transactions::forget()
{
    m_count = 0;
    m_outerName.clear();
    m_savepoints.clear();
}

void Transactions::run(sqlite3* db, const QString& verb, const QString& name, const QString& database)
{
    m_database = database;
    count(db);
    if (verb == u"BEGIN")
        begin(db, name);
    else if (verb == u"COMMIT")
        commit(db);
    else if (verb == u"ROLLBACK")
        rollback(db, name);
    else
        save(db, name);
}

namespace {
// A table of the work database; empty when it has none.
QString anyTableOf(sqlite3* db, const QString& database)
{
    Statement read;
    int rc = sqlite3_prepare_v2(db, "SELECT name FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' LIMIT 1",
                                -1, read.out(), nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(read.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw DatabaseError(errorsFromSqlite(db, rc, QString(), database));
    return rc == SQLITE_ROW ? columnText(read.get(), 0) : QString();
}
} // namespace

// The outermost BEGIN takes the work database's write lock at once, waiting for
// another connection's as a single write does: a transaction that took a read
// lock first could not have the write lock while another connection waits to
// commit, and would fail at its first write without waiting. A write that
// changes nothing takes it on the work database alone (BEGIN IMMEDIATE would lock
// the server's catalogue as well); the table is looked up before the transaction,
// whose first lock must be the write lock.
void Transactions::begin(sqlite3* db, const QString& name)
{
    if (m_count == 0) {
        const QString table = anyTableOf(db, m_database);
        exec(db, QStringLiteral("BEGIN"), m_database);
        if (!table.isEmpty()) {
            try {
                exec(db, QStringLiteral("DELETE FROM main.%1 WHERE 0").arg(quotedIdentifier(table)), m_database);
            } catch (const DatabaseError&) {
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                throw;
            }
        }
        m_outerName = name;
    }
    ++m_count;
}

// A COMMIT that cannot finish (the wait for readers ran out, a full disk) ends the
// transaction rolled back: nothing of it is kept, and the session holds no lock.
void Transactions::commit(sqlite3* db)
{
    if (m_count == 0)
        fail(3902, QStringLiteral("The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION."));
    if (m_count == 1) {
        try {
            exec(db, QStringLiteral("COMMIT"), m_database);
        } catch (const DatabaseError&) {
            if (!sqlite3_get_autocommit(db))
                rollbackQuietly(db);
            forget();
            throw;
        }
    }
    if (--m_count == 0)
        forget();
}

void Transactions::rollback(sqlite3* db, const QString& name)
{
    if (m_count == 0)
        fail(3903, QStringLiteral("The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION."));
    // Names are compared as SQL Server compares them: with their case.
    const qsizetype savepoint = name.isEmpty() ? -1 : m_savepoints.lastIndexOf(name);
    if (savepoint >= 0 && name != m_outerName) {
        rollbackKeepingIdentities(db, QStringLiteral("ROLLBACK TO tsql_save_%1").arg(savepoint));
        m_savepoints.resize(savepoint + 1);
        return;
    }
    if (!name.isEmpty() && name != m_outerName)
        fail(6401, QStringLiteral("Cannot roll back %1. No transaction or savepoint of that name was found.").arg(name));
    rollbackKeepingIdentities(db, QStringLiteral("ROLLBACK"));
    forget();
}

void Transactions::save(sqlite3* db, const QString& name)
{
    if (m_count == 0)
        fail(628, QStringLiteral("Cannot issue SAVE TRANSACTION when there is no active transaction."));
    exec(db, QStringLiteral("SAVEPOINT tsql_save_%1").arg(m_savepoints.size()));
    m_savepoints.append(name);
}

} // namespace data::sqlite
