// Identity columns as the embedded server keeps them (see tableIdentity).

#include "platform/embedded/tsql/tsql_translator.h"

#include <sqlite3.h>

namespace data::sqlite {

namespace {

// The constraint name that `identityColumnDefinition` writes and `identityTypeIn` looks for: the
// declared type follows this prefix up to the next quote, as in CONSTRAINT "identity smallint"
// CHECK (...).
constexpr QLatin1String TypeMarkStart("CONSTRAINT \"identity ");

// The SQL Server type an identity column was declared with: the name of its range
// constraint, "int" when the table was made without one.
QString identityTypeIn(const QString& createTable)
{
    // The search ignores case and takes the first mark; a text with no mark, or a mark whose
    // closing quote is absent, gives "int". So does an empty text from `createTableText`.
    const qsizetype start = createTable.indexOf(TypeMarkStart, 0, Qt::CaseInsensitive);
    if (start < 0)
        return QStringLiteral("int");
    const qsizetype from = start + TypeMarkStart.size();
    const qsizetype end = createTable.indexOf(u'"', from);
    return end < 0 ? QStringLiteral("int") : createTable.mid(from, end - from);
}

QString columnText(sqlite3_stmt* statement, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
}

QString createTableText(sqlite3* db, const QString& table, const QString& schema)
{
    // Without a schema, temp is searched before main (ordered by o, LIMIT 1), so a temporary table
    // hides a main one of the same name. A named schema is double-quoted, with any quote inside it
    // doubled. Names are compared without regard to case.
    const QByteArray sql = schema.isEmpty()
        ? QByteArray("SELECT sql FROM (SELECT sql, 0 AS o FROM temp.sqlite_master WHERE type = 'table' AND name = ?1 "
                     "COLLATE NOCASE UNION ALL SELECT sql, 1 FROM main.sqlite_master WHERE type = 'table' AND name = ?1 "
                     "COLLATE NOCASE) ORDER BY o LIMIT 1")
        : "SELECT sql FROM \"" + schema.toUtf8().replace('"', "\"\"")
            + "\".sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE";
    sqlite3_stmt* statement = nullptr;
    QString text;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr) == SQLITE_OK) {
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(statement, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW)
            text = columnText(statement, 0);
    }
    // Runs after a failed prepare too, when `statement` is still null, which `sqlite3_finalize`
    // accepts.
    sqlite3_finalize(statement);
    return text;
}

QByteArray quotedName(const QByteArray& name)
{
    // "my\"db" becomes "\"my\"\"db\"".
    return '"' + QByteArray(name).replace('"', "\"\"") + '"';
}

} // namespace

std::optional<IdentityColumn> tableIdentity(sqlite3* db, const QString& table, const QString& schema)
{
    const char* sql = "SELECT name, upper(type) = 'INTEGER', (SELECT count(*) FROM pragma_table_info(?1, ?2) WHERE pk > 0) "
                      "FROM pragma_table_info(?1, ?2) WHERE pk = 1";
    sqlite3_stmt* statement = nullptr;
    std::optional<IdentityColumn> identity;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
        const QByteArray name = table.toUtf8();
        const QByteArray schemaName = schema.toUtf8();
        sqlite3_bind_text(statement, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        if (schema.isEmpty())
            sqlite3_bind_null(statement, 2);
        else
            sqlite3_bind_text(statement, 2, schemaName.constData(), int(schemaName.size()), SQLITE_TRANSIENT);
        // An identity is only an INTEGER column that is the table's one key column, the rowid
        // alias that `identityColumnDefinition` writes.
        if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_int(statement, 1) && sqlite3_column_int(statement, 2) == 1)
            identity = IdentityColumn{columnText(statement, 0), QString()};
    }
    sqlite3_finalize(statement);
    // The declared type is read from the table's CREATE text only after the statement is
    // finalized, and only when a column was found.
    if (identity)
        identity->type = identityTypeIn(createTableText(db, table, schema));
    return identity;
}

SchemaWatch::~SchemaWatch() { forget(); }

quint64 SchemaWatch::generation(sqlite3* db)
{
    // The cached generation stands while the same handle is asked and no statement has started
    // since the last answer; `statementStarts` clears the flag.
    if (db == m_db && m_answerHolds)
        return m_generation;
    if (db != m_db || !schemasUnchanged()) {
        watch(db);
        readSchemaVersions();
        ++m_generation;
    }
    // Set only after the checks above, because stepping the version reads and the schema reads
    // starts statements, which fires the trace callback and clears the flag.
    m_answerHolds = true;
    return m_generation;
}

int SchemaWatch::statementStarts(unsigned /*event*/, void* watch, void* /*statement*/, void* /*sql*/)
{
    static_cast<SchemaWatch*>(watch)->m_answerHolds = false;
    return 0;
}

void SchemaWatch::watch(sqlite3* db)
{
    if (db == m_db)
        return;
    // `forget` finalizes the version statements prepared on the old handle and removes its trace
    // before the new handle is taken.
    forget();
    m_db = db;
    sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &SchemaWatch::statementStarts, this);
}

// A schema changed by another connection is read again only by the next
// statement that reads the database: the watch's answers hold for the schema
// as it is now, so it makes the handle read it.
void SchemaWatch::readChangedSchema(const QByteArray& database)
{
    // LIMIT 0 returns no rows; the step only makes the handle load its schema again.
    const QByteArray sql = "SELECT 1 FROM " + quotedName(database) + ".sqlite_master LIMIT 0";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &statement, nullptr) == SQLITE_OK)
        sqlite3_step(statement);
    sqlite3_finalize(statement);
}

void SchemaWatch::forget()
{
    finalizeReads();
    if (m_db)
        sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
    m_db = nullptr;
    m_answerHolds = false;
}

void SchemaWatch::finalizeReads()
{
    for (const SchemaVersion& database : m_versions)
        sqlite3_finalize(database.read);
    m_versions.clear();
}

// Whether the handle has the databases it had when the versions were read, each
// at the version read then. A database whose version it may not read (the
// session is refused its changes) counts as unchanged.
bool SchemaWatch::schemasUnchanged()
{
    std::size_t index = 0;
    for (; const char* name = sqlite3_db_name(m_db, int(index)); ++index) {
        if (index >= m_versions.size() || m_versions[index].database != name)
            return false;
        SchemaVersion& database = m_versions[index];
        if (!database.read)
            continue;
        const bool read = sqlite3_step(database.read) == SQLITE_ROW;
        const qint64 version = read ? sqlite3_column_int64(database.read, 0) : -1;
        // The reset lets the same prepared statement be stepped again on the next check.
        sqlite3_reset(database.read);
        if (!read || version != database.version)
            return false;
    }
    return index == m_versions.size();
}

void SchemaWatch::readSchemaVersions()
{
    finalizeReads();
    for (int index = 0; const char* name = sqlite3_db_name(m_db, index); ++index) {
        SchemaVersion database{name};
        // The schema is reloaded first, so the version read next belongs to the schema as it is
        // now.
        readChangedSchema(database.database);
        const QByteArray sql = "PRAGMA " + quotedName(database.database) + ".schema_version";
        if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &database.read, nullptr) != SQLITE_OK) {
            sqlite3_finalize(database.read);
            database.read = nullptr;
        } else {
            if (sqlite3_step(database.read) == SQLITE_ROW)
                database.version = sqlite3_column_int64(database.read, 0);
            sqlite3_reset(database.read);
        }
        m_versions.push_back(database);
    }
}

std::optional<IdentityColumn> TableIdentities::of(sqlite3* db, quint64 schemaGeneration, const QString& table,
                                                   const QString& schema)
{
    if (schemaGeneration != m_generation) {
        m_identities.clear();
        m_last.reset();
        m_generation = schemaGeneration;
    }
    // A repeat of the last exact (case-sensitive) names is answered without building the key.
    if (m_last && m_last->table == table && m_last->schema == schema)
        return m_last->identity;
    // The key ignores case, and an empty schema gives ".orders" for "Orders".
    const QString key = (schema + u'.' + table).toLower();
    auto known = m_identities.constFind(key);
    if (known == m_identities.constEnd())
        known = m_identities.insert(key, tableIdentity(db, table, schema));
    m_last = LastAnswer{table, schema, *known};
    return *known;
}

QString identityInRange(const QString& type, const QString& value)
{
    if (type == u"tinyint")
        return value + u" BETWEEN 0 AND 255";
    if (type == u"smallint")
        return value + u" BETWEEN -32768 AND 32767";
    if (type == u"int")
        return value + u" BETWEEN -2147483648 AND 2147483647";
    // Bigint and any type not listed give "1", a condition that always holds.
    return QStringLiteral("1"); // a bigint: the row id's own range
}

// With AUTOINCREMENT and type int, this gives "\"Id\" INTEGER PRIMARY KEY AUTOINCREMENT CONSTRAINT
// \"identity int\" CHECK (\"Id\" BETWEEN -2147483648 AND 2147483647)"; without it, the CHECK is
// (1).
QString identityColumnDefinition(const QString& quotedColumn, const QString& type, bool autoincrement)
{
    // a stepped identity's trigger checks the value it gives (a new row's provisional
    // row id may lie beyond the range its value lies in)
    return quotedColumn + u" INTEGER PRIMARY KEY" + QString(autoincrement ? QStringLiteral(" AUTOINCREMENT") : QString()) + u' '
        + TypeMarkStart + type + u"\" CHECK (" + (autoincrement ? identityInRange(type, quotedColumn) : QStringLiteral("1"))
        + u')';
}

} // namespace data::sqlite
