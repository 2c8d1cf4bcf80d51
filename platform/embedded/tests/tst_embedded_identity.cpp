// Identities and keys on the embedded server: the shared cases of
// identity_rule_cases.h, each on a connection of its own, and the tables of a work
// database, whose identities are INTEGER PRIMARY KEYs and whose keys of several
// columns may be INTEGER too.

#include "platform/data/dataset.h"
#include "platform/data/tests/identity_rule_cases.h"
#include "server_fixture.h"

#include <QtTest/QTest>

namespace {

// A work table keyed by two INTEGER columns, as a schema script declares one, and an
// identity table beside it.
const char* const WorkTables = R"(
CREATE TABLE Pozycje (JK INTEGER NOT NULL, Nr INTEGER NOT NULL, Opis VARCHAR(10), PRIMARY KEY (JK, Nr));
INSERT INTO Pozycje VALUES (1, 1, 'pierwsza');
)";

} // namespace

class TestEmbeddedIdentity : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<fixture::Server> m_server;

    QVariant scalar(data::Connection& connection, const QString& sql)
    {
        data::DataSet answer(&connection);
        answer.setCommandText(sql);
        answer.open();
        return answer.field(0).value();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_server = std::make_unique<fixture::Server>();
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(m_server->file(QStringLiteral("TESTDB")).toUtf8().constData(), &db), SQLITE_OK);
        fixture::Server::run(db, WorkTables);
        sqlite3_close(db);
    }
    void cleanupTestCase() { m_server.reset(); }

    void answersAsSqlServer_data() { case_rows::addRows(identity_rule_cases::cases); }
    void answersAsSqlServer() { m_server->checkOnItsOwnConnection(case_rows::caseOfRow(identity_rule_cases::cases)); }

    // Each way of writing a row of a table keyed by two INTEGER columns takes the key
    // as typed: none of them is an identity.
    void keyOfTwoIntegerColumnsIsTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("check");
        QTest::newRow("insert") << "INSERT INTO Pozycje (JK, Nr, Opis) VALUES (1, 2, 'druga')"
                                << "SELECT COUNT(*) FROM Pozycje WHERE JK = 1 AND Nr = 2 AND Opis = 'druga'";
        QTest::newRow("insert by position") << "INSERT INTO Pozycje VALUES (2, 1, 'inna')"
                                            << "SELECT COUNT(*) FROM Pozycje WHERE JK = 2 AND Nr = 1";
        QTest::newRow("update") << "UPDATE Pozycje SET Nr = 7 WHERE JK = 1 AND Nr = 1"
                                << "SELECT COUNT(*) FROM Pozycje WHERE JK = 1 AND Nr = 7";
    }
    void keyOfTwoIntegerColumnsIsTyped()
    {
        QFETCH(QString, text);
        QFETCH(QString, check);
        data::Connection connection;
        m_server->open(connection);
        connection.executeText(QStringLiteral("BEGIN TRANSACTION"));
        connection.executeText(text);
        QCOMPARE(scalar(connection, check).toInt(), 1);
        connection.executeText(QStringLiteral("ROLLBACK"));
    }

    void dataSetPostsAKeyOfTwoIntegerColumns()
    {
        data::Connection connection;
        m_server->open(connection);
        connection.executeText(QStringLiteral("BEGIN TRANSACTION"));
        data::DataSet set(&connection);
        set.setCommandText(QStringLiteral("SELECT JK, Nr, Opis FROM Pozycje ORDER BY JK, Nr"));
        set.setUpdateTable(QStringLiteral("Pozycje"));
        set.open();
        set.append();
        set.field(QStringLiteral("JK")).setValue(3);
        set.field(QStringLiteral("Nr")).setValue(4);
        set.field(QStringLiteral("Opis")).setValue(QStringLiteral("z zestawu"));
        set.post();
        QCOMPARE(scalar(connection, QStringLiteral("SELECT Opis FROM Pozycje WHERE JK = 3 AND Nr = 4")).toString(),
                 QStringLiteral("z zestawu"));
        set.edit();
        set.field(QStringLiteral("Nr")).setValue(5);
        set.post();
        QCOMPARE(scalar(connection, QStringLiteral("SELECT COUNT(*) FROM Pozycje WHERE JK = 3 AND Nr = 5")).toInt(), 1);
        connection.executeText(QStringLiteral("ROLLBACK"));
    }

    // A table made again under the same name between two inserts by position,
    // on the same connection or on another: each insert fills the columns of the
    // table as it is then (its identity, if it has one, left to the server).
    void insertFollowsTheTableMadeAgain_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("remadeElsewhere");
        QTest::newRow("temporary table, same connection") << "#Znowu" << false;
        QTest::newRow("work table, another connection") << "Znowu" << true;
    }
    void insertFollowsTheTableMadeAgain()
    {
        QFETCH(QString, table);
        QFETCH(bool, remadeElsewhere);
        data::Connection connection;
        m_server->open(connection);
        data::Connection other;
        m_server->open(other);
        data::Connection& remaking = remadeElsewhere ? other : connection;
        const auto idOf = [&](const char* name) {
            return scalar(connection, QStringLiteral("SELECT ID FROM %1 WHERE Name = '%2'").arg(table, QLatin1String(name))).toInt();
        };
        remaking.executeText(QStringLiteral("CREATE TABLE %1 (ID int IDENTITY, Name varchar(10))").arg(table));
        connection.executeText(QStringLiteral("INSERT INTO %1 VALUES ('pierwszy')").arg(table));
        QCOMPARE(idOf("pierwszy"), 1);
        remaking.executeText(QStringLiteral("DROP TABLE %1 CREATE TABLE %1 (ID int, Name varchar(10))").arg(table));
        connection.executeText(QStringLiteral("INSERT INTO %1 VALUES (7, 'jawny')").arg(table));
        QCOMPARE(idOf("jawny"), 7);
        remaking.executeText(QStringLiteral("DROP TABLE %1 CREATE TABLE %1 (ID int IDENTITY, Name varchar(10))").arg(table));
        connection.executeText(QStringLiteral("INSERT INTO %1 VALUES ('nowy')").arg(table));
        QCOMPARE(idOf("nowy"), 1);
        remaking.executeText(QStringLiteral("DROP TABLE %1").arg(table));
    }

    // The work database's own identity (an INTEGER PRIMARY KEY AUTOINCREMENT of no
    // declared range) stays an int identity.
    void workTableIdentityStaysAnIdentity()
    {
        data::Connection connection;
        m_server->open(connection);
        try {
            connection.executeText(QStringLiteral("INSERT INTO Parent (ID, Name) VALUES (9, 'x')"));
            QFAIL("an explicit identity value was taken");
        } catch (const data::DatabaseError& error) {
            QCOMPARE(error.records().constFirst().nativeError, 544);
        }
        try {
            connection.executeText(QStringLiteral("SET IDENTITY_INSERT Parent ON INSERT INTO Parent (ID, Name) VALUES (3000000000, 'x')"));
            QFAIL("a value beyond an int was taken");
        } catch (const data::DatabaseError& error) {
            QCOMPARE(error.records().constFirst().nativeError, 8115);
        }
    }
};

QTEST_GUILESS_MAIN(TestEmbeddedIdentity)
#include "tst_embedded_identity.moc"
