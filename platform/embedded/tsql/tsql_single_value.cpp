// tsql_single_value(x): the value of a subquery used as a value, which SQL Server
// takes only from a subquery of at most one row (512 for a second row; NULL for none).
// The translation wraps such a subquery in it, so that SQLite's first row is never
// taken for the answer of several.

#include "platform/embedded/tsql/server_error.h"
#include "platform/embedded/tsql/tsql_single_value.h"

#include <sqlite3.h>

namespace data::sqlite::tsql {

namespace {

struct SingleValue {
    sqlite3_value* value;
    bool seen;
};

void singleValueStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* single = static_cast<SingleValue*>(sqlite3_aggregate_context(ctx, sizeof(SingleValue)));
    if (!single)
        return sqlite3_result_error_nomem(ctx);
    if (single->seen) {
        const QByteArray message = serverErrorMessage(
            512, QStringLiteral("Subquery returned more than 1 value. This is not permitted when the subquery follows "
                                "=, !=, <, <= , >, >= or when the subquery is used as an expression."));
        return sqlite3_result_error(ctx, message.constData(), int(message.size()));
    }
    single->seen = true;
    single->value = sqlite3_value_dup(argv[0]);
    if (!single->value)
        sqlite3_result_error_nomem(ctx);
}

void singleValueFinal(sqlite3_context* ctx)
{
    auto* single = static_cast<SingleValue*>(sqlite3_aggregate_context(ctx, 0));
    if (!single || !single->value)
        return sqlite3_result_null(ctx);
    sqlite3_result_value(ctx, single->value);
    sqlite3_value_free(single->value);
    single->value = nullptr;
}

} // namespace

void registerSingleValue(sqlite3* db)
{
    sqlite3_create_function_v2(db, "tsql_single_value", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr,
                               singleValueStep, singleValueFinal, nullptr);
}

} // namespace data::sqlite::tsql
