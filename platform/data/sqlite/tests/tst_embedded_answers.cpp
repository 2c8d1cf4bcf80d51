// The embedded server gives SQL Server's answers: rows, column types and error
// numbers of the texts in sql_server_answers.h, each on a connection of its own.

#include "platform/data/tests/sql_server_answers.h"
#include "platform/data/tests/value_type_answers.h"
#include "platform/data/tests/statement_cases.h"
#include "server_fixture.h"

#include <QtTest/QTest>

class TestEmbeddedAnswers : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<fixture::Server> m_server;

private Q_SLOTS:
    void initTestCase() { m_server = std::make_unique<fixture::Server>(); }
    void cleanupTestCase() { m_server.reset(); }

    void answersAsSqlServer_data() { answers::addRows(); }
    void answersAsSqlServer()
    {
        QFETCH(int, index);
        data::Connection connection;
        m_server->open(connection);
        answers::check(connection, answers::cases[index]);
    }

    void valueTypesAsSqlServer_data() { answers::addRows(answers::valueTypeCases); }
    void valueTypesAsSqlServer()
    {
        QFETCH(int, index);
        data::Connection connection;
        m_server->open(connection);
        answers::check(connection, answers::valueTypeCases[index]);
    }

    void batchesAsSqlServer_data() { statement_cases::addRows(); }
    void batchesAsSqlServer()
    {
        QFETCH(int, index);
        data::Connection connection;
        m_server->open(connection);
        answers::check(connection, statement_cases::cases[index]);
    }
};

QTEST_GUILESS_MAIN(TestEmbeddedAnswers)
#include "tst_embedded_answers.moc"
