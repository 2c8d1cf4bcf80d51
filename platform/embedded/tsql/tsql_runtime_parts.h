#pragma once
// What the parts of the T-SQL runtime share: a connection's session, the reading
// of SQL values and the refusals, and each part's table of SQL functions.

#include "platform/embedded/tsql/tsql_translator.h"
#include "platform/embedded/tsql/tsql_values.h"

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace data::sqlite::runtime {

using namespace tsql;

// Settings of one connection that change how texts are read.
struct Session {
    DateOrder dateOrder = DateOrder::MonthDayYear;
    int firstDayOfWeek = 7; // SQL Server's DATEFIRST: 7 = Sunday (us_english), 1 = Monday (polski)
    // The row the session inserted last, for @@IDENTITY, and whether its table has an
    // identity column (looked up once the value is asked for).
    std::optional<int64_t> lastInsertedRow;
    std::string lastInsertedSchema;
    std::string lastInsertedTable;
    std::optional<bool> lastInsertedIdentity;
    // the table (lower case) that SET IDENTITY_INSERT ... ON lets take identity values
    QString identityInsertTable;
    std::string login; // the login the connection was opened with
    ColumnRuleCache columnRules;
};

struct FunctionEntry {
    const char* name;
    int arguments;
    void (*function)(sqlite3_context*, int, sqlite3_value**);
    bool deterministic; // false also for those that read the session's DATEFORMAT
};

std::span<const FunctionEntry> arithmeticFunctions();
std::span<const FunctionEntry> textFunctions();
std::span<const FunctionEntry> dateFunctions();
std::span<const FunctionEntry> conversionFunctions();
std::span<const FunctionEntry> identityFunctions();

// The session's record of the row it inserted last (an update hook).
void recordInsert(void* p, int operation, const char* schema, const char* table, sqlite3_int64 row);

inline constexpr double datetimeDays = 3'000'000.0;

Session& sessionOf(sqlite3_context* ctx);
std::string_view textOf(sqlite3_value* v);
bool isNull(sqlite3_value* v);
bool isNumber(sqlite3_value* v);
bool anyNull(int argc, sqlite3_value** argv);
void resultText(sqlite3_context* ctx, std::string_view text);
void resultDate(sqlite3_context* ctx, const DateTimeValue& value);
void dateOverflow(sqlite3_context* ctx);
bool inDatetimeRange(const DateTimeValue& value);
void error(sqlite3_context* ctx, const std::string& message);
void conversionError(sqlite3_context* ctx, std::string_view value, const char* type);
void dateConversionError(sqlite3_context* ctx, std::string_view text = {});
std::optional<int64_t> integerText(std::string_view s);
std::optional<double> realText(std::string_view s);
std::string numberText(sqlite3_value* v);
std::string textValue(sqlite3_value* v);
std::optional<DateTimeValue> dateOf(sqlite3_context* ctx, sqlite3_value* v);
void addDays(sqlite3_context* ctx, const DateTimeValue& date, double days);
std::optional<std::string> guidText(std::string_view s);
bool isStoredGuid(std::string_view s);
void guidConversionError(sqlite3_context* ctx);
std::optional<int> bitText(std::string_view s);
std::optional<double> floatOf(sqlite3_value* v);

} // namespace data::sqlite::runtime
