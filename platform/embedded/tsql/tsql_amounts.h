#pragma once
// The runtime's arithmetic on amounts: "+", "-", "*", "/" on numbers that are not
// both integers, SUM and AVG, all reckoned as exact decimals (rules in
// tsql_decimal.h). Used by the runtime's functions, not by the translator.

#include "platform/embedded/tsql/tsql_decimal.h"

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace data::sqlite {
class ColumnRuleCache;
}

namespace data::sqlite::tsql {

enum class Operation { Add, Subtract, Multiply, Divide };

// A number as a decimal: INTEGER and REAL values; nullopt for text, blobs and
// numbers no decimal of 38 digits holds.
std::optional<Decimal> decimalOf(sqlite3_value* value);

// The result of `a op b` for two decimals (the divisor not zero).
void resultOf(sqlite3_context* ctx, const Decimal& a, const Decimal& b, Operation op);

// The result of `a op b` for two numbers, at least one of them REAL: exact as
// decimals, in binary floating point where a value is beyond the decimals' range.
void resultOfNumbers(sqlite3_context* ctx, sqlite3_value* a, sqlite3_value* b, Operation op);

// Integers are SQL Server ints while they fit one, unless the translation says that
// an operand is a BIGINT (a column, conversion or parameter of that type): arithmetic
// on two ints whose result does not fit overflows, as it does there (8115).
inline bool fitsInt(std::int64_t value) { return value >= INT32_MIN && value <= INT32_MAX; }
inline bool overflowsInt(std::int64_t a, std::int64_t b, std::int64_t result)
{
    return fitsInt(a) && fitsInt(b) && !fitsInt(result);
}

// The error of integer arithmetic beyond its type's range.
inline const char* integerOverflowMessage(bool bigint)
{
    return bigint ? "Arithmetic overflow error converting expression to data type bigint."
                  : "Arithmetic overflow error converting expression to data type int.";
}

// The integer type of an arithmetic result, where the translation names it as the
// call's last argument ('tinyint', 'smallint', 'int', 'bigint'): two operands of one
// type give that type, whose range the result keeps. Without the name the operands
// are ints while they fit one (see overflowsInt).
struct IntegerType {
    std::string_view name = "int";
    std::int64_t lowest = INT32_MIN;
    std::int64_t highest = INT32_MAX;
    bool named = false;

    bool holds(std::int64_t value) const { return value >= lowest && value <= highest; }
    bool overflows(std::int64_t a, std::int64_t b, std::int64_t result) const
    {
        return named ? !holds(result) : overflowsInt(a, b, result);
    }
    std::string overflowMessage() const
    {
        return "Arithmetic overflow error converting expression to data type " + std::string(name) + '.';
    }
};
// The type named by `argument`; an int by value for nullptr or a name it does not know.
IntegerType integerTypeOf(sqlite3_value* argument);

// A decimal result as SQLite keeps it: the nearest REAL. A result whose amount the
// REAL cannot give back (Decimal::keptAsAmount) is refused with SQL Server's 8115
// rather than answered or stored as another value.
void resultDecimal(sqlite3_context* ctx, const Decimal& value);

// An amount converted to MONEY, or to DECIMAL(precision, scale), as the result of
// `ctx`: SQL Server's 8115 beyond MONEY's range or with more whole digits than the
// decimal holds, and for an amount that no stored REAL gives back exactly (more than
// 15 significant digits) rather than another one.
// With `exactText` the result is the exact decimal as ExactDecimalSubtype marks it,
// whatever its digits.
void resultMoney(sqlite3_context* ctx, const Decimal& amount, bool exactText = false);
void resultExactDecimal(sqlite3_context* ctx, const Decimal& value, int scale, int precision = 38, bool exactText = false);

// A decimal that no REAL keeps, handed from a conversion to the conversion that
// reads it (CAST(CAST(x AS DECIMAL(16,3)) AS VARCHAR)): its exact text at its scale,
// marked by this subtype. The translation asks for it (tsql_to_exact_number) only as
// the value of a conversion to text or to a decimal, never where a column, a
// comparison or another function would take the text for a text.
inline constexpr unsigned int ExactDecimalSubtype = 'D';
// The decimal of such a text; nullopt for any other value.
std::optional<Decimal> exactDecimalOf(sqlite3_value* value);

// The declared type of table.column (by name, or by position when given a number);
// empty when there is no such column.
std::string declaredColumnType(sqlite3* db, std::string_view table, sqlite3_value* column);

// What a column's declared type makes of the values it takes.
struct ColumnRule {
    enum class Kind { Other, Text, Integer, Money, Decimal, Float, Bit, DateTime };
    Kind kind = Kind::Other;
    int scale = 0;            // the decimals of MONEY (4) and DECIMAL(p,s) (s)
    int precision = 38;       // the digits of DECIMAL(p,s) (p)
    std::int64_t length = -1; // the characters a CHAR/VARCHAR/NCHAR/NVARCHAR(n) holds; -1: any
    // INTEGER: the type's name ("smallint") and the values it holds
    std::string type;
    std::int64_t lowest = INT64_MIN;
    std::int64_t highest = INT64_MAX;
};

// A text written into a DATETIME column: its date under the session's DATEFORMAT,
// kept to DATETIME's 1/300 s, as the result of `ctx`; SQL Server's error (241, 242)
// when it is no date. Defined with the session's other functions.
void assignedDateText(sqlite3_context* ctx, std::string_view text);

// The rule of the column named by the function's arguments `table` and `column`
// (a name, or a position): one kept by the connection's `rules` (nullptr: none),
// or looked up once for the statement's run and kept as the auxiliary data of
// argument `slot` (the column's). nullptr when out of memory.
const ColumnRule* columnRuleOf(sqlite3_context* ctx, ColumnRuleCache* rules, sqlite3_value* table, sqlite3_value* column,
                               int slot);

// tsql_multiply(a, b), tsql_sum(x), tsql_avg(x); tsql_multiply(a, b, type) where the
// operands' integer type is known (see IntegerType), tsql_sum_bigint(x) where the
// operand is a BIGINT and tsql_sum_float(x), tsql_avg_float(x) where it is a FLOAT;
// tsql_assigned(table, column, value): a value written into a column, checked as SQL
// Server checks it (a text longer than a CHAR/VARCHAR column, a text that is no
// number into a number column, an integer beyond a TINYINT/SMALLINT/INT/BIGINT
// column, an amount beyond MONEY, a text that is no date into a DATETIME column)
// and numbers into a column of amounts rounded to its scale (MONEY four decimals,
// DECIMAL(p,s) s), into a BIT column made 0 or 1, as SQL Server stores them;
// tsql_isnull(value, replacement, table, column): ISNULL of a column, whose
// replacement takes the column's type (converted as above, a text cut to the length).
// The last two find their columns' rules in the connection's `rules`.
void registerAmountFunctions(sqlite3* db, ColumnRuleCache* rules);

} // namespace data::sqlite::tsql
