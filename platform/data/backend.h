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

// Takes the rows of one result as they are read, one at a time (forward-only
// reading: nothing is kept for the caller).
class RowSink {
public:
    virtual ~RowSink() = default;
    // The result's columns, before its first row.
    virtual void columns(const QList<ColumnInfo>& columns) = 0;
    // A column of no declared type turned out to hold `type` (the embedded server
    // takes an expression for amounts at its first decimal value); later rows are
    // of that type, as every row of a buffered result is.
    virtual void columnType(int column, FieldType type) = 0;
    // A row: `store`'s row `row`, valid until the call returns.
    virtual void row(const RowStore& store, int row) = 0;
};

// Gives a buffered result's columns and rows to a sink.
void sendResultSet(const ResultSet& result, RowSink& sink);

// A column of a base table as posting needs it.
struct TableColumn {
    QString name;
    FieldType type = FieldType::Unknown;
    bool primaryKey = false;
    bool writable = true; // false for computed (generated) and identity columns
    bool comparable = true; // false for the long types (text, ntext, image, xml) that "=" cannot compare
};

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

    // Runs a batch or a procedure as execute() does and gives the result that a
    // data set would show (the first one with columns) to the sink row by row; other
    // results are read and dropped. Unless a backend streams, its rows are buffered
    // first. A backend that streams may hold the connection's one statement while
    // the sink works: the sink runs nothing else on the same connection.
    virtual void executeForward(const Request& request, RowSink& sink);

    // The columns of a table of the current database (posting of edited rows).
    virtual QList<TableColumn> describeTable(const QString& table) = 0;
};

// A backend for the given server name, or nullptr when the name is not its own.
using BackendFactory = std::function<std::unique_ptr<Backend>(const ConnectionParams&)>;

} // namespace data
