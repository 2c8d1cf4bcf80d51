// The SQL functions and the collation that translated statements call: each
// connection's session, the registration of every part's functions (arithmetic,
// texts, dates, conversions, identities), and the functions of the session itself
// (GUIDs, literals, the login, object ids).

#include "platform/embedded/tsql/tsql_runtime_parts.h"
#include "platform/embedded/tsql/tsql_amounts.h"
#include "platform/embedded/tsql/tsql_single_value.h"
#include "platform/embedded/tsql/tsql_translator.h"
#include "platform/embedded/tsql/tsql_values.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUuid>

#include <sqlite3.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <unordered_map>

namespace data::sqlite {

using namespace tsql;
using namespace runtime;

namespace {

std::mutex sessionsMutex;
std::unordered_map<sqlite3*, Session*> sessions;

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

int collatePolish(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    return comparePolish({static_cast<const char*>(a), size_t(lengthA)}, {static_cast<const char*>(b), size_t(lengthB)});
}

const FunctionEntry functions[] = {
    {"tsql_guid_order", 1, guidOrder, true},
    {"tsql_literal", 2, literalFor, false},
    {"tsql_literal", 4, literalFor, false},
    {"tsql_newid", 0, newId, false},
    {"suser_sname", 0, loginName, false},
    {"is_srvrolemember", 1, isServerRoleMember, false},
    {"tsql_object_id", 1, objectId, false},
    {"tsql_object_id", 2, objectId, false},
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
    for (const std::span<const FunctionEntry> part : {std::span<const FunctionEntry>(functions), arithmeticFunctions(), textFunctions(),
                                                      dateFunctions(), conversionFunctions(), identityFunctions()}) {
        for (const FunctionEntry& entry : part) {
            const int flags = SQLITE_UTF8 | (entry.deterministic ? SQLITE_DETERMINISTIC : 0);
            sqlite3_create_function_v2(db, entry.name, entry.arguments, flags, session, entry.function, nullptr, nullptr,
                                       owner ? destroySession : nullptr);
            owner = false;
        }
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

} // namespace data::sqlite
