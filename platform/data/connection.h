#pragma once
// The program's one database connection (the data module's SERWER): every data
// set and command of every window runs on it, with its current database, its
// session settings and its temporary tables.

#include "platform/data/backend.h"

#include <QtCore/QObject>

namespace data {

class Connection : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultTimeoutSeconds = 90;

    explicit Connection(QObject* parent = nullptr);
    ~Connection() override;

    // Backends offer themselves here at start-up; open() takes the first whose
    // factory accepts the server name.
    static void registerBackend(BackendFactory factory);

    void setConnectionString(const QString& text);
    QString connectionString() const;
    void setParams(const ConnectionParams& params);
    const ConnectionParams& params() const { return m_params; }

    // Opens with the registered backends, or with the one given (tests, tools).
    // A failure fills errors() and throws DatabaseError; the connection stays closed.
    void open();
    void open(std::unique_ptr<Backend> backend);
    void close();
    bool connected() const;
    QString currentDatabase() const;

    int connectionTimeout() const { return m_params.timeoutSeconds; }
    void setConnectionTimeout(int seconds) { m_params.timeoutSeconds = seconds; }
    int commandTimeout() const { return m_commandTimeout; }
    void setCommandTimeout(int seconds) { m_commandTimeout = seconds; }

    // The provider's errors of the last failure (ADO's Errors collection).
    const ProviderErrorList& errors() const { return m_errors; }
    void clearErrors() { m_errors.clear(); }

    // Runs a request on the backend; a failure fills errors() and rethrows.
    ExecuteResult execute(const Request& request);
    // A forward read of the request's result (Backend::openForward); a failure to
    // open it fills errors() and rethrows.
    std::unique_ptr<RowCursor> openForward(const Request& request);
    // Runs a T-SQL text with the connection's command time-out (Connection.Execute).
    void executeText(const QString& sql);
    QList<TableColumn> describeTable(const QString& table);

    // Files the records as the last failure and throws them.
    [[noreturn]] void fail(ProviderErrorList records);

    Backend* backend() const { return m_backend.get(); }

Q_SIGNALS:
    void connectedChanged(bool connected);

private:
    void requireOpen();

    ConnectionParams m_params;
    int m_commandTimeout = DefaultTimeoutSeconds;
    ProviderErrorList m_errors;
    std::unique_ptr<Backend> m_backend;
    QHash<QString, QList<TableColumn>> m_tableCache;
};

// The provider's name in error records: the "source" of every record.
inline const QString ProviderSource = QStringLiteral("Microsoft OLE DB Provider for SQL Server");

ProviderErrorRecord makeError(std::uint32_t number, int nativeError, const QString& description,
                              const QString& sqlState);

} // namespace data
