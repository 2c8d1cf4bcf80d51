#pragma once
// Amounts as SQL Server keeps them, asked of any server through a Connection: the
// same cases run on the embedded server and through ODBC on a real SQL Server.
// Each case answers rows of one column; a number is compared as the exact double
// of its decimal, so a sum that is a hair off its value shows.

#include "platform/data/command.h"
#include "platform/data/dataset.h"

#include <QtTest/QtTest>

namespace amount_cases {

// Amounts, rates with six decimals and groups whose sums are round.
inline void createTable(data::Connection& connection)
{
    data::Command command(&connection);
    command.setCommandText(QStringLiteral(
        "CREATE TABLE #Kwoty (ID int PRIMARY KEY, Grupa int, Kwota money, Stawka decimal(12,6), Opis varchar(20))\n"
        "INSERT INTO #Kwoty (ID, Grupa, Kwota, Stawka, Opis) VALUES (1, 1, 0.10, 0.123456, 'a')\n"
        "INSERT INTO #Kwoty (ID, Grupa, Kwota, Stawka, Opis) VALUES (2, 1, 0.10, 0.000001, 'b')\n"
        "INSERT INTO #Kwoty (ID, Grupa, Kwota, Stawka, Opis) VALUES (3, 1, 0.10, 1.5, 'c')\n"
        "INSERT INTO #Kwoty (ID, Grupa, Kwota, Stawka, Opis) VALUES (4, 2, 1234.56, 0.0976, 'd')\n"
        "INSERT INTO #Kwoty (ID, Grupa, Kwota, Stawka, Opis) VALUES (5, 2, 0.07, 0.23, 'e')\n"
        "INSERT INTO #Kwoty (ID, Grupa, Kwota, Stawka, Opis) VALUES (6, 2, 100.01, 0.1, 'f')\n"
        "INSERT INTO #Kwoty (ID, Grupa, Kwota, Stawka, Opis) VALUES (7, 3, -0.3, 2, 'g')"));
    command.execute();
}

inline void addRows()
{
    QTest::addColumn<QString>("tsql");
    QTest::addColumn<QStringList>("expected");
    const auto row = [](const char* tag, const char* tsql, QStringList expected) {
        QTest::newRow(tag) << QString::fromUtf8(tsql) << expected;
    };
    row("sum equals a literal", "SELECT Grupa FROM #Kwoty GROUP BY Grupa HAVING SUM(Kwota) = 0.3", {"1"});
    row("sum of several amounts equals a literal", "SELECT Grupa FROM #Kwoty GROUP BY Grupa HAVING SUM(Kwota) = 1334.64", {"2"});
    row("sums cancel out", "SELECT CASE WHEN SUM(Kwota) = 0 THEN 1 ELSE 0 END FROM #Kwoty WHERE Grupa IN (1, 3)", {"1"});
    row("sums per group", "SELECT SUM(Kwota) FROM #Kwoty GROUP BY Grupa ORDER BY Grupa", {"0.3", "1334.64", "-0.3"});
    row("difference of sums", "SELECT SUM(Kwota) - 0.2 FROM #Kwoty WHERE Grupa = 1", {"0.1"});
    row("average", "SELECT AVG(Kwota) FROM #Kwoty WHERE Grupa = 1", {"0.1"});
    row("quotient of a sum", "SELECT CASE WHEN SUM(Kwota) / 3 = 0.1 THEN 1 ELSE 0 END FROM #Kwoty WHERE Grupa = 1", {"1"});
    row("rate times amount", "SELECT ID FROM #Kwoty WHERE Kwota * Stawka = 120.493056", {"4"});
    row("sum of rates times amounts", "SELECT Grupa FROM #Kwoty GROUP BY Grupa HAVING SUM(Kwota * Stawka) = 130.510156", {"2"});
    row("rate times amount rounded", "SELECT ROUND(Kwota * Stawka, 2) FROM #Kwoty WHERE ID IN (4, 5) ORDER BY ID", {"120.49", "0.02"});
    row("amount times a literal rate", "SELECT ID FROM #Kwoty WHERE Kwota * 1.1 = 110.011", {"6"});
    row("six decimals kept", "SELECT ID FROM #Kwoty WHERE Stawka * 3 = 0.370368 OR Stawka + Stawka = 0.000002 ORDER BY ID", {"1", "2"});
    row("sum of six decimals", "SELECT Grupa FROM #Kwoty GROUP BY Grupa HAVING SUM(Stawka) = 1.623457", {"1"});
    row("literals add as decimals", "SELECT CASE WHEN 0.1 + 0.2 = 0.3 THEN 1 ELSE 0 END", {"1"});
    row("amount converted to text", "SELECT CONVERT(varchar(20), SUM(Kwota) * 10) FROM #Kwoty WHERE Grupa = 2", {"13346.40"});
}

// Runs the case's query and compares its rows.
inline void check(data::Connection& connection)
{
    QFETCH(QString, tsql);
    QFETCH(QStringList, expected);
    data::DataSet ds(&connection);
    ds.setCommandText(tsql);
    ds.open();
    QStringList rows;
    for (; !ds.eof(); ds.next()) {
        const data::Field field = ds.field(0);
        bool number = false;
        const double wanted = expected.value(rows.size()).toDouble(&number);
        if (number && field.asFloat() == wanted)
            rows.append(expected.value(rows.size()));
        else
            rows.append(field.asString() + QStringLiteral(" (%1)").arg(field.asFloat(), 0, 'g', 17));
    }
    QCOMPARE(rows, expected);
}

} // namespace amount_cases
