// The embedded server's files: logging in and switching the database while
// another program writes, files that cannot be read, and who may read them.

#include "file_conditions.h"
#include "platform/data/dataset.h"
#include "server_fixture.h"

#include <QtCore/QDir>
#include <QtTest/QTest>

namespace {

// Reaches a database file in one of three ways (logging in to master, logging in to a work
// database, or switching with Use) and sets up a file condition at the exact moment the step needs
// it. The condition is a lock held by LockHolder, a leftover journal, or removed permissions. take
// performs the step and calls beforeStep just before the file is read. fileOf names the file that
// step reads first, and expectedDatabase names the database the session must end in. addSteps
// fills the shared data column, so most tests run once per Step, and a fresh Server per test keeps
// one test's conditions away from the next.
enum class Step { LogInToMaster, LogInToDatabase, SwitchDatabase };

} // namespace

// Lets QTest data columns and QFETCH carry a Step.
Q_DECLARE_METATYPE(Step)

class TestEmbeddedFiles : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<fixture::Server> server;

    // Logs in (to TESTDB for the steps that need a work database) and switches
    // to OTHERDB for SwitchDatabase; `beforeStep` runs just before the step.
    void take(Step step, data::Connection& connection, int lockWaitMs, const std::function<void()>& beforeStep)
    {
        // A switch needs a working session first, so the condition is set up after the TESTDB
        // login and before Use OTHERDB.
        if (step == Step::SwitchDatabase) {
            server->open(connection, QStringLiteral("TESTDB"), QStringLiteral("tajne"), lockWaitMs);
            beforeStep();
            connection.executeText(QStringLiteral("Use OTHERDB"));
            return;
        }
        beforeStep();
        server->open(connection, step == Step::LogInToMaster ? QStringLiteral("master") : QStringLiteral("TESTDB"),
                     QStringLiteral("tajne"), lockWaitMs);
    }

    // The file that a step reads first.
    QString fileOf(Step step) const
    {
        switch (step) {
        case Step::LogInToMaster:
            return server->path() + QStringLiteral("/master.sqlite");
        case Step::LogInToDatabase:
            return server->file(QStringLiteral("TESTDB"));
        case Step::SwitchDatabase:
            return server->file(QStringLiteral("OTHERDB"));
        }
        // Reached only by a value outside the enum; it keeps every path returning.
        return QString();
    }

    static QString expectedDatabase(Step step)
    {
        return step == Step::SwitchDatabase ? QStringLiteral("OTHERDB")
               : step == Step::LogInToMaster ? QStringLiteral("master")
                                              : QStringLiteral("TESTDB");
    }

    static void addSteps()
    {
        QTest::addColumn<Step>("step");
        QTest::newRow("log-in (master.sqlite)") << Step::LogInToMaster;
        QTest::newRow("log-in to a work database") << Step::LogInToDatabase;
        QTest::newRow("switching the database") << Step::SwitchDatabase;
    }

private Q_SLOTS:
    void init() { server = std::make_unique<fixture::Server>(); }
    void cleanup() { server.reset(); }

    void busyFileIsWaitedFor_data() { addSteps(); }
    void busyFileIsWaitedFor()
    {
        QFETCH(Step, step);
        // Declared before waits, so the LockWaits callback captures it; it is only set inside
        // beforeStep, where the lock is taken.
        std::unique_ptr<fixture::LockHolder> writer;
        fixture::LockWaits waits([&] { writer->release(); });
        data::Connection connection;
        // A 60000 ms wait bound gives the step room to outlast the lock; pauses() > 0 then shows
        // the step really waited.
        take(step, connection, 60000, [&] {
            writer = std::make_unique<fixture::LockHolder>(fileOf(step));
            QVERIFY(writer->locked());
        });
        QVERIFY(connection.connected());
        QCOMPARE(connection.currentDatabase(), expectedDatabase(step));
        QVERIFY(waits.pauses() > 0);
    }

    void fileLockedPastTheWaitIsReportedAsLocked_data() { addSteps(); }
    void fileLockedPastTheWaitIsReportedAsLocked()
    {
        QFETCH(Step, step);
        fixture::LockWaits waits;
        std::unique_ptr<fixture::LockHolder> writer;
        data::Connection connection;
        // With a 200 ms bound and a lock that stays, the step fails with native 1222 and the
        // server's lock-timeout text.
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, take(step, connection, 200, [&] {
            writer = std::make_unique<fixture::LockHolder>(fileOf(step));
            QVERIFY(writer->locked());
        }));
        const data::ProviderErrorRecord error = connection.errors().value(0);
        QCOMPARE(error.nativeError, 1222);
        QVERIFY2(error.description.startsWith(QStringLiteral("Przekroczono czas oczekiwania na blokadę")), qPrintable(error.description));
        QVERIFY(waits.pauses() > 0);

        // Releasing the lock lets the same Connection retry. A failed switch must leave the
        // session usable in TESTDB, while a failed login is simply repeated.
        writer.reset();
        if (step == Step::SwitchDatabase) { // the session goes on in its database
            QCOMPARE(connection.currentDatabase(), QStringLiteral("TESTDB"));
            connection.executeText(QStringLiteral("Use OTHERDB"));
        } else {
            take(step, connection, 200, [] {});
        }
        QCOMPARE(connection.currentDatabase(), expectedDatabase(step));
    }

    void interruptedWriteIsRolledBack_data() { addSteps(); }
    void interruptedWriteIsRolledBack()
    {
        QFETCH(Step, step);
        data::Connection connection;
        // leaveInterruptedWrite leaves a -journal beside the file. The step must roll it back even
        // with no lock wait, so the journal is gone afterwards.
        take(step, connection, 0, [&] {
            fixture::leaveInterruptedWrite(fileOf(step));
            QVERIFY(QFile::exists(fileOf(step) + QStringLiteral("-journal")));
        });
        QCOMPARE(connection.currentDatabase(), expectedDatabase(step));
        QVERIFY(!QFile::exists(fileOf(step) + QStringLiteral("-journal")));
    }

    void unreadableFileIsReportedAsSuch_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<bool>("wholeFolder");
        QTest::addColumn<QString>("expected");
        QTest::newRow("server folder") << Step::LogInToMaster << true << "The folder '%1' cannot be read: Permission denied.";
        QTest::newRow("master.sqlite") << Step::LogInToMaster << false << "The file '%1' cannot be read: Permission denied.";
        QTest::newRow("work database at log-in") << Step::LogInToDatabase << false
                                                 << "The database file '%1' of 'TESTDB' cannot be read: Permission denied.";
        QTest::newRow("work database when switching") << Step::SwitchDatabase << false
                                                      << "The database file '%1' of 'OTHERDB' cannot be read: Permission denied.";
    }
    void unreadableFileIsReportedAsSuch()
    {
        QFETCH(Step, step);
        QFETCH(bool, wholeFolder);
        QFETCH(QString, expected);
        fixture::PermissionsEnforced enforced;
        // The test is skipped where hold reports that permissions do not bind the running user.
        if (!enforced.hold(server->path()))
            QSKIP("file permissions do not bind this user");
        QFile target(wholeFolder ? server->path() : fileOf(step));
        const QFile::Permissions permissions = target.permissions();
        data::Connection connection;
        // Permissions are cleared only inside beforeStep, so a switch still logs in first. They
        // are restored before any check, so a failing check cannot leave the file unreadable.
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, take(step, connection, 0, [&] { QVERIFY(target.setPermissions({})); }));
        target.setPermissions(permissions);
        const QString description = connection.errors().value(0).description;
        // endsWith allows anything before the expected text; %1 is filled with the path of the
        // folder or file made unreadable.
        QVERIFY2(description.endsWith(expected.arg(target.fileName())), qPrintable(description));
    }

    // The inner block writes through a connection and closes it. Then a new database is created
    // straight through ServerFolder. The folder must hold four files, and none of them may be open
    // to other users.
    void serverFilesArePrivateToTheirOwner()
    {
        {
            data::Connection connection;
            server->open(connection);
            connection.executeText(QStringLiteral("INSERT INTO Parent (Name) VALUES ('zapis')"));
        }
        data::sqlite::ServerFolder(server->path()).createDatabase(QStringLiteral("THIRDDB"), [](sqlite3*) {});
        QCOMPARE(QDir(server->path()).entryList(QDir::Files).size(), 4);
        QCOMPARE(fixture::entriesOpenToOthers(server->path()), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestEmbeddedFiles)
#include "tst_embedded_files.moc"
