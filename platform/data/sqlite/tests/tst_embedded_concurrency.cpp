// Two users of the embedded server edit the same row (concurrent_edit_cases.h).

#include "platform/data/tests/concurrent_edit_cases.h"
#include "server_fixture.h"

#include <QtTest/QTest>

// One server and two connections serve every data row; the Edycje table is created once through
// the first connection, and each case is checked with both connections.
class TestEmbeddedConcurrency : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<fixture::Server> m_server;
    data::Connection m_own;
    data::Connection m_other;

private Q_SLOTS:
    void initTestCase()
    {
        m_server = std::make_unique<fixture::Server>();
        m_server->open(m_own);
        m_server->open(m_other);
        edit_cases::createTable(m_own, QStringLiteral("Edycje"));
    }
    void cleanupTestCase()
    {
        // Both connections are closed before the server they were opened on is released.
        m_own.close();
        m_other.close();
        m_server.reset();
    }

    void secondSaveOfARowIsRefused_data() { edit_cases::addRows(); }
    void secondSaveOfARowIsRefused() { edit_cases::check(m_own, m_other, QStringLiteral("Edycje")); }
};

QTEST_GUILESS_MAIN(TestEmbeddedConcurrency)
#include "tst_embedded_concurrency.moc"
