// The T-SQL runtime's reading of SQL values and its refusals, shared by its parts.

#include "platform/embedded/tsql/tsql_runtime_parts.h"
#include "platform/embedded/tsql/tsql_amounts.h"
#include "platform/embedded/tsql/tsql_values.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>

namespace data::sqlite::runtime {

Session& sessionOf(sqlite3_context* ctx)
{
    return *static_cast<Session*>(sqlite3_user_data(ctx));
}

std::string_view textOf(sqlite3_value* v)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? std::string_view(p, size_t(sqlite3_value_bytes(v))) : std::string_view();
}

bool isNull(sqlite3_value* v)
{
    return sqlite3_value_type(v) == SQLITE_NULL;
}

bool isNumber(sqlite3_value* v)
{
    const int type = sqlite3_value_type(v);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

bool anyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i) {
        if (isNull(argv[i]))
            return true;
    }
    return false;
}

void resultText(sqlite3_context* ctx, std::string_view text)
{
    sqlite3_result_text(ctx, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

void resultDate(sqlite3_context* ctx, const DateTimeValue& value)
{
    resultText(ctx, value.inDatetimePrecision().canonical());
}

// Days SQL Server's datetime can hold on either side of 1900-01-01 (1753 to 9999).

void dateOverflow(sqlite3_context* ctx)
{
    sqlite3_result_error(ctx, "Adding a value to a 'datetime' column caused an overflow.", -1);
}

bool inDatetimeRange(const DateTimeValue& value)
{
    return value.year >= 1753 && value.year <= 9999;
}

void error(sqlite3_context* ctx, const std::string& message)
{
    sqlite3_result_error(ctx, message.c_str(), int(message.size()));
}

void conversionError(sqlite3_context* ctx, std::string_view value, const char* type)
{
    error(ctx, "Conversion failed when converting the varchar value '" + std::string(value) + "' to data type " + type + ".");
}

// 241 for a text that is no date; 242 for one written as a date whose day, month or
// time does not exist ('20240231', '31.13.2024').
void dateConversionError(sqlite3_context* ctx, std::string_view text)
{
    const bool writtenAsDate = text.size() >= 6 && std::isdigit(static_cast<unsigned char>(text.front()))
        && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) || std::string_view("-./: T").find(c) != std::string_view::npos;
           });
    if (writtenAsDate)
        return error(ctx, "The conversion of a varchar data type to a datetime data type resulted in an out-of-range value.");
    error(ctx, "Syntax error converting datetime from character string.");
}

// A number written as text (blanks around allowed), as SQL Server converts it.
std::optional<int64_t> integerText(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    if (s.empty())
        return 0; // '' converts to 0
    const bool negative = s.front() == '-';
    size_t i = negative || s.front() == '+' ? 1 : 0;
    if (i == s.size())
        return std::nullopt;
    int64_t value = 0; // reckoned with the text's sign, so that the BIGINT minimum fits
    for (; i < s.size(); ++i) {
        const int digit = s[i] - '0';
        if (s[i] < '0' || s[i] > '9' || __builtin_mul_overflow(value, 10, &value)
            || (negative ? __builtin_sub_overflow(value, digit, &value) : __builtin_add_overflow(value, digit, &value)))
            return std::nullopt;
    }
    return value;
}

std::optional<double> realText(std::string_view s)
{
    const std::string text(s);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str())
        return std::nullopt;
    while (*end == ' ')
        ++end;
    if (*end != 0 || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The text SQL Server gives a number converted to varchar: integers as digits, other
// numbers (amounts) rounded to two decimals, as money converts.
std::string numberText(sqlite3_value* v)
{
    if (sqlite3_value_type(v) == SQLITE_INTEGER)
        return std::to_string(sqlite3_value_int64(v));
    if (const auto amount = decimalOf(v))
        return amount->roundedTo(2).toText(2);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", sqlite3_value_double(v));
    return buffer;
}

std::string textValue(sqlite3_value* v)
{
    return isNumber(v) ? numberText(v) : std::string(textOf(v));
}

// A value used as a date: dates stored as text, date texts in the session's order,
// numbers as days since 1900-01-01. Sets the SQL error and returns nullopt otherwise.
std::optional<DateTimeValue> dateOf(sqlite3_context* ctx, sqlite3_value* v)
{
    if (isNumber(v)) {
        const double days = sqlite3_value_double(v);
        if (!(std::fabs(days) < datetimeDays)) {
            error(ctx, "Arithmetic overflow error converting expression to data type datetime.");
            return std::nullopt;
        }
        const double whole = std::floor(days);
        return DateTimeValue::fromJulianDay(DateTimeValue().julianDay() + int64_t(whole),
                                            std::llround((days - whole) * 86'400'000.0));
    }
    const std::string_view text = textOf(v);
    if (text.find_first_not_of(' ') == std::string_view::npos)
        return DateTimeValue(); // a blank text is 1900-01-01, as SQL Server reads it
    auto value = parseDateText(text, sessionOf(ctx).dateOrder);
    if (!value)
        dateConversionError(ctx, text);
    return value;
}

void addDays(sqlite3_context* ctx, const DateTimeValue& date, double days)
{
    if (!(std::fabs(days) < datetimeDays))
        return dateOverflow(ctx);
    const int64_t ms = date.millisecondsOfDay() + std::llround(days * 86'400'000.0);
    resultDate(ctx, DateTimeValue::fromJulianDay(date.julianDay(), ms));
}

// A GUID written with or without braces, in any case: its stored form, braced and
// upper-case.
std::optional<std::string> guidText(std::string_view s)
{
    if (s.size() == 38 && s.front() == '{' && s.back() == '}')
        s = s.substr(1, 36);
    if (s.size() != 36)
        return std::nullopt;
    std::string guid = "{";
    for (size_t i = 0; i < s.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i])))
            return std::nullopt;
        guid += char(std::toupper(static_cast<unsigned char>(s[i])));
    }
    return guid + '}';
}

bool isStoredGuid(std::string_view s)
{
    return s.size() == 38 && s.front() == '{' && guidText(s);
}

void guidConversionError(sqlite3_context* ctx)
{
    error(ctx, "Syntax error converting from a character string to uniqueidentifier.");
}

// 'TRUE' and 'FALSE', which convert to a bit.
std::optional<int> bitText(std::string_view s)
{
    const std::string upper = upperText(s);
    if (upper == "TRUE")
        return 1;
    if (upper == "FALSE")
        return 0;
    return std::nullopt;
}

// A number as a FLOAT: a text that holds one converted, as SQL Server converts a
// varchar meeting a float.
std::optional<double> floatOf(sqlite3_value* v)
{
    return isNumber(v) ? std::optional(sqlite3_value_double(v)) : realText(textOf(v));
}

} // namespace data::sqlite::runtime
