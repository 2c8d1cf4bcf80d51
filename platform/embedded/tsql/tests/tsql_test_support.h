#pragma once
// Shared by the translator's tests: a translated batch written as one line a statement.

#include "platform/embedded/tsql/tsql_translator.h"

#include <QtCore/QStringList>

namespace data::sqlite::testing {

inline QString describe(const TranslatedStatement& s)
{
    switch (s.kind) {
    case TranslatedStatement::Kind::Sql:
        return s.sql;
    case TranslatedStatement::Kind::Exec: {
        QStringList arguments;
        for (const ExecArgument& a : s.arguments)
            arguments.append(a.name.isEmpty() ? a.expression : u'@' + a.name + u'=' + a.expression);
        QString text = u"EXEC " + s.name;
        if (!arguments.isEmpty())
            text += u' ' + arguments.join(u", ");
        if (!s.insertTarget.isEmpty())
            text += u" INTO " + s.insertTarget;
        return text;
    }
    case TranslatedStatement::Kind::Use:
        return u"USE " + s.name;
    case TranslatedStatement::Kind::SetOption:
        return u"SET " + s.name + u' ' + s.value;
    case TranslatedStatement::Kind::Transaction:
        return QString(u"TRAN " + s.name + u' ' + s.value).trimmed();
    case TranslatedStatement::Kind::If:
        return u"IF " + s.sql + u" ELSE " + QString::number(s.jump);
    case TranslatedStatement::Kind::Jump:
        return u"GOTO " + QString::number(s.jump);
    }
    return {};
}

inline QString describe(const TranslatedBatch& batch)
{
    QStringList lines;
    for (const TranslatedStatement& s : batch)
        lines.append(describe(s));
    return lines.join(u'\n');
}

} // namespace data::sqlite::testing

#include <sqlite3.h>

#include <functional>

namespace data::sqlite::testing {

// An in-memory database with the runtime registered, running T-SQL through the
// translator. Results come back as rows of "value|value" (NULL written "NULL");
// a failure as the single row "ERROR: message".
class TsqlDatabase {
public:
    TsqlDatabase()
    {
        sqlite3_open(":memory:", &m_db);
        registerTsqlRuntime(m_db);
    }
    ~TsqlDatabase() { sqlite3_close(m_db); }
    TsqlDatabase(const TsqlDatabase&) = delete;
    TsqlDatabase& operator=(const TsqlDatabase&) = delete;

    sqlite3* handle() const { return m_db; }

    // Runs plain SQLite text (fixture set-up).
    void exec(const char* sql)
    {
        char* message = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            const QString text = QString::fromUtf8(message);
            sqlite3_free(message);
            qFatal("fixture: %s", qPrintable(text));
        }
    }

    // Translates and runs a batch; the rows of its last statement.
    QStringList run(const QString& tsql)
    {
        QStringList rows;
        try {
            for (const TranslatedStatement& statement : m_translator.translate(tsql)) {
                if (statement.kind == TranslatedStatement::Kind::SetOption) {
                    setTsqlSessionOption(m_db, statement.name, statement.value);
                    continue;
                }
                if (statement.kind != TranslatedStatement::Kind::Sql)
                    return {u"ERROR: not SQL"_qs};
                rows = runSql(statement.sql);
            }
        } catch (const TsqlSyntaxError& e) {
            return {u"ERROR: "_qs + QString::fromStdString(e.what())};
        }
        return rows;
    }

    QString value(const QString& tsql) { return run(tsql).join(u';'); }

    // Runs SQLite text as it is; `bind` may bind parameters, the others are NULL.
    // `types`, when given, receives each column's type as the backend reads it:
    // the declared type of a table's column, else the storage class of its
    // first value that is not NULL ("integer", "real", "text", "blob"), else "null".
    QStringList runSql(const QString& sql, const std::function<void(sqlite3_stmt*)>& bind = {},
                       QStringList* types = nullptr)
    {
        sqlite3_stmt* statement = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            return {u"ERROR: "_qs + QString::fromUtf8(sqlite3_errmsg(m_db))};
        }
        if (bind)
            bind(statement);
        QStringList rows;
        QStringList columnTypes = declaredTypes(statement);
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            QStringList values;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                if (columnTypes[i] == u"null")
                    columnTypes[i] = storageClass(sqlite3_column_type(statement, i));
                const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
                values.append(v ? QString::fromUtf8(v) : u"NULL"_qs);
            }
            rows.append(values.join(u'|'));
        }
        if (types)
            *types = columnTypes;
        if (rc != SQLITE_DONE)
            rows = {u"ERROR: "_qs + QString::fromUtf8(sqlite3_errmsg(m_db))};
        sqlite3_finalize(statement);
        return rows;
    }

private:
    static QStringList declaredTypes(sqlite3_stmt* statement)
    {
        QStringList types;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            const char* declared = sqlite3_column_decltype(statement, i);
            types.append(declared ? QString::fromUtf8(declared).toLower() : u"null"_qs);
        }
        return types;
    }

    static QString storageClass(int type)
    {
        switch (type) {
        case SQLITE_INTEGER:
            return u"integer"_qs;
        case SQLITE_FLOAT:
            return u"real"_qs;
        case SQLITE_TEXT:
            return u"text"_qs;
        case SQLITE_BLOB:
            return u"blob"_qs;
        default:
            return u"null"_qs;
        }
    }

    sqlite3* m_db = nullptr;
    TsqlTranslator m_translator;
};

} // namespace data::sqlite::testing
