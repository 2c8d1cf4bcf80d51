/*
 * Holds the single backend behind a connection, chosen from a process-wide list of factories.
 * Every request passes through execute, openForward or describeTable, so any DatabaseError the
 * backend throws is copied into the error list before it propagates. Opening clears the password
 * after the backend has tried it and empties the table-description cache. Closing drops the
 * backend and the cache, and each change is announced by connectedChanged. requireOpen guards each
 * request, so calls before open() or after close() fail with a recorded error instead of reaching
 * a missing backend.
 */
#include "platform/data/connection.h"

namespace data {

namespace {
QList<BackendFactory>& factories()
{
    // A function-local static, so the list exists when the first backend registers, whatever order
    // static initialisation takes.
    static QList<BackendFactory> list;
    return list;
}
} // namespace

ProviderErrorRecord makeError(std::uint32_t number, int nativeError, const QString& description,
                              const QString& sqlState)
{
    return ProviderErrorRecord{number, nativeError, description, ProviderSource, sqlState};
}

Connection::Connection(QObject* parent) : QObject(parent) {}

Connection::~Connection()
{
    if (m_backend)
        m_backend->close();
}

void Connection::registerBackend(BackendFactory factory) { factories().append(std::move(factory)); }

void Connection::setConnectionString(const QString& text)
{
    // A string without its own Connect Timeout keeps the time-out set before it:
    // setConnectionTimeout(15) followed by such a string leaves 15, not what the parse produced.
    const int timeout = m_params.timeoutSeconds;
    m_params = ConnectionParams::fromConnectionString(text);
    if (!text.contains(QLatin1String("Connect Timeout"), Qt::CaseInsensitive))
        m_params.timeoutSeconds = timeout;
}

QString Connection::connectionString() const { return m_params.toConnectionString(); }

void Connection::setParams(const ConnectionParams& params) { m_params = params; }

void Connection::open()
{
    // Factories are tried in registration order and the first that returns a backend wins; when
    // none does, the open fails with a recorded connection error.
    for (const BackendFactory& factory : factories()) {
        if (auto backend = factory(m_params))
            return open(std::move(backend));
    }
    fail({makeError(hresult::Unspecified, 17,
                    QStringLiteral("[DBNETLIB][ConnectionOpen (Connect()).]SQL Server does not exist or access denied."),
                    QStringLiteral("08001"))});
}

void Connection::open(std::unique_ptr<Backend> backend)
{
    // Any previous backend is closed first, so a failed reopen leaves the connection closed rather
    // than still on the old session.
    close();
    try {
        backend->open(m_params);
    } catch (const DatabaseError& error) {
        m_params.password.clear(); // a password serves one login attempt and is not kept
        m_errors = error.records();
        throw;
    }
    m_params.password.clear();
    m_backend = std::move(backend);
    // Cached table descriptions belong to the old session and its database, so they are dropped.
    m_tableCache.clear();
    Q_EMIT connectedChanged(true);
}

void Connection::close()
{
    if (!m_backend)
        return;
    m_backend->close();
    m_backend.reset();
    m_tableCache.clear();
    Q_EMIT connectedChanged(false);
}

// Both the held backend and its own open state must agree, so a session the backend reports as
// closed reads as disconnected while still held.
bool Connection::connected() const { return m_backend && m_backend->isOpen(); }

QString Connection::currentDatabase() const { return m_backend ? m_backend->currentDatabase() : QString(); }

void Connection::fail(ProviderErrorList records)
{
    // The records are copied into m_errors before they are moved into the exception, so errors()
    // still holds them after the throw.
    m_errors = records;
    throw DatabaseError(std::move(records));
}

void Connection::requireOpen()
{
    // Misuse on a closed connection also goes through fail, so errors() describes it as well.
    if (!connected())
        fail({makeError(hresult::Unspecified, 0, QStringLiteral("Operation is not allowed when the object is closed."),
                        QString())});
}

ExecuteResult Connection::execute(const Request& request)
{
    requireOpen();
    try {
        return m_backend->execute(request);
    } catch (const DatabaseError& error) {
        m_errors = error.records();
        throw;
    }
}

std::unique_ptr<RowCursor> Connection::openForward(const Request& request)
{
    requireOpen();
    try {
        return m_backend->openForward(request);
    } catch (const DatabaseError& error) {
        m_errors = error.records();
        throw;
    }
}

void Connection::executeText(const QString& sql)
{
    Request request;
    request.text = sql;
    request.timeoutSeconds = m_commandTimeout;
    execute(request);
}

QList<TableColumn> Connection::describeTable(const QString& table)
{
    requireOpen();
    // The key joins the current database and the table in lower case, so "Osoby" and "osoby" share
    // one entry within a database, but the same name in another database gets its own.
    const QString key = m_backend->currentDatabase().toLower() + u'.' + table.toLower();
    auto it = m_tableCache.constFind(key);
    if (it != m_tableCache.constEnd())
        return *it;
    try {
        QList<TableColumn> columns = m_backend->describeTable(table);
        m_tableCache.insert(key, columns);
        return columns;
    } catch (const DatabaseError& error) {
        m_errors = error.records();
        throw;
    }
}

} // namespace data
