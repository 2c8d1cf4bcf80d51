// The embedded server refuses and reckons as SQL Server does: the cases of
// strict_answers.h, each on a connection of its own.

#include "platform/data/tests/strict_answers.h"
#include "server_fixture.h"

#include <QtTest/QTest>

// One server serves all rows, but every row opens a Connection of its own on it, released when the
// row ends, so nothing one case leaves on a connection reaches the next.
class TestEmbeddedStrict : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<fixture::Server> m_server;

private Q_SLOTS:
    void initTestCase() { m_server = std::make_unique<fixture::Server>(); }
    void cleanupTestCase() { m_server.reset(); }

    void answersAsSqlServer_data() { strict_answers::addRows(strict_answers::cases); }
    void answersAsSqlServer()
    {
        // The index that the matching _data function added selects the case from the same array.
        QFETCH(int, index);
        data::Connection connection;
        m_server->open(connection);
        // Plain cases are checked by answers::check; the bound and compared cases below are
        // checked by strict_answers::check.
        answers::check(connection, strict_answers::cases[index]);
    }

    void boundValuesAsSqlServer_data() { strict_answers::addRows(strict_answers::boundCases); }
    void boundValuesAsSqlServer()
    {
        QFETCH(int, index);
        data::Connection connection;
        m_server->open(connection);
        strict_answers::check(connection, strict_answers::boundCases[index]);
    }

    void comparedWithBoundValues_data() { strict_answers::addRows(strict_answers::comparedCases); }
    void comparedWithBoundValues()
    {
        QFETCH(int, index);
        data::Connection connection;
        m_server->open(connection);
        strict_answers::check(connection, strict_answers::comparedCases[index]);
    }
};

QTEST_GUILESS_MAIN(TestEmbeddedStrict)
#include "tst_embedded_strict.moc"
