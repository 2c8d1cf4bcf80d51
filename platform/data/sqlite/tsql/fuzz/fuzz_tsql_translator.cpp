// libFuzzer target: any text either translates or raises TsqlSyntaxError, and what it
// translates to is text SQLite can read (unknown tables and columns aside).

#include "platform/data/sqlite/tsql/tsql_translator.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// One in-memory SQLite database with the T-SQL runtime registered is made on the first call and
// shared by every input.
sqlite3* database()
{
    static sqlite3* db = [] {
        sqlite3* handle = nullptr;
        sqlite3_open(":memory:", &handle);
        data::sqlite::registerTsqlRuntime(handle);
        return handle;
    }();
    return db;
}

// True for SQLite messages that mean the text could not be parsed, e.g. one ending in ": syntax
// error"; other prepare failures, such as unknown tables or columns, do not count.
bool isSyntaxError(const char* message)
{
    const std::size_t length = std::strlen(message);
    const char suffix[] = ": syntax error";
    return std::strncmp(message, "unrecognized token:", 19) == 0 || std::strcmp(message, "incomplete input") == 0
        || (length >= sizeof suffix - 1 && std::strcmp(message + length - (sizeof suffix - 1), suffix) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    data::sqlite::TsqlTranslator translator;
    try {
        for (const data::sqlite::TranslatedStatement& statement : translator.translate(text)) {
            if (statement.kind != data::sqlite::TranslatedStatement::Kind::Sql)
                continue;
            const QByteArray sql = statement.sql.toUtf8();
            sqlite3_stmt* prepared = nullptr;
            const char* tail = nullptr;
            // A translation fails only when preparing it gives a syntax error; the trap stops the
            // run so libFuzzer keeps the input.
            if (sqlite3_prepare_v2(database(), sql.constData(), int(sql.size()), &prepared, &tail) != SQLITE_OK
                && isSyntaxError(sqlite3_errmsg(database()))) {
                std::fprintf(stderr, "unreadable translation:\n%s\n%s\n", sql.constData(), sqlite3_errmsg(database()));
                __builtin_trap();
            }
            // Bytes left after the first prepared statement mean the translation held more than
            // one statement.
            if (prepared && tail && *tail) {
                std::fprintf(stderr, "translation holds two statements:\n%s\n", sql.constData());
                __builtin_trap();
            }
            // Finalizing the null statement a failed prepare leaves does nothing.
            sqlite3_finalize(prepared);
        }
    } catch (const data::sqlite::TsqlSyntaxError&) {
    }
    return 0;
}
