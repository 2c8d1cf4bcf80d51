// Two users of the embedded server edit the same row (concurrent_edit_cases.h),
// and a transaction meets another connection's lock.

#include "file_conditions.h"
#include "platform/data/tests/concurrent_edit_cases.h"
#include "server_fixture.h"

#include <QtTest/QTest>

class TestEmbeddedConcurrency : public QObject {
    Q_OBJECT

private:
    // Another program in the middle of a read of the file.
    class Reader {
    public:
        explicit Reader(const QString& file)
        {
            sqlite3_open_v2(QFile::encodeName(file).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_exec(m_db, "BEGIN; SELECT COUNT(*) FROM Edycje", nullptr, nullptr, nullptr);
        }
        ~Reader() { sqlite3_close(m_db); }

    private:
        sqlite3* m_db = nullptr;
    };

    static int count(data::Connection& connection, const QString& sql)
    {
        data::DataSet answer(&connection);
        answer.setCommandText(sql);
        answer.open();
        return answer.field(0).asInteger();
    }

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
        m_own.close();
        m_other.close();
        m_server.reset();
    }

    void secondSaveOfARowIsRefused_data() { edit_cases::addRows(); }
    void secondSaveOfARowIsRefused() { edit_cases::check(m_own, m_other, QStringLiteral("Edycje")); }
    void saveAfterOwnSaveIsRefusedWhenTheOtherSaved_data() { edit_cases::addSecondSaveRows(); }
    void saveAfterOwnSaveIsRefusedWhenTheOtherSaved()
    {
        edit_cases::checkSecondSave(m_own, m_other, QStringLiteral("Edycje"));
    }

    // A transaction begun while another connection is in the middle of a write
    // waits for it, as a single save does, and then writes and commits: it does
    // not fail at its first write because the other got the write lock first.
    void transactionBegunWhileAnotherWritesWaitsForIt()
    {
        edit_cases::run(m_own, QStringLiteral("DELETE FROM Edycje"));
        data::Connection writer, waiting;
        bool released = false;
        fixture::LockWaits waits([&] {
            if (!std::exchange(released, true))
                edit_cases::run(writer, QStringLiteral("COMMIT TRANSACTION"));
        });
        m_server->open(writer, QStringLiteral("TESTDB"), QStringLiteral("tajne"), 5000);
        m_server->open(waiting, QStringLiteral("TESTDB"), QStringLiteral("tajne"), 5000);
        edit_cases::run(writer, QStringLiteral("BEGIN TRANSACTION"));
        edit_cases::run(writer, QStringLiteral("INSERT INTO Edycje (ID, Opis) VALUES (1, 'kolegi')"));
        edit_cases::run(waiting, QStringLiteral("BEGIN TRANSACTION"));
        QVERIFY(released);
        QVERIFY(waits.pauses() > 0);
        QCOMPARE(count(waiting, QStringLiteral("SELECT COUNT(*) FROM Edycje")), 1);
        edit_cases::run(waiting, QStringLiteral("INSERT INTO Edycje (ID, Opis) VALUES (2, 'moja')"));
        edit_cases::run(waiting, QStringLiteral("COMMIT TRANSACTION"));
        QCOMPARE(count(m_own, QStringLiteral("SELECT COUNT(*) FROM Edycje")), 2);
    }

    // Another connection that holds its lock past the wait stops the transaction
    // where it meets the lock (taking the write lock at its beginning, or the
    // file at its commit) with the Polish message; nothing of it is kept and the
    // session is left in no transaction, free to write again.
    void lockHeldPastTheWaitStopsTheTransactionWithNothingWritten_data()
    {
        QTest::addColumn<bool>("atCommit");
        QTest::newRow("another connection writes: at the beginning") << false;
        QTest::newRow("another connection reads: at the commit") << true;
    }
    void lockHeldPastTheWaitStopsTheTransactionWithNothingWritten()
    {
        QFETCH(bool, atCommit);
        edit_cases::run(m_own, QStringLiteral("DELETE FROM Edycje"));
        fixture::LockWaits waits;
        data::Connection session;
        m_server->open(session, QStringLiteral("TESTDB"), QStringLiteral("tajne"), 200);
        const auto batch = [&] {
            edit_cases::run(session, QStringLiteral("BEGIN TRANSACTION"));
            edit_cases::run(session, QStringLiteral("INSERT INTO Edycje (ID, Opis) VALUES (1, 'pierwsza')"));
            edit_cases::run(session, QStringLiteral("INSERT INTO Edycje (ID, Opis) VALUES (2, 'druga')"));
            edit_cases::run(session, QStringLiteral("COMMIT TRANSACTION"));
        };
        {
            std::unique_ptr<fixture::LockHolder> writer;
            std::unique_ptr<Reader> reader;
            if (atCommit)
                reader = std::make_unique<Reader>(m_server->file(QStringLiteral("TESTDB")));
            else
                writer = std::make_unique<fixture::LockHolder>(m_server->file(QStringLiteral("TESTDB")));
            QVERIFY_THROWS_EXCEPTION(data::DatabaseError, batch());
        }
        const data::ProviderErrorRecord error = session.errors().value(0);
        QCOMPARE(error.nativeError, 1222);
        QVERIFY2(error.description.startsWith(QStringLiteral("Przekroczono czas oczekiwania na blokadę: w bazie danych 'TESTDB'")),
                 qPrintable(error.description));
        QVERIFY(waits.pauses() > 0);
        QCOMPARE(count(session, QStringLiteral("SELECT @@TRANCOUNT")), 0);
        QCOMPARE(count(m_own, QStringLiteral("SELECT COUNT(*) FROM Edycje")), 0);
        edit_cases::run(m_own, QStringLiteral("INSERT INTO Edycje (ID, Opis) VALUES (3, 'po blokadzie')"));
        QCOMPARE(count(session, QStringLiteral("SELECT COUNT(*) FROM Edycje")), 1);
    }
};

QTEST_GUILESS_MAIN(TestEmbeddedConcurrency)
#include "tst_embedded_concurrency.moc"
