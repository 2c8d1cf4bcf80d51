#pragma once
// A data set adds a row to a table whose key is an identity: the server numbers the
// row, whatever number was typed into the key, and the client copy takes that number.
// The same cases run on the embedded server and through ODBC on a real SQL Server.

#include "platform/data/command.h"
#include "platform/data/dataset.h"

#include <QtTest/QtTest>

namespace identity_post_cases {

inline void addRows()
{
    QTest::addColumn<QVariant>("typedId");
    QTest::newRow("number left empty") << QVariant();
    QTest::newRow("number typed") << QVariant(7);
}

inline int count(data::Connection& connection, const QString& sql)
{
    data::DataSet answer(&connection);
    answer.setCommandText(sql);
    answer.open();
    return answer.field(0).asInteger();
}

// On a connection of its own (the table is the session's).
inline void check(data::Connection& connection)
{
    QFETCH(QVariant, typedId);
    data::Command create(&connection);
    create.setCommandText(QStringLiteral("CREATE TABLE #Numerowane (Id int IDENTITY(1,1) PRIMARY KEY, N int) "
                                         "INSERT INTO #Numerowane (N) VALUES (1)"));
    create.execute();
    data::DataSet set(&connection);
    set.setCommandText(QStringLiteral("SELECT Id, N FROM #Numerowane"));
    set.setUpdateTable(QStringLiteral("#Numerowane"));
    set.open();
    set.append();
    if (typedId.isValid())
        set.field(QStringLiteral("Id")).setValue(typedId);
    set.field(QStringLiteral("N")).setValue(2);
    set.post();
    QCOMPARE(set.field(QStringLiteral("Id")).asInteger(), 2);
    QCOMPARE(count(connection, QStringLiteral("SELECT COUNT(*) FROM #Numerowane WHERE Id = 2 AND N = 2")), 1);
    set.edit();
    set.field(QStringLiteral("N")).setValue(3);
    set.post();
    QCOMPARE(count(connection, QStringLiteral("SELECT COUNT(*) FROM #Numerowane WHERE Id = 2 AND N = 3")), 1);
    QCOMPARE(count(connection, QStringLiteral("SELECT COUNT(*) FROM #Numerowane")), 2);
}

} // namespace identity_post_cases
