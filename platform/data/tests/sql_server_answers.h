#pragma once
// Texts whose answers SQL Server defines (rows, column types, error numbers), run the
// same way on the embedded server and on a real SQL Server through ODBC, each on a
// connection of its own. Temporary tables only, so any login can run them.

#include "platform/data/connection.h"
#include "platform/data/currency.h"
#include "platform/data/tests/case_rows.h"

#include <QtCore/QStringList>
#include <QtTest/QTest>

namespace answers {

struct Case {
    const char* tag;
    const char* setup;  // a batch run first (may be empty)
    const char* query;  // the batch whose last result is checked
    const char* rows;   // "v|v;v|v", NULL written "NULL"; nullptr: not checked
    const char* types;  // "DateTime|Integer": the result columns' field types; nullptr: not checked
    int error;          // the native error the query raises; 0: none
    int setupError = 0; // the native error the setup's last statement raises; 0: none
};

inline const char* const Names =
    "CREATE TABLE #Nazwiska (N nvarchar(40) COLLATE Polish_CI_AS) "
    "INSERT INTO #Nazwiska VALUES (N'Nowak-Zielińska') INSERT INTO #Nazwiska VALUES (N'Nowakowska') "
    "INSERT INTO #Nazwiska VALUES (N'Müller') INSERT INTO #Nazwiska VALUES (N'Mullez') "
    "INSERT INTO #Nazwiska VALUES (N'Muller') INSERT INTO #Nazwiska VALUES (N'Żak') "
    "INSERT INTO #Nazwiska VALUES (N'Zenon') INSERT INTO #Nazwiska VALUES (N'Łoś') "
    "INSERT INTO #Nazwiska VALUES (N'Lis') INSERT INTO #Nazwiska VALUES (N'1abc') "
    "INSERT INTO #Nazwiska VALUES (N'_x') INSERT INTO #Nazwiska VALUES (N'O''Neill') "
    "INSERT INTO #Nazwiska VALUES (N'Oneill') INSERT INTO #Nazwiska VALUES (N'Ola')";
inline const char* const Dates =
    "SET DATEFORMAT dmy CREATE TABLE #Daty (N int, D datetime) "
    "INSERT INTO #Daty VALUES (1, '20240305') INSERT INTO #Daty VALUES (2, '05/03/2024') "
    "INSERT INTO #Daty VALUES (3, '20240503')";
inline const char* const Codes =
    "CREATE TABLE #Kody (K varchar(10) COLLATE Polish_CI_AS) "
    "INSERT INTO #Kody VALUES ('20240131') INSERT INTO #Kody VALUES ('2024013') INSERT INTO #Kody VALUES ('20240201') "
    "INSERT INTO #Kody VALUES ('2024-02')";
inline const char* const Guids =
    "CREATE TABLE #G (N int, U uniqueidentifier) INSERT INTO #G VALUES (1, '{6F1E2A3B-AAAA-BBBB-CCCC-444455556666}')";
inline const char* const Identities =
    "CREATE TABLE #ZId (Id int IDENTITY(1,1) PRIMARY KEY, N int) CREATE TABLE #BezId (N int) "
    "INSERT INTO #ZId (N) VALUES (7)";

inline const Case cases[] = {
    {"DATEFORMAT dmy reads day first", Dates, "SELECT N, D FROM #Daty WHERE D = '05/03/2024' ORDER BY N",
     "1|2024-03-05 00:00:00.000;2|2024-03-05 00:00:00.000", "Integer|DateTime", 0},
    {"Polish order", Names, "SELECT N FROM #Nazwiska ORDER BY N",
     "_x;1abc;Lis;Łoś;Muller;Müller;Mullez;Nowakowska;Nowak-Zielińska;Ola;Oneill;O'Neill;Zenon;Żak", nullptr, 0},
    {"codes sort as texts", Codes, "SELECT K FROM #Kody ORDER BY K", "2024013;20240131;2024-02;20240201", nullptr, 0},
    {"codes compare as texts", Codes, "SELECT K FROM #Kody WHERE K = '2024-01-31' OR K > '2024-02-01'", "", nullptr, 0},
    {"LIKE ignores the value's trailing blanks", "CREATE TABLE #Like (N int, T varchar(20)) INSERT INTO #Like VALUES (1, 'Kowalski  ')",
     "SELECT N FROM #Like WHERE T LIKE 'Kowalski' AND T NOT LIKE 'Kowalski %'", "1", nullptr, 0},
    {"GUID without braces matches", Guids, "SELECT N FROM #G WHERE U = '6f1e2a3b-aaaa-bbbb-cccc-444455556666'", "1", nullptr, 0},
    {"GUID compared with empty text", Guids, "SELECT N FROM #G WHERE U = ''", nullptr, nullptr, 8169},
    {"GUID as varchar has no braces", Guids, "SELECT CONVERT(varchar(36), U), CAST(U AS varchar(40)) FROM #G",
     "6F1E2A3B-AAAA-BBBB-CCCC-444455556666|6F1E2A3B-AAAA-BBBB-CCCC-444455556666", nullptr, 0},
    {"number compared with a text that is none", "CREATE TABLE #L (N int) INSERT INTO #L VALUES (1)",
     "SELECT N FROM #L WHERE N = 'abc'", nullptr, nullptr, 245},
    {"@@IDENTITY without an insert", "", "SELECT @@IDENTITY AS Id", "NULL", nullptr, 0},
    {"@@IDENTITY after an identity insert", Identities, "INSERT INTO #ZId (N) VALUES (8) SELECT @@IDENTITY AS Id", "2", nullptr, 0},
    {"@@IDENTITY after an insert without identity", Identities, "INSERT INTO #BezId (N) VALUES (1) SELECT @@IDENTITY AS Id",
     "NULL", nullptr, 0},
    {"date-time expressions are date-times", "",
     "SELECT DateAdd(day, 1, '20240131') AS Jutro, CONVERT(datetime, '20240131'), DateAdd(month, 1, '20240131') - 1 AS Koniec",
     "2024-02-01 00:00:00.000|2024-01-31 00:00:00.000|2024-02-28 00:00:00.000", "DateTime|DateTime|DateTime", 0},
    {"the clock is a date-time", "", "SELECT CURRENT_TIMESTAMP AS Teraz, GETDATE()", nullptr, "DateTime|DateTime", 0},
    {"unknown function", "", "SELECT NieMaTakiej(1)", nullptr, nullptr, 195},
    {"unknown dbo. function", "", "SELECT dbo.NieMaTakiej(1)", nullptr, nullptr, 4121},
    {"negative length for LEFT", "", "SELECT LEFT('abc', -1)", nullptr, nullptr, 537},
    {"negative length for SUBSTRING", "", "SELECT SUBSTRING('abc', 1, -1)", nullptr, nullptr, 537},
    {"negative length for RIGHT", "", "SELECT RIGHT('abc', -1)", nullptr, nullptr, 536},
    {"largest lengths", "", "SELECT SUBSTRING('abc', 2, 2147483647), LEFT('abc', 2147483647), LEN(REPLICATE('ab', 2147483647))",
     "bc|abc|8000", nullptr, 0},
    {"start beyond int", "", "SELECT SUBSTRING('abc', 9223372036854775807, 1)", nullptr, nullptr, 8115},
};

inline QString fieldTypeName(data::FieldType type)
{
    using data::FieldType;
    switch (type) {
    case FieldType::Unknown: return QStringLiteral("Unknown");
    case FieldType::Boolean: return QStringLiteral("Boolean");
    case FieldType::TinyInt: return QStringLiteral("TinyInt");
    case FieldType::SmallInt: return QStringLiteral("SmallInt");
    case FieldType::Word: return QStringLiteral("Word");
    case FieldType::Integer: return QStringLiteral("Integer");
    case FieldType::BigInt: return QStringLiteral("BigInt");
    case FieldType::Float: return QStringLiteral("Float");
    case FieldType::Currency: return QStringLiteral("Currency");
    case FieldType::DateTime: return QStringLiteral("DateTime");
    case FieldType::Guid: return QStringLiteral("Guid");
    case FieldType::Text: return QStringLiteral("Text");
    case FieldType::Binary: return QStringLiteral("Binary");
    }
    return {};
}

// A value as the cases write it: date-times in the stored form, whole amounts
// (SQL Server's @@IDENTITY is a numeric) without decimals.
inline QString written(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QStringLiteral("NULL");
    if (value.metaType() == QMetaType::fromType<QDateTime>())
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (value.metaType() == QMetaType::fromType<Currency>()) {
        const Currency amount = value.value<Currency>();
        return amount.scaled() % Currency::Scale == 0 ? QString::number(amount.truncatedUnits()) : amount.toPlainString(4);
    }
    return value.toString();
}

// Runs the case on a fresh connection and checks its answer.
inline void check(data::Connection& connection, const Case& c)
{
    if (*c.setup) {
        try {
            connection.executeText(QString::fromUtf8(c.setup));
            QVERIFY2(c.setupError == 0, "the setup raised no error");
        } catch (const data::DatabaseError& error) {
            QVERIFY2(c.setupError != 0, qPrintable(QString::fromUtf8(error.what())));
            QCOMPARE(error.records().constFirst().nativeError, c.setupError);
        }
    }
    data::Request request;
    request.text = QString::fromUtf8(c.query);
    data::ExecuteResult result;
    try {
        result = connection.execute(request);
    } catch (const data::DatabaseError& error) {
        QVERIFY2(c.error != 0, qPrintable(QString::fromUtf8(error.what())));
        QCOMPARE(error.records().constFirst().nativeError, c.error);
        return;
    }
    QVERIFY2(c.error == 0, "no error raised");
    QVERIFY(!result.resultSets.empty());
    const data::ResultSet& set = result.resultSets.back();
    if (c.rows) {
        QStringList rows;
        for (int r = 0; r < set.rows.rowCount(); ++r) {
            QStringList values;
            for (int col = 0; col < set.columns.size(); ++col)
                values.append(written(set.rows.value(set.rows.cell(r, col), set.columns[col].type)));
            rows.append(values.join(u'|'));
        }
        QCOMPARE(rows.join(u';'), QString::fromUtf8(c.rows));
    }
    if (c.types) {
        QStringList types;
        for (const data::ColumnInfo& column : set.columns)
            types.append(fieldTypeName(column.type));
        QCOMPARE(types.join(u'|'), QString::fromUtf8(c.types));
    }
}

} // namespace answers
