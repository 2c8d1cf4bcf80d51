// Identity columns as the embedded server keeps them (see tableIdentity).

#include "platform/embedded/tsql/tsql_translator.h"

#include <sqlite3.h>

namespace data::sqlite {

namespace {

constexpr QLatin1String TypeMarkStart("CONSTRAINT \"identity ");

// The SQL Server type an identity column was declared with: the name of its range
// constraint, "int" when the table was made without one.
QString identityTypeIn(const QString& createTable)
{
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
    sqlite3_finalize(statement);
    return text;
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
        if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_int(statement, 1) && sqlite3_column_int(statement, 2) == 1)
            identity = IdentityColumn{columnText(statement, 0), QString()};
    }
    sqlite3_finalize(statement);
    if (identity)
        identity->type = identityTypeIn(createTableText(db, table, schema));
    return identity;
}

QString identityInRange(const QString& type, const QString& value)
{
    if (type == u"tinyint")
        return value + u" BETWEEN 0 AND 255";
    if (type == u"smallint")
        return value + u" BETWEEN -32768 AND 32767";
    if (type == u"int")
        return value + u" BETWEEN -2147483648 AND 2147483647";
    return QStringLiteral("1"); // a bigint: the row id's own range
}

QString identityColumnDefinition(const QString& quotedColumn, const QString& type, bool autoincrement)
{
    // a stepped identity's trigger checks the value it gives (a new row's provisional
    // row id may lie beyond the range its value lies in)
    return quotedColumn + u" INTEGER PRIMARY KEY" + QString(autoincrement ? QStringLiteral(" AUTOINCREMENT") : QString()) + u' '
        + TypeMarkStart + type + u"\" CHECK (" + (autoincrement ? identityInRange(type, quotedColumn) : QStringLiteral("1"))
        + u')';
}

} // namespace data::sqlite
