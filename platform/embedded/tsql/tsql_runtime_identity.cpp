// The T-SQL runtime's identities: @@IDENTITY, IDENTITY_INSERT and the values a stepped identity gives.

#include "platform/embedded/tsql/tsql_runtime_parts.h"
#include "platform/embedded/tsql/server_error.h"
#include "platform/embedded/tsql/tsql_translator.h"

#include <sqlite3.h>

#include <cstring>
#include <optional>
#include <string>

namespace data::sqlite::runtime {

namespace {

// Identity columns are "INTEGER PRIMARY KEY AUTOINCREMENT": their tables, once written,
// have a row in their schema's sqlite_sequence.
bool hasIdentity(sqlite3* db, const std::string& schema, const std::string& table)
{
    std::string quotedSchema = "\"";
    for (char c : schema)
        quotedSchema += c == '"' ? std::string("\"\"") : std::string(1, c);
    const std::string sql = "SELECT 1 FROM " + quotedSchema + "\".sqlite_sequence WHERE name = ?1";
    sqlite3_stmt* statement = nullptr;
    bool found = false;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, table.data(), int(table.size()), SQLITE_TRANSIENT);
        found = sqlite3_step(statement) == SQLITE_ROW;
    }
    sqlite3_finalize(statement);
    return found;
}

// @@IDENTITY: the identity value of the session's last insert; NULL when it made none
// or when its last insert went into a table without an identity column.
void identity(sqlite3_context* ctx, int, sqlite3_value**)
{
    Session& session = sessionOf(ctx);
    if (!session.lastInsertedRow)
        return sqlite3_result_null(ctx);
    if (!session.lastInsertedIdentity)
        session.lastInsertedIdentity = hasIdentity(sqlite3_context_db_handle(ctx), session.lastInsertedSchema, session.lastInsertedTable);
    if (!*session.lastInsertedIdentity)
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, *session.lastInsertedRow);
}

bool identityInsertOn(sqlite3_context* ctx, const QString& table)
{
    return sessionOf(ctx).identityInsertTable == table.toLower();
}

// tsql_identity_inserting(table): whether the session has IDENTITY_INSERT on for the table.
void identityInserting(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_int(ctx, identityInsertOn(ctx, QString::fromUtf8(textOf(argv[0]))) ? 1 : 0);
}

// Whether the column is the identity of the table.
bool isIdentityColumn(sqlite3* db, const std::string& table, const std::string& column)
{
    const std::optional<IdentityColumn> identity = tableIdentity(db, QString::fromStdString(table));
    return identity && identity->name.compare(QString::fromStdString(column), Qt::CaseInsensitive) == 0;
}

// tsql_identity_inserted(table, value[, column]): a value an INSERT names for the
// table's identity column, refused (544) unless the session has IDENTITY_INSERT on for
// the table. With the column, for a table that a SELECT ... INTO of the same batch
// made: refused only when the column turns out to be the identity.
void identityInserted(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const std::string table(textOf(argv[0]));
    if (argc == 3 && !isIdentityColumn(sqlite3_context_db_handle(ctx), table, std::string(textOf(argv[2]))))
        return sqlite3_result_value(ctx, argv[1]);
    const QString name = QString::fromStdString(table);
    if (!identityInsertOn(ctx, name)) {
        const QByteArray message = serverErrorMessage(
            544, QStringLiteral("Cannot insert explicit value for identity column in table '%1' when IDENTITY_INSERT is set to OFF.")
                     .arg(name));
        return sqlite3_result_error(ctx, message.constData(), int(message.size()));
    }
    sqlite3_result_value(ctx, argv[1]);
}

// The value a stepped identity's trigger gives a new row (see steppedIdentity): the
// session's identity from then on, in place of the row's provisional rowid.
void identityGiven(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sessionOf(ctx).lastInsertedRow = sqlite3_value_int64(argv[0]);
    sqlite3_result_value(ctx, argv[0]);
}

const FunctionEntry functions[] = {
    {"tsql_identity", 0, identity, false},
    {"tsql_identity_given", 1, identityGiven, false},
    {"tsql_identity_inserted", 2, identityInserted, false},
    {"tsql_identity_inserted", 3, identityInserted, false},
    {"tsql_identity_inserting", 1, identityInserting, false},
};

} // namespace

std::span<const FunctionEntry> identityFunctions() { return functions; }

// The identity values a rollback gives back to sqlite_sequence are no insert of the session's.
void recordInsert(void* p, int operation, const char* schema, const char* table, sqlite3_int64 row)
{
    if (operation != SQLITE_INSERT || std::strcmp(table, "sqlite_sequence") == 0)
        return;
    auto* session = static_cast<Session*>(p);
    session->lastInsertedRow = row;
    session->lastInsertedSchema = schema;
    session->lastInsertedTable = table;
    session->lastInsertedIdentity.reset();
}

} // namespace data::sqlite::runtime
