// The embedded server refuses and reckons as SQL Server does: the cases of
// strict_answers.h and exact_answer_cases.h, each on a connection of its own.

#include "platform/data/tests/exact_answer_cases.h"
#include "platform/data/tests/strict_answers.h"
#include "platform/data/tests/typing_answers.h"
#include "server_fixture.h"

#include <QtTest/QTest>

// Runs shared answer tables against one embedded server that lives for the whole class. Each pair
// of slots works the same way: the _data slot turns a case list into QTest rows through
// case_rows::addRows, and the test slot takes the current row's case with case_rows::caseOfRow and
// hands it to the server fixture to check. The one exception is comparedWithBoundValues, which
// opens its own connection and checks through strict_answers::check.
class TestEmbeddedStrict : public QObject {
    Q_OBJECT

private:
    // Made in initTestCase and reset in cleanupTestCase, so every test slot between them can
    // dereference it.
    std::unique_ptr<fixture::Server> m_server;

private Q_SLOTS:
    void initTestCase() { m_server = std::make_unique<fixture::Server>(); }
    void cleanupTestCase() { m_server.reset(); }

    // The _data slot and its test slot name the same case list, so the rows QTest walks and the
    // cases looked up for them come from one table.
    void answersAsSqlServer_data() { case_rows::addRows(strict_answers::cases); }
    void answersAsSqlServer() { m_server->checkOnItsOwnConnection(case_rows::caseOfRow(strict_answers::cases)); }

    void boundValuesAsSqlServer_data() { case_rows::addRows(strict_answers::boundCases); }
    void boundValuesAsSqlServer()
    {
        m_server->checkOnItsOwnConnection(case_rows::caseOfRow(strict_answers::boundCases));
    }

    void exactAnswersAsSqlServer_data() { case_rows::addRows(exact_answers::cases); }
    void exactAnswersAsSqlServer() { m_server->checkOnItsOwnConnection(case_rows::caseOfRow(exact_answers::cases)); }

    void amountsExactOrRefused_data() { case_rows::addRows(exact_answers::refusableCases); }
    void amountsExactOrRefused() { m_server->checkOnItsOwnConnection(case_rows::caseOfRow(exact_answers::refusableCases)); }

    void floatsAsSqlServer_data() { case_rows::addRows(typing_answers::floatCases); }
    void floatsAsSqlServer() { m_server->checkOnItsOwnConnection(case_rows::caseOfRow(typing_answers::floatCases)); }

    void decimalsAsTextAsSqlServer_data() { case_rows::addRows(typing_answers::decimalTextCases); }
    void decimalsAsTextAsSqlServer()
    {
        m_server->checkOnItsOwnConnection(case_rows::caseOfRow(typing_answers::decimalTextCases));
    }

    void unionsAsSqlServer_data() { case_rows::addRows(typing_answers::unionCases); }
    void unionsAsSqlServer() { m_server->checkOnItsOwnConnection(case_rows::caseOfRow(typing_answers::unionCases)); }

    void refusesAndAnswersAsSqlServer_data() { case_rows::addRows(typing_answers::refusedOrAnsweredCases); }
    void refusesAndAnswersAsSqlServer()
    {
        m_server->checkOnItsOwnConnection(case_rows::caseOfRow(typing_answers::refusedOrAnsweredCases));
    }

    void subqueryValuesAsSqlServer_data() { case_rows::addRows(typing_answers::subqueryCases); }
    void subqueryValuesAsSqlServer() { m_server->checkOnItsOwnConnection(case_rows::caseOfRow(typing_answers::subqueryCases)); }

    void comparedWithBoundValues_data() { case_rows::addRows(strict_answers::comparedCases); }
    // Unlike the other slots, this one opens a plain connection here and passes it to
    // strict_answers::check instead of using checkOnItsOwnConnection.
    void comparedWithBoundValues()
    {
        data::Connection connection;
        m_server->open(connection);
        strict_answers::check(connection, case_rows::caseOfRow(strict_answers::comparedCases));
    }
};

// Supplies a main without a GUI application object, which is all these database checks need.
QTEST_GUILESS_MAIN(TestEmbeddedStrict)
#include "tst_embedded_strict.moc"
