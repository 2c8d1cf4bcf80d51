// The T-SQL runtime's arithmetic: "+", "-", "/", "%", unary minus, ABS, float operations, ROUND, FLOOR and CEILING.

#include "platform/embedded/tsql/tsql_runtime_parts.h"
#include "platform/embedded/tsql/tsql_amounts.h"
#include "platform/embedded/tsql/tsql_values.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace data::sqlite::runtime {

namespace {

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

const FunctionEntry functions[] = {
    {"tsql_add", 2, add, true},
    {"tsql_add", 3, add, true},
    {"tsql_subtract", 2, subtract, true},
    {"tsql_subtract", 3, subtract, true},
    {"tsql_divide", 2, divide, true},
    {"tsql_divide", 3, divide, true},
    {"tsql_negate", 2, negateInteger<false>, true},
    {"tsql_abs", 2, negateInteger<true>, true},
    {"tsql_modulo", 2, modulo, true},
    {"tsql_float", 3, floatArithmetic, true},
    {"tsql_round", 2, round, true},
    {"tsql_round", 3, round, true},
    {"tsql_round", 4, round, true},
    {"tsql_floor", 1, wholeNumber<floorOf>, true},
    {"tsql_ceiling", 1, wholeNumber<ceilingOf>, true},
};

} // namespace

std::span<const FunctionEntry> arithmeticFunctions() { return functions; }

} // namespace data::sqlite::runtime
