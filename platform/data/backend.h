#pragma once
// What a database backend does for a Connection: log in, run a T-SQL batch or a
// stored procedure with typed parameters, and hand back every result buffered on
// the client. Failures are thrown as DatabaseError carrying SQL Server's numbers
// and texts (provider_error.h); the Connection files them in its error list.

#include "platform/data/field_type.h"
#include "platform/data/provider_error.h"
#include "platform/data/row_store.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace data {

// What the login gives: the parts of the connection string.
struct ConnectionParams {
    QString server;          // "Data Source"
    QString user;            // "User ID"
    QString password;        // "Password"
    QString database;        // "Initial Catalog"
    QString language;        // "Current Language"
    QString applicationName; // "Application Name"
    int timeoutSeconds = 90;
    // A SQL Server login always asks for encryption; a server that declines it
    // gets no login unless this allows an unencrypted one (old servers).
    bool allowUnencryptedLogin = false;
    // The PEM file of a server's own certificate that the user trusts; empty:
    // the server's certificate must be signed by an authority the system trusts.
    QString trustedCertificateFile;
    // The SHA-256 fingerprint (hex, colons and blanks allowed) of a server's
    // own certificate that the user trusts; when set, it alone decides.
    QString trustedCertificateSha256;

    // "Key=Value;" pairs; a value may be quoted with " or ' (doubled inside) so
    // that it can hold ";". Keys are matched without regard to case.
    static ConnectionParams fromConnectionString(const QString& text);
    QString toConnectionString() const; // quotes values that need it
};

// The server name that selects the embedded server instead of an SQL Server;
// the backends tell it apart without regard to case or surrounding spaces.
inline constexpr const char* EmbeddedServerName = "(WBUDOWANY)";
bool isEmbeddedServerName(const QString& server);

// A parameter of a command or data set. A null `value` is sent as NULL.
struct Parameter {
    QString name;                         // as declared: "@JK", "wJK"
    FieldType type = FieldType::Unknown;  // Unknown: typed by its value
    int size = 0;                         // text length where declared
    QVariant value;

    bool isNull() const { return value.isNull() || !value.isValid(); }
    void setValue(const QVariant& v) { value = v; }
    void clear() { value = QVariant(); }
};

struct Request {
    enum class Kind { Text, Procedure };
    Kind kind = Kind::Text;
    QString text;            // a T-SQL batch, or the procedure name with or without ";1"
    QList<Parameter> parameters;
    int timeoutSeconds = 30; // 0 = no limit
};

struct ColumnInfo {
    QString name;
    FieldType type = FieldType::Unknown;
    int size = 0;
    QString baseTable;   // the table a plain column comes from; empty for expressions or unknown
    bool expression = false; // computed by the query, where the backend can tell
};

struct ResultSet {
    QList<ColumnInfo> columns;
    RowStore rows;
};

struct ExecuteResult {
    std::vector<ResultSet> resultSets; // every statement that returned columns, in order
    long long rowsAffected = -1;       // of the last INSERT/UPDATE/DELETE, -1 when none ran
};

// The rows of one result read forward, one at a time: nothing is kept for the
// caller. A backend that streams keeps its statement running until the last row
// is read or the cursor goes (on SQL Server it is then the connection's one
// statement: the caller runs nothing else on the connection meanwhile, which
// the embedded server enforces as well); the cursor goes before its backend.
class RowCursor {
public:
    virtual ~RowCursor() = default;
    RowCursor(const RowCursor&) = delete;
    RowCursor& operator=(const RowCursor&) = delete;

    // The result's columns with their types as read so far.
    const QList<ColumnInfo>& columns() const { return m_columns; }
    // Reads the next row; false past the last one, once the request has run to its
    // end (an error it raises after its rows is thrown here).
    virtual bool next() = 0;
    // The row read: `store()`'s row `storeRow()`, valid until the next call.
    const RowStore& store() const { return *m_store; }
    int storeRow() const { return m_storeRow; }
    // Whether a column of no declared type took a type with the last row (the
    // embedded server takes an expression for amounts at its first decimal value;
    // later rows are of that type, as every row of a buffered result is).
    bool takeRetyped() { return std::exchange(m_retyped, false); }

protected:
    explicit RowCursor(QList<ColumnInfo> columns) : m_columns(std::move(columns)) {}

    QList<ColumnInfo> m_columns;
    const RowStore* m_store = nullptr;
    int m_storeRow = 0;
    bool m_retyped = false;
};

// A cursor over the first result of `result` that has columns; null when none has.
std::unique_ptr<RowCursor> bufferedCursor(ExecuteResult result);

// A column of a base table as posting needs it.
struct TableColumn {
    QString name;
    FieldType type = FieldType::Unknown;
    bool primaryKey = false;
    bool writable = true; // false for computed (generated) and identity columns
    bool identity = false; // the server numbers the rows: never written, read back after an insert
    // How a save compares the column with the value it read: empty for "=" as
    // it is; for the long types (text, ntext, image, xml), which SQL Server's "="
    // refuses, the type that both sides are cast to first.
    QString comparedAs;
};

// The type a column of a long type (text, ntext, xml: "nvarchar(max)"; image:
// "varbinary(max)") is compared as; empty for the types "=" compares.
QString longTypeComparison(const QString& sqlType);

class Backend {
public:
    virtual ~Backend() = default;

    // Logs in and selects params.database (when set). Throws DatabaseError.
    virtual void open(const ConnectionParams& params) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual QString currentDatabase() const = 0;

    // Runs a batch or a procedure. Parameters are matched to ":name" (texts) or
    // to the procedure's "@name" parameters without regard to case. A text
    // batch answers a result set for each statement that returns rows; a
    // procedure answers the result set(s) it returns.
    virtual ExecuteResult execute(const Request& request) = 0;

    // Runs a batch or a procedure as execute() does, up to the result that a data
    // set would show (the first one with columns), and answers a cursor over its
    // rows; null when the request gives no such result. Other results are read and
    // dropped. Unless a backend streams, the rows are buffered first.
    virtual std::unique_ptr<RowCursor> openForward(const Request& request);

    // The columns of a table of the current database (posting of edited rows).
    virtual QList<TableColumn> describeTable(const QString& table) = 0;

    // The significant digits of the amounts the server stores exactly (from the
    // first to the last that is not zero, to four decimals); 0: every amount of
    // MONEY's range. A data set refuses a longer amount as it is given.
    virtual int amountDigitsKept() const { return 0; }
};

// A backend for the given server name, or nullptr when the name is not its own.
using BackendFactory = std::function<std::unique_ptr<Backend>(const ConnectionParams&)>;

// How long a statement waits for another program's write lock on a database
// before it gives up, whatever its own time-out (a shorter time-out ends the
// wait sooner): every write waits the same.
inline constexpr int LockWaitLimitMs = 30000;

// Told once a wait when a statement starts waiting for another program's lock
// on the database named; the program shows that it waits (the statement holds
// the thread until the wait ends). Empty: nothing is told.
using LockWaitNotice = std::function<void(const QString& database)>;
void setLockWaitNotice(LockWaitNotice notice);
void noticeLockWait(const QString& database);

} // namespace data
