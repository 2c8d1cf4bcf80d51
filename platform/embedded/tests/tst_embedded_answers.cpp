// The embedded server gives SQL Server's answers: rows, column types and error
// numbers of the texts in sql_server_answers.h, each on a connection of its own.

#include "platform/data/tests/sql_server_answers.h"
#include "platform/data/tests/value_type_answers.h"
#include "platform/data/tests/statement_cases.h"
#include "platform/data/dataset.h"
#include "server_fixture.h"

#include <QtTest/QTest>

class TestEmbeddedAnswers : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<fixture::Server> m_server;

private Q_SLOTS:
    void initTestCase() { m_server = std::make_unique<fixture::Server>(); }
    void cleanupTestCase() { m_server.reset(); }

    void answersAsSqlServer_data() { case_rows::addRows(answers::cases); }
    void answersAsSqlServer() { m_server->checkOnItsOwnConnection(case_rows::caseOfRow(answers::cases)); }

    void valueTypesAsSqlServer_data() { case_rows::addRows(answers::valueTypeCases); }
    void valueTypesAsSqlServer() { m_server->checkOnItsOwnConnection(case_rows::caseOfRow(answers::valueTypeCases)); }

    void batchesAsSqlServer_data() { case_rows::addRows(statement_cases::cases); }
    void batchesAsSqlServer() { m_server->checkOnItsOwnConnection(case_rows::caseOfRow(statement_cases::cases)); }

    // SUSER_SNAME() gives the login of the connection as the server holds it,
    // however the client spelt it, in plain SELECTs and inside expressions.
    void loginNameIsTheServersOwn()
    {
        data::Connection connection;
        m_server->open(connection);
        data::DataSet query(&connection);
        query.setCommandText(QStringLiteral("SELECT Uz=SUSER_SNAME(), Ja=CASE WHEN SUSER_SNAME()='ADAM' THEN 1 ELSE 0 END"));
        query.open();
        QCOMPARE(query.field(QStringLiteral("Uz")).asString(), QStringLiteral("ADAM"));
        QCOMPARE(query.field(QStringLiteral("Ja")).asInteger(), 1);
    }
};

QTEST_GUILESS_MAIN(TestEmbeddedAnswers)
#include "tst_embedded_answers.moc"
