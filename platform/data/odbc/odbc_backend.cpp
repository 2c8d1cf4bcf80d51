/*
 * Implements the backend over ODBC. open allocates the environment and connection handles. For the
 * program's own FreeTDS login it writes, for the length of SQLDriverConnectW, a temporary
 * freetds.conf section (and a pinned certificate file) named by FREETDSCONF; it then builds and
 * wipes the connection string and keeps the handles only on success. execute and openForward go
 * through start, which rewrites the request with ODBC markers, binds the parameters and executes;
 * drainResults and toResultWithColumns walk every result, and readCell reads each cell by its
 * column's FieldType. Each public call runs inside guarded, which renumbers an error after which
 * the connection is dead as a lost connection.
 */
#include "platform/data/odbc/odbc_backend.h"

#include "platform/data/connection.h"
#include "platform/data/odbc/connection_string.h"
#include "platform/data/odbc/diagnostics.h"
#include "platform/data/odbc/pinned_certificate.h"
#include "platform/data/odbc/statement_text.h"
#include "platform/data/odbc/values.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryFile>
#include <cstring>
#include <type_traits>
#include <utility>
#include <sql.h>
#include <sqlext.h>
#include <vector>

namespace data::odbc {

namespace {

// Points into the string's own UTF-16 buffer, so it is valid only while `text` lives unchanged;
// callers pass the length explicitly.
const SQLWCHAR* wide(const QString& text) { return reinterpret_cast<const SQLWCHAR*>(text.utf16()); }

QString fromWide(const SQLWCHAR* text, qsizetype length)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text), length);
}

// An ODBC handle, freed with its owner.
class Handle {
public:
    Handle() = default;
    Handle(SQLSMALLINT type, SQLHANDLE parent) : m_type(type)
    {
        // A failed allocation leaves the handle null, which operator bool reports; the failure's
        // diagnostics then stand on the parent handle (see newStatement).
        if (!SQL_SUCCEEDED(SQLAllocHandle(type, parent, &m_handle)))
            m_handle = SQL_NULL_HANDLE;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    // This starts empty, so the assignment's reset does nothing and the swap leaves `other` empty.
    Handle(Handle&& other) noexcept { *this = std::move(other); }
    Handle& operator=(Handle&& other) noexcept
    {
        // Frees what this held first, so the swap hands a null handle to `other` and its
        // destructor frees nothing twice.
        reset();
        std::swap(m_type, other.m_type);
        std::swap(m_handle, other.m_handle);
        return *this;
    }
    ~Handle() { reset(); }

    void reset()
    {
        if (m_handle != SQL_NULL_HANDLE)
            SQLFreeHandle(m_type, m_handle);
        m_handle = SQL_NULL_HANDLE;
    }
    SQLHANDLE get() const { return m_handle; }
    SQLSMALLINT type() const { return m_type; }
    explicit operator bool() const { return m_handle != SQL_NULL_HANDLE; }

private:
    SQLSMALLINT m_type = 0;
    SQLHANDLE m_handle = SQL_NULL_HANDLE;
};

// Must run before any other call on the same handle, since ODBC clears a handle's diagnostics on
// its next call.
[[noreturn]] void failWith(CallKind kind, const Handle& handle)
{
    throw DatabaseError(providerErrors(kind, readDiagnostics(handle.type(), handle.get())));
}

// FreeTDS's "Adaptive Server connection failed": the connection ended before the login.
constexpr std::int32_t ConnectionFailedBeforeLogin = 20002;

// With encryption required, a connection that ended before the login is one
// that could not be encrypted, or whose certificate failed the check; that is
// said first, so the user learns why.
[[noreturn]] void failToConnect(const ConnectionParams& params, const Handle& dbc)
{
    // Read once and used both for the errors and for the test on 20002.
    const DiagnosticList records = readDiagnostics(dbc.type(), dbc.get());
    ProviderErrorList errors = providerErrors(CallKind::Connect, records);
    const bool endedBeforeLogin = std::any_of(records.begin(), records.end(), [](const DiagnosticRecord& r) {
        return r.nativeError == ConnectionFailedBeforeLogin;
    });
    // Only when encryption was required; with allowUnencryptedLogin the same 20002 stays a plain
    // connection failure.
    if (!params.allowUnencryptedLogin && endedBeforeLogin)
        errors.prepend(makeError(data::hresult::Unspecified, EncryptionUnavailableNativeError,
                                 QStringLiteral("No encrypted connection to the server (no encryption, or a certificate that is not trusted): the login was not sent."),
                                 QStringLiteral("08001")));
    throw DatabaseError(errors);
}

[[noreturn]] void failToConfigure(const QString& text)
{
    // Raised before any connection is tried, as a general error (HY000) with native error 0.
    throw DatabaseError({makeError(data::hresult::Unspecified, 0, text, QStringLiteral("HY000"))});
}

// While the driver connects, FREETDSCONF names a file of the user's own that
// holds the section of a verified login (freeTdsServerSection); the variable's
// earlier value comes back afterwards.
class FreeTdsConfiguration {
public:
    FreeTdsConfiguration(const ConnectionParams& params, const QString& pinnedCertificateFile)
    {
        // Throwing from the constructor skips the destructor; the environment is untouched at that
        // point, since it changes only at the end, and m_file removes any file it wrote.
        const std::optional<QString> section = freeTdsServerSection(params, pinnedCertificateFile);
        if (!section)
            failToConfigure(QStringLiteral("The server's name or the certificate file's path holds characters that the driver's configuration cannot hold."));
        // An empty section is a login that is not verified: no file is written, FREETDSCONF stays
        // as it is and m_active stays false.
        if (section->isEmpty())
            return;
        // QTemporaryFile fills in the X's to make a unique name and removes the file when m_file
        // is destroyed, which happens after the destructor's body has restored the variable.
        m_file.setFileTemplate(QDir::tempPath() + QLatin1String("/r27-freetds-XXXXXX.conf"));
        const QByteArray bytes = section->toUtf8();
        // The flush makes the bytes visible to the driver, which opens the file by its name while
        // m_file still holds it open.
        if (!m_file.open() || m_file.write(bytes) != bytes.size() || !m_file.flush())
            failToConfigure(QStringLiteral("The driver's configuration could not be written: ") + m_file.errorString());
        // Presence and value are kept apart because an empty value and an unset variable are
        // restored differently.
        m_hadPrevious = qEnvironmentVariableIsSet(Variable);
        m_previous = qgetenv(Variable);
        qputenv(Variable, QFile::encodeName(m_file.fileName()));
        m_active = true;
    }
    FreeTdsConfiguration(const FreeTdsConfiguration&) = delete;
    FreeTdsConfiguration& operator=(const FreeTdsConfiguration&) = delete;
    ~FreeTdsConfiguration()
    {
        if (!m_active)
            return;
        if (m_hadPrevious)
            qputenv(Variable, m_previous);
        else
            qunsetenv(Variable);
    }

private:
    static constexpr const char* Variable = "FREETDSCONF";
    QTemporaryFile m_file;
    QByteArray m_previous;
    bool m_hadPrevious = false;
    bool m_active = false;
};

void check(SQLRETURN rc, const Handle& handle, CallKind kind = CallKind::Statement)
{
    // SQL_SUCCESS_WITH_INFO and SQL_NO_DATA pass through; only an error or an invalid handle
    // throws.
    if (rc == SQL_ERROR || rc == SQL_INVALID_HANDLE)
        failWith(kind, handle);
}

// Overwrites the text of a connection string once the driver has it.
void wipe(QString& text)
{
    // Clears size × 2 bytes of the UTF-16 buffer, e.g. 80 bytes for a 40-character string, before
    // the string is emptied.
    if (!text.isEmpty())
        explicit_bzero(text.data(), std::size_t(text.size()) * sizeof(QChar));
    text.clear();
}

// --- reading results ------------------------------------------------------------

struct ColumnReader {
    // `info` is what callers see; `sqlType` is kept because readCell chooses date or timestamp and
    // a native GUID by it.
    ColumnInfo info;
    SQLSMALLINT sqlType = SQL_UNKNOWN_TYPE;
};

QString columnText(const Handle& stmt, SQLUSMALLINT column, SQLUSMALLINT field)
{
    SQLWCHAR buffer[256] = {};
    SQLSMALLINT length = 0;
    // The buffer's size goes in bytes (512) and the length comes back in bytes, so it is halved
    // and capped at 255 characters. A failing attribute gives an empty text.
    if (!SQL_SUCCEEDED(SQLColAttributeW(stmt.get(), column, field, buffer, sizeof buffer, &length, nullptr)))
        return QString();
    return fromWide(buffer, std::min<qsizetype>(length / qsizetype(sizeof(SQLWCHAR)), 255));
}

std::vector<ColumnReader> describeColumns(const Handle& stmt, SQLSMALLINT count)
{
    std::vector<ColumnReader> columns;
    // ODBC numbers columns from 1.
    for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(count); ++c) {
        SQLWCHAR name[256] = {};
        SQLSMALLINT nameLength = 0, sqlType = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        check(SQLDescribeColW(stmt.get(), c, name, 256, &nameLength, &sqlType, &size, &digits, &nullable), stmt);
        ColumnReader column;
        column.sqlType = sqlType;
        column.info.name = fromWide(name, std::min<qsizetype>(nameLength, 255));
        column.info.type = fieldTypeOf(sqlType, columnText(stmt, c, SQL_DESC_TYPE_NAME));
        // Only text columns get a size; a size above the int range is clamped to 0x7fffffff.
        column.info.size = column.info.type == FieldType::Text ? int(std::min<SQLULEN>(size, 0x7fffffff)) : 0;
        column.info.baseTable = columnText(stmt, c, SQL_DESC_BASE_TABLE_NAME);
        columns.push_back(std::move(column));
    }
    return columns;
}

// A fixed-size value; false for NULL.
template <typename T>
bool getFixed(const Handle& stmt, SQLUSMALLINT column, SQLSMALLINT cType, T* value)
{
    SQLLEN indicator = 0;
    // The driver fills a fixed C type whole; on NULL the indicator is SQL_NULL_DATA and `*value`
    // is left as it was.
    check(SQLGetData(stmt.get(), column, cType, value, sizeof(T), &indicator), stmt);
    return indicator != SQL_NULL_DATA;
}

// A text or binary value of any length, read in chunks; nothing for NULL.
std::optional<QByteArray> getLong(const Handle& stmt, SQLUSMALLINT column, SQLSMALLINT cType)
{
    // The driver ends each character chunk with a terminator: a full SQL_C_WCHAR chunk carries
    // 8190 data bytes, SQL_C_CHAR 8191, binary all 8192.
    const qsizetype terminator = cType == SQL_C_WCHAR ? 2 : cType == SQL_C_CHAR ? 1 : 0;
    QByteArray value;
    char buffer[8192];
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(stmt.get(), column, cType, buffer, sizeof buffer, &indicator);
        // SQL_NO_DATA on the first call yields an empty value, not nothing, so an empty text stays
        // apart from NULL.
        if (rc == SQL_NO_DATA)
            break;
        check(rc, stmt);
        if (indicator == SQL_NULL_DATA)
            return std::nullopt;
        const qsizetype room = qsizetype(sizeof buffer) - terminator;
        // A full chunk (SQL_NO_TOTAL, or more left than fits) gives `room` bytes. 20000 bytes of
        // wide text arrive as 8190 (indicator 20000), 8190 (11810), then 3620 with SQL_SUCCESS.
        const qsizetype got = (indicator == SQL_NO_TOTAL || indicator > room) ? room : qsizetype(indicator);
        value.append(buffer, got);
        // SQL_SUCCESS_WITH_INFO means the chunk was cut and more remains, so the loop calls again.
        if (rc == SQL_SUCCESS)
            break;
    }
    return value;
}

void readText(const Handle& stmt, SQLUSMALLINT column, RowStore& store, Cell& cell)
{
    if (const auto bytes = getLong(stmt, column, SQL_C_WCHAR))
        store.setText(cell, fromWide(reinterpret_cast<const SQLWCHAR*>(bytes->constData()), bytes->size() / 2));
}

void readCell(const Handle& stmt, SQLUSMALLINT column, const ColumnReader& reader, RowStore& store, Cell& cell)
{
    // Every case writes the cell only for a value that is not NULL.
    switch (reader.info.type) {
    case FieldType::Boolean: {
        unsigned char bit = 0;
        if (getFixed(stmt, column, SQL_C_BIT, &bit))
            RowStore::setInt(cell, bit ? 1 : 0);
        return;
    }
    case FieldType::TinyInt:
    case FieldType::SmallInt:
    case FieldType::Word:
    case FieldType::Integer:
    case FieldType::BigInt: {
        // Every integer kind is read as 64-bit, so one path serves them from TinyInt up to BigInt.
        SQLBIGINT value = 0;
        if (getFixed(stmt, column, SQL_C_SBIGINT, &value))
            RowStore::setInt(cell, value);
        return;
    }
    case FieldType::Float: {
        double value = 0;
        if (getFixed(stmt, column, SQL_C_DOUBLE, &value))
            RowStore::setFloat(cell, value);
        return;
    }
    case FieldType::Currency: {
        // Read as the driver's decimal text and converted by currencyFromDecimalText; a text it
        // rejects is kept as text instead of being lost.
        const auto text = getLong(stmt, column, SQL_C_CHAR);
        if (!text)
            return;
        if (const auto amount = currencyFromDecimalText(*text))
            RowStore::setMoney(cell, *amount);
        else
            store.setText(cell, QString::fromLatin1(*text));
        return;
    }
    case FieldType::DateTime: {
        // A date column has no time part and is read as a date; every other date and time type is
        // read as a timestamp.
        if (reader.sqlType == SQL_TYPE_DATE) {
            SQL_DATE_STRUCT date{};
            if (getFixed(stmt, column, SQL_C_TYPE_DATE, &date))
                RowStore::setDateTimeKey(cell, dateTimeKey(dateTimeFromOdbc(date)));
            return;
        }
        SQL_TIMESTAMP_STRUCT timestamp{};
        if (getFixed(stmt, column, SQL_C_TYPE_TIMESTAMP, &timestamp))
            RowStore::setDateTimeKey(cell, dateTimeKey(dateTimeFromOdbc(timestamp)));
        return;
    }
    case FieldType::Guid: {
        // Only a native GUID column is read as a struct; any other column typed Guid is read as
        // text.
        if (reader.sqlType == SQL_GUID) {
            SQLGUID guid{};
            if (getFixed(stmt, column, SQL_C_GUID, &guid))
                store.setText(cell, guidText(guid));
            return;
        }
        readText(stmt, column, store, cell); // braced upper case when read (RowStore::value)
        return;
    }
    case FieldType::Binary:
        if (const auto bytes = getLong(stmt, column, SQL_C_BINARY))
            store.setBytes(cell, bytes->constData(), std::size_t(bytes->size()));
        return;
    case FieldType::Unknown:
    case FieldType::Text:
        readText(stmt, column, store, cell);
        return;
    }
}

ResultSet readResultSet(const Handle& stmt, SQLSMALLINT columnCount)
{
    // Columns are described once; the fetch loop then reads each row's cells in ascending order,
    // which SQLGetData needs unless the driver allows any order.
    const std::vector<ColumnReader> readers = describeColumns(stmt, columnCount);
    ResultSet result;
    for (const ColumnReader& reader : readers)
        result.columns.append(reader.info);
    result.rows = RowStore(columnCount);
    for (;;) {
        const SQLRETURN rc = SQLFetch(stmt.get());
        if (rc == SQL_NO_DATA)
            break;
        check(rc, stmt);
        const int row = result.rows.appendRow();
        for (SQLUSMALLINT c = 0; c < SQLUSMALLINT(columnCount); ++c)
            readCell(stmt, SQLUSMALLINT(c + 1), readers[c], result.rows, result.rows.row(row)[c]);
    }
    return result;
}

// Moves to the statement's next result; false when none is left.
bool moreResults(const Handle& stmt)
{
    // An error raised by a later statement of the batch is thrown here by check.
    const SQLRETURN rc = SQLMoreResults(stmt.get());
    if (rc == SQL_NO_DATA)
        return false;
    check(rc, stmt);
    return true;
}

// From the statement's current result on, passes over the results without
// columns, counting their rows; false when no result with columns is left, else
// the current one has `*columns`. An execution that answered SQL_NO_DATA (a
// searched UPDATE or DELETE that hit no row) counts 0 rows and may still be
// followed by further results.
bool toResultWithColumns(const Handle& stmt, SQLRETURN executed, ExecuteResult& result, SQLSMALLINT* columns)
{
    if (executed == SQL_NO_DATA) {
        // E.g. "UPDATE … WHERE 1 = 0; SELECT 1": the UPDATE counts 0 rows and moreResults moves on
        // to the SELECT.
        result.rowsAffected = 0;
        if (!moreResults(stmt))
            return false;
    }
    for (;;) {
        check(SQLNumResultCols(stmt.get(), columns), stmt);
        if (*columns > 0)
            return true;
        SQLLEN rows = -1;
        // -1 (no count) leaves the total alone; otherwise the last counted result wins, so 3
        // inserted rows then 5 updated leave 5.
        if (SQL_SUCCEEDED(SQLRowCount(stmt.get(), &rows)) && rows >= 0)
            result.rowsAffected = rows;
        if (!moreResults(stmt))
            return false;
    }
}

// Every result set and row count of an executed statement, from its current result to the end.
ExecuteResult drainResults(const Handle& stmt, SQLRETURN executed = SQL_SUCCESS)
{
    ExecuteResult result;
    SQLSMALLINT columns = 0;
    // `executed` speaks only of the first result, so it is reset to SQL_SUCCESS before a later
    // pass.
    while (toResultWithColumns(stmt, executed, result, &columns)) {
        result.resultSets.push_back(readResultSet(stmt, columns));
        if (!moreResults(stmt))
            break;
        executed = SQL_SUCCESS;
    }
    return result;
}

QString textAt(const ResultSet& set, int row, int column)
{
    // Reads the cell as text whatever its column type, e.g. an is_identity of 1 gives "1" for
    // toInt.
    return set.rows.value(set.rows.cell(row, column), FieldType::Text).toString();
}

class OdbcBackend final : public Backend {
public:
    // m_options is declared first, so m_freeTds reads the moved-in options: true only when no
    // connection string builder was given.
    explicit OdbcBackend(OdbcOptions options) : m_options(std::move(options)), m_freeTds(!m_options.connectionString)
    {
        if (!m_options.connectionString)
            m_options.connectionString = [](const ConnectionParams& p) { return sqlServerConnectionString(p); };
    }
    ~OdbcBackend() override { close(); }

    void open(const ConnectionParams& params) override
    {
        // Closing first means a failed reopen leaves the backend closed rather than on the old
        // connection.
        close();
        Handle env(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
        if (!env)
            throw DatabaseError({makeError(hresult::ProviderNotFound, 0, QStringLiteral("The ODBC driver manager is not available."), QString())});
        // ODBC 3 behaviour is set on the environment before any connection handle is taken from
        // it.
        SQLSetEnvAttr(env.get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        // Declared after `env`, so on any throw below it is freed before its parent environment.
        Handle dbc(SQL_HANDLE_DBC, env.get());
        // A negative time-out becomes 0, which ODBC reads as no time-out; the login and the
        // connection get the same value.
        const auto timeout = reinterpret_cast<SQLPOINTER>(SQLULEN(std::max(params.timeoutSeconds, 0)));
        SQLSetConnectAttrW(dbc.get(), SQL_ATTR_LOGIN_TIMEOUT, timeout, 0);
        SQLSetConnectAttrW(dbc.get(), SQL_ATTR_CONNECTION_TIMEOUT, timeout, 0);

        // The server's section is the program's own FreeTDS login's; another
        // driver's connection string needs none. Both files go when the login is done.
        std::optional<PinnedCertificateFile> pinned;
        // Declared after `pinned`, so this, which names the pinned file, goes first; both last
        // until `open` returns or throws.
        std::optional<FreeTdsConfiguration> configuration;
        if (m_freeTds) {
            if (certificateIsPinned(params))
                pinned.emplace(params);
            configuration.emplace(params, pinned ? pinned->fileName() : QString());
        }
        // Nothing when a value cannot be quoted safely (quotedValue).
        std::optional<QString> text = m_options.connectionString(params);
        if (!text)
            throw DatabaseError({makeError(data::hresult::InvalidArgument, 0,
                                           QStringLiteral("The login or the password holds characters (\"};\") that the driver cannot pass."),
                                           QStringLiteral("HY024"))});
        const SQLRETURN rc = SQLDriverConnectW(dbc.get(), nullptr, const_cast<SQLWCHAR*>(wide(*text)), SQLSMALLINT(text->size()),
                                               nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
        // Wiped whether or not the connection succeeded, before failToConnect throws.
        wipe(*text);
        if (!SQL_SUCCEEDED(rc))
            failToConnect(params, dbc);
        // The handles become members only on success; after a failure the locals free them and the
        // backend stays closed.
        m_env = std::move(env);
        m_dbc = std::move(dbc);
        // Decides which path describeTable takes.
        m_sqlServer = dbmsName().contains(QLatin1String("SQL Server"), Qt::CaseInsensitive);
    }

    void close() override
    {
        // Disconnects before freeing, then frees the connection before its environment.
        if (m_dbc)
            SQLDisconnect(m_dbc.get());
        m_dbc.reset();
        m_env.reset();
    }

    bool isOpen() const override
    {
        if (!m_dbc)
            return false;
        SQLUINTEGER dead = SQL_CD_FALSE;
        // Only a driver that answers "dead" makes this false; a failing query of the attribute
        // counts as open.
        return !(SQL_SUCCEEDED(SQLGetConnectAttrW(m_dbc.get(), SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr))
                 && dead == SQL_CD_TRUE);
    }

    QString currentDatabase() const override
    {
        if (!m_dbc)
            return QString();
        SQLWCHAR name[256] = {};
        SQLINTEGER length = 0;
        // The buffer's size and the length are in bytes, hence the division.
        if (!SQL_SUCCEEDED(SQLGetConnectAttrW(m_dbc.get(), SQL_ATTR_CURRENT_CATALOG, name, sizeof name, &length)))
            return QString();
        return fromWide(name, std::min<qsizetype>(length / qsizetype(sizeof(SQLWCHAR)), 255));
    }

    ExecuteResult execute(const Request& request) override
    {
        return guarded([&] { return run(request); });
    }

    // The cursor fetches the rows of the first result with columns as it is asked for
    // them; what follows them is read and dropped after the last one.
    std::unique_ptr<RowCursor> openForward(const Request& request) override
    {
        return guarded([&]() -> std::unique_ptr<RowCursor> {
            Running running = start(request);
            ExecuteResult passed;
            SQLSMALLINT columns = 0;
            // A request with no result with columns (a plain UPDATE) gives no cursor, and its
            // statement is freed here; row counts passed on the way are dropped.
            if (!toResultWithColumns(running.stmt, running.executed, passed, &columns))
                return nullptr;
            // The running statement moves into the cursor, so the statement and its bound buffers
            // last while it fetches.
            return std::make_unique<Cursor>(*this, std::move(running), columns);
        });
    }

    QList<TableColumn> describeTable(const QString& table) override
    {
        return guarded([&] { return m_sqlServer ? describeSqlServerTable(table) : describeByCatalog(table); });
    }

private:
    // A call after which the connection is dead lost the connection, whatever
    // the driver said about it (FreeTDS: "Unexpected EOF from the server", a
    // warning state with the client library's number).
    template <typename Call>
    std::invoke_result_t<Call> guarded(Call call)
    {
        try {
            return call();
        } catch (const DatabaseError& error) {
            // After close (no m_dbc) or with the connection still alive the error passes
            // unchanged; otherwise the driver's own words give way to connectionLost's numbering.
            if (!m_dbc || isOpen())
                throw;
            throw DatabaseError(connectionLost(error.records()));
        }
    }

    // A statement executed, with the values it was given.
    struct Running {
        Handle stmt;
        // Holds the buffers and indicators that SQLBindParameter was given; moving the vector
        // keeps its elements in place, so those addresses stay valid.
        std::vector<ParameterBinding> bindings;
        SQLRETURN executed = SQL_SUCCESS;
    };

    class Cursor final : public RowCursor {
    public:
        // m_running is declared before m_readers, so describeColumns reads the statement already
        // moved in.
        Cursor(OdbcBackend& backend, Running running, SQLSMALLINT columnCount)
            : RowCursor({}),
              m_backend(backend),
              m_running(std::move(running)),
              m_readers(describeColumns(m_running.stmt, columnCount)),
              m_row(columnCount)
        {
            for (const ColumnReader& reader : m_readers)
                m_columns.append(reader.info);
            // The cursor shows m_row, a store that holds only the current row.
            m_store = &m_row;
        }

        bool next() override
        {
            return m_backend.guarded([&] {
                // Once the rows are over, later calls return false without touching the statement.
                if (m_done)
                    return false;
                const Handle& stmt = m_running.stmt;
                const SQLRETURN rc = SQLFetch(stmt.get());
                if (rc != SQL_NO_DATA) {
                    check(rc, stmt);
                    // Each fetch drops the previous row, so a row's cells are valid only until the
                    // next call.
                    m_row.clear();
                    Cell* cells = m_row.row(m_row.appendRow());
                    for (SQLUSMALLINT c = 0; c < SQLUSMALLINT(m_readers.size()); ++c)
                        readCell(stmt, SQLUSMALLINT(c + 1), m_readers[c], m_row, cells[c]);
                    return true;
                }
                m_done = true;
                if (moreResults(stmt))
                    drainResults(stmt); // an error raised after the rows is thrown here
                return false;
            });
        }

    private:
        OdbcBackend& m_backend;
        Running m_running;
        std::vector<ColumnReader> m_readers;
        RowStore m_row;
        bool m_done = false;
    };

    ExecuteResult run(const Request& request)
    {
        Running running = start(request);
        // The statement is freed when `running` goes out of scope, after every result has been
        // read.
        return drainResults(running.stmt, running.executed);
    }

    Running start(const Request& request)
    {
        const PreparedText text = prepared(request);
        Handle stmt = newStatement();
        SQLSetStmtAttrW(stmt.get(), SQL_ATTR_QUERY_TIMEOUT,
                        reinterpret_cast<SQLPOINTER>(SQLULEN(std::max(request.timeoutSeconds, 0))), 0);
        std::vector<ParameterBinding> bindings;
        bindings.reserve(std::size_t(text.markers.size()));
        // Each marker names the request parameter it stands for; a negative index binds a default
        // Parameter.
        for (int index : text.markers)
            bindings.push_back(bindingFor(index >= 0 ? request.parameters[index] : Parameter{}));
        for (std::size_t i = 0; i < bindings.size(); ++i) {
            ParameterBinding& b = bindings[i];
            // Parameter numbers start at 1.
            check(SQLBindParameter(stmt.get(), SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, b.cType, b.sqlType, b.columnSize,
                                   b.decimalDigits, b.buffer.data(), SQLLEN(b.buffer.size()), &b.indicator),
                  stmt);
        }
        // The return code is kept because SQL_NO_DATA (an UPDATE or DELETE that hit no row) still
        // passes check and is handled by toResultWithColumns.
        const SQLRETURN rc = SQLExecDirectW(stmt.get(), const_cast<SQLWCHAR*>(wide(text.sql)), SQLINTEGER(text.sql.size()));
        check(rc, stmt);
        return {std::move(stmt), std::move(bindings), rc};
    }

    Handle newStatement()
    {
        if (!m_dbc)
            throw DatabaseError({makeError(data::hresult::Unspecified, 0,
                                           QStringLiteral("Operation is not allowed when the object is closed."), QString())});
        Handle stmt(SQL_HANDLE_STMT, m_dbc.get());
        // A statement handle that could not be allocated has no diagnostics of its own, so they
        // are read from the connection.
        if (!stmt)
            failWith(CallKind::Statement, m_dbc);
        return stmt;
    }

    static PreparedText prepared(const Request& request)
    {
        if (request.kind == Request::Kind::Text)
            return withOdbcMarkers(request.text, request.parameters);
        // A stored-procedure request becomes call text through procedureCall; when it yields
        // nothing, the request is refused with a 42000 error.
        if (auto call = procedureCall(request.text, request.parameters))
            return *call;
        throw DatabaseError({makeError(data::hresult::CommandError, 0,
                                       QStringLiteral("Invalid procedure or parameter name in a call of '%1'.").arg(request.text),
                                       QStringLiteral("42000"))});
    }

    QString dbmsName() const
    {
        SQLWCHAR name[128] = {};
        SQLSMALLINT length = 0;
        if (!SQL_SUCCEEDED(SQLGetInfoW(m_dbc.get(), SQL_DBMS_NAME, name, sizeof name, &length)))
            return QString();
        return fromWide(name, std::min<qsizetype>(length / qsizetype(sizeof(SQLWCHAR)), 127));
    }

    // The server's own catalog: identity, computed and rowversion columns are
    // not written; temporary tables ("#Name") are looked up in tempdb.
    QList<TableColumn> describeSqlServerTable(const QString& table)
    {
        // "#Work" reads tempdb's catalog views and looks up "tempdb..#Work"; "Orders" reads the
        // current database with the name as given.
        const bool temporary = table.trimmed().startsWith(u'#');
        const QString catalog = temporary ? QStringLiteral("tempdb.") : QString();
        Request request;
        request.text = QStringLiteral(
            "SELECT c.name, t.name, c.is_identity, c.is_computed, "
            "CASE WHEN EXISTS (SELECT 1 FROM %1sys.indexes i JOIN %1sys.index_columns ic "
            "ON ic.object_id = i.object_id AND ic.index_id = i.index_id "
            "WHERE i.object_id = c.object_id AND i.is_primary_key = 1 AND ic.column_id = c.column_id) "
            "THEN 1 ELSE 0 END "
            "FROM %1sys.columns c JOIN %1sys.types t ON t.user_type_id = c.user_type_id "
            "WHERE c.object_id = OBJECT_ID(:name) ORDER BY c.column_id").arg(catalog);
        Parameter name;
        name.name = QStringLiteral("name");
        name.type = FieldType::Text;
        name.value = temporary ? QStringLiteral("tempdb..") + table.trimmed() : table;
        request.parameters = {name};
        // The :name marker is bound from the parameter named "name" through the same path as any
        // request.
        const ExecuteResult result = run(request);
        QList<TableColumn> columns;
        // An unknown table makes OBJECT_ID NULL, so no rows come back and the list is empty.
        if (result.resultSets.empty())
            return columns;
        const ResultSet& set = result.resultSets.front();
        for (int row = 0; row < set.rows.rowCount(); ++row) {
            const QString type = textAt(set, row, 1);
            const bool identity = textAt(set, row, 2).toInt() != 0;
            const bool computed = textAt(set, row, 3).toInt() != 0;
            // sys.types names rowversion columns "timestamp".
            const bool rowVersion = type.compare(QLatin1String("timestamp"), Qt::CaseInsensitive) == 0;
            columns.append({textAt(set, row, 0), fieldTypeFromSqlType(type), textAt(set, row, 4).toInt() != 0,
                            !(identity || computed || rowVersion), identity, longTypeComparison(type)});
        }
        return columns;
    }

    // Any other driver: the ODBC catalog functions. Its database's "=" compares
    // every column as it is.
    QList<TableColumn> describeByCatalog(const QString& table)
    {
        Handle stmt = newStatement();
        // Catalog and schema are left null; the table name goes as the table pattern.
        check(SQLColumnsW(stmt.get(), nullptr, 0, nullptr, 0, const_cast<SQLWCHAR*>(wide(table)), SQLSMALLINT(table.size()),
                          nullptr, 0),
              stmt);
        const ExecuteResult described = drainResults(stmt);
        // A second statement, opened after the first's results are fully read.
        Handle keyStmt = newStatement();
        check(SQLPrimaryKeysW(keyStmt.get(), nullptr, 0, nullptr, 0, const_cast<SQLWCHAR*>(wide(table)), SQLSMALLINT(table.size())),
              keyStmt);
        const ExecuteResult keys = drainResults(keyStmt);
        QStringList keyNames;
        for (const ResultSet& set : keys.resultSets) {
            for (int row = 0; row < set.rows.rowCount(); ++row)
                keyNames.append(textAt(set, row, 3));
        }
        QList<TableColumn> columns;
        for (const ResultSet& set : described.resultSets) {
            for (int row = 0; row < set.rows.rowCount(); ++row) {
                // In SQLColumns, column 3 is COLUMN_NAME and column 5 TYPE_NAME.
                const QString name = textAt(set, row, 3);
                const QString type = textAt(set, row, 5);
                // Identity columns are found by their type name, e.g. "int identity".
                const bool identity = type.contains(QLatin1String("identity"), Qt::CaseInsensitive);
                columns.append({name, fieldTypeFromSqlType(type), keyNames.contains(name, Qt::CaseInsensitive), !identity,
                                identity, QString()});
            }
        }
        return columns;
    }

    OdbcOptions m_options;
    bool m_freeTds; // the login goes through the program's FreeTDS connection string
    // Freed after m_dbc both in close and on destruction.
    Handle m_env;
    Handle m_dbc;
    bool m_sqlServer = false;
};

} // namespace

// Default options take the program's FreeTDS connection string.
std::unique_ptr<Backend> makeOdbcBackend(OdbcOptions options) { return std::make_unique<OdbcBackend>(std::move(options)); }

void registerSqlServer()
{
    Connection::registerBackend([](const ConnectionParams& params) -> std::unique_ptr<Backend> {
        // Server names that isEmbeddedServerName accepts get no backend from this factory; every
        // other name gets the ODBC one.
        if (isEmbeddedServerName(params.server))
            return nullptr;
        return makeOdbcBackend();
    });
}

} // namespace data::odbc
