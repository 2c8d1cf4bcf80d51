/*
 * Opens a SQLite connection, in memory by default or on a file, with the T-SQL runtime's functions
 * and collations registered, and reads query results as text. value gives the first column of the
 * first row, and rows gives every row. hasTable, tableCount and versionText are built on value.
 */
#pragma once
// A work database for the tests (in memory, or a file), with the embedded
// server's functions and collations, and small helpers to read values.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <sqlite3.h>

#include "platform/embedded/tsql/tsql_translator.h"

namespace workdb_test {

struct Database {
    sqlite3* db = nullptr;
    explicit Database(const QString& file = QStringLiteral(":memory:"))
    {
        sqlite3_open(file.toUtf8().constData(), &db);
        data::sqlite::registerTsqlRuntime(db);
    }
    ~Database() { sqlite3_close(db); }

    QVariant value(const char* sql) const
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
            return {};
        // Stays invalid when the statement prepares but returns no row, so callers can tell "no
        // row" from "a row".
        QVariant result;
        if (sqlite3_step(statement) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        return result;
    }
    QList<QStringList> rows(const QString& sql) const
    {
        QList<QStringList> result;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
            return result;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i)
                row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)));
            result << row;
        }
        sqlite3_finalize(statement);
        return result;
    }
    bool hasTable(const QString& name) const
    {
        // There is no type filter, so a view, index or trigger of that name also counts.
        const QByteArray sql = "SELECT 1 FROM sqlite_master WHERE name = '" + name.toUtf8() + "'";
        return value(sql.constData()).isValid();
    }
    int tableCount() const { return value("SELECT count(*) FROM sqlite_master WHERE type = 'table'").toInt(); }
    QString versionText() const
    {
        const QStringList parts =
            value("SELECT NrGlowny || '.' || NrPodrzedny_1 || '.' || NrPodrzedny_2 "
                  "FROM toolSysVersion WHERE Del = 0")
                .toString()
                .split(u'.');
        // Pads both minor parts to three digits: a row of 1, 0 and 42 reads "1.000.042". Without a
        // version row it reads "0.000.000".
        return QString::asprintf("%d.%.3d.%.3d", parts.value(0).toInt(), parts.value(1).toInt(),
                                 parts.value(2).toInt());
    }
};

} // namespace workdb_test
