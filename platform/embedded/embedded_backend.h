#pragma once
// The embedded server's backend: one sqlite3 handle per connection (see
// embedded_server.h for the folder, the values and the procedure files).

#include "platform/data/backend.h"
#include "platform/embedded/embedded_server.h"
#include "platform/embedded/procedures.h"
#include "platform/embedded/sqlite_util.h"
#include "platform/embedded/transactions.h"
#include "platform/embedded/tsql/tsql_translator.h"

#include <QtCore/QHash>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace data::sqlite {

// Shared with ServerFolder.
void setUpHandle(sqlite3* db);

class EmbeddedBackend : public Backend {
public:
    explicit EmbeddedBackend(EmbeddedOptions options);
    ~EmbeddedBackend() override;

    void open(const ConnectionParams& params) override;
    void close() override;
    bool isOpen() const override { return m_db != nullptr; }
    QString currentDatabase() const override { return m_database; }
    ExecuteResult execute(const Request& request) override;
    // Leaves the statement that gives the data set's result running for the cursor
    // to step when it is the request's last (a procedure's, or a batch's); otherwise
    // the result is buffered. Statements before it run as in execute().
    // As on SQL Server without MARS, the read holds the connection until its last
    // row is read or its cursor goes, streamed or buffered: meanwhile every other
    // request is refused with the ODBC driver's "Invalid cursor state".
    std::unique_ptr<RowCursor> openForward(const Request& request) override;
    QList<TableColumn> describeTable(const QString& table) override;
    // Amounts are REALs: what a double keeps (the runtime's rule, tsql_decimal.h).
    int amountDigitsKept() const override;

    sqlite3* handle() const { return m_db; }

private:
    class Cursor;
    class BufferedRead;
    struct ForwardRun {
        std::unique_ptr<Cursor> cursor; // of the statement left running for it
    };
    // A text's statements, prepared on m_db one by one as the text first runs up to
    // them, and run again from here when the same text comes back.
    struct PreparedText {
        struct Part {
            Statement statement;
            QString sql;
            bool last = false; // nothing but space follows it
        };
        sqlite3* db = nullptr; // the handle the parts are prepared on
        QByteArray utf8;
        qsizetype preparedUpTo = 0; // bytes of utf8 prepared into parts
        std::vector<std::unique_ptr<Part>> parts;
    };

    [[noreturn]] void failSqlite(int rc, const QString& sql);
    // Answers the login as the server holds it.
    QString verifyLogin(sqlite3* master, const ConnectionParams& params);
    bool passwordMatches(const char* hash, const QString& password);
    QString listedDatabaseFile(const QString& name, QString* canonicalName);
    sqlite3* openDatabase(const QString& name, QString* canonicalName);
    void useDatabase(const QString& name);
    void copyTemporaryObjects(sqlite3* from, sqlite3* to);
    // `computedColumns`: result columns without a declared type that hold date-times or floats.
    // A Sql statement; an INSERT that fails a constraint uses up its identity value.
    ExecuteResult runRequest(const Request& request);
    // `lastOfBatch`: nothing follows the statement in its batch.
    void runStatementOf(const TranslatedStatement& statement, const QList<Parameter>& params, ExecuteResult& result,
                        bool lastOfBatch);
    void runSelectInto(const TranslatedStatement& statement, const QList<Parameter>& params, ExecuteResult& result);
    QString columnsOfQuery(const QString& query, const QHash<QString, QString>& expressionTypes);
    bool holdsNoNull(sqlite3_stmt* stmt, int index, const QString& query) const;
    QString withoutIdentityColumn(const TranslatedStatement& insert, const std::optional<IdentityColumn>& identity);
    void refuseInsertWithoutIdentity(const TranslatedStatement& insert, const std::optional<IdentityColumn>& identity);
    static ProviderErrorRecord explicitIdentityWithoutList(const QString& table);
    static ProviderErrorRecord valuesNotMatchingTable();
    bool identityExhausted(const TranslatedStatement& insert);
    void checkIdentityInsert(const QString& setting);
    // The result column of a SELECT ... INTO that keeps the identity it copies, with its type.
    struct CopiedIdentity {
        int index;
        QString type;
    };
    std::optional<CopiedIdentity> copiedIdentity(sqlite3_stmt* stmt, const QString& query) const;
    // `streamLast`: the text's last statement, when it answers rows, is left running
    // for the forward run's cursor (which then holds the text's statements).
    void runSql(const QString& sql, const QList<Parameter>& params, ExecuteResult& result,
                const ComputedColumns& computedColumns = {}, bool streamLast = false);
    // These answer whether the statement was left running for the forward run's cursor.
    bool runPrepared(sqlite3_stmt* stmt, const QString& sql, const QList<Parameter>& params, ExecuteResult& result,
                     const ComputedColumns& computedColumns, bool stream = false);
    bool runStatement(sqlite3_stmt* stmt, const QString& sql, ExecuteResult& result, const ComputedColumns& computedColumns,
                      bool stream);
    QList<ColumnInfo> describeColumns(sqlite3_stmt* stmt, const ComputedColumns& computedColumns);
    // The field type and size of a column's declared type.
    std::pair<FieldType, int> declaredType(const char* declared);
    std::shared_ptr<PreparedText> takePrepared(const QString& sql);
    void keepPrepared(const QString& sql, std::shared_ptr<PreparedText> text);
    const PreparedText::Part* preparedPart(PreparedText& text, std::size_t index);
    void bindAll(sqlite3_stmt* stmt, const QList<Parameter>& params);
    // `streamBody`: the body's last statement may be left running for the forward run's cursor.
    void runProcedure(const QString& called, const QList<Parameter>& params, ExecuteResult& result,
                      bool streamBody = false);
    void runExec(const TranslatedStatement& statement, const QList<Parameter>& params, ExecuteResult& result);
    void insertRows(const QString& target, const ResultSet& rows);
    QList<Parameter> evaluateExecArguments(const QString& procedure, const QList<ExecArgument>& arguments,
                                           const QList<Parameter>& params);
    const Procedure& procedure(const QString& called);
    bool conditionHolds(const QString& condition, const QList<Parameter>& params);
    void adoptHandle(sqlite3* db);
    void closeHandle();
    // Throws the driver's answer to a request sent while a forward read is open.
    void refuseWhileReading() const;
    void releaseRead(const RowCursor* read);
    void startRequest(const Request& request);
    quint64 schemaGeneration();
    static int progress(void* self);
    static int waitForLock(void* self, int tries);
    void waitForLocksOn(sqlite3* db);

    EmbeddedOptions m_options;
    QString m_folder;
    QString m_login; // of the open connection, for SUSER_SNAME()
    int m_lockWaitMs = 0;
    int m_lockWaited = 0; // in the current wait
    sqlite3* m_db = nullptr;
    QString m_database;
    QList<QPair<QString, QString>> m_settings; // SET options of the session, in the order given
    TsqlTranslator m_translator;
    QHash<QString, Procedure> m_procedures;
    // Texts prepared once on m_db and run again with other values (the program sends
    // the same texts over and over); they go with m_db. A text running is out of
    // here, so that the same text run meanwhile prepares its own statements.
    QHash<QString, std::shared_ptr<PreparedText>> m_prepared;
    QHash<QByteArray, std::pair<FieldType, int>> m_declaredTypes; // by declared type, as read once
    SchemaWatch m_schemas; // of m_db: whether its translations' column types and identities still hold
    TableIdentities m_identities; // of the tables inserted into, on m_db
    ColumnRuleCache* m_columnRules = nullptr; // m_db's, watched by m_schemas
    StatementCounters m_counters; // @@ROWCOUNT, @@TRANCOUNT
    Transactions m_transactions;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_hasDeadline = false;
    ForwardRun* m_forward = nullptr; // of the forward read being opened, outside nested requests
    const RowCursor* m_openRead = nullptr; // the forward read holding the connection
};

} // namespace data::sqlite
