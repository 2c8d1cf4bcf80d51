// The SQL functions and the collation that translated statements call.

#include "platform/embedded/tsql/server_error.h"
#include "platform/embedded/tsql/tsql_amounts.h"
#include "platform/embedded/tsql/tsql_single_value.h"
#include "platform/embedded/tsql/tsql_translator.h"
#include "platform/embedded/tsql/tsql_values.h"

#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>
#include <QtCore/QUuid>

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace data::sqlite {

using namespace tsql;

namespace {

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

std::mutex sessionsMutex;
std::unordered_map<sqlite3*, Session*> sessions;

QDateTime (*clock)() = nullptr;

// SQLite's count of the memory it holds takes a process-wide lock at every
// allocation, and nothing here reads it: it is off from the start (SQLite takes
// settings only before it first runs, so at the loading of this code).
[[maybe_unused]] const bool sqliteMemoryCountOff = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;

void destroySession(void* p)
{
    auto* session = static_cast<Session*>(p);
    const std::lock_guard lock(sessionsMutex);
    for (auto it = sessions.begin(); it != sessions.end(); ++it) {
        if (it->second == session) {
            sessions.erase(it);
            break;
        }
    }
    delete session;
}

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
constexpr double datetimeDays = 3'000'000.0;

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
void dateConversionError(sqlite3_context* ctx, std::string_view text = {})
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

void resultSum(sqlite3_context* ctx, sqlite3_value* a, sqlite3_value* b, int sign, const IntegerType& type)
{
    if (sqlite3_value_type(a) == SQLITE_INTEGER && sqlite3_value_type(b) == SQLITE_INTEGER) {
        int64_t result;
        const int64_t x = sqlite3_value_int64(a);
        const int64_t y = sqlite3_value_int64(b);
        if ((sign > 0 ? __builtin_add_overflow(x, y, &result) : __builtin_sub_overflow(x, y, &result))
            || type.overflows(x, y, result))
            error(ctx, type.overflowMessage());
        else
            sqlite3_result_int64(ctx, result);
        return;
    }
    resultOfNumbers(ctx, a, b, sign > 0 ? Operation::Add : Operation::Subtract);
}

// A number met with text in "+" or "-": the text is a date (days are added), or a
// number written as text (converted, as SQL Server converts it to the number's type).
void mixedArithmetic(sqlite3_context* ctx, sqlite3_value* text, sqlite3_value* number, int sign, bool textFirst)
{
    const std::string_view s = textOf(text);
    if (auto date = parseStoredDate(s)) {
        if (!textFirst && sign < 0) {
            dateConversionError(ctx);
            return;
        }
        addDays(ctx, *date, sign * sqlite3_value_double(number));
        return;
    }
    const bool integer = sqlite3_value_type(number) == SQLITE_INTEGER;
    if (integer) {
        const auto value = integerText(s);
        if (!value) {
            conversionError(ctx, s, "int");
            return;
        }
        int64_t result;
        const int64_t n = sqlite3_value_int64(number);
        const bool overflow = textFirst ? (sign > 0 ? __builtin_add_overflow(*value, n, &result) : __builtin_sub_overflow(*value, n, &result))
                                        : (sign > 0 ? __builtin_add_overflow(n, *value, &result) : __builtin_sub_overflow(n, *value, &result));
        if (overflow)
            error(ctx, "Arithmetic overflow error converting expression to data type int.");
        else
            sqlite3_result_int64(ctx, result);
        return;
    }
    const auto value = Decimal::fromText(s);
    const auto n = decimalOf(number);
    if (value && n) {
        const Operation op = sign > 0 ? Operation::Add : Operation::Subtract;
        return resultOf(ctx, textFirst ? *value : *n, textFirst ? *n : *value, op);
    }
    const auto real = realText(s); // beyond the amounts' range: binary floating point
    if (!real)
        return conversionError(ctx, s, "float");
    const double other = sqlite3_value_double(number);
    sqlite3_result_double(ctx, textFirst ? *real + sign * other : other + sign * *real);
}

// A text's bytes as an argument of a join. The length is asked first, which
// turns a text of another encoding into UTF-8; the bytes are then taken as they
// are, without the terminating zero that sqlite3_value_text would first have to
// add (and allocate room for) to the result of an earlier function.
std::string_view joinedBytes(sqlite3_value* v)
{
    const int size = sqlite3_value_bytes(v);
    const auto* bytes = static_cast<const char*>(sqlite3_value_blob(v));
    return bytes ? std::string_view(bytes, size_t(size)) : std::string_view();
}

// The two texts joined. SQLite copies a passing result into the room its register
// already has, so a join that fits on the stack allocates nothing.
void joinTexts(sqlite3_context* ctx, sqlite3_value* first, sqlite3_value* second)
{
    const std::string_view a = joinedBytes(first);
    const std::string_view b = joinedBytes(second);
    const size_t size = a.size() + b.size();
    char onStack[512];
    std::string onHeap;
    char* joined = onStack;
    if (size > sizeof onStack) {
        onHeap.resize(size);
        joined = onHeap.data();
    }
    std::copy(a.begin(), a.end(), joined);
    std::copy(b.begin(), b.end(), joined + a.size());
    resultText(ctx, {joined, size});
}

// "+": NULL stays NULL, texts join, numbers add, a date plus a number moves by days.
// A third argument names the operands' integer type (see IntegerType), as for "-".
void add(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    sqlite3_value* a = argv[0];
    sqlite3_value* b = argv[1];
    if (isNull(a) || isNull(b))
        return sqlite3_result_null(ctx);
    const bool na = isNumber(a);
    const bool nb = isNumber(b);
    if (na && nb)
        return resultSum(ctx, a, b, 1, integerTypeOf(argc == 3 ? argv[2] : nullptr));
    if (!na && !nb)
        return joinTexts(ctx, a, b);
    mixedArithmetic(ctx, na ? b : a, na ? a : b, 1, !na);
}

// "-": numbers subtract, a date minus a number moves back by days, date minus date
// gives the distance as a date counted from 1900-01-01 (as SQL Server's datetime).
void subtract(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    sqlite3_value* a = argv[0];
    sqlite3_value* b = argv[1];
    if (isNull(a) || isNull(b))
        return sqlite3_result_null(ctx);
    const bool na = isNumber(a);
    const bool nb = isNumber(b);
    if (na && nb)
        return resultSum(ctx, a, b, -1, integerTypeOf(argc == 3 ? argv[2] : nullptr));
    if (!na && !nb) {
        const auto x = parseStoredDate(textOf(a));
        const auto y = x ? parseStoredDate(textOf(b)) : std::nullopt;
        if (!x || !y)
            return error(ctx, "Operand data type varchar is invalid for subtract operator.");
        const int64_t days = x->julianDay() - y->julianDay();
        const int64_t ms = x->millisecondsOfDay() - y->millisecondsOfDay();
        return resultDate(ctx, DateTimeValue::fromJulianDay(DateTimeValue().julianDay() + days, ms));
    }
    mixedArithmetic(ctx, na ? b : a, na ? a : b, -1, !na);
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

// tsql_guid_order(value): a GUID as the key SQL Server orders uniqueidentifiers
// by: its bytes as kept (the first three groups byte-reversed) taken in the order
// 10-15, 8-9, 6-7, 4-5, 0-3, so the last group counts first. Other values stay.
void guidOrder(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const auto guid = sqlite3_value_type(argv[0]) == SQLITE_TEXT ? guidText(textOf(argv[0])) : std::nullopt;
    if (!guid)
        return sqlite3_result_value(ctx, argv[0]);
    // each pair: a byte's first hex digit in the braced text, in the order of the key
    static constexpr int bytesByWeight[] = {25, 27, 29, 31, 33, 35, 20, 22, 17, 15, 12, 10, 7, 5, 3, 1};
    std::string key;
    key.reserve(32);
    for (const int at : bytesByWeight)
        key.append(*guid, std::size_t(at), 2);
    resultText(ctx, key);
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

// A text literal compared with `other` takes the other side's type, as SQL Server
// converts the varchar side: a number (245 when the text is none), a GUID (8169),
// a date read under the session's DATEFORMAT. Against a text it stays as it is.
// With a column's table and name (tsql_literal(column, literal, table, name)) the
// column's declared type decides: against a text column the literal stays a text, what
// the column's values look like.
void literalFor(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    sqlite3_value* other = argv[0];
    sqlite3_value* literal = argv[1];
    if (isNull(other) || isNull(literal))
        return sqlite3_result_value(ctx, literal);
    const ColumnRule* rule = argc == 4 ? columnRuleOf(ctx, &sessionOf(ctx).columnRules, argv[2], argv[3], 3) : nullptr;
    if (rule && rule->kind == ColumnRule::Kind::Text)
        return sqlite3_result_value(ctx, literal);
    const std::string_view text = textOf(literal);
    switch (sqlite3_value_type(other)) {
    case SQLITE_INTEGER:
        if (const auto number = integerText(text))
            return sqlite3_result_int64(ctx, *number);
        if (realText(text) && !(rule && rule->kind == ColumnRule::Kind::Integer)) // an int takes no decimals
            return sqlite3_result_value(ctx, literal);
        if (const auto truth = bitText(text)) // the other side may be a bit
            return sqlite3_result_int(ctx, *truth);
        return conversionError(ctx, text, "int");
    case SQLITE_FLOAT:
        if (const auto number = realText(text))
            return sqlite3_result_double(ctx, *number);
        return error(ctx, "Error converting data type varchar to numeric.");
    case SQLITE_TEXT: {
        const std::string_view value = textOf(other);
        if (isStoredGuid(value)) {
            if (const auto guid = guidText(text))
                return resultText(ctx, *guid);
            return guidConversionError(ctx);
        }
        if (parseIsoDate(value)) {
            if (const auto date = parseDateText(text, sessionOf(ctx).dateOrder))
                return resultDate(ctx, *date);
        }
        return sqlite3_result_value(ctx, literal);
    }
    default:
        return sqlite3_result_value(ctx, literal);
    }
}

} // namespace

void tsql::assignedDateText(sqlite3_context* ctx, std::string_view text)
{
    if (text.find_first_not_of(' ') == std::string_view::npos)
        return resultDate(ctx, DateTimeValue()); // a blank text is 1900-01-01, as SQL Server reads it
    const auto* session = [&]() -> const Session* {
        const std::lock_guard lock(sessionsMutex);
        const auto found = sessions.find(sqlite3_context_db_handle(ctx));
        return found == sessions.end() ? nullptr : found->second;
    }();
    if (const auto date = parseDateText(text, session ? session->dateOrder : DateOrder::MonthDayYear))
        return resultDate(ctx, *date);
    dateConversionError(ctx, text);
}

namespace {

// "/": two integers divide as integers, in the range of their type (a third argument
// names it, see IntegerType; 'decimal' divides integers as decimals); other numbers
// as decimals.
void divide(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    if (sqlite3_value_double(argv[1]) == 0.0 && isNumber(argv[1]))
        return error(ctx, "Divide by zero error encountered.");
    const bool decimals = argc == 3 && textOf(argv[2]) == "decimal";
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER && !decimals) {
        const IntegerType type = integerTypeOf(argc == 3 ? argv[2] : nullptr);
        const int64_t x = sqlite3_value_int64(argv[0]);
        const int64_t y = sqlite3_value_int64(argv[1]);
        if (y == -1 && (x == INT64_MIN || type.overflows(x, y, -x)))
            return error(ctx, type.overflowMessage());
        return sqlite3_result_int64(ctx, x / y);
    }
    const double y = sqlite3_value_double(argv[1]);
    if (y == 0.0)
        return error(ctx, "Divide by zero error encountered.");
    if (isNumber(argv[0]) && isNumber(argv[1]))
        return resultOfNumbers(ctx, argv[0], argv[1], Operation::Divide);
    sqlite3_result_double(ctx, sqlite3_value_double(argv[0]) / y);
}

// tsql_negate(x, type), tsql_abs(x, type): "-" and ABS of an integer type, whose
// result keeps the type's range (the int minimum has no positive int); other numbers
// as SQLite's own.
template <bool Absolute>
void negateInteger(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    if (sqlite3_value_type(v) != SQLITE_INTEGER) {
        if (isNull(v))
            return sqlite3_result_null(ctx);
        const double number = sqlite3_value_double(v);
        return sqlite3_result_double(ctx, Absolute ? std::fabs(number) : -number);
    }
    const int64_t x = sqlite3_value_int64(v);
    if (Absolute && x >= 0)
        return sqlite3_result_int64(ctx, x);
    const IntegerType type = integerTypeOf(argv[1]);
    if (x == INT64_MIN || !type.holds(-x))
        return error(ctx, type.overflowMessage());
    sqlite3_result_int64(ctx, -x);
}

// "%": the remainder with the dividend's sign; integers stay integers, decimals keep
// their decimals.
void modulo(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    const auto x = isNumber(argv[0]) ? decimalOf(argv[0]) : Decimal::fromText(textOf(argv[0]));
    const auto y = isNumber(argv[1]) ? decimalOf(argv[1]) : Decimal::fromText(textOf(argv[1]));
    if (!x || !y)
        return error(ctx, "Error converting data type varchar to numeric.");
    if (y->isZero())
        return error(ctx, "Divide by zero error encountered.");
    const auto rest = Decimal::remainder(*x, *y);
    if (!rest)
        return error(ctx, "Arithmetic overflow error converting expression to data type numeric.");
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER)
        return sqlite3_result_int64(ctx, rest->toInteger().value_or(0));
    resultDecimal(ctx, *rest);
}

// A number as a FLOAT: a text that holds one converted, as SQL Server converts a
// varchar meeting a float.
std::optional<double> floatOf(sqlite3_value* v)
{
    return isNumber(v) ? std::optional(sqlite3_value_double(v)) : realText(textOf(v));
}

// tsql_float(a, b, operator): "+", "-", "*" or "/" where an operand is a FLOAT or a
// REAL, reckoned in binary floating point as SQL Server reckons floats.
void floatArithmetic(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    const auto x = floatOf(argv[0]);
    const auto y = floatOf(argv[1]);
    if (!x || !y)
        return error(ctx, "Error converting data type varchar to float.");
    double result = 0;
    switch (textOf(argv[2]).front()) {
    case '+':
        result = *x + *y;
        break;
    case '-':
        result = *x - *y;
        break;
    case '*':
        result = *x * *y;
        break;
    default:
        if (*y == 0.0)
            return error(ctx, "Divide by zero error encountered.");
        result = *x / *y;
    }
    if (!std::isfinite(result))
        return error(ctx, "Arithmetic overflow error converting expression to data type float.");
    sqlite3_result_double(ctx, result);
}

void like(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    char32_t escape = 0;
    if (argc == 3) {
        const std::string_view e = textOf(argv[2]);
        if (e.size() != 1)
            return error(ctx, "The invalid escape character \"" + std::string(e) + "\" was specified in a LIKE predicate.");
        escape = char32_t(static_cast<unsigned char>(e[0]));
    }
    const std::string text = textValue(argv[0]);
    const std::string pattern = textValue(argv[1]);
    sqlite3_result_int(ctx, likePolish(text, pattern, escape));
}

void len(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    std::string_view s = textOf(argv[0]);
    std::string number;
    if (isNumber(argv[0])) {
        number = numberText(argv[0]);
        s = number;
    }
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    sqlite3_result_int64(ctx, characterCount(s));
}

void replace(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const std::string s = textValue(argv[0]);
    const std::string find = textValue(argv[1]);
    const std::string with = textValue(argv[2]);
    if (find.empty())
        return resultText(ctx, s);
    const bool caseless = std::any_of(find.begin(), find.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c & 0x80; });
    if (!caseless) {
        std::string result;
        size_t from = 0;
        for (size_t at; (at = s.find(find, from)) != std::string::npos; from = at + find.size())
            result.append(s, from, at - from).append(with);
        result.append(s, from);
        return resultText(ctx, result);
    }
    QString text = QString::fromStdString(s);
    text.replace(QString::fromStdString(find), QString::fromStdString(with), Qt::CaseInsensitive);
    resultText(ctx, text.toStdString());
}

// The integer arguments of the text functions are SQL Server ints: a value beyond
// them fails as the conversion to int does; within them the arithmetic below is
// done in 64 bits and cannot overflow.
std::optional<int64_t> intArgument(sqlite3_context* ctx, sqlite3_value* v)
{
    const int64_t value = sqlite3_value_int64(v);
    const bool inRange = value >= INT32_MIN && value <= INT32_MAX
        && (sqlite3_value_type(v) != SQLITE_FLOAT
            || (sqlite3_value_double(v) > -2'147'483'649.0 && sqlite3_value_double(v) < 2'147'483'648.0));
    if (inRange)
        return value;
    error(ctx, "Arithmetic overflow error converting expression to data type int.");
    return std::nullopt;
}

// The length argument of SUBSTRING, LEFT and RIGHT: an int, never negative (the
// server names LEFT and SUBSTRING together, 537, and RIGHT alone, 536).
std::optional<int64_t> lengthArgument(sqlite3_context* ctx, sqlite3_value* v, const char* functions)
{
    const auto length = intArgument(ctx, v);
    if (length && *length < 0) {
        error(ctx, std::string("Invalid length parameter passed to the ") + functions + " function.");
        return std::nullopt;
    }
    return length;
}

constexpr const char* leftOrSubstring = "LEFT or SUBSTRING";

void substringOf(sqlite3_context* ctx, const std::string& s, int64_t start, int64_t length)
{
    const int64_t first = std::max<int64_t>(start, 1);
    const int64_t end = start + length; // one past the last character, 1-based
    if (end <= first)
        return resultText(ctx, "");
    const size_t from = byteOffsetOfCharacter(s, first - 1);
    const size_t to = byteOffsetOfCharacter(s, end - 1);
    resultText(ctx, std::string_view(s).substr(from, to - from));
}

void substring(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const auto start = intArgument(ctx, argv[1]);
    const auto length = start ? lengthArgument(ctx, argv[2], leftOrSubstring) : std::nullopt;
    if (length)
        substringOf(ctx, textValue(argv[0]), *start, *length);
}

void left(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    if (const auto length = lengthArgument(ctx, argv[1], leftOrSubstring))
        substringOf(ctx, textValue(argv[0]), 1, *length);
}

void right(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const auto length = lengthArgument(ctx, argv[1], "right");
    if (!length)
        return;
    const std::string s = textValue(argv[0]);
    const int64_t count = characterCount(s);
    substringOf(ctx, s, std::max<int64_t>(count - *length + 1, 1), std::min(*length, count));
}

void charIndex(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const QString find = QString::fromStdString(textValue(argv[0]));
    const QString s = QString::fromStdString(textValue(argv[1]));
    const int64_t start = argc == 3 ? std::max<int64_t>(sqlite3_value_int64(argv[2]), 1) : 1;
    if (find.isEmpty() || start > s.size())
        return sqlite3_result_int(ctx, 0);
    sqlite3_result_int64(ctx, s.indexOf(find, qsizetype(start - 1), Qt::CaseInsensitive) + 1);
}

// The longest text a non-max varchar holds; REPLICATE cuts its result there.
constexpr size_t longestText = 8000;

void replicate(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const auto count = intArgument(ctx, argv[1]);
    if (!count)
        return;
    if (*count < 0)
        return sqlite3_result_null(ctx);
    const std::string s = textValue(argv[0]);
    const int64_t characters = std::max<int64_t>(characterCount(s), 1);
    const int64_t copies = std::min<int64_t>(*count, (int64_t(longestText) + characters - 1) / characters);
    std::string result;
    for (int64_t i = 0; i < copies; ++i)
        result += s;
    result.resize(byteOffsetOfCharacter(result, longestText));
    resultText(ctx, result);
}

void space(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]) || sqlite3_value_int64(argv[0]) < 0)
        return sqlite3_result_null(ctx);
    resultText(ctx, std::string(size_t(std::min<int64_t>(sqlite3_value_int64(argv[0]), longestText)), ' '));
}

template <std::string (*Map)(std::string_view), int (*Ascii)(int)>
void mapCase(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    std::string s = textValue(argv[0]);
    if (std::all_of(s.begin(), s.end(), [](char c) { return !(c & 0x80); })) {
        for (char& c : s)
            c = char(Ascii(static_cast<unsigned char>(c)));
        return resultText(ctx, s);
    }
    resultText(ctx, Map(s));
}

// ---- dates --------------------------------------------------------------------

DateTimeValue now()
{
    const QDateTime current = clock ? clock() : QDateTime::currentDateTime();
    const QDate date = current.date();
    const QTime time = current.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(), time.msec()};
}

void getDate(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultDate(ctx, now());
}

template <int DateTimeValue::*Field>
void datePartOf(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    if (const auto date = dateOf(ctx, argv[0]))
        sqlite3_result_int(ctx, (*date).*Field);
}

int weekday(const Session& session, const DateTimeValue& date)
{
    const int isoDay = int(date.julianDay() % 7) + 1; // 1 = Monday
    return (isoDay - session.firstDayOfWeek + 7) % 7 + 1;
}

std::optional<int64_t> datePart(const Session& session, std::string_view part, const DateTimeValue& d)
{
    if (part == "year")
        return d.year;
    if (part == "quarter")
        return (d.month - 1) / 3 + 1;
    if (part == "month")
        return d.month;
    if (part == "dayofyear")
        return d.julianDay() - DateTimeValue{d.year, 1, 1}.julianDay() + 1;
    if (part == "day")
        return d.day;
    if (part == "weekday")
        return weekday(session, d);
    if (part == "week") {
        const DateTimeValue first{d.year, 1, 1};
        const int64_t offset = weekday(session, first) - 1;
        return (d.julianDay() - first.julianDay() + offset) / 7 + 1;
    }
    if (part == "hour")
        return d.hour;
    if (part == "minute")
        return d.minute;
    if (part == "second")
        return d.second;
    if (part == "millisecond")
        return d.millisecond;
    return std::nullopt;
}

void datePartFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[1]))
        return sqlite3_result_null(ctx);
    const auto date = dateOf(ctx, argv[1]);
    if (!date)
        return;
    if (const auto value = datePart(sessionOf(ctx), textOf(argv[0]), *date))
        return sqlite3_result_int64(ctx, *value);
    error(ctx, "Invalid parameter 1 specified for datepart.");
}

std::optional<int64_t> millisecondsOfUnit(std::string_view part)
{
    if (part == "day" || part == "dayofyear" || part == "weekday")
        return 86'400'000;
    if (part == "week")
        return 7 * 86'400'000LL;
    if (part == "hour")
        return 3'600'000;
    if (part == "minute")
        return 60'000;
    if (part == "second")
        return 1000;
    if (part == "millisecond")
        return 1;
    return std::nullopt;
}

void dateAdd(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[1]) || isNull(argv[2]))
        return sqlite3_result_null(ctx);
    const auto date = dateOf(ctx, argv[2]);
    if (!date)
        return;
    const std::string_view part = textOf(argv[0]);
    const int64_t n = sqlite3_value_int64(argv[1]);
    if (n > INT32_MAX || n < INT32_MIN)
        return error(ctx, "Arithmetic overflow error converting expression to data type int.");
    const int64_t months = part == "year" ? n * 12 : part == "quarter" ? n * 3 : part == "month" ? n : 0;
    if (months != 0 || part == "year" || part == "quarter" || part == "month") {
        if (months > 12 * 10000 || months < -12 * 10000)
            return dateOverflow(ctx);
        const QDate moved = QDate(date->year, date->month, date->day).addMonths(int(months));
        if (!moved.isValid() || moved.year() > 9999 || moved.year() < 1753)
            return dateOverflow(ctx);
        DateTimeValue result = *date;
        result.year = moved.year();
        result.month = moved.month();
        result.day = moved.day();
        return resultDate(ctx, result);
    }
    const auto unit = millisecondsOfUnit(part);
    if (!unit)
        return error(ctx, "Invalid parameter 1 specified for dateadd.");
    const DateTimeValue moved = DateTimeValue::fromJulianDay(date->julianDay(), date->millisecondsOfDay() + n * *unit);
    if (!inDatetimeRange(moved))
        return dateOverflow(ctx);
    resultDate(ctx, moved);
}

int64_t floorDivide(int64_t a, int64_t b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// DATEDIFF counts the boundaries of the part crossed between the two dates.
void dateDiff(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[1]) || isNull(argv[2]))
        return sqlite3_result_null(ctx);
    const auto a = dateOf(ctx, argv[1]);
    if (!a)
        return;
    const auto b = dateOf(ctx, argv[2]);
    if (!b)
        return;
    const std::string_view part = textOf(argv[0]);
    if (part == "year")
        return sqlite3_result_int64(ctx, b->year - a->year);
    if (part == "quarter")
        return sqlite3_result_int64(ctx, (b->year * 4 + (b->month - 1) / 3) - (a->year * 4 + (a->month - 1) / 3));
    if (part == "month")
        return sqlite3_result_int64(ctx, (b->year * 12 + b->month) - (a->year * 12 + a->month));
    if (part == "week") // weeks end on Saturday whatever DATEFIRST says
        return sqlite3_result_int64(ctx, floorDivide(b->julianDay() + 1, 7) - floorDivide(a->julianDay() + 1, 7));
    const auto unit = millisecondsOfUnit(part);
    if (!unit)
        return error(ctx, "Invalid parameter 1 specified for datediff.");
    const auto at = [](const DateTimeValue& d) { return d.julianDay() * 86'400'000 + d.millisecondsOfDay(); };
    sqlite3_result_int64(ctx, floorDivide(at(*b), *unit) - floorDivide(at(*a), *unit));
}

// ---- conversions --------------------------------------------------------------

std::optional<int> styleOf(sqlite3_value* v)
{
    if (isNull(v))
        return std::nullopt;
    return sqlite3_value_int(v);
}

// An amount as CONVERT's money styles write it: 1 with thousands separators and two
// decimals, 2 with four decimals.
std::string moneyTextWithStyle(const Decimal& amount, int style)
{
    const int decimals = style == 2 ? 4 : 2;
    std::string text = amount.roundedTo(decimals).toText(decimals);
    if (style != 1)
        return text;
    const std::size_t digitsStart = text.front() == '-' ? 1 : 0;
    for (std::size_t point = text.find('.'); point > digitsStart + 3; point -= 3)
        text.insert(point - 3, 1, ',');
    return text;
}

// A number as text: a value of a DECIMAL(p,s) column (tsql_to_text's fifth and sixth
// arguments name it) or expression (the fifth gives s) with its s decimals, nullopt
// when the REAL does not keep them; an amount in a money style (1, 2) as that
// style writes it; any other as numberText writes it.
std::optional<std::string> numberTextOf(sqlite3_context* ctx, int argc, sqlite3_value** argv, std::optional<int> style)
{
    const ColumnRule* rule = argc == 6 ? columnRuleOf(ctx, &sessionOf(ctx).columnRules, argv[4], argv[5], 5) : nullptr;
    // a decimal's scale, or -1 where the value has none
    const int scale = rule && rule->kind == ColumnRule::Kind::Decimal ? rule->scale
        : argc == 5                                                   ? sqlite3_value_int(argv[4])
                                                                      : -1;
    const bool moneyStyle = (style == 1 || style == 2) && sqlite3_value_type(argv[0]) == SQLITE_FLOAT;
    const auto amount = scale >= 0 || moneyStyle ? decimalOf(argv[0]) : std::nullopt;
    if (amount && scale >= 0) {
        // more digits shown than the REAL keeps, all of those it keeps used: the
        // value's last digits are not known
        if (amount->integerDigits() + scale > Decimal::Digits && amount->digits() >= Decimal::Digits)
            return std::nullopt;
        return amount->roundedTo(scale).toText(scale);
    }
    if (amount)
        return moneyTextWithStyle(*amount, *style);
    return numberText(argv[0]);
}

// tsql_to_text(value, type, length, style[, table, column]), or with a decimal's scale
// in place of the column: tsql_to_text(value, type, length, style, scale)
void toText(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const std::string_view type = textOf(argv[1]);
    const int64_t length = isNull(argv[2]) ? 30 : sqlite3_value_int64(argv[2]);
    const auto style = styleOf(argv[3]);
    std::string text;
    if (isNumber(argv[0])) {
        const auto number = numberTextOf(ctx, argc, argv, style);
        const std::string overflow = "Arithmetic overflow error converting expression to data type " + std::string(type) + '.';
        if (!number)
            return error(ctx, overflow);
        text = *number;
        // an integer too long for the text is shown as "*" by the single-byte texts; an
        // amount is never cut
        const bool integer = sqlite3_value_type(argv[0]) == SQLITE_INTEGER && argc != 5; // not a decimal's
        const bool star = integer && (type == "varchar" || type == "char");
        if (length >= 0 && int64_t(text.size()) > length)
            return star ? resultText(ctx, "*") : error(ctx, overflow);
    } else {
        text = std::string(textOf(argv[0]));
        const auto date = text.size() > 10 || style ? parseStoredDate(text) : std::nullopt;
        if (date) {
            const auto formatted = formatDateWithStyle(*date, style.value_or(0));
            if (!formatted)
                return error(ctx, std::to_string(*style) + " is not a valid style number when converting from datetime to a character string.");
            text = *formatted;
        }
    }
    if (type == "uniqueidentifier") {
        if (const auto guid = guidText(text))
            return resultText(ctx, *guid);
        return guidConversionError(ctx);
    }
    if (isStoredGuid(text)) { // a GUID as text: without braces, and only whole
        if (length >= 0 && length < 36)
            return error(ctx, "Insufficient result space to convert uniqueidentifier value to char.");
        text = text.substr(1, 36);
    }
    if (length >= 0) {
        const int64_t count = characterCount(text);
        if (count > length)
            text.resize(byteOffsetOfCharacter(text, length));
        else if (type == "char" || type == "nchar")
            text.append(size_t(length - count), ' ');
    }
    resultText(ctx, text);
}

// A date-time as an integer: its days since 1900-01-01, from noon on the next day's.
// tsql_to_int's third argument says 'datetime', or with the fourth names a DATETIME
// column.
std::optional<int64_t> daysOfDateTime(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const ColumnRule* rule = argc == 4 ? columnRuleOf(ctx, &sessionOf(ctx).columnRules, argv[2], argv[3], 3) : nullptr;
    const bool dateTime = argc == 3 ? textOf(argv[2]) == "datetime" : rule && rule->kind == ColumnRule::Kind::DateTime;
    const auto date = dateTime ? parseStoredDate(textOf(argv[0])) : std::nullopt;
    if (!date)
        return std::nullopt;
    constexpr int64_t noon = 12 * 3'600'000;
    return date->julianDay() - DateTimeValue().julianDay() + (date->millisecondsOfDay() >= noon ? 1 : 0);
}

// tsql_to_int(value, type[, table, column]), tsql_to_int(value, type, 'datetime'): a
// number cut to an integer; of a MONEY column rounded, as SQL Server converts money; a
// date-time's days.
void toInt(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    const std::string_view type = textOf(argv[1]);
    if (isNull(v))
        return sqlite3_result_null(ctx);
    int64_t value;
    if (sqlite3_value_type(v) == SQLITE_INTEGER) {
        value = sqlite3_value_int64(v);
    } else if (sqlite3_value_type(v) == SQLITE_FLOAT) {
        const ColumnRule* rule = argc == 4 ? columnRuleOf(ctx, &sessionOf(ctx).columnRules, argv[2], argv[3], 3) : nullptr;
        const bool money = rule && rule->kind == ColumnRule::Kind::Money;
        const double number = money ? std::round(sqlite3_value_double(v)) : std::trunc(sqlite3_value_double(v));
        if (!(std::fabs(number) < 9.2e18))
            return error(ctx, "Arithmetic overflow error converting expression to data type " + std::string(type) + ".");
        value = int64_t(number);
    } else if (const auto days = argc > 2 ? daysOfDateTime(ctx, argc, argv) : std::nullopt) {
        value = *days;
    } else {
        const auto parsed = integerText(textOf(v));
        if (!parsed)
            return conversionError(ctx, textOf(v), type == "bit" ? "bit" : "int");
        value = *parsed;
    }
    if (type == "bit")
        return sqlite3_result_int(ctx, value != 0);
    const int64_t limit = type == "tinyint" ? 255 : type == "smallint" ? 32767 : type == "int" ? INT32_MAX : INT64_MAX;
    const int64_t low = type == "tinyint" ? 0 : type == "smallint" ? -32768 : type == "int" ? INT32_MIN : INT64_MIN;
    if (value > limit || value < low)
        return error(ctx, "Arithmetic overflow error converting expression to data type " + std::string(type) + ".");
    sqlite3_result_int64(ctx, value);
}

// tsql_to_number(value, type, scale[, precision])
void toNumber(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    if (isNull(v))
        return sqlite3_result_null(ctx);
    const std::string_view type = textOf(argv[1]);
    const bool exact = type == "money" || type == "smallmoney" || type == "decimal" || type == "numeric";
    const int scale = type == "money" || type == "smallmoney" ? 4 : isNull(argv[2]) ? 0 : sqlite3_value_int(argv[2]);
    if (!exact && sqlite3_value_type(argv[2]) == SQLITE_TEXT) { // a date-time: days since 1900-01-01 and the part of its day
        const auto date = dateOf(ctx, v);
        if (!date)
            return;
        return sqlite3_result_double(ctx, double(date->julianDay() - DateTimeValue().julianDay())
                                              + double(date->millisecondsOfDay()) / 86'400'000.0);
    }
    if (!exact) { // FLOAT and REAL, whole or not, are REALs; a REAL keeps a single's precision
        const auto value = floatOf(v);
        if (!value)
            return error(ctx, "Error converting data type varchar to float.");
        return sqlite3_result_double(ctx, type == "real" ? double(float(*value)) : *value);
    }
    const auto value = isNumber(v) ? decimalOf(v) : Decimal::fromText(textOf(v));
    if (!value && (type == "money" || type == "smallmoney"))
        return error(ctx, "Cannot convert a char value to money. The char value has incorrect syntax.");
    if (!value)
        return error(ctx, "Error converting data type varchar to numeric.");
    if (type == "money" || type == "smallmoney")
        return resultMoney(ctx, *value);
    resultExactDecimal(ctx, *value, scale, argc == 4 ? sqlite3_value_int(argv[3]) : 38);
}

void toDateTime(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    if (isNull(v))
        return sqlite3_result_null(ctx);
    const std::string_view type = textOf(argv[1]);
    std::optional<DateTimeValue> date;
    if (isNumber(v) || isNull(argv[2])) {
        date = dateOf(ctx, v);
        if (!date)
            return;
    } else {
        date = parseDateWithStyle(textOf(v), sqlite3_value_int(argv[2]), sessionOf(ctx).dateOrder);
        if (!date)
            return dateConversionError(ctx, textOf(v));
    }
    if (type == "date") {
        const std::string text = date->canonical();
        return resultText(ctx, std::string_view(text).substr(0, 10));
    }
    if (type == "smalldatetime") {
        const int64_t ms = date->millisecondsOfDay();
        *date = DateTimeValue::fromJulianDay(date->julianDay(), (ms + 30'000) / 60'000 * 60'000);
    }
    resultDate(ctx, *date);
}

// ---- numbers ------------------------------------------------------------------

// tsql_round(value, decimals[, truncate[, whole digits]]): the whole digits the
// value's decimal type holds, which the rounded value may not exceed.
void round(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    // beyond 38 digits either way the answer no longer changes
    const int decimals = int(std::clamp<int64_t>(sqlite3_value_int64(argv[1]), -40, 40));
    const bool truncate = argc >= 3 && !isNull(argv[2]) && sqlite3_value_int(argv[2]) != 0;
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && decimals >= 0)
        return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
    const auto value = isNumber(argv[0]) ? decimalOf(argv[0]) : Decimal::fromText(textOf(argv[0]));
    if (!value)
        return error(ctx, "Error converting data type varchar to float.");
    const Decimal result = truncate ? value->truncatedTo(decimals) : value->roundedTo(decimals);
    if (argc == 4 && result.integerDigits() > sqlite3_value_int(argv[3]))
        return error(ctx, "Arithmetic overflow error converting expression to data type numeric.");
    if (const auto whole = result.toInteger(); whole && sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
        return sqlite3_result_int64(ctx, *whole);
    resultDecimal(ctx, result);
}

template <double (*Op)(double)>
void wholeNumber(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
        return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
    sqlite3_result_double(ctx, Op(sqlite3_value_double(argv[0])));
}

double floorOf(double x)
{
    return std::floor(x);
}

double ceilingOf(double x)
{
    return std::ceil(x);
}

void newId(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultText(ctx, QUuid::createUuid().toString(QUuid::WithBraces).toUpper().toStdString());
}

// SUSER_SNAME(): the login of the connection ('' before one is recorded).
void loginName(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultText(ctx, sessionOf(ctx).login);
}

// IS_SRVROLEMEMBER('role'): 1 when the connection's login holds the role, else 0.
// The embedded server knows one role, sysadmin, flagged on the login in the server's
// catalogue; without a catalogue no login holds it.
void isServerRoleMember(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const std::string& login = sessionOf(ctx).login;
    if (QString::fromUtf8(textOf(argv[0])).trimmed().compare(u"sysadmin", Qt::CaseInsensitive) != 0 || login.empty())
        return sqlite3_result_int(ctx, 0);
    sqlite3_stmt* statement = nullptr;
    const char* sql = "SELECT sysadmin FROM r27master.r27_logins WHERE name = ?1";
    bool member = false;
    if (sqlite3_prepare_v2(sqlite3_context_db_handle(ctx), sql, -1, &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, login.data(), int(login.size()), SQLITE_TRANSIENT);
        member = sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_int(statement, 0) == 1;
    }
    sqlite3_finalize(statement);
    sqlite3_result_int(ctx, member ? 1 : 0);
}

// OBJECT_ID('name'), OBJECT_ID('tempdb..#name'): a positive number when the table or
// view exists (temporary ones for '#' names), else NULL.
void objectId(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    std::string_view name = textOf(argv[0]);
    if (const size_t dot = name.rfind('.'); dot != std::string_view::npos)
        name.remove_prefix(dot + 1);
    if (!name.empty() && name.front() == '[' && name.back() == ']')
        name = name.substr(1, name.size() - 2);
    const bool temporary = !name.empty() && name.front() == '#';
    sqlite3_stmt* statement = nullptr;
    const char* sql = "SELECT 1 FROM pragma_table_list WHERE name = ?1 COLLATE NOCASE AND (schema = 'temp') = ?2 "
                      "AND type IN ('table', 'view')";
    if (sqlite3_prepare_v2(sqlite3_context_db_handle(ctx), sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return error(ctx, "OBJECT_ID could not read the schema.");
    }
    sqlite3_bind_text(statement, 1, name.data(), int(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(statement, 2, temporary);
    const bool found = sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_finalize(statement);
    if (!found)
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, int64_t(qHash(QString::fromUtf8(name.data(), qsizetype(name.size())).toLower()) & 0x3fffffff) + 1);
}

// ---- identity -----------------------------------------------------------------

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

int collatePolish(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    return comparePolish({static_cast<const char*>(a), size_t(lengthA)}, {static_cast<const char*>(b), size_t(lengthB)});
}

struct FunctionEntry {
    const char* name;
    int arguments;
    void (*function)(sqlite3_context*, int, sqlite3_value**);
    bool deterministic; // false also for those that read the session's DATEFORMAT
};

const FunctionEntry functions[] = {
    {"tsql_add", 2, add, true},
    {"tsql_add", 3, add, true},
    {"tsql_subtract", 2, subtract, true},
    {"tsql_subtract", 3, subtract, true},
    {"tsql_divide", 2, divide, true},
    {"tsql_divide", 3, divide, true},
    {"tsql_negate", 2, negateInteger<false>, true},
    {"tsql_guid_order", 1, guidOrder, true},
    {"tsql_abs", 2, negateInteger<true>, true},
    {"tsql_modulo", 2, modulo, true},
    {"tsql_float", 3, floatArithmetic, true},
    {"tsql_literal", 2, literalFor, false},
    {"tsql_literal", 4, literalFor, false},
    {"tsql_like", 2, like, true},
    {"tsql_like", 3, like, true},
    {"tsql_len", 1, len, true},
    {"tsql_replace", 3, replace, true},
    {"tsql_substring", 3, substring, true},
    {"tsql_left", 2, left, true},
    {"tsql_right", 2, right, true},
    {"tsql_charindex", 2, charIndex, true},
    {"tsql_charindex", 3, charIndex, true},
    {"tsql_replicate", 2, replicate, true},
    {"tsql_space", 1, space, true},
    {"tsql_upper", 1, mapCase<upperText, std::toupper>, true},
    {"tsql_lower", 1, mapCase<lowerText, std::tolower>, true},
    {"tsql_year", 1, datePartOf<&DateTimeValue::year>, false},
    {"tsql_month", 1, datePartOf<&DateTimeValue::month>, false},
    {"tsql_day", 1, datePartOf<&DateTimeValue::day>, false},
    {"tsql_getdate", 0, getDate, false},
    {"tsql_dateadd", 3, dateAdd, false},
    {"tsql_datediff", 3, dateDiff, false},
    {"tsql_datepart", 2, datePartFunction, false},
    {"tsql_to_text", 4, toText, true},
    {"tsql_to_text", 5, toText, true},
    {"tsql_to_text", 6, toText, false},
    {"tsql_to_int", 2, toInt, true},
    {"tsql_to_int", 3, toInt, true},
    {"tsql_to_int", 4, toInt, false},
    {"tsql_to_number", 3, toNumber, true},
    {"tsql_to_number", 4, toNumber, true},
    {"tsql_to_datetime", 3, toDateTime, false},
    {"tsql_round", 2, round, true},
    {"tsql_round", 3, round, true},
    {"tsql_round", 4, round, true},
    {"tsql_floor", 1, wholeNumber<floorOf>, true},
    {"tsql_ceiling", 1, wholeNumber<ceilingOf>, true},
    {"tsql_newid", 0, newId, false},
    {"suser_sname", 0, loginName, false},
    {"is_srvrolemember", 1, isServerRoleMember, false},
    {"tsql_object_id", 1, objectId, false},
    {"tsql_object_id", 2, objectId, false},
    {"tsql_identity", 0, identity, false},
    {"tsql_identity_given", 1, identityGiven, false},
    {"tsql_identity_inserted", 2, identityInserted, false},
    {"tsql_identity_inserted", 3, identityInserted, false},
    {"tsql_identity_inserting", 1, identityInserting, false},
};

// SQLite's optimisation flag of its Bloom filters (SQLITE_BloomFilter in its sources,
// from 3.38 on), which SQLITE_TESTCTRL_OPTIMIZATIONS turns off.
constexpr int BloomFilterOptimization = 0x00080000;

// The Bloom filter SQLite builds beside an automatic index hashes a text by its length,
// which texts equal under PL_CI need not share ('abc' and 'abc '): a join would drop
// their rows. The filter is turned off, the automatic indexes kept (they follow the
// collation); a SQLite built without test controls loses its automatic indexes instead.
void keepJoinsOfPaddedTexts(sqlite3* db)
{
    if (sqlite3_compileoption_used("UNTESTABLE"))
        sqlite3_exec(db, "PRAGMA automatic_index = OFF", nullptr, nullptr, nullptr);
    else
        sqlite3_test_control(SQLITE_TESTCTRL_OPTIMIZATIONS, db, BloomFilterOptimization);
}

} // namespace

void registerTsqlRuntime(sqlite3* db)
{
    // "name" is an identifier in T-SQL, never a string.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    keepJoinsOfPaddedTexts(db);
    sqlite3_create_collation_v2(db, PolishCollation, SQLITE_UTF8, nullptr, collatePolish, nullptr);
    auto* session = new Session;
    {
        const std::lock_guard lock(sessionsMutex);
        sessions[db] = session;
    }
    sqlite3_update_hook(db, recordInsert, session);
    registerAmountFunctions(db, &session->columnRules);
    registerSingleValue(db);
    // The session lives as long as the connection: the first function owns it.
    bool owner = true;
    for (const FunctionEntry& entry : functions) {
        const int flags = SQLITE_UTF8 | (entry.deterministic ? SQLITE_DETERMINISTIC : 0);
        sqlite3_create_function_v2(db, entry.name, entry.arguments, flags, session, entry.function, nullptr, nullptr,
                                   owner ? destroySession : nullptr);
        owner = false;
    }
}

bool rebuildPolishIndexes(sqlite3* db)
{
    sqlite3_stmt* statement = nullptr;
    int version = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        version = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    if (version >= PolishOrderVersion)
        return true;
    const std::string sql = "REINDEX " + std::string(PolishCollation) + "; PRAGMA user_version = " + std::to_string(PolishOrderVersion);
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

QString withExactAmountAffinity(const QString& createTable)
{
    static const QRegularExpression amountType(QStringLiteral(R"((?<!["\[`])\b(money|smallmoney|decimal|numeric)\b(?![\]"`]|\s+real\b))"),
                                               QRegularExpression::CaseInsensitiveOption);
    QString text = createTable;
    return text.replace(amountType, QStringLiteral("\\1 ") + QLatin1String(AmountAffinity));
}

namespace {

bool execute(sqlite3* db, const QByteArray& sql, const QList<QByteArray>& arguments = {})
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
        return false;
    for (qsizetype i = 0; i < arguments.size(); ++i)
        sqlite3_bind_text(statement, int(i + 1), arguments[i].constData(), int(arguments[i].size()), SQLITE_TRANSIENT);
    while (sqlite3_step(statement) == SQLITE_ROW) {}
    return sqlite3_finalize(statement) == SQLITE_OK;
}

} // namespace

bool keepAmountsExact(sqlite3* db)
{
    return rewriteTableDefinitions(db, [](const QString&, const QString& sql) { return withExactAmountAffinity(sql); });
}

bool rewriteTableDefinitions(sqlite3* db, const std::function<QString(const QString& table, const QString& sql)>& rewrite)
{
    QList<std::pair<QByteArray, QByteArray>> changed; // table, new CREATE TABLE text
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, sql FROM sqlite_schema WHERE type = 'table' AND sql IS NOT NULL", -1, &statement, nullptr) != SQLITE_OK)
        return false;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const QString table = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
        const QString rewritten = rewrite(table, sql);
        if (rewritten != sql)
            changed.append({table.toUtf8(), rewritten.toUtf8()});
    }
    if (sqlite3_finalize(statement) != SQLITE_OK)
        return false;
    if (changed.isEmpty())
        return true;
    int schemaVersion = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        schemaVersion = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    // The definitions alone change: SQLite keeps the rows as they are (and reads the
    // stored integers of a column given REAL affinity back as REALs).
    bool ok = execute(db, "PRAGMA writable_schema = ON");
    for (const auto& [table, sql] : changed)
        ok = ok && execute(db, "UPDATE sqlite_schema SET sql = ?1 WHERE type = 'table' AND name = ?2", {sql, table});
    execute(db, "PRAGMA writable_schema = OFF");
    return ok && execute(db, "PRAGMA schema_version = " + QByteArray::number(schemaVersion + 1));
}

void setTsqlSessionOption(sqlite3* db, const QString& name, const QString& value)
{
    const std::lock_guard lock(sessionsMutex);
    const auto found = sessions.find(db);
    if (found == sessions.end())
        return;
    Session& session = *found->second;
    const QString option = name.toUpper();
    const QString setting = value.toLower();
    if (option == u"DATEFORMAT") {
        if (setting == u"dmy")
            session.dateOrder = DateOrder::DayMonthYear;
        else if (setting == u"mdy")
            session.dateOrder = DateOrder::MonthDayYear;
        else if (setting == u"ymd")
            session.dateOrder = DateOrder::YearMonthDay;
    } else if (option == u"LANGUAGE") {
        const bool polish = setting == u"polski" || setting == u"polish";
        session.dateOrder = polish ? DateOrder::DayMonthYear : DateOrder::MonthDayYear;
        session.firstDayOfWeek = polish ? 1 : 7;
    } else if (option == u"DATEFIRST") {
        session.firstDayOfWeek = std::clamp(value.toInt(), 1, 7);
    } else if (option == u"IDENTITY_INSERT") {
        const qsizetype blank = value.lastIndexOf(u' ');
        const QString table = value.left(blank).toLower();
        if (setting.endsWith(u" on"))
            session.identityInsertTable = table;
        else if (session.identityInsertTable == table)
            session.identityInsertTable.clear();
    }
}

ColumnRuleCache* columnRulesOf(sqlite3* db)
{
    const std::lock_guard lock(sessionsMutex);
    const auto found = sessions.find(db);
    return found == sessions.end() ? nullptr : &found->second->columnRules;
}

QString identityInsertTable(sqlite3* db)
{
    const std::lock_guard lock(sessionsMutex);
    const auto found = sessions.find(db);
    return found == sessions.end() ? QString() : found->second->identityInsertTable;
}

void setTsqlSessionLogin(sqlite3* db, const QString& login)
{
    const std::lock_guard lock(sessionsMutex);
    if (const auto found = sessions.find(db); found != sessions.end())
        found->second->login = login.toStdString();
}

void setTsqlClock(QDateTime (*now)())
{
    clock = now;
}

} // namespace data::sqlite
