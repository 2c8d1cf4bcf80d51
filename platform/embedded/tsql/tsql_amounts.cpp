#include "platform/embedded/tsql/tsql_amounts.h"

#include "platform/embedded/tsql/server_error.h"
#include "platform/embedded/tsql/tsql_translator.h"
#include "platform/embedded/tsql/tsql_values.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace data::sqlite::tsql {

namespace {

void error(sqlite3_context* ctx, const std::string& message)
{
    sqlite3_result_error(ctx, message.c_str(), int(message.size()));
}

std::string_view textOf(sqlite3_value* v)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? std::string_view(p, size_t(sqlite3_value_bytes(v))) : std::string_view();
}

bool isNumber(sqlite3_value* v)
{
    const int type = sqlite3_value_type(v);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

double floatingResult(double a, double b, Operation op)
{
    switch (op) {
    case Operation::Add:
        return a + b;
    case Operation::Subtract:
        return a - b;
    case Operation::Multiply:
        return a * b;
    case Operation::Divide:
        return a / b;
    }
    return 0;
}

// "*": integers multiply as integers, numbers as decimals; a number written as text
// is read as the other operand's type, as SQL Server converts it. A third argument
// ('bigint') reckons the integers as BIGINTs.
void multiply(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    sqlite3_value* a = argv[0];
    sqlite3_value* b = argv[1];
    const IntegerType type = integerTypeOf(argc == 3 ? argv[2] : nullptr);
    if (sqlite3_value_type(a) == SQLITE_NULL || sqlite3_value_type(b) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    if (sqlite3_value_type(a) == SQLITE_INTEGER && sqlite3_value_type(b) == SQLITE_INTEGER) {
        int64_t result;
        if (__builtin_mul_overflow(sqlite3_value_int64(a), sqlite3_value_int64(b), &result)
            || type.overflows(sqlite3_value_int64(a), sqlite3_value_int64(b), result))
            return error(ctx, type.overflowMessage());
        return sqlite3_result_int64(ctx, result);
    }
    if (isNumber(a) && isNumber(b))
        return resultOfNumbers(ctx, a, b, Operation::Multiply);
    if (!isNumber(a) && !isNumber(b))
        return error(ctx, "Operand data type varchar is invalid for multiply operator.");
    sqlite3_value* text = isNumber(a) ? b : a;
    sqlite3_value* number = isNumber(a) ? a : b;
    const auto converted = Decimal::fromText(textOf(text));
    if (sqlite3_value_type(number) == SQLITE_INTEGER) {
        const auto whole = converted ? converted->toInteger() : std::nullopt;
        if (!whole)
            return error(ctx, "Conversion failed when converting the varchar value '" + std::string(textOf(text)) + "' to data type int.");
        int64_t result;
        if (__builtin_mul_overflow(*whole, sqlite3_value_int64(number), &result)
            || type.overflows(*whole, sqlite3_value_int64(number), result))
            return error(ctx, type.overflowMessage());
        return sqlite3_result_int64(ctx, result);
    }
    if (!converted)
        return error(ctx, "Error converting data type varchar to numeric.");
    const auto other = decimalOf(number);
    if (!other)
        return sqlite3_result_double(ctx, converted->toDouble() * sqlite3_value_double(number));
    resultOf(ctx, *converted, *other, Operation::Multiply);
}

// SUM and AVG share one running total: integers as a 64-bit integer as long as only
// integers come, the rest as an exact decimal. SQLite hands the state over
// zero-filled, which is a total of zero, and aligned to 8 bytes only: the decimal
// (16-byte aligned) is kept as its bytes.
struct Total {
    unsigned char decimalBytes[sizeof(Decimal)]; // the values that are not integers
    double floating;    // every value, for numbers beyond the decimals' range
    int64_t integer;    // the integers
    int64_t count;
    int largestScale;
    bool anyDecimal;
    bool beyondDecimals;
    bool beyondInt; // an integer value that no int holds: the total is a BIGINT's
};

Total* totalOf(sqlite3_context* ctx, int size)
{
    return static_cast<Total*>(sqlite3_aggregate_context(ctx, size));
}

Decimal decimalPart(const Total& total)
{
    Decimal value;
    std::memcpy(static_cast<void*>(&value), total.decimalBytes, sizeof value);
    return value;
}

void addToTotal(sqlite3_context* ctx, sqlite3_value* value, const char* operatorName)
{
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_NULL)
        return;
    Total* total = totalOf(ctx, sizeof(Total));
    if (!total)
        return sqlite3_result_error_nomem(ctx);
    ++total->count;
    if (type == SQLITE_INTEGER) {
        const int64_t n = sqlite3_value_int64(value);
        total->floating += double(n);
        total->beyondInt = total->beyondInt || !fitsInt(n);
        if (__builtin_add_overflow(total->integer, n, &total->integer))
            error(ctx, integerOverflowMessage(true));
        return;
    }
    std::optional<Decimal> number;
    if (type == SQLITE_FLOAT) {
        total->floating += sqlite3_value_double(value);
        number = decimalOf(value);
    } else {
        number = Decimal::fromText(textOf(value));
        if (!number)
            return error(ctx, std::string("Operand data type varchar is invalid for ") + operatorName + " operator.");
        total->floating += number->toDouble();
    }
    total->anyDecimal = true;
    total->largestScale = std::max(total->largestScale, number ? number->scale() : 0);
    const auto sum = number ? Decimal::sum(decimalPart(*total), *number) : std::nullopt;
    if (sum)
        std::memcpy(total->decimalBytes, static_cast<const void*>(&*sum), sizeof *sum);
    else
        total->beyondDecimals = true;
}

// The whole total as a decimal; nullopt when a value was beyond the decimals' range.
std::optional<Decimal> decimalTotal(const Total& total)
{
    if (total.beyondDecimals)
        return std::nullopt;
    return Decimal::sum(decimalPart(total), Decimal::fromInteger(total.integer));
}

void sumStep(sqlite3_context* ctx, int, sqlite3_value** argv) { addToTotal(ctx, argv[0], "sum"); }

// The SUM of ints is an int, that of BIGINTs a BIGINT.
template <bool Bigint>
void sumFinal(sqlite3_context* ctx)
{
    const Total* total = totalOf(ctx, 0);
    if (!total || total->count == 0)
        return sqlite3_result_null(ctx);
    if (!Bigint && !total->anyDecimal && !total->beyondInt && !fitsInt(total->integer))
        return error(ctx, integerOverflowMessage(false));
    if (!total->anyDecimal)
        return sqlite3_result_int64(ctx, total->integer);
    if (const auto sum = decimalTotal(*total))
        return resultDecimal(ctx, *sum);
    sqlite3_result_double(ctx, total->floating);
}

void averageStep(sqlite3_context* ctx, int, sqlite3_value** argv) { addToTotal(ctx, argv[0], "avg"); }

// SUM and AVG of a FLOAT are FLOATs, reckoned in binary floating point.
template <bool Average>
void floatTotalFinal(sqlite3_context* ctx)
{
    const Total* total = totalOf(ctx, 0);
    if (!total || total->count == 0)
        return sqlite3_result_null(ctx);
    sqlite3_result_double(ctx, Average ? total->floating / double(total->count) : total->floating);
}

// AVG of integers is an integer (truncated), as SQL Server keeps the argument's type.
void averageFinal(sqlite3_context* ctx)
{
    const Total* total = totalOf(ctx, 0);
    if (!total || total->count == 0)
        return sqlite3_result_null(ctx);
    if (!total->anyDecimal)
        return sqlite3_result_int64(ctx, total->integer / total->count);
    const auto sum = decimalTotal(*total);
    const auto average = sum ? Decimal::quotient(*sum, Decimal::fromInteger(total->count), std::max(6, total->largestScale))
                             : std::nullopt;
    if (average)
        return resultDecimal(ctx, *average);
    sqlite3_result_double(ctx, total->floating / double(total->count));
}

ColumnRule columnRule(std::string type)
{
    for (char& c : type)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    const std::string base = type.substr(0, type.find_first_of(" (")); // without the affinity ("money real")
    const std::size_t open = type.find('(');
    const std::size_t comma = type.find(',');
    ColumnRule rule;
    if (base == "money" || base == "smallmoney") {
        rule.kind = ColumnRule::Kind::Money;
        rule.scale = 4;
    } else if (base == "decimal" || base == "numeric") {
        rule.kind = ColumnRule::Kind::Decimal;
        rule.scale = comma == std::string::npos ? 0 : std::atoi(type.c_str() + comma + 1);
        if (open != std::string::npos && std::isdigit(static_cast<unsigned char>(type[open + 1])))
            rule.precision = std::atoi(type.c_str() + open + 1);
    } else if (base == "int" || base == "smallint" || base == "tinyint" || base == "bigint") {
        rule.kind = ColumnRule::Kind::Integer;
        rule.type = base;
        rule.lowest = base == "tinyint" ? 0 : base == "smallint" ? INT16_MIN : base == "int" ? INT32_MIN : INT64_MIN;
        rule.highest = base == "tinyint" ? 255 : base == "smallint" ? INT16_MAX : base == "int" ? INT32_MAX : INT64_MAX;
    } else if (base == "bit") {
        rule.kind = ColumnRule::Kind::Bit;
    } else if (base == "datetime" || base == "smalldatetime") {
        rule.kind = ColumnRule::Kind::DateTime;
    } else if (base == "float" || base == "real") {
        rule.kind = ColumnRule::Kind::Float;
    } else if (base == "char" || base == "varchar" || base == "nchar" || base == "nvarchar") {
        rule.kind = ColumnRule::Kind::Text;
        if (open != std::string::npos && std::isdigit(static_cast<unsigned char>(type[open + 1])))
            rule.length = std::atoll(type.c_str() + open + 1);
    }
    return rule;
}

void serverError(sqlite3_context* ctx, int number, const std::string& message)
{
    const QByteArray text = serverErrorMessage(number, QString::fromStdString(message));
    sqlite3_result_error(ctx, text.constData(), int(text.size()));
}

// An integer into an integer column of a smaller type: 220 for an int value (SQL
// Server's literals up to int's range are ints), 8115 for one beyond it.
void resultInteger(sqlite3_context* ctx, const ColumnRule& rule, std::int64_t value)
{
    if (value >= rule.lowest && value <= rule.highest)
        return sqlite3_result_int64(ctx, value);
    if (value >= INT32_MIN && value <= INT32_MAX)
        return serverError(ctx, 220, "Arithmetic overflow error for data type " + rule.type + ", value = " + std::to_string(value) + '.');
    error(ctx, "Arithmetic overflow error converting expression to data type " + rule.type + '.');
}

// A text of digits beyond an integer column's type (244, 248 for int).
void integerTextOverflow(sqlite3_context* ctx, const ColumnRule& rule, std::string_view text)
{
    const std::string value = "The conversion of the varchar value '" + std::string(text) + "' overflowed ";
    if (rule.type == "tinyint" || rule.type == "smallint")
        return serverError(ctx, 244, value + (rule.type == "tinyint" ? "an INT1" : "an INT2") + " column. Use a larger integer column.");
    serverError(ctx, 248, value + "an " + rule.type + " column.");
}

} // namespace

namespace {

// The decimal as the result: its exact text (ExactDecimalSubtype) where the caller
// takes it, else its REAL (refused where no REAL gives it back).
void resultKeptOrExact(sqlite3_context* ctx, const Decimal& value, int scale, bool exactText)
{
    if (!exactText)
        return resultDecimal(ctx, value);
    const std::string text = value.toText(scale);
    sqlite3_result_text(ctx, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
    sqlite3_result_subtype(ctx, ExactDecimalSubtype);
}

} // namespace

std::optional<Decimal> exactDecimalOf(sqlite3_value* value)
{
    if (sqlite3_value_type(value) != SQLITE_TEXT || sqlite3_value_subtype(value) != ExactDecimalSubtype)
        return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return Decimal::fromText(std::string_view(text, std::size_t(sqlite3_value_bytes(value))));
}

// SQL Server's 8115 beyond MONEY's range (its ten-thousandths a 64-bit integer), and
// the same for an amount that the stored REAL cannot give back exactly (more than 15
// significant digits) unless the exact text is taken.
void resultMoney(sqlite3_context* ctx, const Decimal& amount, bool exactText)
{
    const Decimal rounded = amount.roundedTo(4);
    const auto units = Decimal::product(rounded, Decimal::fromInteger(10'000));
    if (!units || !units->toInteger())
        return error(ctx, "Arithmetic overflow error converting expression to data type money.");
    if (exactText)
        return resultKeptOrExact(ctx, rounded, 4, true);
    const auto kept = Decimal::fromDouble(rounded.toDouble());
    if (!kept || kept->toText(4) != rounded.toText(4))
        return error(ctx, "Arithmetic overflow error converting expression to data type money.");
    resultDecimal(ctx, rounded);
}

void resultExactDecimal(sqlite3_context* ctx, const Decimal& value, int scale, int precision, bool exactText)
{
    const Decimal rounded = value.roundedTo(scale);
    if ((!exactText && !rounded.keptAsAmount()) || rounded.integerDigits() > precision - scale)
        return error(ctx, "Arithmetic overflow error converting numeric to data type numeric.");
    resultKeptOrExact(ctx, rounded, scale, exactText);
}

namespace {

// A text written into a number column, as SQL Server converts it; sets the error
// SQL Server raises for a text that is no number of the column's type.
void assignedNumberText(sqlite3_context* ctx, std::string_view text, const ColumnRule& rule)
{
    const bool blank = text.find_first_not_of(' ') == std::string_view::npos;
    const auto number = blank && rule.kind != ColumnRule::Kind::Decimal ? Decimal::fromInteger(0) : Decimal::fromText(text);
    switch (rule.kind) {
    case ColumnRule::Kind::Integer: {
        const bool digits = number && text.find_first_of(".eE") == std::string_view::npos;
        const auto whole = digits ? number->toInteger() : std::nullopt;
        if (whole && *whole >= rule.lowest && *whole <= rule.highest)
            return sqlite3_result_int64(ctx, *whole);
        if (digits)
            return integerTextOverflow(ctx, rule, text);
        return error(ctx, "Conversion failed when converting the varchar value '" + std::string(text) + "' to data type " + rule.type + ".");
    }
    case ColumnRule::Kind::Money:
        if (number)
            return resultMoney(ctx, *number);
        return error(ctx, "Cannot convert a char value to money. The char value has incorrect syntax.");
    case ColumnRule::Kind::Decimal:
        if (number)
            return resultExactDecimal(ctx, *number, rule.scale, rule.precision);
        return error(ctx, "Error converting data type varchar to numeric.");
    default:
        if (number)
            return sqlite3_result_double(ctx, number->toDouble());
        return error(ctx, "Error converting data type varchar to float.");
    }
}

// A value given to a number column, converted as SQL Server converts it to the
// column's type: a text read as a number (its error when it is none), a number cut to
// an integer, an amount rounded to its scale. False when the value stays as it is.
bool convertedNumber(sqlite3_context* ctx, sqlite3_value* value, const ColumnRule& rule)
{
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_TEXT) {
        assignedNumberText(ctx, textOf(value), rule);
        return true;
    }
    if (rule.kind == ColumnRule::Kind::Integer && type == SQLITE_INTEGER) {
        resultInteger(ctx, rule, sqlite3_value_int64(value));
        return true;
    }
    if (rule.kind == ColumnRule::Kind::Integer && type == SQLITE_FLOAT) {
        const double whole = std::trunc(sqlite3_value_double(value));
        if (std::fabs(whole) < 9.2e18)
            resultInteger(ctx, rule, std::int64_t(whole));
        else
            error(ctx, "Arithmetic overflow error converting expression to data type " + rule.type + '.');
        return true;
    }
    if (rule.kind == ColumnRule::Kind::Float && type == SQLITE_INTEGER) {
        sqlite3_result_double(ctx, double(sqlite3_value_int64(value)));
        return true;
    }
    const bool amount = rule.kind == ColumnRule::Kind::Money || rule.kind == ColumnRule::Kind::Decimal;
    const auto number = amount ? decimalOf(value) : std::nullopt;
    if (rule.kind == ColumnRule::Kind::Money && type == SQLITE_FLOAT && !number) {
        error(ctx, "Arithmetic overflow error converting expression to data type money."); // beyond any decimal
        return true;
    }
    if (!number)
        return false;
    if (rule.kind == ColumnRule::Kind::Money)
        resultMoney(ctx, *number);
    else
        resultExactDecimal(ctx, *number, rule.scale, rule.precision);
    return true;
}

// A value given to a BIT column: any number other than zero is 1, as SQL Server
// converts it; texts 'TRUE' and 'FALSE' and those of numbers as well.
bool convertedBit(sqlite3_context* ctx, sqlite3_value* value)
{
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        sqlite3_result_int(ctx, sqlite3_value_double(value) != 0);
        return true;
    }
    return false;
}

ColumnRuleCache* rulesOf(sqlite3_context* ctx) { return static_cast<ColumnRuleCache*>(sqlite3_user_data(ctx)); }

// tsql_assigned(table, column, value): a value written into table.column, checked as
// SQL Server checks it. The column's rule is looked up once for the statement's run.
void assigned(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* value = argv[2];
    const ColumnRule* rule = columnRuleOf(ctx, rulesOf(ctx), argv[0], argv[1], 1);
    if (!rule)
        return sqlite3_result_error_nomem(ctx);
    const int type = sqlite3_value_type(value);
    switch (rule->kind) {
    case ColumnRule::Kind::Text: {
        if (rule->length < 0 || type != SQLITE_TEXT)
            break;
        const std::string_view text = textOf(value);
        if (characterCount(text) <= rule->length)
            break;
        std::string_view kept = text;
        while (!kept.empty() && kept.back() == ' ') // trailing blanks are cut without a word
            kept.remove_suffix(1);
        if (characterCount(kept) > rule->length)
            return error(ctx, "String or binary data would be truncated.");
        return sqlite3_result_text(ctx, text.data(), int(byteOffsetOfCharacter(text, rule->length)), SQLITE_TRANSIENT);
    }
    case ColumnRule::Kind::Integer:
    case ColumnRule::Kind::Float:
    case ColumnRule::Kind::Money:
    case ColumnRule::Kind::Decimal:
        if (convertedNumber(ctx, value, *rule))
            return;
        break;
    case ColumnRule::Kind::Bit:
        if (convertedBit(ctx, value))
            return;
        break;
    case ColumnRule::Kind::DateTime:
        if (type == SQLITE_TEXT)
            return assignedDateText(ctx, textOf(value));
        break;
    case ColumnRule::Kind::Other:
        break;
    }
    sqlite3_result_value(ctx, value);
}

// tsql_isnull(value, replacement, table, column): the value, or when it is NULL the
// replacement converted to the column's type, as SQL Server's ISNULL gives it the type
// of its first argument: a text cut to the column's length without an error, a number
// cut to an integer or rounded to the amounts' scale.
void isNullOfColumn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* replacement = argv[1];
    const int type = sqlite3_value_type(replacement);
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL || type == SQLITE_NULL)
        return sqlite3_result_value(ctx, sqlite3_value_type(argv[0]) != SQLITE_NULL ? argv[0] : replacement);
    const ColumnRule* rule = columnRuleOf(ctx, rulesOf(ctx), argv[2], argv[3], 3);
    if (!rule)
        return sqlite3_result_error_nomem(ctx);
    switch (rule->kind) {
    case ColumnRule::Kind::Text:
        if (rule->length >= 0 && type == SQLITE_TEXT) {
            const std::string_view text = textOf(replacement);
            return sqlite3_result_text(ctx, text.data(), int(byteOffsetOfCharacter(text, rule->length)), SQLITE_TRANSIENT);
        }
        break;
    case ColumnRule::Kind::Integer:
    case ColumnRule::Kind::Float:
    case ColumnRule::Kind::Money:
    case ColumnRule::Kind::Decimal:
        if (convertedNumber(ctx, replacement, *rule))
            return;
        break;
    case ColumnRule::Kind::Bit:
        if (convertedBit(ctx, replacement))
            return;
        break;
    case ColumnRule::Kind::DateTime:
    case ColumnRule::Kind::Other:
        break;
    }
    sqlite3_result_value(ctx, replacement);
}

} // namespace

namespace {

// The rule of a declared type, made once: it is the type's alone. nullptr once
// as many types as a work database declares are kept.
const ColumnRule* ruleOfDeclaredType(std::string_view declared)
{
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    constexpr std::size_t MostTypes = 512;
    static std::mutex guard;
    static std::unordered_map<std::string, const ColumnRule, Hash, std::equal_to<>> rules;
    const std::lock_guard lock(guard);
    if (const auto kept = rules.find(declared); kept != rules.end())
        return &kept->second;
    if (rules.size() >= MostTypes)
        return nullptr;
    return &rules.emplace(std::string(declared), columnRule(std::string(declared))).first->second;
}

// A table's column named by its own name, as declared in the schema the
// connection holds ("" without a type; no statement to prepare: every write
// checks its columns this way); nullptr for a view, a position, a name of the
// row id, or no such column.
const char* declaredInSchema(sqlite3* db, const char* table, sqlite3_value* column)
{
    if (sqlite3_value_type(column) != SQLITE_TEXT)
        return nullptr;
    const auto* name = reinterpret_cast<const char*>(sqlite3_value_text(column));
    for (const char* rowId : {"rowid", "oid", "_rowid_"}) {
        if (sqlite3_stricmp(name, rowId) == 0)
            return nullptr; // the metadata would answer for the row id itself
    }
    const char* declared = nullptr;
    if (sqlite3_table_column_metadata(db, nullptr, table, name, &declared, nullptr, nullptr, nullptr, nullptr) != SQLITE_OK)
        return nullptr;
    return declared ? declared : "";
}

// The rule of a table's column named by its own name whose declared type alone
// makes it (not the INTEGER of an identity); nullptr for any other.
const ColumnRule* ruleByDeclaredType(sqlite3* db, sqlite3_value* table, sqlite3_value* column)
{
    if (sqlite3_value_type(table) != SQLITE_TEXT)
        return nullptr;
    const char* declared = declaredInSchema(db, reinterpret_cast<const char*>(sqlite3_value_text(table)), column);
    if (!declared || sqlite3_stricmp(declared, "INTEGER") == 0)
        return nullptr;
    return ruleOfDeclaredType(declared);
}

} // namespace

const ColumnRule* columnRuleOf(sqlite3_context* ctx, ColumnRuleCache* rules, sqlite3_value* table, sqlite3_value* column,
                               int slot)
{
    if (const auto* known = static_cast<const ColumnRule*>(sqlite3_get_auxdata(ctx, slot)))
        return known;
    const bool named = rules && sqlite3_value_type(table) == SQLITE_TEXT && sqlite3_value_type(column) == SQLITE_TEXT;
    const ColumnRule* rule = named ? rules->find(textOf(table), textOf(column)) : nullptr;
    if (!rule) {
        rule = ruleByDeclaredType(sqlite3_context_db_handle(ctx), table, column);
        if (rule && named)
            rules->keep(textOf(table), textOf(column), rule);
    }
    if (rule) { // kept for the statement's other rows
        sqlite3_set_auxdata(ctx, slot, const_cast<ColumnRule*>(rule), nullptr);
        return rule;
    }
    auto* looked = new ColumnRule(columnRule(declaredColumnType(sqlite3_context_db_handle(ctx), textOf(table), column)));
    sqlite3_set_auxdata(ctx, slot, looked, [](void* p) { delete static_cast<ColumnRule*>(p); });
    return static_cast<const ColumnRule*>(sqlite3_get_auxdata(ctx, slot));
}

namespace {

std::optional<std::string> declaredTypeInSchema(sqlite3* db, std::string_view table, sqlite3_value* column)
{
    const char* declared = declaredInSchema(db, std::string(table).c_str(), column);
    return declared ? std::optional<std::string>(declared) : std::nullopt;
}

} // namespace

namespace {

std::string declaredTypeOf(sqlite3* db, std::string_view table, sqlite3_value* column)
{
    if (std::optional<std::string> type = declaredTypeInSchema(db, table, column))
        return *type;
    sqlite3_stmt* statement = nullptr;
    // by position: among the columns other than the identity (the table's one INTEGER
    // PRIMARY KEY), as SQL Server gives values by position
    const char* sql = "SELECT type FROM pragma_table_info(?1) WHERE typeof(?2) = 'text' AND name = ?2 COLLATE NOCASE "
                      "UNION ALL SELECT * FROM (SELECT type FROM pragma_table_info(?1) WHERE typeof(?2) = 'integer' "
                      "AND NOT (pk = 1 AND upper(type) = 'INTEGER' "
                      "AND (SELECT count(*) FROM pragma_table_info(?1) WHERE pk > 0) = 1) ORDER BY cid LIMIT 1 OFFSET iif(typeof(?2) = 'integer', ?2, 0))";
    std::string type;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, table.data(), int(table.size()), SQLITE_TRANSIENT);
        sqlite3_bind_value(statement, 2, column);
        if (sqlite3_step(statement) == SQLITE_ROW)
            type = std::string(textOf(sqlite3_column_value(statement, 0)));
    }
    sqlite3_finalize(statement);
    return type;
}

// An INTEGER column is an int, unless it is the table's identity, which has the type it
// was declared with.
std::string sqlServerType(sqlite3* db, std::string_view table, sqlite3_value* column, const std::string& declared)
{
    if (sqlite3_stricmp(declared.c_str(), "INTEGER") != 0)
        return declared;
    const std::optional<IdentityColumn> identity = tableIdentity(db, QString::fromUtf8(table.data(), qsizetype(table.size())));
    if (!identity || sqlite3_value_type(column) != SQLITE_TEXT)
        return "int";
    const std::string_view name = textOf(column);
    const bool isIdentity = identity->name.compare(QString::fromUtf8(name.data(), qsizetype(name.size())), Qt::CaseInsensitive) == 0;
    return isIdentity ? identity->type.toStdString() : std::string("int");
}

} // namespace

std::string declaredColumnType(sqlite3* db, std::string_view table, sqlite3_value* column)
{
    return sqlServerType(db, table, column, declaredTypeOf(db, table, column));
}

std::optional<Decimal> decimalOf(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return Decimal::fromInteger(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return Decimal::fromDouble(sqlite3_value_double(value));
    default:
        return std::nullopt;
    }
}

void resultOf(sqlite3_context* ctx, const Decimal& a, const Decimal& b, Operation op)
{
    std::optional<Decimal> result;
    switch (op) {
    case Operation::Add:
        result = Decimal::sum(a, b);
        break;
    case Operation::Subtract:
        result = Decimal::sum(a, b.negated());
        break;
    case Operation::Multiply:
        result = Decimal::product(a, b);
        break;
    case Operation::Divide:
        result = Decimal::quotient(a, b);
        break;
    }
    if (result)
        return resultDecimal(ctx, *result);
    sqlite3_result_double(ctx, floatingResult(a.toDouble(), b.toDouble(), op));
}

void resultOfNumbers(sqlite3_context* ctx, sqlite3_value* a, sqlite3_value* b, Operation op)
{
    const auto x = decimalOf(a);
    const auto y = decimalOf(b);
    if (x && y)
        return resultOf(ctx, *x, *y, op);
    sqlite3_result_double(ctx, floatingResult(sqlite3_value_double(a), sqlite3_value_double(b), op));
}

IntegerType integerTypeOf(sqlite3_value* argument)
{
    if (!argument)
        return {};
    const std::string_view name = textOf(argument);
    if (name == "tinyint")
        return {"tinyint", 0, 255, true};
    if (name == "smallint")
        return {"smallint", INT16_MIN, INT16_MAX, true};
    if (name == "bigint")
        return {"bigint", INT64_MIN, INT64_MAX, true};
    if (name == "int")
        return {"int", INT32_MIN, INT32_MAX, true};
    return {};
}

void resultDecimal(sqlite3_context* ctx, const Decimal& value)
{
    if (!value.keptAsAmount())
        return error(ctx, "Arithmetic overflow error converting expression to data type numeric.");
    sqlite3_result_double(ctx, value.toDouble());
}

// tsql_money(value, cut): a result of MONEY arithmetic kept to MONEY's four decimals,
// cut (a quotient) or rounded (a product), as SQL Server keeps it at each step.
void moneyResult(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const std::optional<Decimal> value = decimalOf(argv[0]);
    if (!value)
        return sqlite3_result_value(ctx, argv[0]);
    constexpr int MoneyDecimals = 4;
    const Decimal kept = sqlite3_value_int(argv[1]) ? value->truncatedTo(MoneyDecimals) : value->roundedTo(MoneyDecimals);
    resultDecimal(ctx, kept);
}

void registerAmountFunctions(sqlite3* db, ColumnRuleCache* rules)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "tsql_multiply", 2, flags, nullptr, multiply, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "tsql_multiply", 3, flags, nullptr, multiply, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "tsql_money", 2, flags, nullptr, moneyResult, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "tsql_sum", 1, flags, nullptr, nullptr, sumStep, sumFinal<false>, nullptr);
    sqlite3_create_function_v2(db, "tsql_sum_bigint", 1, flags, nullptr, nullptr, sumStep, sumFinal<true>, nullptr);
    sqlite3_create_function_v2(db, "tsql_avg", 1, flags, nullptr, nullptr, averageStep, averageFinal, nullptr);
    sqlite3_create_function_v2(db, "tsql_sum_float", 1, flags, nullptr, nullptr, sumStep, floatTotalFinal<false>, nullptr);
    sqlite3_create_function_v2(db, "tsql_avg_float", 1, flags, nullptr, nullptr, averageStep, floatTotalFinal<true>, nullptr);
    sqlite3_create_function_v2(db, "tsql_assigned", 3, SQLITE_UTF8, rules, assigned, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "tsql_isnull", 4, SQLITE_UTF8, rules, isNullOfColumn, nullptr, nullptr, nullptr);
}

} // namespace data::sqlite::tsql

namespace data::sqlite {

void ColumnRuleCache::watchSchemas(std::function<quint64()> schemaGeneration)
{
    m_schemaGeneration = std::move(schemaGeneration);
    m_rules.clear();
    ++m_statement;
}

std::size_t ColumnRuleCache::KeyHash::operator()(const KeyView& key) const
{
    const std::size_t table = std::hash<std::string_view>{}(key.table);
    return table ^ (std::hash<std::string_view>{}(key.column) + 0x9e3779b97f4a7c15ULL + (table << 6) + (table >> 2));
}

// Looked at once a statement: a statement's run sees one schema.
bool ColumnRuleCache::schemasAsKept()
{
    if (!m_schemaGeneration)
        return false;
    if (m_checkedStatement != m_statement) {
        const quint64 generation = m_schemaGeneration();
        if (generation != m_keptGeneration)
            m_rules.clear();
        m_keptGeneration = generation;
        m_checkedStatement = m_statement;
    }
    return true;
}

const tsql::ColumnRule* ColumnRuleCache::find(std::string_view table, std::string_view column)
{
    if (!schemasAsKept())
        return nullptr;
    const auto kept = m_rules.find(KeyView{table, column});
    return kept == m_rules.end() ? nullptr : kept->second;
}

void ColumnRuleCache::keep(std::string_view table, std::string_view column, const tsql::ColumnRule* rule)
{
    constexpr std::size_t MostColumns = 4096; // texts built with names are few; a bound all the same
    if (!schemasAsKept())
        return;
    if (m_rules.size() >= MostColumns)
        m_rules.clear();
    m_rules.emplace(Key{std::string(table), std::string(column)}, rule);
}

} // namespace data::sqlite
