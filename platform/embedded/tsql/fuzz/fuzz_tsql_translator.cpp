// libFuzzer target: any text either translates or raises TsqlSyntaxError, what it
// translates to is text SQLite can read (unknown tables and columns aside), and
// running it on a small database exercises the runtime functions.

#include "platform/embedded/tsql/tsql_translator.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// A fresh database for each input, with a table to read, and bounded work.
struct Database {
    Database()
    {
        sqlite3_open(":memory:", &db);
        data::sqlite::registerTsqlRuntime(db);
        sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 100000);
        sqlite3_progress_handler(db, 1000, [](void* steps) { return ++*static_cast<int*>(steps) > 100 ? 1 : 0; }, &steps);
        sqlite3_exec(db,
                     "CREATE TABLE t (a int, b varchar(20) COLLATE PL_CI, d datetime COLLATE PL_CI, m money);"
                     "INSERT INTO t VALUES (1, 'Łukasz ', '2024-01-31 00:00:00.000', 12.5), (NULL, 'adam', NULL, -3),"
                     "(20240131, '20240131', '2024-02-29', 0);",
                     nullptr, nullptr, nullptr);
    }
    ~Database() { sqlite3_close_v2(db); }
    sqlite3* db = nullptr;
    int steps = 0;
};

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
    Database database;
    try {
        for (const data::sqlite::TranslatedStatement& statement : translator.translate(text)) {
            if (statement.kind != data::sqlite::TranslatedStatement::Kind::Sql)
                continue;
            // A translation may hold several statements (a table and its identity's
            // seed); the embedded server runs them in turn, and so does this.
            const QByteArray sql = statement.sql.toUtf8();
            const char* part = sql.constData();
            const char* const end = part + sql.size();
            while (part < end) {
                sqlite3_stmt* prepared = nullptr;
                const char* tail = nullptr;
                if (sqlite3_prepare_v2(database.db, part, int(end - part), &prepared, &tail) != SQLITE_OK
                    && isSyntaxError(sqlite3_errmsg(database.db))) {
                    std::fprintf(stderr, "unreadable translation:\n%s\n%s\n", sql.constData(), sqlite3_errmsg(database.db));
                    __builtin_trap();
                }
                for (int row = 0; prepared && row < 100 && sqlite3_step(prepared) == SQLITE_ROW; ++row) {
                    for (int c = 0; c < sqlite3_column_count(prepared); ++c)
                        sqlite3_column_text(prepared, c);
                }
                sqlite3_finalize(prepared);
                if (!tail || tail <= part)
                    break;
                part = tail;
            }
        }
    } catch (const data::sqlite::TsqlSyntaxError&) {
    }
    return 0;
}
