/*
 * Runs the SQL that the data layer sends against an SQLite database held in memory, so tests can
 * open data sets and check what was written. Each request text is logged and checked against the
 * pending write failures. It is then prepared statement by statement, with parameters bound by
 * name, and every statement that yields columns becomes a result set. describeTable reads column
 * lists from SQLite, and value() gives one stored value as text for assertions.
 */
#pragma once
// A small backend for the tests of data-aware controls: an SQLite database in
// memory that runs the SQL texts as they come, statement by statement (":name"
// parameters bound, SCOPE_IDENTITY() the last inserted row's number), with a
// switch that makes the next writes fail as a server would.

#include "platform/data/backend.h"
#include "platform/data/connection.h"

#include <QtCore/QStringList>
#include <sqlite3.h>

namespace widgets_test {

class MemoryBackend : public data::Backend {
public:
    MemoryBackend()
    {
        sqlite3_open(":memory:", &m_db);
        // Registered so that SQL asking for SCOPE_IDENTITY() gets the row number of the last
        // insert on this same database.
        sqlite3_create_function(
            m_db, "SCOPE_IDENTITY", 0, SQLITE_UTF8, nullptr,
            [](sqlite3_context* context, int, sqlite3_value**) {
                sqlite3_result_int64(context, sqlite3_last_insert_rowid(sqlite3_context_db_handle(context)));
            },
            nullptr, nullptr);
    }
    ~MemoryBackend() override { sqlite3_close(m_db); }

    // The connection parameters are ignored; opening only sets the flag that isOpen() reports.
    void open(const data::ConnectionParams&) override { m_open = true; }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    QString currentDatabase() const override { return QStringLiteral("TEST"); }

    // Runs set-up statements directly.
    void run(const QString& sql) { sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr); }

    // The next `count` INSERT/UPDATE/DELETE statements fail with this message.
    void failWrites(int count, const QString& message = QStringLiteral("Violation of PRIMARY KEY constraint"))
    {
        m_failWrites = count;
        m_failMessage = message;
    }
    QStringList executed; // every text run, in order
    int opens = 0;        // SELECTs run

    data::ExecuteResult execute(const data::Request& request) override
    {
        executed << request.text;
        // The verb is the first word, upper-cased: "  insert into T ..." gives "INSERT". A text
        // starting with anything else is neither counted nor failed.
        const QString verb = request.text.trimmed().section(u' ', 0, 0).toUpper();
        if (verb == u"SELECT")
            ++opens;
        // The check comes before anything is prepared, so a failed write changes nothing in the
        // database but is still listed in executed. failWrites(0) turns failures off.
        if ((verb == u"INSERT" || verb == u"UPDATE" || verb == u"DELETE") && m_failWrites > 0) {
            --m_failWrites;
            throw data::DatabaseError({data::makeError(data::hresult::CommandError, 2627, m_failMessage, QStringLiteral("23000"))});
        }
        const QByteArray sql = request.text.toUtf8();
        data::ExecuteResult result;
        // sqlite3_prepare_v2 moves next past the statement it read, so a text of several
        // statements runs them in order. Statements before a failing one have already run when
        // fail() throws.
        for (const char* next = sql.constData(); *next;) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(m_db, next, -1, &statement, &next) != SQLITE_OK)
                fail();
            // Whitespace or a comment left at the end of the text prepares to no statement.
            if (statement)
                runStatement(statement, request.parameters, result);
        }
        return result;
    }

    void runStatement(sqlite3_stmt* statement, const QList<data::Parameter>& parameters, data::ExecuteResult& result)
    {
        // Parameters with no matching ":name" in this statement are skipped, so one parameter list
        // serves every statement of the text.
        for (const data::Parameter& p : parameters) {
            const int index = sqlite3_bind_parameter_index(statement, (u':' + p.name).toUtf8().constData());
            if (index > 0)
                bind(statement, index, p.value);
        }
        data::ResultSet set;
        const int columns = sqlite3_column_count(statement);
        for (int c = 0; c < columns; ++c) {
            data::ColumnInfo info;
            info.name = QString::fromUtf8(sqlite3_column_name(statement, c));
            // Expressions such as SCOPE_IDENTITY() have no declared type and get
            // FieldType::Unknown.
            const char* declared = sqlite3_column_decltype(statement, c);
            info.type = declared ? data::fieldTypeFromSqlType(QString::fromUtf8(declared), &info.size)
                                 : data::FieldType::Unknown;
            set.columns.append(info);
        }
        set.rows = data::RowStore(columns);
        int step;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
            data::Cell* row = set.rows.row(set.rows.appendRow());
            for (int c = 0; c < columns; ++c)
                set.rows.setValue(row[c], columnValue(statement, c), set.columns[c].type);
        }
        // Finalized before the step result is checked, so the statement is released even when
        // fail() throws.
        sqlite3_finalize(statement);
        if (step != SQLITE_DONE)
            fail();
        // A query adds a result set even when it has no rows. Any other statement overwrites
        // rowsAffected, so the last one in the text wins.
        if (columns > 0)
            result.resultSets.push_back(std::move(set));
        else
            result.rowsAffected = sqlite3_changes(m_db);
    }

    QList<data::TableColumn> describeTable(const QString& table) override
    {
        QList<data::TableColumn> columns;
        sqlite3_stmt* statement = nullptr;
        // table_info gives one row per column: the name in column 1, the declared type in 2, and
        // the column's place in the primary key in 5 (zero outside it).
        const QByteArray sql = "PRAGMA table_info(\"" + table.toUtf8() + "\")";
        sqlite3_prepare_v2(m_db, sql.constData(), -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            data::TableColumn column;
            column.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
            column.type = data::fieldTypeFromSqlType(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 2))));
            column.primaryKey = sqlite3_column_int(statement, 5) > 0;
            // An integer primary-key column is taken as filled by the database and left out of
            // writes.
            column.identity = column.primaryKey && column.type == data::FieldType::Integer;
            column.writable = !column.identity;
            columns.append(column);
        }
        sqlite3_finalize(statement);
        return columns;
    }

    QString value(const QString& sql)
    {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &statement, nullptr);
        QString result;
        // A missing row and a NULL value both give "<null>", so tests compare stored NULLs as a
        // plain string.
        if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) != SQLITE_NULL)
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        else
            result = QStringLiteral("<null>");
        sqlite3_finalize(statement);
        return result;
    }

private:
    [[noreturn]] void fail()
    {
        throw data::DatabaseError({data::makeError(data::hresult::CommandError, 0,
                                                   QString::fromUtf8(sqlite3_errmsg(m_db)), QStringLiteral("42000"))});
    }
    static void bind(sqlite3_stmt* statement, int index, const QVariant& value)
    {
        // Booleans and integers are bound as integers, date-times as the storage text, and
        // everything else as its string. SQLITE_TRANSIENT makes SQLite copy the text, since the
        // UTF-8 buffer is a temporary gone at the end of the statement.
        if (value.isNull() || !value.isValid())
            sqlite3_bind_null(statement, index);
        else if (value.metaType().id() == QMetaType::Bool || value.metaType().id() == QMetaType::Int
                 || value.metaType().id() == QMetaType::LongLong)
            sqlite3_bind_int64(statement, index, value.toLongLong());
        else if (value.metaType().id() == QMetaType::QDateTime)
            sqlite3_bind_text(statement, index, data::convert::storageDateTimeText(value.toDateTime()).toUtf8().constData(), -1, SQLITE_TRANSIENT);
        else
            sqlite3_bind_text(statement, index, value.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
    }
    static QVariant columnValue(sqlite3_stmt* statement, int c)
    {
        // Integers come back as qlonglong and reals as double; text and blobs come back as UTF-8
        // strings; NULL becomes an invalid QVariant.
        switch (sqlite3_column_type(statement, c)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return QVariant::fromValue<qlonglong>(sqlite3_column_int64(statement, c));
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement, c);
        default:
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)));
        }
    }

    sqlite3* m_db = nullptr;
    bool m_open = false;
    int m_failWrites = 0;
    QString m_failMessage;
};

// A connection on a fresh memory backend; the backend stays owned by the connection.
inline MemoryBackend* openMemoryConnection(data::Connection& connection)
{
    auto backend = std::make_unique<MemoryBackend>();
    // The pointer is taken before ownership moves into the connection, so the test can still reach
    // run(), failWrites() and executed.
    MemoryBackend* raw = backend.get();
    connection.open(std::move(backend));
    return raw;
}

} // namespace widgets_test
