// Forward-only reading on the embedded server: the same values and types as a
// data set (forward_read_cases.h), over texts and stand-in procedures; one
// statement at a time on the connection while a read is open; and a run that the
// reader stops, gets wrong or that fails after some rows.

#include "platform/data/tests/forward_read_cases.h"
#include "server_fixture.h"

#include <QtTest/QTest>

using forward_cases::Case;

namespace {

// Checks data::ForwardReader on the embedded server in two ways. The shared cases from
// forward_read_cases.h, extended here with procedureCases, run through case_rows and
// checkOnItsOwnConnection. All other tests share one Connection, opened in initTestCase for the
// whole run: they build an unopened DataSet with command(), wrap it in a ForwardReader, and either
// visit rows with forEachRow or pull them with open, next, row and close. Because that connection
// is shared, each test that stops, refuses or fails a read ends with an UPDATE or a fresh read,
// showing that no statement or lock is left for the next test.
const Case procedureCases[] = {
    {"procedure of one statement", "", "t_list;1", true, {{QStringLiteral("@ParentID"), 1}}},
    {"procedure with a NULL parameter", "", "t_list;1", true, {{QStringLiteral("@ParentID"), QVariant()}}},
    {"procedure whose last statement answers", "", "t_record;1", true,
     {{QStringLiteral("@A"), 7}, {QStringLiteral("@C"), QStringLiteral("{00000000-0000-0000-0000-00000000000A}")}}},
    {"procedure run from a batch", "", "EXEC t_list 2"},
};

// Thrown by a visit to end a run. It is not a DatabaseError, so the test shows forEachRow lets any
// exception through.
struct StopReading : std::exception {};

} // namespace

class TestEmbeddedForward : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<fixture::Server> m_server;
    // Shared by every test in the class; it stays open from initTestCase to cleanupTestCase.
    data::Connection m_connection;

    // A data set of the text, not opened: what the reader runs.
    std::unique_ptr<data::DataSet> command(const QString& text)
    {
        // Left unopened; the ForwardReader built on it runs its text.
        auto dataSet = std::make_unique<data::DataSet>(&m_connection);
        dataSet->setCommandText(text);
        return dataSet;
    }

    // Runs a full read and collects Opis; the tests use it to prove that a reader can run again
    // after it was stopped.
    QStringList names(data::ForwardReader& reader)
    {
        QStringList read;
        reader.forEachRow([&](const data::ForwardRow& row) { read << row.field(QStringLiteral("Opis")).asString(); });
        return read;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_server = std::make_unique<fixture::Server>();
        m_server->open(m_connection);
    }
    void cleanupTestCase()
    {
        // Closed before the server it talks to is destroyed.
        m_connection.close();
        m_server.reset();
    }

    void readsAsADataSet_data() { case_rows::addRows(forward_cases::textCases); }
    void readsAsADataSet() { m_server->checkOnItsOwnConnection(case_rows::caseOfRow(forward_cases::textCases)); }

    void readsProceduresAsADataSet_data() { case_rows::addRows(procedureCases); }
    void readsProceduresAsADataSet() { m_server->checkOnItsOwnConnection(case_rows::caseOfRow(procedureCases)); }

    // One statement at a time, streamed or buffered, as through FreeTDS.
    void oneStatementAtATime_data() { forward_cases::addOneStatementRows(); }
    void oneStatementAtATime()
    {
        const QString children = QStringLiteral("SELECT Opis FROM Child ORDER BY Opis");
        // Runs once with a single statement and once with a two-statement batch whose first result
        // is the same list of children.
        forward_cases::checkOneStatementAtATime(m_connection, children, children);
        forward_cases::checkOneStatementAtATime(
            m_connection, QStringLiteral("SELECT Opis FROM Child ORDER BY Opis SELECT Name FROM Parent"), children);
        // After a failure, the UPDATE could run into a statement the failed check left open, so it
        // is skipped.
        if (QTest::currentTestFailed())
            return;
        m_connection.executeText(QStringLiteral("UPDATE Child SET Opis = Opis")); // no lock left behind
    }

    // A visit that runs a look-up stops the run with the driver's error, and the
    // connection is free again.
    void visitRunsNothingBeside()
    {
        const auto children = command(QStringLiteral("SELECT Opis FROM Child ORDER BY Opis"));
        data::ForwardReader reader(*children);
        int visited = 0;
        // The inner reader starts a second statement on the same connection while the outer one is
        // still streaming. It is refused with SQLSTATE 24000 on the first visit, which also ends
        // the outer run.
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, reader.forEachRow([&](const data::ForwardRow&) {
            ++visited;
            data::ForwardReader(*children).forEachRow([](const data::ForwardRow&) {});
        }));
        QCOMPARE(visited, 1);
        QCOMPARE(m_connection.errors().constFirst().sqlState, QStringLiteral("24000"));
        // A later full read of the same reader sees all three rows, so the refused run closed its
        // statement.
        QCOMPARE(names(reader).size(), 3);
    }

    // A visit that throws stops the run; the same command then runs whole again.
    void stoppedRunLeavesNothingBehind()
    {
        const auto children = command(QStringLiteral("SELECT Opis FROM Child ORDER BY Opis"));
        data::ForwardReader reader(*children);
        int visited = 0;
        // Throwing on the second visit must stop the run there and close the statement.
        QVERIFY_THROWS_EXCEPTION(StopReading, reader.forEachRow([&](const data::ForwardRow&) {
            if (++visited == 2)
                throw StopReading();
        }));
        QCOMPARE(visited, 2);
        QCOMPARE(names(reader).size(), 3);
        m_connection.executeText(QStringLiteral("UPDATE Parent SET Name = Name")); // no lock left behind
    }

    // Rows pulled one at a time leave the statement running between them; a read
    // closed early or dropped holds no lock.
    void pulledReadStopsEarly_data()
    {
        QTest::addColumn<bool>("dropped");
        QTest::newRow("closed") << false;
        QTest::newRow("dropped while open") << true;
    }
    void pulledReadStopsEarly()
    {
        QFETCH(bool, dropped);
        const auto children = command(QStringLiteral("SELECT Opis FROM Child ORDER BY Opis"));
        // Held through a pointer, so the 'dropped' row can destroy the reader while it is still
        // open.
        auto reader = std::make_unique<data::ForwardReader>(*children);
        reader->open();
        QVERIFY(reader->isOpen());
        QVERIFY(reader->next());
        QCOMPARE(reader->row().field(QStringLiteral("Opis")).asString(), QStringLiteral("alfa"));
        QVERIFY(reader->next());
        // recNo counts from 1, so the second row pulled is 2.
        QCOMPARE(reader->row().recNo(), 2);
        if (dropped)
            reader.reset();
        else
            reader->close();
        m_connection.executeText(QStringLiteral("UPDATE Child SET Opis = Opis")); // no lock left behind
        if (!dropped) {
            QVERIFY(!reader->isOpen());
            // A closed reader can be run again from the start.
            QCOMPARE(names(*reader), (QStringList{QStringLiteral("alfa"), QStringLiteral("beta"), QStringLiteral("gamma")}));
        }
    }

    // A statement that fails after some rows: those rows are read, the failure is
    // thrown and filed on the connection, and the connection goes on.
    void failureAfterSomeRows_data()
    {
        QTest::addColumn<bool>("pulled");
        QTest::newRow("rows pulled") << true;
        QTest::newRow("rows visited") << false;
    }
    void failureAfterSomeRows()
    {
        QFETCH(bool, pulled);
        // The CASE makes only the gamma row fail to convert, so the rows before it arrive before
        // the error is thrown.
        const auto failing = command(QStringLiteral(
            "SELECT Opis, CONVERT(int, CASE WHEN Opis = 'gamma' THEN 'x' ELSE '7' END) AS N FROM Child"));
        data::ForwardReader reader(*failing);
        QStringList read;
        // Cleared first, so the check below shows that this read filed the failure.
        m_connection.clearErrors();
        try {
            if (pulled) {
                reader.open();
                while (reader.next())
                    read << reader.row().field(QStringLiteral("Opis")).asString();
            } else {
                reader.forEachRow([&](const data::ForwardRow& row) { read << row.field(QStringLiteral("Opis")).asString(); });
            }
            QFAIL("the read should have failed");
        } catch (const data::DatabaseError& error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains(QStringLiteral("Conversion failed")), error.what());
        }
        QCOMPARE(read, (QStringList{QStringLiteral("alfa"), QStringLiteral("beta")}));
        QVERIFY(!m_connection.errors().isEmpty());
        // Closing after a failed read is allowed; the UPDATE and a new reader then show that the
        // connection works.
        reader.close();
        m_connection.executeText(QStringLiteral("UPDATE Child SET Opis = Opis"));
        const auto children = command(QStringLiteral("SELECT Opis FROM Child"));
        data::ForwardReader again(*children);
        QCOMPARE(names(again).size(), 3);
    }

    void rowsOfAClosedRead()
    {
        const auto children = command(QStringLiteral("SELECT Opis FROM Child"));
        children->setObjectName(QStringLiteral("qDzieci"));
        data::ForwardReader reader(*children);
        try {
            // A reader that was never opened has no rows; the DataSetError is prefixed with the
            // data set's objectName.
            reader.next();
            QFAIL("a closed read has no rows");
        } catch (const data::DataSetError& error) {
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("qDzieci: Cannot perform this operation on a closed dataset"));
        }
    }

    void failures_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("declared");
        QTest::addColumn<QString>("message");
        // A data set with no objectName uses 'DataSet' as the prefix of its messages.
        QTest::newRow("a text without rows") << "UPDATE Parent SET Name = Name" << ""
                                             << "DataSet: CommandText does not return a result set";
        QTest::newRow("a declared field the result lacks") << "SELECT Opis FROM Child" << "Kwota"
                                                           << "DataSet: Field 'Kwota' not found";
    }
    void failures()
    {
        QFETCH(QString, command);
        QFETCH(QString, declared);
        QFETCH(QString, message);
        const auto dataSet = this->command(command);
        // Declares a Currency field that the SELECT does not return, so the run must fail before
        // any row is visited.
        if (!declared.isEmpty())
            dataSet->declareField(declared, data::FieldType::Currency);
        data::ForwardReader reader(*dataSet);
        int visited = 0;
        try {
            reader.forEachRow([&](const data::ForwardRow&) { ++visited; });
            QFAIL("the run should have failed");
        } catch (const data::DataSetError& error) {
            QCOMPARE(QString::fromUtf8(error.what()), message);
        }
        QCOMPARE(visited, 0);
    }

    // A column named before the run is found without regard to case, in every run.
    void columnsNamedBeforeTheRun()
    {
        const auto children = command(QStringLiteral("SELECT Opis, Kwota FROM Child ORDER BY Opis"));
        data::ForwardReader reader(*children);
        // Columns are resolved before any run. 'OPIS' matches Opis whatever its case, while 'Brak'
        // matches nothing and gives index -1 rather than throwing.
        const data::ForwardColumn description = reader.column(QStringLiteral("OPIS"));
        const data::ForwardColumn missing = reader.column(QStringLiteral("Brak"));
        // The two runs show that the column handles stay valid from one run to the next.
        for (int run = 0; run < 2; ++run) {
            QStringList read;
            reader.forEachRow([&](const data::ForwardRow& row) {
                read << row.field(description).asString() + u'/' + QString::number(row.fieldIndex(description)) +
                            u'/' + QString::number(row.fieldIndex(missing));
            });
            QCOMPARE(read, (QStringList{QStringLiteral("alfa/0/-1"), QStringLiteral("beta/0/-1"),
                                        QStringLiteral("gamma/0/-1")}));
        }
    }

    void unknownFieldOfARow_data()
    {
        QTest::addColumn<bool>("byColumn");
        QTest::newRow("by name") << false;
        QTest::newRow("by a column named before the run") << true;
    }
    // Asking a row for an unknown field throws, whether by name or through a column that resolved
    // to -1, and the message names the field as it was asked for.
    void unknownFieldOfARow()
    {
        QFETCH(bool, byColumn);
        const auto children = command(QStringLiteral("SELECT Opis FROM Child"));
        children->setObjectName(QStringLiteral("qDzieci"));
        data::ForwardReader reader(*children);
        const data::ForwardColumn missing = reader.column(QStringLiteral("Brak"));
        try {
            reader.forEachRow([&](const data::ForwardRow& row) {
                if (byColumn)
                    row.field(missing);
                else
                    row.field(QStringLiteral("Brak"));
            });
            QFAIL("an unknown field should throw");
        } catch (const data::DataSetError& error) {
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("qDzieci: Field 'Brak' not found"));
        }
    }
};

// Provides main without a GUI application.
QTEST_GUILESS_MAIN(TestEmbeddedForward)
#include "tst_embedded_forward.moc"
