// @@ROWCOUNT and @@TRANCOUNT: what the backend counted as it ran the batch.

#include "platform/embedded/tsql/tsql_translator.h"

#include <sqlite3.h>

namespace data::sqlite {

namespace {

const StatementCounters& countersOf(sqlite3_context* ctx)
{
    return *static_cast<const StatementCounters*>(sqlite3_user_data(ctx));
}

void rowCount(sqlite3_context* ctx, int, sqlite3_value**)
{
    sqlite3_result_int64(ctx, countersOf(ctx).rowCount);
}

void tranCount(sqlite3_context* ctx, int, sqlite3_value**)
{
    sqlite3_result_int(ctx, countersOf(ctx).tranCount);
}

} // namespace

void registerStatementCounters(sqlite3* db, const StatementCounters* counters)
{
    auto* data = const_cast<StatementCounters*>(counters);
    sqlite3_create_function_v2(db, "tsql_rowcount", 0, SQLITE_UTF8, data, rowCount, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "tsql_trancount", 0, SQLITE_UTF8, data, tranCount, nullptr, nullptr, nullptr);
}

} // namespace data::sqlite
