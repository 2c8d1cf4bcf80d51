#pragma once
// A forward-only read gives what a data set gives: the same fields, rows, types
// and conversions over the same command (texts and procedures), whether its rows
// are visited or pulled one at a time. Run on the embedded server and on a real
// SQL Server through ODBC, each case on a connection of its own; temporary
// tables only.

#include "platform/data/dataset.h"
#include "platform/data/forward_reader.h"
#include "platform/data/tests/case_rows.h"

#include <QtTest/QTest>
#include <utility>
#include <vector>

namespace forward_cases {

struct Case {
    const char* tag;
    const char* setup;   // a batch run first (may be empty)
    const char* command; // an SQL text, or a procedure "name;1" when `procedure`
    bool procedure = false;
    std::vector<std::pair<QString, QVariant>> parameters = {};
    const char* declaredField = nullptr; // declared with `declaredType`
    data::FieldType declaredType = data::FieldType::Unknown;
};

// Whole and broken amounts, texts with Polish letters and blanks, dates with and
// without a time, a GUID, a flag, and a row of NULLs.
inline const char* const Payments =
    "CREATE TABLE #Wyplaty (N int, Kwota money, Stawka decimal(9,2), Osoba varchar(30), Opis nvarchar(30), "
    "Wsp float, Flaga bit, UID uniqueidentifier, Data datetime) "
    "INSERT INTO #Wyplaty VALUES (1, 5200, 31.5, 'Łukaszewicz', N'Żółta  ', 1.25, 1, "
    "'{6F1E2A3B-AAAA-BBBB-CCCC-444455556666}', '20250305') "
    "INSERT INTO #Wyplaty VALUES (2, 1234.5678, 0, 'Nowak', N'', 0, 0, NULL, '20250307 08:30:00') "
    "INSERT INTO #Wyplaty VALUES (3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL) "
    "INSERT INTO #Wyplaty VALUES (4, 0.01, 1999.99, 'Zając', N'x', -3.5, 0, "
    "'{00000000-0000-0000-0000-00000000000B}', '20241231 23:59:59')";

inline const Case textCases[] = {
    {"columns of every type, NULLs included", Payments, "SELECT * FROM #Wyplaty ORDER BY N"},
    {"expressions over amounts, dates and texts", Payments,
     "SELECT N, Kwota * 2 AS Podwojna, Stawka / 3 AS Trzecia, Osoba + '!' AS Wykrzyknik, "
     "DATEADD(day, 1, Data) AS Nastepny, ISNULL(Osoba, 'brak') AS Kto, N * 10 AS Dziesiec "
     "FROM #Wyplaty ORDER BY N"},
    // (A sum whose first rows are NULL or whole is typed as an amount only from its
    // first decimal value on the embedded server: see ForwardReader.)
    {"sums per group", Payments,
     "SELECT Flaga, COUNT(*) AS Ile, SUM(Stawka) AS Suma, MAX(Data) AS Ostatnia FROM #Wyplaty "
     "WHERE Flaga IS NOT NULL GROUP BY Flaga ORDER BY Flaga DESC"},
    {"parameters", Payments, "SELECT N, Osoba FROM #Wyplaty WHERE N >= :Od AND Data < :Do ORDER BY N", false,
     {{QStringLiteral("Od"), 2}, {QStringLiteral("Do"), QDateTime(QDate(2025, 3, 6), QTime(0, 0))}}},
    {"no rows", Payments, "SELECT N, Kwota, Osoba FROM #Wyplaty WHERE N > 100"},
    {"the first of several results", Payments,
     "SELECT N, Osoba FROM #Wyplaty WHERE N <= 2 ORDER BY N SELECT Kwota FROM #Wyplaty"},
    {"rows after a change in the same batch", Payments,
     "UPDATE #Wyplaty SET Kwota = 7 WHERE N = 3 SELECT N, Kwota FROM #Wyplaty ORDER BY N"},
    {"a declared field's type", Payments, "SELECT N, Kwota FROM #Wyplaty ORDER BY N", false, {}, "N",
     data::FieldType::Currency},
};

// Every way a field can be read, as one text (a conversion that fails shows as "!").
template <typename AnyField>
QString readings(const AnyField& field)
{
    auto attempt = [](auto read) -> QString {
        try {
            return read();
        } catch (const std::exception&) {
            return QStringLiteral("!");
        }
    };
    const QVariant value = field.value();
    return QStringList{
        field.name(), QString::number(int(field.type())), QString::number(field.size()),
        field.isNull() ? QStringLiteral("null") : QStringLiteral("value"),
        QString::fromLatin1(value.typeName()), value.toString(), field.asString(),
        attempt([&] { return QString::number(field.asLargeInt()); }),
        attempt([&] { return field.asCurrency().toPlainString(4); }),
        attempt([&] { return field.asDateTime().toString(Qt::ISODateWithMs); }),
        attempt([&] { return field.asDate().toString(Qt::ISODate); }),
        attempt([&] { return QString::number(field.asFloat(), 'g', 17); }),
        attempt([&] { return QString::number(field.asBoolean()); }),
    }.join(u'|');
}

inline void check(data::Connection& connection, const Case& c)
{
    if (*c.setup)
        connection.executeText(QString::fromUtf8(c.setup));
    data::DataSet dataSet(&connection);
    if (c.procedure)
        dataSet.setProcedure(QString::fromUtf8(c.command));
    else
        dataSet.setCommandText(QString::fromUtf8(c.command));
    for (const auto& [name, value] : c.parameters) {
        if (!dataSet.parameters().find(name))
            dataSet.parameters().add(name);
        dataSet.param(name).setValue(value);
    }
    if (c.declaredField)
        dataSet.declareField(QString::fromLatin1(c.declaredField), c.declaredType);
    data::ForwardReader reader(dataSet); // before opening: the definition is what counts
    dataSet.open();

    QStringList expected;
    for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
        QStringList row{QString::number(dataSet.recNo())};
        for (int column = 0; column < dataSet.fieldCount(); ++column)
            row << readings(dataSet.field(column));
        expected << row.join(u';');
    }
    auto readingsOfRow = [](const data::ForwardRow& forward) {
        QStringList row{QString::number(forward.recNo())};
        for (int column = 0; column < forward.fieldCount(); ++column)
            row << readings(forward.field(column));
        return row.join(u';');
    };
    QStringList visited;
    const int rows = reader.forEachRow([&](const data::ForwardRow& forward) { visited << readingsOfRow(forward); });
    QCOMPARE(rows, dataSet.recordCount());
    QCOMPARE(visited, expected);
    QStringList pulled;
    reader.open();
    while (reader.next())
        pulled << readingsOfRow(reader.row());
    reader.close();
    QCOMPARE(pulled, expected);
    QStringList names;
    for (const data::FieldDef& field : reader.fields().fields)
        names << field.info.name;
    QCOMPARE(names, dataSet.fieldNames());
}

// One statement at a time, as on SQL Server through FreeTDS (no MARS): while the
// rows of a forward read are still coming, every other statement on its connection
// fails with the driver's "Invalid cursor state" (filed on the connection); once
// the read has read its last row, or is closed or dropped early, the connection
// takes statements again. `read` answers at least three rows; `besideText` any rows.
enum class Beside { Batch, DataSet, ForwardRead };
enum class ReadEnds { AtItsEnd, ClosedEarly, Dropped };

inline void addOneStatementRows()
{
    QTest::addColumn<Beside>("beside");
    QTest::addColumn<ReadEnds>("ends");
    QTest::newRow("a batch, read to its end") << Beside::Batch << ReadEnds::AtItsEnd;
    QTest::newRow("a data set opened, read closed early") << Beside::DataSet << ReadEnds::ClosedEarly;
    QTest::newRow("a second forward read, read dropped") << Beside::ForwardRead << ReadEnds::Dropped;
}

inline void runBeside(data::Connection& connection, Beside beside, const QString& text)
{
    data::DataSet dataSet(&connection);
    dataSet.setCommandText(text);
    switch (beside) {
    case Beside::Batch:
        connection.executeText(text);
        return;
    case Beside::DataSet:
        dataSet.open();
        return;
    case Beside::ForwardRead:
        data::ForwardReader(dataSet).forEachRow([](const data::ForwardRow&) {});
        return;
    }
}

inline void checkOneStatementAtATime(data::Connection& connection, const QString& read, const QString& besideText)
{
    QFETCH(Beside, beside);
    QFETCH(ReadEnds, ends);
    data::DataSet definition(&connection);
    definition.setCommandText(read);
    auto reader = std::make_unique<data::ForwardReader>(definition);
    reader->open();
    QVERIFY(reader->next());
    for (int attempt = 0; attempt < 2; ++attempt) { // also between two rows
        connection.clearErrors();
        try {
            runBeside(connection, beside, besideText);
            QFAIL("a statement ran while a forward read held the connection");
        } catch (const data::DatabaseError& error) {
            QCOMPARE(error.records().size(), 1);
            const data::ProviderErrorRecord& record = error.records().constFirst();
            QCOMPARE(record.description, QStringLiteral("Invalid cursor state"));
            QCOMPARE(record.sqlState, QStringLiteral("24000"));
            QCOMPARE(record.nativeError, 0);
            QCOMPARE(record.number, data::hresult::CommandError);
        }
        QCOMPARE(connection.errors().size(), 1);
        if (attempt == 0)
            QVERIFY(reader->next());
    }
    switch (ends) {
    case ReadEnds::AtItsEnd:
        while (reader->next()) {
        }
        break;
    case ReadEnds::ClosedEarly:
        reader->close();
        break;
    case ReadEnds::Dropped:
        reader.reset();
        break;
    }
    runBeside(connection, beside, besideText);
}

} // namespace forward_cases
