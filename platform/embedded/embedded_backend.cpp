#include "platform/embedded/embedded_backend.h"

#include "platform/data/connection.h"
#include "platform/data/parameters.h"
#include "platform/embedded/server_files.h"
#include "platform/embedded/sqlite_errors.h"
#include "platform/embedded/sqlite_util.h"
#include "platform/embedded/tsql/server_error.h"
#include "platform/embedded/tsql/tsql_decimal.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <algorithm>
#include <tuple>
#include <utility>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <sodium.h>

namespace data::sqlite {

namespace {

// Checked in place of a missing or empty hash: a hash of a random password at the
// cost of the server's own, so that refusing an unknown login takes as long as
// refusing a wrong password.
constexpr const char* DummyPasswordHash =
    "$argon2id$v=19$m=65536,t=2,p=1$APzYjkhuqMWYKitYXV0mBA$s80NkfunEce6Lkpddu9G6O8kTj0LHWKmRnnMjiiS2uQ";

// The wait for another program's lock: the option when set, else the one
// limit of every statement, or the time-out (seconds, 0 for none) of the login
// or the request when that is shorter.
int lockWaitMs(int option, int timeoutSeconds)
{
    if (option >= 0)
        return option;
    return timeoutSeconds > 0 ? int(std::min<long long>(timeoutSeconds * 1000LL, LockWaitLimitMs)) : LockWaitLimitMs;
}

// The pause between two tries of a locked database.
constexpr int LockRetryPauseMs = 50;

[[noreturn]] void fail(ProviderErrorList records) { throw DatabaseError(std::move(records)); }

QString quotedName(const QString& name)
{
    QString inner = name;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

bool isMasterName(const QString& name)
{
    return name.isEmpty() || name.compare(QLatin1String("master"), Qt::CaseInsensitive) == 0;
}

bool isAsciiSpace(QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool isAsciiWordCharacter(QChar c) { return (c.unicode() < 0x80 && c.isLetterOrNumber()) || c == u'_'; }

// Whether the statement begins with INSERT, UPDATE, DELETE, REPLACE or WITH.
bool isDataChange(const QString& sql)
{
    QStringView text(sql);
    while (!text.isEmpty() && isAsciiSpace(text.front()))
        text = text.sliced(1);
    for (const QLatin1String keyword : {QLatin1String("INSERT"), QLatin1String("UPDATE"), QLatin1String("DELETE"),
                                        QLatin1String("REPLACE"), QLatin1String("WITH")}) {
        if (text.startsWith(keyword, Qt::CaseInsensitive)
            && (text.size() == keyword.size() || !isAsciiWordCharacter(text.at(keyword.size()))))
            return true;
    }
    return false;
}

// Views that answer SQL Server's catalogue queries on every handle.
const char* const CatalogueViews = R"(
CREATE TEMP VIEW IF NOT EXISTS sysdatabases AS
  SELECT name AS name, rowid AS dbid, file AS filename FROM r27master.r27_databases;
CREATE TEMP VIEW IF NOT EXISTS sysobjects AS
  SELECT name AS name, rowid AS id,
         CASE type WHEN 'table' THEN 'U' WHEN 'view' THEN 'V' WHEN 'trigger' THEN 'TR' ELSE 'K' END AS xtype,
         CASE type WHEN 'table' THEN 'U' WHEN 'view' THEN 'V' WHEN 'trigger' THEN 'TR' ELSE 'K' END AS type
  FROM main.sqlite_master WHERE type IN ('table', 'view', 'trigger');
)";

// The type a parameter is sent with, as SQL Server names it: declared, or else
// that of its value.
QString parameterTypeName(const Parameter& p)
{
    switch (p.type) {
    case FieldType::Boolean: return QStringLiteral("bit");
    case FieldType::TinyInt: return QStringLiteral("tinyint");
    case FieldType::SmallInt: return QStringLiteral("smallint");
    case FieldType::Word:
    case FieldType::Integer: return QStringLiteral("int");
    case FieldType::BigInt: return QStringLiteral("bigint");
    case FieldType::Float: return QStringLiteral("float");
    case FieldType::Currency: return QStringLiteral("money");
    case FieldType::Text: return QStringLiteral("varchar");
    case FieldType::Unknown: break;
    default: return {};
    }
    switch (convert::valueKind(p.value)) {
    case convert::ValueKind::Boolean: return QStringLiteral("bit");
    case convert::ValueKind::Integer: return QStringLiteral("bigint");
    case convert::ValueKind::Float: return QStringLiteral("float");
    case convert::ValueKind::Currency: return QStringLiteral("money");
    default: return p.value.metaType().id() == QMetaType::QString ? QStringLiteral("varchar") : QString();
    }
}

// Identity columns are INTEGER primary keys (the other whole-number columns of the
// work databases are declared by their SQL Server type names): see tableIdentity.
bool declaresIdentity(const QString& declared)
{
    return declared.compare(u"integer", Qt::CaseInsensitive) == 0;
}

// The declared types of the session's tables and the types of a request's
// parameters, for the translation of its text.
class SessionTypes : public TypeLookup {
public:
    SessionTypes(sqlite3* db, std::function<quint64()> schemaGeneration, const QList<Parameter>& parameters)
        : m_db(db), m_schemaGeneration(std::move(schemaGeneration)), m_parameters(parameters) {}

    QString columnType(const QString& table, const QString& column) const override
    {
        const char* declared = nullptr;
        int primaryKey = 0;
        if (sqlite3_table_column_metadata(m_db, nullptr, table.toUtf8().constData(), column.toUtf8().constData(), &declared,
                                          nullptr, nullptr, &primaryKey, nullptr)
                != SQLITE_OK
            || !declared)
            return {};
        // amounts carry their REAL affinity after the type's name ("decimal real(9,2)");
        // an INTEGER column is an int, or the table's identity
        QString type = QString::fromUtf8(declared).toLower();
        if (const qsizetype affinity = type.indexOf(u" real"); affinity > 0)
            type.remove(affinity, 5);
        if (!declaresIdentity(type))
            return type;
        if (!primaryKey)
            return QStringLiteral("int");
        const std::optional<IdentityColumn> identity = tableIdentity(m_db, table);
        return identity && identity->name.compare(column, Qt::CaseInsensitive) == 0 ? identity->type + IdentityMark
                                                                                     : QStringLiteral("int");
    }

    QString parameterType(const QString& name) const override
    {
        for (const Parameter& p : m_parameters) {
            if (Parameters::sameName(p.name, name))
                return parameterTypeName(p);
        }
        return {};
    }

    std::optional<quint64> schemaGeneration() const override { return m_schemaGeneration(); }

private:
    sqlite3* m_db;
    std::function<quint64()> m_schemaGeneration;
    const QList<Parameter>& m_parameters;
};

constexpr int AmountDecimals = 4;

// Whether the REAL an amount is kept as gives it back, by the runtime's one rule.
bool keptByReal(const Currency& amount)
{
    return tsql::Decimal::fromScaled(amount.scaled(), AmountDecimals).keptAsAmount();
}

void bindValue(sqlite3_stmt* stmt, int index, const Parameter& p)
{
    if (p.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    FieldType type = p.type;
    if (type == FieldType::Unknown) {
        if (p.value.metaType() == QMetaType::fromType<Currency>())
            type = FieldType::Currency;
        else if (p.value.metaType().id() == QMetaType::QDate || p.value.metaType().id() == QMetaType::QDateTime)
            type = FieldType::DateTime;
    }
    QVariant value;
    try {
        value = convert::toType(p.value, type);
    } catch (const ConversionError&) {
        if (type == FieldType::DateTime)
            fail({serverError(241, QStringLiteral("Syntax error converting datetime from character string."))});
        if (type == FieldType::Guid)
            fail({serverError(8169, QStringLiteral("Syntax error converting from a character string to uniqueidentifier."))});
        fail({serverError(8114, QStringLiteral("Error converting data type varchar to numeric."))});
    }
    switch (type) {
    case FieldType::Currency: {
        // an amount is a REAL on the embedded server, whole or not (an integer would divide as one)
        const Currency c = value.value<Currency>();
        if (!keptByReal(c))
            fail({serverError(8115, QStringLiteral("Arithmetic overflow error converting expression to data type money."))});
        // the double nearest to the amount, which amountOfReal reads back as it
        sqlite3_bind_double(stmt, index, tsql::Decimal::fromScaled(c.scaled(), AmountDecimals).toDouble());
        return;
    }
    case FieldType::DateTime:
        bindText(stmt, index, convert::storageDateTimeText(value.toDateTime()));
        return;
    default:
        break;
    }
    switch (convert::valueKind(value)) {
    case convert::ValueKind::Boolean:
        sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0);
        return;
    case convert::ValueKind::Integer:
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        return;
    case convert::ValueKind::Float:
        sqlite3_bind_double(stmt, index, value.toDouble());
        return;
    case convert::ValueKind::Bytes: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    default:
        bindText(stmt, index, value.toString());
    }
}

// The amount a REAL stands for (the decimal of 15 significant digits the runtime
// reads it as), rounded to the nearest ten-thousandth: 9 999 999 999 999,99 whole
// and to the grosz, where the double's own digits past the 15th would add to it;
// one beyond MONEY's range refused (8115), never wrapped around to another amount.
Currency amountOfReal(double real)
{
    // below 10^11 a double's error stays far below a ten-thousandth: read it directly
    if (std::fabs(real) < 1e11) {
        const double whole = std::trunc(real);
        return Currency::fromScaled(qint64(whole) * Currency::Scale + std::llround((real - whole) * double(Currency::Scale)));
    }
    const auto amount = tsql::Decimal::fromDouble(real);
    const auto units = amount ? tsql::Decimal::product(amount->roundedTo(AmountDecimals), tsql::Decimal::fromInteger(Currency::Scale))
                              : std::nullopt;
    const auto scaled = units ? units->toInteger() : std::nullopt;
    if (!scaled)
        fail({serverError(8115, QStringLiteral("Arithmetic overflow error converting expression to data type money."))});
    return Currency::fromScaled(*scaled);
}

void fillCell(RowStore& store, Cell& cell, sqlite3_stmt* stmt, int column, int storage, FieldType type)
{
    switch (storage) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, column);
        if (type == FieldType::Currency)
            RowStore::setMoney(cell, Currency::fromUnits(v));
        else
            RowStore::setInt(cell, v);
        return;
    }
    case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(stmt, column);
        if (type == FieldType::Currency) // amounts are rounded to the nearest ten-thousandth once, here
            RowStore::setMoney(cell, amountOfReal(d));
        else
            RowStore::setFloat(cell, d);
        return;
    }
    case SQLITE_TEXT: {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        const std::size_t length = std::size_t(sqlite3_column_bytes(stmt, column));
        std::int64_t key = 0;
        if (type == FieldType::DateTime && parseIsoDateTimeKey(text, length, &key)) {
            RowStore::setDateTimeKey(cell, key);
            return;
        }
        if (type == FieldType::Currency) {
            if (auto amount = Currency::parse(QString::fromUtf8(text, qsizetype(length)))) {
                RowStore::setMoney(cell, *amount);
                return;
            }
        }
        store.setText(cell, text, length);
        return;
    }
    case SQLITE_BLOB:
        store.setBytes(cell, static_cast<const char*>(sqlite3_column_blob(stmt, column)),
                       std::size_t(sqlite3_column_bytes(stmt, column)));
        return;
    default:
        return;
    }
}

// Reads the step's row into the store's row `index`. An expression of the work
// database that gives decimals reckons on amounts, as SQL Server's decimal and
// money expressions do: its column becomes Currency at its first decimal value.
// `types` are the columns' types as read so far; answers whether one changed.
bool readRow(sqlite3_stmt* stmt, RowStore& store, int index, std::vector<FieldType>& types, QList<ColumnInfo>& columns)
{
    bool retyped = false;
    Cell* row = store.row(index);
    for (int c = 0; c < int(types.size()); ++c) {
        const int storage = sqlite3_column_type(stmt, c);
        if (storage == SQLITE_NULL)
            continue;
        FieldType& type = types[std::size_t(c)];
        if (storage == SQLITE_FLOAT && type == FieldType::Unknown) {
            type = columns[c].type = FieldType::Currency;
            retyped = true;
        }
        fillCell(store, row[c], stmt, c, storage, type);
    }
    return retyped;
}

std::vector<FieldType> typesOf(const QList<ColumnInfo>& columns)
{
    std::vector<FieldType> types;
    for (const ColumnInfo& column : columns)
        types.push_back(column.type);
    return types;
}

bool onlySpaceLeft(const char* text, const char* end)
{
    return std::all_of(text, end, [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// Work sessions see the server's catalogue (for sysdatabases and the role
// procedures) but may neither read the password hashes nor change it.
int guardServerCatalogue(void*, int action, const char*, const char* column, const char* schema, const char*)
{
    if (!schema || std::strcmp(schema, "r27master") != 0)
        return SQLITE_OK;
    switch (action) {
    case SQLITE_READ:
        return column && std::strcmp(column, "password_hash") == 0 ? SQLITE_IGNORE : SQLITE_OK;
    case SQLITE_SELECT:
    case SQLITE_FUNCTION:
        return SQLITE_OK;
    default:
        return SQLITE_DENY;
    }
}

// Attaches master.sqlite for the catalogue views, read-only to the session.
void attachServerCatalogue(sqlite3* db, const QString& masterPath)
{
    int rc = sqlite3_exec(db, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        Statement attach;
        sqlite3_prepare_v2(db, "ATTACH DATABASE ? AS r27master", -1, attach.out(), nullptr);
        bindText(attach.get(), 1, masterPath);
        rc = sqlite3_step(attach.get());
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, CatalogueViews, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(errorsFromSqlite(db, rc, QString(), QStringLiteral("master")));
    sqlite3_set_authorizer(db, &guardServerCatalogue, nullptr);
}

} // namespace

EmbeddedBackend::EmbeddedBackend(EmbeddedOptions options) : m_options(std::move(options)) {}

EmbeddedBackend::~EmbeddedBackend() { close(); }

void EmbeddedBackend::close()
{
    m_openRead = nullptr;
    closeHandle();
    m_db = nullptr;
    m_transactions.forget();
}

// The handle goes, with what was kept of it.
void EmbeddedBackend::closeHandle()
{
    m_prepared.clear();
    m_identities.forget();
    if (m_columnRules)
        m_columnRules->watchSchemas({});
    m_columnRules = nullptr;
    m_schemas.forget();
    sqlite3_close_v2(m_db);
}

// The handle becomes the session's: what the batches count is read through it,
// and the rules of the columns its statements write are kept while its schemas stay.
void EmbeddedBackend::adoptHandle(sqlite3* db)
{
    m_db = db;
    m_transactions.forget();
    m_counters = {};
    registerStatementCounters(m_db, &m_counters);
    waitForLocksOn(m_db);
    m_columnRules = columnRulesOf(m_db);
    if (m_columnRules)
        m_columnRules->watchSchemas([this] { return schemaGeneration(); });
}

void EmbeddedBackend::failSqlite(int rc, const QString& sql) { fail(errorsFromSqlite(m_db, rc, sql, m_database)); }

void EmbeddedBackend::open(const ConnectionParams& params)
{
    close();
    m_folder = m_options.folder.isEmpty() ? embeddedServerFolder() : m_options.folder;
    m_lockWaitMs = lockWaitMs(m_options.lockWaitMs, params.timeoutSeconds);
    m_hasDeadline = false;
    {
        Handle master;
        openServerMaster(master, m_folder, m_lockWaitMs);
        m_login = verifyLogin(master.get(), params);
        if (!isMasterName(params.database) && databaseFileIn(master.get(), m_folder, params.database).isEmpty())
            fail({connectionError(4060, QStringLiteral("Cannot open database requested in login '%1'. Login fails.").arg(params.database),
                                  QStringLiteral("42000"))});
    }
    QString canonical;
    adoptHandle(openDatabase(params.database, &canonical));
    m_database = canonical;
    m_settings.clear();
}

QString EmbeddedBackend::verifyLogin(sqlite3* master, const ConnectionParams& params)
{
    Statement login;
    int rc = sqlite3_prepare_v2(master, "SELECT password_hash, name FROM r27_logins WHERE name = ?", -1, login.out(), nullptr);
    if (rc == SQLITE_OK) {
        bindText(login.get(), 1, params.user);
        rc = sqlite3_step(login.get());
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        fail(errorsFromSqlite(master, rc, QString(), QStringLiteral("master")));
    const char* stored = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(login.get(), 0)) : nullptr;
    const bool usable = stored && *stored;
    // Checked whatever the row holds, so that every refusal takes as long.
    const bool matches = passwordMatches(usable ? stored : DummyPasswordHash, params.password);
    if (!usable || !matches)
        fail({makeError(hresult::LoginFailed, 18456, QStringLiteral("Login failed for user '%1'.").arg(params.user),
                        QStringLiteral("42000"))});
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(login.get(), 1)));
}

bool EmbeddedBackend::passwordMatches(const char* hash, const QString& password)
{
    if (m_options.checkingPassword)
        m_options.checkingPassword(hash);
    const QByteArray utf8 = password.toUtf8();
    return sodium_init() >= 0 && crypto_pwhash_str_verify(hash, utf8.constData(), std::size_t(utf8.size())) == 0;
}

QString EmbeddedBackend::listedDatabaseFile(const QString& name, QString* canonicalName)
{
    Handle master;
    openServerMaster(master, m_folder, m_lockWaitMs);
    const QString path = databaseFileIn(master.get(), m_folder, name, canonicalName);
    if (path.isEmpty())
        fail({serverError(911, QStringLiteral("Could not locate entry in sysdatabases for database '%1'. No entry found "
                                              "with that name. Make sure that the name is entered correctly.").arg(name))});
    return path;
}

sqlite3* EmbeddedBackend::openDatabase(const QString& name, QString* canonicalName)
{
    // One handle per connection, used by one thread: no locking inside SQLite.
    Handle db;
    if (isMasterName(name)) {
        *canonicalName = QStringLiteral("master");
        if (sqlite3_open_v2(":memory:", db.out(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            fail({connectionError(0, QStringLiteral("Out of memory while opening a session."), QStringLiteral("HY000"))});
        sqlite3_busy_timeout(db.get(), m_lockWaitMs);
    } else {
        const QString path = listedDatabaseFile(name, canonicalName);
        openDatabaseFile(db, path, *canonicalName, m_lockWaitMs);
    }
    setUpHandle(db.get());
    setTsqlSessionLogin(db.get(), m_login);
    sqlite3_progress_handler(db.get(), 1000, &EmbeddedBackend::progress, this);
    attachServerCatalogue(db.get(), masterFilePath(m_folder));
    return db.release();
}

void EmbeddedBackend::useDatabase(const QString& name)
{
    if (name.compare(m_database, Qt::CaseInsensitive) == 0 || (isMasterName(name) && isMasterName(m_database)))
        return;
    QString canonical;
    sqlite3* db = openDatabase(name, &canonical);
    try {
        copyTemporaryObjects(m_db, db);
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    closeHandle();
    adoptHandle(db);
    m_database = canonical;
    for (const auto& [option, value] : m_settings)
        setTsqlSessionOption(m_db, option, value);
}

void EmbeddedBackend::copyTemporaryObjects(sqlite3* from, sqlite3* to)
{
    static const QRegularExpression createHead(QStringLiteral(R"(^\s*CREATE\s+(?:TEMP\s+|TEMPORARY\s+)?(TABLE|VIEW|TRIGGER)\b)"),
                                               QRegularExpression::CaseInsensitiveOption);
    Statement objects;
    sqlite3_prepare_v2(from,
                       "SELECT type, name, sql FROM temp.sqlite_master WHERE sql IS NOT NULL "
                       "AND name NOT IN ('sysdatabases', 'sysobjects') "
                       "ORDER BY CASE type WHEN 'table' THEN 0 WHEN 'index' THEN 1 ELSE 2 END",
                       -1, objects.out(), nullptr);
    while (sqlite3_step(objects.get()) == SQLITE_ROW) {
        const QString type = columnText(objects.get(), 0);
        const QString name = columnText(objects.get(), 1);
        QString sql = columnText(objects.get(), 2);
        sql.replace(createHead, QStringLiteral("CREATE TEMP \\1"));
        char* message = nullptr;
        if (sqlite3_exec(to, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            const QString text = QString::fromUtf8(message ? message : "");
            sqlite3_free(message);
            fail({serverError(0, QStringLiteral("The temporary object '%1' cannot be carried over: %2").arg(name, text))});
        }
        if (type != u"table")
            continue;
        Statement read, write;
        sqlite3_prepare_v2(from, ("SELECT * FROM temp." + quotedName(name)).toUtf8().constData(), -1, read.out(), nullptr);
        const int columns = sqlite3_column_count(read.get());
        QStringList markers;
        for (int i = 0; i < columns; ++i)
            markers.append(QStringLiteral("?"));
        sqlite3_prepare_v2(to, ("INSERT INTO temp." + quotedName(name) + " VALUES (" + markers.join(u',') + ")").toUtf8().constData(),
                           -1, write.out(), nullptr);
        while (sqlite3_step(read.get()) == SQLITE_ROW) {
            for (int i = 0; i < columns; ++i)
                sqlite3_bind_value(write.get(), i + 1, sqlite3_column_value(read.get(), i));
            if (sqlite3_step(write.get()) != SQLITE_DONE)
                fail(errorsFromSqlite(to, sqlite3_errcode(to), QString(), m_database));
            sqlite3_reset(write.get());
        }
    }
}

int EmbeddedBackend::progress(void* self)
{
    auto* backend = static_cast<EmbeddedBackend*>(self);
    return backend->m_hasDeadline && std::chrono::steady_clock::now() > backend->m_deadline ? 1 : 0;
}

// SQLite's own wait, with the program told once a wait that it waits; the
// pauses go through the file system layer's sleep, as SQLite's own do.
int EmbeddedBackend::waitForLock(void* self, int tries)
{
    auto* backend = static_cast<EmbeddedBackend*>(self);
    if (tries == 0) {
        backend->m_lockWaited = 0;
        noticeLockWait(backend->m_database);
    }
    const int left = backend->m_lockWaitMs - backend->m_lockWaited;
    if (left <= 0)
        return 0;
    backend->m_lockWaited += sqlite3_sleep(std::min(left, LockRetryPauseMs));
    return 1;
}

void EmbeddedBackend::waitForLocksOn(sqlite3* db)
{
    sqlite3_busy_handler(db, &EmbeddedBackend::waitForLock, this);
}

void EmbeddedBackend::startRequest(const Request& request)
{
    m_lockWaitMs = lockWaitMs(m_options.lockWaitMs, request.timeoutSeconds);
    waitForLocksOn(m_db);
    m_hasDeadline = request.timeoutSeconds > 0;
    m_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(request.timeoutSeconds);
    m_schemas.requestStarts();
}

quint64 EmbeddedBackend::schemaGeneration() { return m_schemas.generation(m_db); }

ExecuteResult EmbeddedBackend::execute(const Request& request)
{
    refuseWhileReading();
    return runRequest(request);
}

void EmbeddedBackend::refuseWhileReading() const
{
    if (m_openRead)
        fail({makeError(hresult::CommandError, 0, QStringLiteral("Invalid cursor state"), QStringLiteral("24000"))});
}

void EmbeddedBackend::releaseRead(const RowCursor* read)
{
    if (m_openRead == read)
        m_openRead = nullptr;
}

// The statement of a forward read, stepped a row at a time into a store of one row.
// The time the caller takes between rows is not the server's: the request's
// time-out counts only the steps.
class EmbeddedBackend::Cursor final : public RowCursor {
public:
    // `firstStep`: what the statement's first step answered.
    Cursor(EmbeddedBackend& backend, sqlite3_stmt* stmt, QString sql, QList<ColumnInfo> columns, int firstStep)
        : RowCursor(std::move(columns)),
          m_backend(backend),
          m_stmt(stmt),
          m_sql(std::move(sql)),
          m_types(typesOf(m_columns)),
          m_row(int(m_columns.size())),
          m_step(firstStep)
    {
        m_store = &m_row;
        if (backend.m_hasDeadline)
            m_timeLeft = backend.m_deadline - std::chrono::steady_clock::now();
    }
    ~Cursor() override { finish(); }

    // The text whose statement this is: kept for its next run once the cursor is done.
    void holdText(const QString& key, std::shared_ptr<PreparedText> text)
    {
        m_textKey = key;
        m_text = std::move(text);
    }

    bool next() override
    {
        if (m_done)
            return false;
        if (m_stepped)
            step();
        m_stepped = true;
        if (m_step == SQLITE_ROW) {
            m_row.clear();
            m_retyped = readRow(m_stmt, m_row, m_row.appendRow(), m_types, m_columns) || m_retyped;
            ++m_rows;
            return true;
        }
        struct Finish {
            Cursor& cursor;
            ~Finish() { cursor.finish(); }
        } finish{*this};
        if (m_step != SQLITE_DONE)
            m_backend.failSqlite(m_step, m_sql);
        m_backend.m_counters.rowCount = m_rows;
        return false;
    }

private:
    void step()
    {
        m_backend.m_hasDeadline = m_timeLeft.has_value();
        if (!m_timeLeft) {
            m_step = sqlite3_step(m_stmt);
            return;
        }
        m_backend.m_deadline = std::chrono::steady_clock::now() + *m_timeLeft;
        m_step = sqlite3_step(m_stmt);
        m_timeLeft = m_backend.m_deadline - std::chrono::steady_clock::now();
    }

    // Leaves the statement as a finished run does: reset, with no lock and no values.
    void finish()
    {
        if (std::exchange(m_done, true))
            return;
        m_backend.releaseRead(this);
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        if (m_text)
            m_backend.keepPrepared(m_textKey, std::move(m_text));
    }

    EmbeddedBackend& m_backend;
    sqlite3_stmt* m_stmt;
    QString m_sql;
    std::vector<FieldType> m_types;
    RowStore m_row;
    int m_step;
    bool m_stepped = false; // the step answered has been read
    bool m_done = false;
    int m_rows = 0;
    std::optional<std::chrono::steady_clock::duration> m_timeLeft;
    QString m_textKey;
    std::shared_ptr<PreparedText> m_text;
};

// A result buffered for a forward read, holding the connection as a streamed one does.
class EmbeddedBackend::BufferedRead final : public RowCursor {
public:
    BufferedRead(EmbeddedBackend& backend, std::unique_ptr<RowCursor> rows)
        : RowCursor(rows->columns()), m_backend(backend), m_rows(std::move(rows))
    {
        m_store = &m_rows->store();
        m_storeRow = m_rows->storeRow();
    }
    ~BufferedRead() override { m_backend.releaseRead(this); }

    bool next() override
    {
        if (!m_rows->next()) {
            m_backend.releaseRead(this);
            return false;
        }
        m_storeRow = m_rows->storeRow();
        return true;
    }

private:
    EmbeddedBackend& m_backend;
    std::unique_ptr<RowCursor> m_rows;
};

std::unique_ptr<RowCursor> EmbeddedBackend::openForward(const Request& request)
{
    refuseWhileReading();
    ForwardRun run;
    ExecuteResult result;
    {
        struct Run {
            EmbeddedBackend& backend;
            ForwardRun* outer;
            ~Run() { backend.m_forward = outer; }
        } scope{*this, std::exchange(m_forward, &run)};
        result = runRequest(request);
    }
    std::unique_ptr<RowCursor> read;
    if (run.cursor)
        read = std::move(run.cursor);
    else if (std::unique_ptr<RowCursor> rows = bufferedCursor(std::move(result)))
        read = std::make_unique<BufferedRead>(*this, std::move(rows));
    m_openRead = read.get();
    return read;
}

ExecuteResult EmbeddedBackend::runRequest(const Request& request)
{
    startRequest(request);
    ExecuteResult result;
    if (request.kind == Request::Kind::Procedure) {
        runProcedure(request.text, request.parameters, result, m_forward != nullptr);
        return result;
    }
    TranslatedBatch batch;
    try {
        const SessionTypes types(m_db, [this] { return schemaGeneration(); }, request.parameters);
        batch = m_translator.translate(request.text, &types);
    } catch (const TsqlSyntaxError& error) {
        fail({serverError(error.nativeError(), QString::fromStdString(error.what()))});
    }
    m_counters.tranCount = m_transactions.count(m_db);
    ProviderErrorList statementErrors; // of statements that failed alone: raised once the batch has run
    for (qsizetype next = 0; next < batch.size();) {
        const TranslatedStatement& statement = batch[next++];
        try {
            switch (statement.kind) {
            case TranslatedStatement::Kind::Sql:
                runStatementOf(statement, request.parameters, result, next == batch.size());
                continue;
            case TranslatedStatement::Kind::Exec:
                runExec(statement, request.parameters, result);
                continue;
            case TranslatedStatement::Kind::Jump:
                next = statement.jump;
                continue;
            case TranslatedStatement::Kind::If:
                if (!conditionHolds(statement.sql, request.parameters))
                    next = statement.jump;
                break;
            case TranslatedStatement::Kind::Transaction:
                m_transactions.run(m_db, statement.name, statement.value, m_database);
                m_counters.tranCount = m_transactions.count(m_db);
                break;
            case TranslatedStatement::Kind::Use:
                useDatabase(statement.name);
                break;
            case TranslatedStatement::Kind::SetOption:
                if (statement.name == u"IDENTITY_INSERT")
                    checkIdentityInsert(statement.value);
                m_settings.append({statement.name, statement.value});
                setTsqlSessionOption(m_db, statement.name, statement.value);
                break;
            }
        } catch (const DatabaseError& error) {
            statementErrors.append(error.records());
            if (error.records().isEmpty() || !endsStatementOnly(error.records().constFirst().nativeError))
                fail(std::move(statementErrors));
        }
        m_counters.rowCount = 0; // as SQL Server: statements that touch no rows count none
    }
    if (!statementErrors.isEmpty())
        fail(std::move(statementErrors));
    return result;
}

void EmbeddedBackend::runStatementOf(const TranslatedStatement& statement, const QList<Parameter>& params, ExecuteResult& result,
                                     bool lastOfBatch)
{
    // A data set shows a batch's first result: it is left running when nothing
    // follows it, and buffered otherwise, so that the statements after it see
    // what they would see after the whole read.
    const bool resultGiven = std::any_of(result.resultSets.begin(), result.resultSets.end(),
                                         [](const ResultSet& set) { return !set.columns.isEmpty(); });
    const bool stream = m_forward && !m_forward->cursor && !resultGiven && lastOfBatch;
    if (!statement.intoTable.isEmpty())
        return runSelectInto(statement, params, result);
    if (statement.insertedTable.isEmpty())
        return runSql(statement.sql, params, result, statement.computedColumns, stream);
    const std::optional<IdentityColumn> identity =
        m_identities.of(m_db, schemaGeneration(), statement.insertedTable, statement.insertedSchema);
    refuseInsertWithoutIdentity(statement, identity);
    try {
        const QString sql = statement.positionalTarget.isEmpty() ? statement.sql : withoutIdentityColumn(statement, identity);
        runSql(sql, params, result, statement.computedColumns, stream);
    } catch (const DatabaseError& error) {
        const int native = error.records().isEmpty() ? 0 : error.records().constFirst().nativeError;
        if (isConstraintViolation(native))
            useUpIdentity(m_db, statement.insertedSchema, statement.insertedTable);
        if (!statement.positionalTarget.isEmpty() && (native == 120 || native == 121))
            fail({valuesNotMatchingTable()});
        if (identity && identityExhausted(statement))
            fail({serverError(IdentityOverflowError, identityOverflowText(identity->type))});
        throw;
    }
}

// Whether the table's identity has handed out the row id's last value: SQLite then
// answers that the database is full.
bool EmbeddedBackend::identityExhausted(const TranslatedStatement& insert)
{
    if ((sqlite3_errcode(m_db) & 0xff) != SQLITE_FULL)
        return false;
    Statement sequence;
    const QByteArray sql = "SELECT seq FROM " + quotedName(insert.insertedSchema.isEmpty() ? QStringLiteral("main")
                                                                                          : insert.insertedSchema).toUtf8()
        + ".sqlite_sequence WHERE name = ?1";
    if (sqlite3_prepare_v2(m_db, sql.constData(), -1, sequence.out(), nullptr) != SQLITE_OK)
        return false;
    bindText(sequence.get(), 1, insert.insertedTable);
    return sqlite3_step(sequence.get()) == SQLITE_ROW
        && sqlite3_column_int64(sequence.get(), 0) == std::numeric_limits<sqlite3_int64>::max();
}

ProviderErrorRecord EmbeddedBackend::valuesNotMatchingTable()
{
    return serverError(213, QStringLiteral("Column name or number of supplied values does not match table definition."));
}

// While the session has IDENTITY_INSERT on for the table, an INSERT gives the identity
// its value by the column list (545 without it in the list, 8101 without a list).
void EmbeddedBackend::refuseInsertWithoutIdentity(const TranslatedStatement& insert, const std::optional<IdentityColumn>& identity)
{
    if (!identity)
        return;
    const QString allowed = identityInsertTable(m_db);
    if (allowed.isEmpty() || allowed != insert.insertedTable.toLower())
        return;
    if (!insert.positionalTarget.isEmpty())
        fail({explicitIdentityWithoutList(insert.insertedTable)});
    if (!insert.insertedColumns.contains(identity->name, Qt::CaseInsensitive))
        fail({serverError(545, QStringLiteral("Explicit value must be specified for identity column in table '%1' either when "
                                              "IDENTITY_INSERT is set to ON or when a replication user is inserting into a NOT "
                                              "FOR REPLICATION identity column.")
                                   .arg(insert.insertedTable))});
}

ProviderErrorRecord EmbeddedBackend::explicitIdentityWithoutList(const QString& table)
{
    return serverError(8101, QStringLiteral("An explicit value for the identity column in table '%1' can only be specified when "
                                            "a column list is used and IDENTITY_INSERT is ON.")
                                 .arg(table));
}

// SET IDENTITY_INSERT <table> ON|OFF ("<table> ON"): the table must exist (1088) and
// have an identity (8106); one table of the session at a time has it on (8107).
void EmbeddedBackend::checkIdentityInsert(const QString& setting)
{
    const QString table = setting.left(setting.lastIndexOf(u' '));
    if (sqlite3_table_column_metadata(m_db, nullptr, table.toUtf8().constData(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr)
        != SQLITE_OK)
        fail({serverError(1088, QStringLiteral("Cannot find the object \"%1\" because it does not exist or you do not have "
                                               "permissions.").arg(table))});
    if (!tableIdentity(m_db, table))
        fail({serverError(8106, QStringLiteral("Table '%1' does not have the identity property. Cannot perform SET operation.")
                                    .arg(table))});
    const QString current = identityInsertTable(m_db);
    if (setting.endsWith(u" ON", Qt::CaseInsensitive) && !current.isEmpty() && current != table.toLower())
        fail({serverError(8107, QStringLiteral("IDENTITY_INSERT is already ON for table '%1'. Cannot perform SET operation for "
                                               "table '%2'.").arg(current, table))});
}

// An INSERT that names no columns, given the names of the columns other than the
// table's identity, as SQL Server fills them. Its values must match those columns
// (213), a value for the identity as well needing a column list (8101).
QString EmbeddedBackend::withoutIdentityColumn(const TranslatedStatement& insert, const std::optional<IdentityColumn>& identity)
{
    const QByteArray table = insert.insertedTable.toUtf8();
    const QByteArray schema = insert.insertedSchema.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (const int rc = sqlite3_prepare_v2(m_db, "SELECT name FROM pragma_table_info(?1, ?2)", -1, &stmt, nullptr); rc != SQLITE_OK)
        failSqlite(rc, insert.sql);
    sqlite3_bind_text(stmt, 1, table.constData(), int(table.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, schema.constData(), int(schema.size()), SQLITE_TRANSIENT);
    QStringList others;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        if (!identity || name.compare(identity->name, Qt::CaseInsensitive) != 0)
            others.append(quotedName(name));
    }
    sqlite3_finalize(stmt);
    if (insert.positionalValues >= 0 && insert.positionalValues != others.size()) {
        if (identity && insert.positionalValues == others.size() + 1)
            fail({explicitIdentityWithoutList(insert.insertedTable)});
        fail({valuesNotMatchingTable()});
    }
    const QString target = u"INSERT INTO " + insert.positionalTarget + u' ';
    const qsizetype at = insert.sql.indexOf(target);
    if (!identity || at < 0)
        return insert.sql;
    return QString(insert.sql).insert(at + target.size(), u'(' + others.join(u", ") + u") ");
}

// SELECT ... INTO #X, as SQL Server makes the table: its columns take the declared
// types of the query's (a column's type and length; an expression has none), and
// the table is not left behind when the query fails.
void EmbeddedBackend::runSelectInto(const TranslatedStatement& statement, const QList<Parameter>& params, ExecuteResult& result)
{
    ExecuteResult created;
    runSql(u"CREATE TEMP TABLE " + statement.intoTable + u" (" + columnsOfQuery(statement.intoQuery, statement.intoTypes) + u')',
           {}, created);
    try {
        runSql(u"INSERT INTO " + statement.intoTable + u' ' + statement.intoQuery, params, result);
    } catch (const DatabaseError&) {
        ExecuteResult dropped;
        runSql(u"DROP TABLE " + statement.intoTable, {}, dropped);
        throw;
    }
}

// Whether the result column `index` of `query` is a column, of a table the query names
// itself (not one behind a view, which may join it outward), that holds no NULL
// (declared NOT NULL, or a primary key's).
bool EmbeddedBackend::holdsNoNull(sqlite3_stmt* stmt, int index, const QString& query) const
{
    const char* database = sqlite3_column_database_name(stmt, index);
    const char* table = sqlite3_column_table_name(stmt, index);
    const char* column = sqlite3_column_origin_name(stmt, index);
    if (!database || !table || !column || !query.contains(QString::fromUtf8(table), Qt::CaseInsensitive))
        return false;
    int notNull = 0;
    int primaryKey = 0;
    return sqlite3_table_column_metadata(m_db, database, table, column, nullptr, nullptr, &notNull, &primaryKey, nullptr) == SQLITE_OK
        && (notNull || primaryKey);
}

// SQL Server's new table keeps the identity of the one table it copies, selected once
// as it is: not through a join, a UNION or a grouping, nor listed twice.
std::optional<EmbeddedBackend::CopiedIdentity> EmbeddedBackend::copiedIdentity(sqlite3_stmt* stmt, const QString& query) const
{
    static const QRegularExpression identityLost(QStringLiteral(R"(\b(JOIN|UNION|EXCEPT|INTERSECT|GROUP)\b)"),
                                                 QRegularExpression::CaseInsensitiveOption);
    if (query.contains(identityLost))
        return std::nullopt;
    std::optional<CopiedIdentity> copied;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        const char* database = sqlite3_column_database_name(stmt, i);
        const char* table = sqlite3_column_table_name(stmt, i);
        const char* column = sqlite3_column_origin_name(stmt, i);
        if (!database || !table || !column)
            continue;
        const std::optional<IdentityColumn> identity =
            tableIdentity(m_db, QString::fromUtf8(table), QString::fromUtf8(database));
        if (!identity || identity->name.compare(QString::fromUtf8(column), Qt::CaseInsensitive) != 0)
            continue;
        if (copied)
            return std::nullopt; // listed twice: neither column is an identity
        copied = CopiedIdentity{i, identity->type};
    }
    return copied;
}

// The column definitions of a table made from a query's result columns; texts keep
// the work database's collation. A column taken from a table's column that holds no
// NULL holds none either, as SQL Server copies it, unless an outer join or a UNION
// may bring a NULL into it.
QString EmbeddedBackend::columnsOfQuery(const QString& query, const QHash<QString, QString>& expressionTypes)
{
    static const QRegularExpression nullsBroughtIn(QStringLiteral(R"(\b(LEFT|RIGHT|FULL|OUTER|UNION)\b)"),
                                                   QRegularExpression::CaseInsensitiveOption);
    const QByteArray text = query.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (const int rc = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, nullptr); rc != SQLITE_OK)
        failSqlite(rc, query);
    const std::optional<CopiedIdentity> identity = copiedIdentity(stmt, query);
    const bool copiesNullability = !query.contains(nullsBroughtIn);
    QStringList columns;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        QString column = quotedName(name);
        if (identity && identity->index == i) {
            columns.append(identityColumnDefinition(column, identity->type, true));
            continue;
        }
        if (const char* declared = sqlite3_column_decltype(stmt, i)) {
            QString type = QString::fromUtf8(declared);
            if (declaresIdentity(type)) // an identity not kept, or an INTEGER column of a key
                type = QStringLiteral("int");
            column += u' ' + type;
            if (type.contains(u"char", Qt::CaseInsensitive) || type.contains(u"text", Qt::CaseInsensitive))
                column += QStringLiteral(" COLLATE ") + QLatin1String(PolishCollation);
        } else if (const QString type = expressionTypes.value(name); !type.isEmpty()) {
            column += u' ' + withExactAmountAffinity(type);
            if (type.contains(u"char", Qt::CaseInsensitive) || type.contains(u"date", Qt::CaseInsensitive))
                column += QStringLiteral(" COLLATE ") + QLatin1String(PolishCollation);
        }
        if (copiesNullability && holdsNoNull(stmt, i, query))
            column += QStringLiteral(" NOT NULL");
        columns.append(column);
    }
    sqlite3_finalize(stmt);
    return columns.join(u", ");
}

bool EmbeddedBackend::conditionHolds(const QString& condition, const QList<Parameter>& params)
{
    ExecuteResult answer;
    runSql(QStringLiteral("SELECT CASE WHEN ") + condition + QStringLiteral(" THEN 1 ELSE 0 END"), params, answer);
    const RowStore& rows = answer.resultSets.front().rows;
    return rows.cell(0, 0).integer == 1;
}

void EmbeddedBackend::runExec(const TranslatedStatement& statement, const QList<Parameter>& params, ExecuteResult& result)
{
    const QList<Parameter> arguments = evaluateExecArguments(statement.name, statement.arguments, params);
    if (statement.insertTarget.isEmpty()) {
        runProcedure(statement.name, arguments, result);
        return;
    }
    // INSERT ... EXEC: the procedure's rows go into the table, not to the client.
    ExecuteResult produced;
    runProcedure(statement.name, arguments, produced);
    if (produced.resultSets.empty())
        return;
    insertRows(statement.insertTarget, produced.resultSets.back());
    result.rowsAffected = produced.resultSets.back().rows.rowCount();
    m_counters.rowCount = result.rowsAffected;
}

void EmbeddedBackend::insertRows(const QString& target, const ResultSet& rows)
{
    const int columns = rows.rows.columnCount();
    QStringList markers;
    for (int c = 1; c <= columns; ++c)
        markers << QStringLiteral("?%1").arg(c);
    const QString sql = QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(target, markers.join(QLatin1Char(',')));
    Statement stmt;
    const int rc = sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, stmt.out(), nullptr);
    if (rc != SQLITE_OK)
        failSqlite(rc, sql);
    for (int r = 0; r < rows.rows.rowCount(); ++r) {
        sqlite3_reset(stmt.get());
        for (int c = 0; c < columns; ++c) {
            Parameter value;
            value.type = rows.columns[c].type;
            value.value = rows.rows.value(rows.rows.cell(r, c), rows.columns[c].type);
            bindValue(stmt.get(), c + 1, value);
        }
        const int step = sqlite3_step(stmt.get());
        if (step != SQLITE_DONE)
            failSqlite(step, sql);
    }
}

void EmbeddedBackend::runSql(const QString& sql, const QList<Parameter>& params, ExecuteResult& result,
                             const ComputedColumns& computedColumns, bool streamLast)
{
    std::shared_ptr<PreparedText> text = takePrepared(sql);
    struct KeepAfterwards {
        EmbeddedBackend& backend;
        const QString& sql;
        std::shared_ptr<PreparedText>& text;
        ~KeepAfterwards() { backend.keepPrepared(sql, std::move(text)); }
    } keep{*this, sql, text};
    for (std::size_t index = 0;; ++index) {
        const PreparedText::Part* part = preparedPart(*text, index);
        if (!part)
            return;
        if (runPrepared(part->statement.get(), part->sql, params, result, computedColumns, streamLast && part->last)) {
            m_forward->cursor->holdText(sql, std::move(text));
            return;
        }
    }
}

std::shared_ptr<EmbeddedBackend::PreparedText> EmbeddedBackend::takePrepared(const QString& sql)
{
    if (std::shared_ptr<PreparedText> kept = m_prepared.take(sql))
        return kept;
    auto text = std::make_shared<PreparedText>();
    text->db = m_db;
    text->utf8 = sql.toUtf8();
    return text;
}

void EmbeddedBackend::keepPrepared(const QString& sql, std::shared_ptr<PreparedText> text)
{
    if (!text || text->db != m_db) // held by a forward read, or the session moved to another database meanwhile
        return;
    constexpr qsizetype MostKept = 256; // texts built with values in them are many
    if (m_prepared.size() >= MostKept)
        m_prepared.clear();
    m_prepared.insert(sql, std::move(text));
}

// The text's statement `index`, prepared now if the text has not run that far
// before; null past its last statement.
const EmbeddedBackend::PreparedText::Part* EmbeddedBackend::preparedPart(PreparedText& text, std::size_t index)
{
    const char* const begin = text.utf8.constData();
    const char* const end = begin + text.utf8.size();
    while (index >= text.parts.size()) {
        const char* tail = begin + text.preparedUpTo;
        if (tail >= end)
            return nullptr;
        auto part = std::make_unique<PreparedText::Part>();
        const char* next = nullptr;
        const int rc = sqlite3_prepare_v2(m_db, tail, int(end - tail), part->statement.out(), &next);
        if (rc != SQLITE_OK)
            failSqlite(rc, QString::fromUtf8(tail, end - tail));
        text.preparedUpTo = next - begin;
        if (!part->statement)
            continue; // only space or comments
        part->sql = QString::fromUtf8(tail, next - tail);
        part->last = onlySpaceLeft(next, end);
        text.parts.push_back(std::move(part));
    }
    return text.parts[index].get();
}

bool EmbeddedBackend::runPrepared(sqlite3_stmt* stmt, const QString& sql, const QList<Parameter>& params,
                                  ExecuteResult& result, const ComputedColumns& computedColumns, bool stream)
{
    // Reset after every run, also a failed one, so that a kept statement holds no
    // lock and no values until it runs again (a cursor's statement: once it is done).
    struct Reset {
        sqlite3_stmt* stmt;
        bool leftRunning = false;
        ~Reset()
        {
            if (leftRunning)
                return;
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
    } reset{stmt};
    if (m_columnRules)
        m_columnRules->statementStarts();
    bindAll(stmt, params);
    reset.leftRunning = runStatement(stmt, sql, result, computedColumns, stream);
    return reset.leftRunning;
}

void EmbeddedBackend::bindAll(sqlite3_stmt* stmt, const QList<Parameter>& params)
{
    const int count = sqlite3_bind_parameter_count(stmt);
    for (int i = 1; i <= count; ++i) {
        const char* raw = sqlite3_bind_parameter_name(stmt, i);
        if (!raw)
            continue;
        const QLatin1StringView asciiName(raw + 1);
        const bool ascii = std::all_of(asciiName.begin(), asciiName.end(), [](char c) { return uchar(c) < 0x80; });
        const QString name = ascii ? QString() : QString::fromUtf8(raw + 1);
        const auto named = [&](const Parameter& p) {
            return ascii ? Parameters::sameName(p.name, asciiName) : Parameters::sameName(p.name, name);
        };
        // The values usually come in the order of their places: that one is tried first.
        const bool inPlace = i <= params.size() && named(params[i - 1]);
        const auto p = inPlace ? params.cbegin() + (i - 1) : std::find_if(params.cbegin(), params.cend(), named);
        if (p != params.cend())
            bindValue(stmt, i, *p);
    }
}

bool EmbeddedBackend::runStatement(sqlite3_stmt* stmt, const QString& sql, ExecuteResult& result,
                                   const ComputedColumns& computedColumns, bool stream)
{
    // The first step prepares the statement again when its tables changed since it was
    // prepared (SELECT * then has other columns): the columns are read after it.
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        failSqlite(rc, sql);
    const int columns = sqlite3_column_count(stmt);
    if (columns == 0) {
        while (rc == SQLITE_ROW)
            rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE)
            failSqlite(rc, sql);
        m_counters.rowCount = 0;
        if (isDataChange(sql))
            m_counters.rowCount = result.rowsAffected = sqlite3_changes(m_db);
        return false;
    }
    if (stream && m_forward && !m_forward->cursor) {
        m_forward->cursor = std::make_unique<Cursor>(*this, stmt, sql, describeColumns(stmt, computedColumns), rc);
        return true;
    }
    ResultSet rs;
    rs.columns = describeColumns(stmt, computedColumns);
    rs.rows = RowStore(columns);
    std::vector<FieldType> types = typesOf(rs.columns);
    for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt))
        readRow(stmt, rs.rows, rs.rows.appendRow(), types, rs.columns);
    if (rc != SQLITE_DONE)
        failSqlite(rc, sql);
    m_counters.rowCount = rs.rows.rowCount();
    result.resultSets.push_back(std::move(rs));
    return false;
}

QList<ColumnInfo> EmbeddedBackend::describeColumns(sqlite3_stmt* stmt, const ComputedColumns& computedColumns)
{
    QList<ColumnInfo> infos;
    const int columns = sqlite3_column_count(stmt);
    for (int c = 0; c < columns; ++c) {
        ColumnInfo info;
        info.name = QString::fromUtf8(sqlite3_column_name(stmt, c));
        if (const char* declared = sqlite3_column_decltype(stmt, c))
            std::tie(info.type, info.size) = declaredType(declared);
        else if (computedColumns.dateTimes.contains(info.name))
            info.type = FieldType::DateTime;
        else if (computedColumns.floats.contains(info.name))
            info.type = FieldType::Float;
        if (const char* table = sqlite3_column_table_name(stmt, c))
            info.baseTable = QString::fromUtf8(table);
        else
            info.expression = true;
        infos.append(info);
    }
    return infos;
}

std::pair<FieldType, int> EmbeddedBackend::declaredType(const char* declared)
{
    const QByteArray key = QByteArray::fromRawData(declared, qsizetype(std::strlen(declared)));
    auto it = m_declaredTypes.constFind(key);
    if (it == m_declaredTypes.constEnd()) {
        int size = 0;
        const FieldType type = fieldTypeFromSqlType(QString::fromUtf8(key), &size);
        it = m_declaredTypes.insert(QByteArray(declared), {type, size});
    }
    return *it;
}

const Procedure& EmbeddedBackend::procedure(const QString& called)
{
    const QString name = procedureBaseName(called);
    const QString key = name.toLower();
    auto it = m_procedures.constFind(key);
    if (it != m_procedures.constEnd())
        return *it;
    const auto text = findProcedureText(name);
    if (!text)
        fail({serverError(2812, QStringLiteral("Could not find stored procedure '%1'.").arg(name))});
    return *m_procedures.insert(key, parseProcedure(name, *text));
}

void EmbeddedBackend::runProcedure(const QString& called, const QList<Parameter>& params, ExecuteResult& result,
                                   bool streamBody)
{
    const Procedure& proc = procedure(called);
    for (const Parameter& p : params) {
        if (!proc.parameter(p.name))
            fail({serverError(8145, QStringLiteral("@%1 is not a parameter for procedure %2.")
                                        .arg(p.name.startsWith(u'@') ? p.name.mid(1) : p.name, proc.name))});
    }
    QList<Parameter> bound;
    for (const ProcedureParameter& declared : proc.parameters) {
        Parameter b;
        b.name = declared.name;
        b.type = declared.type;
        auto given = std::find_if(params.begin(), params.end(), [&](const Parameter& p) { return Parameters::sameName(p.name, declared.name); });
        if (given != params.end()) {
            b.value = given->value;
        } else if (declared.required) {
            fail({serverError(201, QStringLiteral("Procedure '%1' expects parameter '@%2', which was not supplied.").arg(proc.name, declared.name))});
        } else if (declared.defaultExpression) {
            ExecuteResult value;
            runSql(QStringLiteral("SELECT ") + *declared.defaultExpression, {}, value);
            const RowStore& rows = value.resultSets.front().rows;
            b.value = rows.value(rows.cell(0, 0), FieldType::Unknown);
        }
        bound.append(b);
    }
    ExecuteResult inner;
    runSql(proc.body, bound, inner, {}, streamBody);
    result.rowsAffected = inner.rowsAffected;
    if (streamBody && m_forward->cursor)
        return;
    if (!inner.resultSets.empty())
        result.resultSets.push_back(std::move(inner.resultSets.back()));
}

QList<Parameter> EmbeddedBackend::evaluateExecArguments(const QString& procedureName, const QList<ExecArgument>& arguments,
                                                        const QList<Parameter>& params)
{
    QList<Parameter> values;
    if (arguments.isEmpty())
        return values;
    QStringList expressions;
    for (const ExecArgument& argument : arguments)
        expressions.append(argument.expression);
    ExecuteResult evaluated;
    runSql(QStringLiteral("SELECT ") + expressions.join(QStringLiteral(", ")), params, evaluated);
    const RowStore& rows = evaluated.resultSets.front().rows;
    const Procedure& proc = procedure(procedureName);
    for (int i = 0; i < arguments.size(); ++i) {
        Parameter p;
        if (!arguments[i].name.isEmpty()) {
            p.name = arguments[i].name;
        } else if (i < proc.parameters.size()) {
            p.name = proc.parameters[i].name;
        } else {
            fail({serverError(8144, QStringLiteral("Procedure or function %1 has too many arguments specified.").arg(proc.name))});
        }
        p.value = rows.value(rows.cell(0, i), FieldType::Unknown);
        values.append(p);
    }
    return values;
}

// SQLite's "=" compares the long types too: every column is compared as it is.
int EmbeddedBackend::amountDigitsKept() const { return tsql::Decimal::Digits; }

QList<TableColumn> EmbeddedBackend::describeTable(const QString& table)
{
    refuseWhileReading();
    QString name = table.section(u'.', -1).trimmed();
    name.remove(u'[').remove(u']').remove(u'"');
    Statement info;
    sqlite3_prepare_v2(m_db, "SELECT name, type, pk, hidden FROM pragma_table_xinfo(?)", -1, info.out(), nullptr);
    bindText(info.get(), 1, name);
    QList<TableColumn> columns;
    const std::optional<IdentityColumn> identity = tableIdentity(m_db, name);
    while (sqlite3_step(info.get()) == SQLITE_ROW) {
        TableColumn column;
        column.name = columnText(info.get(), 0);
        const QString declared = columnText(info.get(), 1);
        column.type = fieldTypeFromSqlType(declared);
        column.primaryKey = sqlite3_column_int(info.get(), 2) > 0;
        column.identity = identity && identity->name.compare(column.name, Qt::CaseInsensitive) == 0;
        column.writable = sqlite3_column_int(info.get(), 3) == 0 && !column.identity;
        columns.append(column);
    }
    if (columns.isEmpty())
        fail({serverError(208, QStringLiteral("Invalid object name '%1'.").arg(name))});
    return columns;
}

} // namespace data::sqlite
