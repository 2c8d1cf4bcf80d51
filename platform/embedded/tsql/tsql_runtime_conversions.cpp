// The T-SQL runtime's conversions: CAST and CONVERT to texts, integers, decimals and dates.

#include "platform/embedded/tsql/tsql_runtime_parts.h"
#include "platform/embedded/tsql/tsql_amounts.h"
#include "platform/embedded/tsql/tsql_values.h"

#include <sqlite3.h>

#include <cmath>
#include <optional>
#include <string>

namespace data::sqlite::runtime {

namespace {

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
// style writes it; any other as numberText writes it. A decimal handed over exactly
// (exactDecimalOf) shows all its digits.
std::optional<std::string> numberTextOf(sqlite3_context* ctx, int argc, sqlite3_value** argv, std::optional<int> style)
{
    const ColumnRule* rule = argc == 6 ? columnRuleOf(ctx, &sessionOf(ctx).columnRules, argv[4], argv[5], 5) : nullptr;
    // a decimal's scale, or -1 where the value has none
    const int scale = rule && rule->kind == ColumnRule::Kind::Decimal ? rule->scale
        : argc == 5                                                   ? sqlite3_value_int(argv[4])
                                                                      : -1;
    const auto exact = exactDecimalOf(argv[0]);
    const bool moneyStyle = (style == 1 || style == 2) && (exact || sqlite3_value_type(argv[0]) == SQLITE_FLOAT);
    const auto amount = exact ? exact : scale >= 0 || moneyStyle ? decimalOf(argv[0]) : std::nullopt;
    if (amount && scale >= 0) {
        // more digits shown than the REAL keeps, all of those it keeps used: the
        // value's last digits are not known
        if (!exact && amount->integerDigits() + scale > Decimal::Digits && amount->digits() >= Decimal::Digits)
            return std::nullopt;
        return amount->roundedTo(scale).toText(scale);
    }
    if (amount)
        return moneyTextWithStyle(*amount, style.value_or(0));
    return numberText(argv[0]);
}

// A number as text of the type and length, or nullopt when it has answered: an
// integer too long for the text is shown as "*" by the single-byte texts; an amount
// is never cut.
std::optional<std::string> numberAsText(sqlite3_context* ctx, int argc, sqlite3_value** argv, std::string_view type,
                                        int64_t length, std::optional<int> style)
{
    const auto number = numberTextOf(ctx, argc, argv, style);
    const std::string overflow = "Arithmetic overflow error converting expression to data type " + std::string(type) + '.';
    if (!number) {
        error(ctx, overflow);
        return std::nullopt;
    }
    const bool integer = sqlite3_value_type(argv[0]) == SQLITE_INTEGER && argc != 5; // not a decimal's
    const bool star = integer && (type == "varchar" || type == "char");
    if (length >= 0 && int64_t(number->size()) > length) {
        if (star)
            resultText(ctx, "*");
        else
            error(ctx, overflow);
        return std::nullopt;
    }
    return number;
}

// A text as text, a stored date-time written in the style; nullopt when the style
// is refused (it has answered).
std::optional<std::string> valueAsText(sqlite3_context* ctx, sqlite3_value* value, std::optional<int> style)
{
    std::string text(textOf(value));
    const auto date = text.size() > 10 || style ? parseStoredDate(text) : std::nullopt;
    if (!date)
        return text;
    const auto formatted = formatDateWithStyle(*date, style.value_or(0));
    if (!formatted) {
        error(ctx, std::to_string(*style) + " is not a valid style number when converting from datetime to a character string.");
        return std::nullopt;
    }
    return formatted;
}

// The text as the type and length keep it: a GUID only whole and without braces,
// a longer text cut, a CHAR padded.
void resultAsTextType(sqlite3_context* ctx, std::string text, std::string_view type, int64_t length)
{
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

// tsql_to_text(value, type, length, style[, table, column]), or with a decimal's scale
// in place of the column: tsql_to_text(value, type, length, style, scale)
void toText(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const std::string_view type = textOf(argv[1]);
    const int64_t length = isNull(argv[2]) ? 30 : sqlite3_value_int64(argv[2]);
    const auto style = styleOf(argv[3]);
    const bool number = isNumber(argv[0]) || exactDecimalOf(argv[0]);
    const auto text = number ? numberAsText(ctx, argc, argv, type, length, style) : valueAsText(ctx, argv[0], style);
    if (text)
        resultAsTextType(ctx, *text, type, length);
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

// tsql_to_number(value, type, scale[, precision]); tsql_to_exact_number with the same
// arguments gives a decimal or money as its exact text (see ExactDecimalSubtype).
void convertToNumber(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool exactText)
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
        return resultMoney(ctx, *value, exactText);
    resultExactDecimal(ctx, *value, scale, argc == 4 ? sqlite3_value_int(argv[3]) : 38, exactText);
}

void toNumber(sqlite3_context* ctx, int argc, sqlite3_value** argv) { convertToNumber(ctx, argc, argv, false); }
void toExactNumber(sqlite3_context* ctx, int argc, sqlite3_value** argv) { convertToNumber(ctx, argc, argv, true); }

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

const FunctionEntry functions[] = {
    {"tsql_to_text", 4, toText, true},
    {"tsql_to_text", 5, toText, true},
    {"tsql_to_text", 6, toText, false},
    {"tsql_to_int", 2, toInt, true},
    {"tsql_to_int", 3, toInt, true},
    {"tsql_to_int", 4, toInt, false},
    {"tsql_to_number", 3, toNumber, true},
    {"tsql_to_number", 4, toNumber, true},
    {"tsql_to_exact_number", 3, toExactNumber, true},
    {"tsql_to_exact_number", 4, toExactNumber, true},
    {"tsql_to_datetime", 3, toDateTime, false},
};

} // namespace

std::span<const FunctionEntry> conversionFunctions() { return functions; }

} // namespace data::sqlite::runtime
