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

    void answersAsSqlServer_data() { case_rows::addRows(answers::cases); }
    void answersAsSqlServer() { m_server->checkOnItsOwnConnection(case_rows::caseOfRow(answers::cases)); }

    void valueTypesAsSqlServer_data() { case_rows::addRows(answers::valueTypeCases); }
    void valueTypesAsSqlServer() { m_server->checkOnItsOwnConnection(case_rows::caseOfRow(answers::valueTypeCases)); }

    void batchesAsSqlServer_data() { case_rows::addRows(statement_cases::cases); }
    void batchesAsSqlServer() { m_server->checkOnItsOwnConnection(case_rows::caseOfRow(statement_cases::cases)); }
};

QTEST_GUILESS_MAIN(TestEmbeddedAnswers)
#include "tst_embedded_answers.moc"
