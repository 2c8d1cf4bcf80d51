// Making the demo server, logging in to it, and the stand-in procedures on its data.
#include "platform/data/command.h"
#include "platform/data/connection.h"
#include "platform/data/dataset.h"
#include "platform/data/sqlite/embedded_server.h"
#include "platform/data/sqlite/tests/file_conditions.h"
#include "platform/data/sqlite/tsql/tsql_translator.h"
#include "workdb/demo_server.h"
#include "workdb/procedures.h"
#include "workdb/schema.h"
#include "platform/files/tests/file_fixtures.h"

#include <QtCore/QDir>
#include <QtCore/QScopeGuard>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <sqlite3.h>

using data::sqlite::PasswordCost;

// Shared build options for builds that need nothing special; only the password cost is set, to
// PasswordCost::Minimal. Builds that need more, such as a replacement demo script or a hook,
// construct their own options with the same cost.
const workdb::DemoServerOptions fast{PasswordCost::Minimal};

// Lets a QTest data column carry a list of logins, which failureLeavesNothing_data needs for its
// empty-list row.
Q_DECLARE_METATYPE(QList<workdb::DemoLogin>)

namespace {

// Builds the two logins from a fresh environment holding only these two variables, so the expected
// passwords never depend on the environment the tests run in.
QList<workdb::DemoLogin> testLogins()
{
    // A default-constructed QProcessEnvironment is empty, so demoLogins sees these two values and
    // nothing else.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("R27_DEMO_ADMIN_PASSWORD"), QStringLiteral("tajne-admin"));
    environment.insert(QStringLiteral("R27_DEMO_PASSWORD"), QStringLiteral("tajne-kadry"));
    return workdb::demoLogins(environment);
}

// Logs in to the embedded server stored in folder, into the demo database unless another is named.
// A refused login leaves this function as a data::DatabaseError from open;
// loginsWorkOnlyWithTheirPasswords relies on that. The caller owns the connection, which closes
// when the pointer is destroyed.
std::unique_ptr<data::Connection> logIn(const QString& folder, const QString& login, const QString& password,
                                          const QString& database = QString::fromLatin1(workdb::DemoDatabaseName))
{
    auto connection = std::make_unique<data::Connection>();
    data::ConnectionParams params;
    params.server = QString::fromLatin1(data::EmbeddedServerName);
    params.user = login;
    params.password = password;
    params.database = database;
    connection->setParams(params);
    connection->open(data::sqlite::makeEmbeddedBackend({folder, 0}));
    return connection;
}

// Lists hidden entries too, so a leftover build folder whose name starts with a dot shows up when
// a test compares folder contents.
QStringList folderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class TestDemoServer : public QObject {
    Q_OBJECT

    QTemporaryDir shared; // one demo server for the read-only tests
    // The shared server sits in a subfolder, so the temporary directory around it can be checked
    // for anything the build left beside it.
    QString sharedServer() const { return shared.filePath(QStringLiteral("serwer")); }

private Q_SLOTS:
    void initTestCase()
    {
        // Registered once, before the first server is prepared and before any test calls a
        // procedure.
        workdb::registerStandInProcedures();
        QCOMPARE(workdb::prepareDemoServer(sharedServer(), testLogins(), fast),
                 workdb::DemoServerOutcome::Created);
    }

    // Values from the environment replace the demo defaults. The defaults are nonempty and differ
    // from the configured ones, so the "demo default not configured" login row really tests a
    // wrong password.
    void passwordsComeFromTheEnvironmentOrTheDemoDefaults()
    {
        const auto configured = testLogins();
        QCOMPARE(configured.size(), 2);
        QCOMPARE(configured[0].login, QStringLiteral("ADMIN"));
        QVERIFY(configured[0].sysAdmin);
        QCOMPARE(configured[0].password, QStringLiteral("tajne-admin"));
        QCOMPARE(configured[1].login, QStringLiteral("KADRY"));
        QVERIFY(!configured[1].sysAdmin);
        QCOMPARE(configured[1].password, QStringLiteral("tajne-kadry"));

        const auto defaults = workdb::demoLogins(QProcessEnvironment());
        QVERIFY(!defaults[0].password.isEmpty());
        QVERIFY(!defaults[1].password.isEmpty());
        QVERIFY(defaults[0].password != configured[0].password);
    }

    void createsServerWithTheDemoDatabase()
    {
        const data::sqlite::ServerFolder server(sharedServer());
        QVERIFY(server.exists());
        // Exactly one database is on the server, and its file exists on disk.
        QCOMPARE(server.databases(), QStringList{QStringLiteral("KADRY_DEMO")});
        QVERIFY(QFile::exists(server.databaseFile(QStringLiteral("KADRY_DEMO"))));
        // Nothing of the building is left beside the server.
        QCOMPARE(folderEntries(shared.path()), QStringList{QStringLiteral("serwer")});
    }

    // Each row states whether logIn succeeds. The lower-case row expects logins to match
    // regardless of case, while passwords must match exactly. An empty password or an unknown
    // login is refused.
    void loginsWorkOnlyWithTheirPasswords_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("admin") << "ADMIN" << "tajne-admin" << true;
        QTest::newRow("restricted") << "KADRY" << "tajne-kadry" << true;
        QTest::newRow("lower-case login") << "kadry" << "tajne-kadry" << true;
        QTest::newRow("other's password") << "KADRY" << "tajne-admin" << false;
        QTest::newRow("demo default not configured") << "ADMIN" << workdb::demoLogins(QProcessEnvironment())[0].password << false;
        QTest::newRow("empty password") << "ADMIN" << "" << false;
        QTest::newRow("unknown login") << "NIKT" << "tajne-admin" << false;
    }
    void loginsWorkOnlyWithTheirPasswords()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        // A login that succeeds must be one the row accepts. A refused login must fail with
        // LoginFailed as its first record, not with any other database error.
        try {
            auto connection = logIn(sharedServer(), login, password);
            QVERIFY(accepted);
            QVERIFY(connection->connected());
        } catch (const data::DatabaseError& error) {
            QVERIFY2(!accepted, error.what());
            QCOMPARE(error.records().first().number, data::hresult::LoginFailed);
        }
    }

    // Preparing a folder that already holds a server returns ServerExists. The database file keeps
    // its modification time, and the configured login still works.
    void secondPreparationChangesNothing()
    {
        const QString file = data::sqlite::ServerFolder(sharedServer()).databaseFile(QStringLiteral("KADRY_DEMO"));
        const QDateTime modified = QFileInfo(file).lastModified();
        QCOMPARE(workdb::prepareDemoServer(sharedServer(), testLogins(), fast),
                 workdb::DemoServerOutcome::ServerExists);
        QCOMPARE(QFileInfo(file).lastModified(), modified);
        QVERIFY(logIn(sharedServer(), QStringLiteral("ADMIN"), QStringLiteral("tajne-admin"))->connected());
    }

    // An existing empty folder counts as free, unlike a folder with foreign content (see
    // foreignFolderIsLeftAlone).
    void emptyFolderIsUsed()
    {
        QTemporaryDir dir;
        QCOMPARE(workdb::prepareDemoServer(dir.path(), testLogins(), fast),
                 workdb::DemoServerOutcome::Created);
        QVERIFY(data::sqlite::ServerFolder(dir.path()).exists());
    }

    // Covers a server folder the build creates and an existing empty folder that gives group and
    // others read and search rights.
    void demoServerIsPrivateToItsOwner_data()
    {
        QTest::addColumn<bool>("folderExists");
        QTest::newRow("new folder") << false;
        QTest::newRow("empty folder open to others") << true;
    }
    void demoServerIsPrivateToItsOwner()
    {
        QFETCH(bool, folderExists);
        QTemporaryDir parent;
        const QString folder = parent.filePath(QStringLiteral("serwer"));
        if (folderExists)
            QVERIFY(QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                             | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        QCOMPARE(workdb::prepareDemoServer(folder, testLogins(), fast), workdb::DemoServerOutcome::Created);
        // A login and a write come before the check, so it covers the folder as use leaves it, not
        // only as the build leaves it.
        logIn(folder, QStringLiteral("ADMIN"), QStringLiteral("tajne-admin"))
            ->executeText(QStringLiteral("UPDATE kdsParametry SET OgrDostep = 1 WHERE JK = 1"));
        // An empty list means no entry, the folder included, stays accessible to others, even when
        // the folder was open to them before the build.
        QCOMPARE(fixture::entriesOpenToOthers(folder), QStringList());
    }

    void unreadableFolderIsReportedAsSuch()
    {
        QTemporaryDir dir;
        QCOMPARE(workdb::prepareDemoServer(dir.path(), testLogins(), fast), workdb::DemoServerOutcome::Created);
        // Where the current user is not bound by permission bits, the folder would stay readable,
        // so the test is skipped.
        fixture::PermissionsEnforced enforced;
        if (!enforced.hold(dir.path()))
            QSKIP("file permissions do not bind this user");
        QFile folder(dir.path());
        const QFile::Permissions permissions = folder.permissions();
        // With all permissions removed, the second preparation cannot read the folder. They are
        // restored before any check, so QTemporaryDir can still remove the folder when the check
        // fails.
        QVERIFY(folder.setPermissions({}));
        QString message;
        try {
            workdb::prepareDemoServer(dir.path(), testLogins(), fast);
        } catch (const data::DatabaseError& error) {
            message = QString::fromUtf8(error.what());
        }
        folder.setPermissions(permissions);
        // The text is matched with endsWith because other text may precede it. The text names the
        // folder and the system's reason.
        QVERIFY2(message.endsWith(QStringLiteral("The folder '%1' cannot be read: Permission denied.").arg(dir.path())),
                 qPrintable(message));
    }

    // A folder holding anything but a server gives FolderInUse, and its contents stay exactly as
    // they were.
    void foreignFolderIsLeftAlone()
    {
        QTemporaryDir dir;
        QFile foreign(dir.filePath(QStringLiteral("notatki.txt")));
        QVERIFY(foreign.open(QIODevice::WriteOnly));
        foreign.close();
        QCOMPARE(workdb::prepareDemoServer(dir.path(), testLogins(), fast),
                 workdb::DemoServerOutcome::FolderInUse);
        QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("notatki.txt")});
    }

    // Two ways a build fails: with no logins at all, and with a demo script whose first insert
    // succeeds and whose second names a missing table. The second row shows that earlier
    // successful work is undone too.
    void failureLeavesNothing_data()
    {
        QTest::addColumn<QList<workdb::DemoLogin>>("logins");
        QTest::addColumn<QByteArray>("demoData");
        QTest::newRow("no logins") << QList<workdb::DemoLogin>{} << QByteArray("SELECT 1;");
        QTest::newRow("broken demo data") << testLogins()
                                          << QByteArray("INSERT INTO tslGminy (Symbol, Nazwa) VALUES ('1', 'A');\n"
                                                        "INSERT INTO BrakTabeli VALUES (1);");
    }
    void failureLeavesNothing()
    {
        QFETCH(QList<workdb::DemoLogin>, logins);
        QFETCH(QByteArray, demoData);
        QTemporaryDir parent;
        QTemporaryDir scripts;
        QFile script(scripts.filePath(QStringLiteral("demo.sql")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(demoData);
        script.close();
        const QString folder = parent.filePath(QStringLiteral("serwer"));
        // The second option field replaces the demo data script. Any exception derived from
        // std::exception satisfies the check.
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 workdb::prepareDemoServer(folder, logins, {PasswordCost::Minimal, script.fileName()}));
        // The parent must be empty afterwards: neither the server folder nor a hidden build folder
        // may remain.
        QCOMPARE(folderEntries(parent.path()), QStringList{});
    }

    // A build killed before its end leaves its own folder beside the server's
    // (a database and the logins' hashes); the next start removes it and
    // builds the server, while the folder of a build still running stays.
    void aKilledBuildsFolderGoesAtTheNextStart()
    {
        QTemporaryDir parent;
        const QString folder = parent.filePath(QStringLiteral("serwer"));
        // The child process runs a build and ends itself inside the computeBills hook with _exit.
        // _exit skips destructors and cleanup, so the build's working folder remains as a killed
        // build would leave it.
        const pid_t build = ::fork();
        if (build == 0) {
            workdb::DemoServerOptions killedMidway{PasswordCost::Minimal};
            killedMidway.computeBills = [](data::Connection&) { ::_exit(0); };
            try {
                workdb::prepareDemoServer(folder, testLogins(), killedMidway);
            } catch (...) {
            }
            ::_exit(1);
        }
        int status = -1;
        QCOMPARE(::waitpid(build, &status, 0), build);
        QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, "the build was not killed midway");
        const QStringList left = folderEntries(parent.path());
        QCOMPARE(left.size(), 1);
        // The unfinished build's folder is named after the server folder with a leading dot and a
        // dash, and it already holds master.sqlite.
        QVERIFY2(left.first().startsWith(QStringLiteral(".serwer-")), qPrintable(left.first()));
        QVERIFY(QFile::exists(parent.filePath(left.first()) + QStringLiteral("/master.sqlite")));

        // This folder stands for a build still running. An exclusive flock on the directory is
        // held while preparing, and preparation must leave a locked folder alone.
        const QString running = parent.filePath(QStringLiteral(".serwer-Ab12Cd"));
        QVERIFY(QDir().mkpath(running));
        const int lock = ::open(QFile::encodeName(running).constData(), O_RDONLY | O_DIRECTORY);
        QVERIFY(lock >= 0 && ::flock(lock, LOCK_EX) == 0);
        QCOMPARE(workdb::prepareDemoServer(folder, testLogins(), fast), workdb::DemoServerOutcome::Created);
        ::close(lock);
        // The killed build's folder is gone, the locked one stays, and the server is built. The
        // names come in entryList's default name order.
        QCOMPARE(folderEntries(parent.path()), (QStringList{QStringLiteral(".serwer-Ab12Cd"), QStringLiteral("serwer")}));
    }

    // A disk that fills up during the build says so in Polish, and the build
    // leaves nothing.
    void aFullDiskStopsTheBuildWithItsReason()
    {
        QTemporaryDir parent;
        QString message;
        {
            // The file size limit holds only inside this scope, so nothing after the build runs
            // under it. At 256 KiB, the build cannot finish.
            const FileSizeLimit fullDisk(256 * 1024);
            try {
                workdb::prepareDemoServer(parent.filePath(QStringLiteral("serwer")), testLogins(), fast);
            } catch (const std::exception& failure) {
                message = QString::fromUtf8(failure.what());
            }
        }
        // The reason is matched in Polish, case-insensitively, anywhere in the message. The parent
        // folder must then be empty, as after any failed build.
        QVERIFY2(message.contains(QStringLiteral("brak miejsca na dysku"), Qt::CaseInsensitive), qPrintable(message));
        QCOMPARE(folderEntries(parent.path()), QStringList{});
    }

    void olderWorkDatabaseIsUpgraded()
    {
        QTemporaryDir dir;
        QTemporaryDir firstScriptOnly;
        // The first schema script in name order gives a database at the oldest version; a copy of
        // it alone is put in a separate folder for upgradeSchema.
        const QString first = QDir(workdb::SchemaFolder).entryList(QDir::Files, QDir::Name).first();
        QFile::copy(QString::fromLatin1(workdb::SchemaFolder) + u'/' + first, firstScriptOnly.filePath(first));
        data::sqlite::ServerFolder server(dir.path());
        // The server has only the ADMIN login, with a different password, so the test logs in with
        // that password rather than the demo's.
        server.create(QStringLiteral("ADMIN"), QStringLiteral("x"), true, PasswordCost::Minimal);
        server.createDatabase(QStringLiteral("STARA"), [&](sqlite3* db) { workdb::upgradeSchema(db, firstScriptOnly.path()); });

        // preparation sees an existing server and reports ServerExists, yet upgrades STARA to the
        // latest schema version. Upgrading adds no demo data: tblPracownicy stays empty.
        QCOMPARE(workdb::prepareDemoServer(dir.path(), testLogins(), fast),
                 workdb::DemoServerOutcome::ServerExists);
        auto connection = logIn(dir.path(), QStringLiteral("ADMIN"), QStringLiteral("x"), QStringLiteral("STARA"));
        data::DataSet version(connection.get());
        version.setCommandText(QStringLiteral("SELECT * FROM toolSysVersion WHERE Del = 0"));
        version.open();
        QCOMPARE(version.field(QStringLiteral("NrPodrzedny_2")).asInteger(), workdb::latestSchemaVersion());
        data::DataSet persons(connection.get());
        persons.setCommandText(QStringLiteral("SELECT count(*) AS Il FROM tblPracownicy"));
        persons.open();
        QCOMPARE(persons.field(QStringLiteral("Il")).asInteger(), 0);
    }

    void demoDatabaseHoldsBothIdentifyingTables()
    {
        // The restricted login is enough to see both tables through the sysobjects view.
        auto connection = logIn(sharedServer(), QStringLiteral("KADRY"), QStringLiteral("tajne-kadry"));
        data::DataSet objects(connection.get());
        objects.setCommandText(QStringLiteral("SELECT name FROM sysobjects WHERE name IN ('fktPlanKont','kdsParametry')"));
        objects.open();
        QCOMPARE(objects.recordCount(), 2);
    }

    // Only ADMIN is in sysadmin. Without a role name, the procedure lists every role and still
    // finds only ADMIN, and dbcreator has no members.
    void sysadminRoleMembers_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("members");
        QTest::newRow("sysadmin") << "EXEC sp_helpsrvrolemember 'sysadmin'" << QStringList{QStringLiteral("ADMIN")};
        QTest::newRow("every role") << "EXEC sp_helpsrvrolemember" << QStringList{QStringLiteral("ADMIN")};
        QTest::newRow("another role") << "EXEC sp_helpsrvrolemember 'dbcreator'" << QStringList{};
    }
    void sysadminRoleMembers()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, members);
        auto connection = logIn(sharedServer(), QStringLiteral("KADRY"), QStringLiteral("tajne-kadry"));
        data::DataSet roles(connection.get());
        roles.setCommandText(sql);
        roles.open();
        QStringList found;
        for (roles.first(); !roles.eof(); roles.next()) {
            // Every row returned is a sysadmin row, whatever role was asked for.
            QCOMPARE(roles.field(QStringLiteral("ServerRole")).asString(), QStringLiteral("sysadmin"));
            found << roles.field(QStringLiteral("MemberName")).asString();
        }
        QCOMPARE(found, members);
    }

    // Every column of a primary key refuses NULL, as on SQL Server (an INTEGER PRIMARY
    // KEY is the row's number and never NULL), and the demo's rows all have their keys.
    void keyColumnsHoldNoNull()
    {
        const QString file = data::sqlite::ServerFolder(sharedServer()).databaseFile(QString::fromLatin1(workdb::DemoDatabaseName));
        QVERIFY(!file.isEmpty());
        sqlite3* db = nullptr;
        const auto close = qScopeGuard([&db] { sqlite3_close(db); });
        // The database file is opened directly and read-only, bypassing the logins, so the table
        // definitions themselves are read.
        QCOMPARE(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        data::sqlite::registerTsqlRuntime(db);
        sqlite3_stmt* keys = nullptr;
        // One row per primary-key column. The third value is true when the column is declared NOT
        // NULL, or when it is the table's only key column and its type is INTEGER, which SQLite
        // makes the row number. A composite key of INTEGER columns does not get that exemption.
        QCOMPARE(sqlite3_prepare_v2(db,
                                    "SELECT m.name, p.name, p.\"notnull\" OR (upper(p.type) = 'INTEGER' AND "
                                    "(SELECT count(*) FROM pragma_table_info(m.name) WHERE pk > 0) = 1) "
                                    "FROM sqlite_master m JOIN pragma_table_info(m.name) p WHERE m.type = 'table' AND p.pk > 0",
                                    -1, &keys, nullptr),
                 SQLITE_OK);
        int keyColumns = 0;
        QStringList nullable;
        QStringList rowsWithoutKey;
        while (sqlite3_step(keys) == SQLITE_ROW) {
            ++keyColumns;
            const QString table = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(keys, 0)));
            const QString column = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(keys, 1)));
            if (!sqlite3_column_int(keys, 2))
                nullable << table + u'.' + column;
            // Counts NULL keys actually stored. A statement that fails to prepare or step also
            // lands the column in the failure list.
            const QByteArray missing = ("SELECT count(*) FROM \"" + table + "\" WHERE \"" + column + "\" IS NULL").toUtf8();
            sqlite3_stmt* count = nullptr;
            sqlite3_prepare_v2(db, missing.constData(), -1, &count, nullptr);
            if (sqlite3_step(count) != SQLITE_ROW || sqlite3_column_int(count, 0) != 0)
                rowsWithoutKey << table + u'.' + column;
            sqlite3_finalize(count);
        }
        sqlite3_finalize(keys);
        // A lower bound on key columns keeps the test from passing because the query found none.
        QVERIFY(keyColumns > 40);
        QCOMPARE(nullable, QStringList());
        QCOMPARE(rowsWithoutKey, QStringList());
    }

    // A NULL bound as the key of a dictionary row is refused (515) and writes nothing.
    void nullKeyOfADictionaryRowIsRefused()
    {
        auto connection = logIn(sharedServer(), QStringLiteral("ADMIN"), QStringLiteral("tajne-admin"));
        data::Command insert(connection.get());
        insert.setCommandText(QStringLiteral("INSERT INTO kdsStanowiska (Symbol, Nazwa) VALUES (:Symbol, 'Bez symbolu')"));
        // The parameter is typed as text explicitly, so the NULL is bound as a typed value. The
        // insert must fail with native error 515, and the count afterwards shows no row was kept.
        insert.param(QStringLiteral("Symbol")).type = data::FieldType::Text;
        insert.param(QStringLiteral("Symbol")).setValue(QVariant());
        try {
            insert.execute();
            QFAIL("a NULL key was stored");
        } catch (const data::DatabaseError& error) {
            QCOMPARE(error.records().constFirst().nativeError, 515);
        }
        data::DataSet stored(connection.get());
        stored.setCommandText(QStringLiteral("SELECT COUNT(*) FROM kdsStanowiska WHERE Symbol IS NULL"));
        stored.open();
        QCOMPARE(stored.field(0).asInteger(), 0);
    }

    // The settings row and the access rows are edited in windows and posted by the client.
    void rowsOfTheDemoDatabasePost()
    {
        // The test uses its own server because it writes settings and access rows.
        QTemporaryDir dir;
        QCOMPARE(workdb::prepareDemoServer(dir.path(), testLogins(), fast), workdb::DemoServerOutcome::Created);
        auto connection = logIn(dir.path(), QStringLiteral("ADMIN"), QStringLiteral("tajne-admin"));

        data::DataSet settings(connection.get());
        // The command text keeps the line breaks and spacing of the client's own queries, with
        // named parameters, so the statements are translated as the client sends them.
        settings.setCommandText(QStringLiteral("SELECT * FROM kdsParametry \r\nWHERE JK=:wJK"));
        settings.param(QStringLiteral("wJK")).setValue(1);
        settings.open();
        settings.edit();
        settings.field(QStringLiteral("OgrDostep")).setValue(true);
        settings.post();
        settings.close();
        // Reopening reads the row back from the database, not from the dataset's buffer.
        settings.open();
        QVERIFY(settings.field(QStringLiteral("OgrDostep")).asBoolean());

        data::DataSet access(connection.get());
        access.setCommandText(QStringLiteral("SELECT *  FROM kdsOgrDostep\r\nWHERE (JK=:wJK) \r\nORDER BY Uz,ID"));
        access.param(QStringLiteral("wJK")).setValue(1);
        access.open();
        QVERIFY(access.isEmpty());
        // ID is left unset; after the post and a reopen, the new row must carry a generated ID
        // above zero.
        access.append();
        access.field(QStringLiteral("JK")).setValue(1);
        access.field(QStringLiteral("Uz")).setValue(QStringLiteral("KADRY"));
        access.field(QStringLiteral("J1")).setValue(QStringLiteral("PROD%"));
        access.post();
        access.close();
        access.open();
        QCOMPARE(access.recordCount(), 1);
        QVERIFY(access.field(QStringLiteral("ID")).asInteger() > 0);
        QCOMPARE(access.field(QStringLiteral("J1")).asString(), QStringLiteral("PROD%"));
    }

    // Module 0 with an empty login is the system administrator's call and lists both units. Module
    // 7 lists the units of the named login, in either case; a login with no units gets an empty
    // list.
    void unitListPerLogin_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QList<int>>("units");
        QTest::newRow("system administrator") << 0 << "" << QList<int>{1, 2};
        QTest::newRow("restricted login") << 7 << "KADRY" << QList<int>{1, 2};
        QTest::newRow("login in lower case") << 7 << "kadry" << QList<int>{1, 2};
        QTest::newRow("login without units") << 7 << "NIKT" << QList<int>{};
    }
    void unitListPerLogin()
    {
        QFETCH(int, module);
        QFETCH(QString, login);
        QFETCH(QList<int>, units);
        auto connection = logIn(sharedServer(), QStringLiteral("ADMIN"), QStringLiteral("tajne-admin"));
        data::DataSet list(connection.get());
        list.setProcedure(QStringLiteral("fk_JKUz_Akt;1"));
        list.parameters().add(QStringLiteral("@W_IDMod"), data::FieldType::Integer);
        list.parameters().add(QStringLiteral("@W_Login"), data::FieldType::Text, 20);
        list.param(QStringLiteral("@W_IDMod")).setValue(module);
        // The login is padded to 20 characters, the text length declared for the parameter.
        list.param(QStringLiteral("@W_Login")).setValue(login.leftJustified(20));
        // These six columns are declared before open with type Unknown, and the result must still
        // come to 51 fields.
        for (const char* column : {"JK", "Nazwa", "NazwaFirmy", "NIP", "Regon", "DataW"})
            list.declareField(QString::fromLatin1(column), data::FieldType::Unknown);
        list.open();
        QCOMPARE(list.fieldCount(), 51);
        QList<int> found;
        for (list.first(); !list.eof(); list.next())
            found << list.field(QStringLiteral("JK")).asInteger();
        QCOMPARE(found, units);
    }

    // The Z-3 fill's monthly wage table takes the list months of the twelve months
    // before the absence, never older ones however few those are.
    void z3WageTableTakesTheMonthsBeforeTheAbsence_data()
    {
        // person is an NrEto in unit 1 and absence the first day of absence. For example, an
        // absence on 2025-01-15 takes the twelve list months 2024/01 to 2024/12.
        QTest::addColumn<int>("person");
        QTest::addColumn<QString>("absence");
        QTest::addColumn<QStringList>("months");
        QTest::newRow("eight list months of the year, older lists left out")
            << 9 << "2024-09-02"
            << QStringList{"2024/01", "2024/02", "2024/03", "2024/04", "2024/05", "2024/06", "2024/07", "2024/08"};
        QTest::newRow("a whole year of lists")
            << 9 << "2025-01-15"
            << QStringList{"2024/01", "2024/02", "2024/03", "2024/04", "2024/05", "2024/06",
                           "2024/07", "2024/08", "2024/09", "2024/10", "2024/11", "2024/12"};
        QTest::newRow("the year's last months")
            << 2 << "2025-06-05"
            << QStringList{"2024/06", "2024/07", "2024/08", "2024/09", "2024/10", "2024/11", "2024/12"};
    }
    void z3WageTableTakesTheMonthsBeforeTheAbsence()
    {
        QFETCH(int, person);
        QFETCH(QString, absence);
        QFETCH(QStringList, months);
        auto connection = logIn(sharedServer(), QStringLiteral("ADMIN"), QStringLiteral("tajne-admin"));
        const QString certificate = QStringLiteral("{0D3F5A11-7B2C-4E8D-9A6F-3C1B2E4D5F60}");
        // A certificate row with a fixed UID and the absence date is inserted for the person, and
        // pl_ZusZ3n fills that row.
        connection->executeText(QStringLiteral("INSERT INTO kdtZusZ3 (UID, UID_tblPracownicy, DataAbsOd) "
                                               "SELECT '%1', UID, '%2 00:00:00.000' FROM tblPracownicy WHERE JK = 1 AND NrEto = %3")
                                    .arg(certificate, absence)
                                    .arg(person));
        data::Command fill(connection.get());
        fill.setCommandType(data::CommandType::StoredProcedure);
        fill.setCommandText(QStringLiteral("pl_ZusZ3n;1"));
        fill.parameters().add(QStringLiteral("@JK"), data::FieldType::Integer);
        fill.parameters().add(QStringLiteral("@UID"), data::FieldType::Guid);
        fill.param(QStringLiteral("@JK")).setValue(1);
        fill.param(QStringLiteral("@UID")).setValue(certificate);
        fill.execute();
        data::DataSet filled(connection.get());
        filled.setCommandText(QStringLiteral("SELECT * FROM kdtZusZ3 WHERE UID = '%1'").arg(certificate));
        filled.open();
        QStringList found;
        // Table rows P12_01 to P12_12 are read, suffix 1 holding the year and suffix 2 the month.
        // A row without a year is skipped, so found holds only filled months, in table order.
        for (int row = 1; row <= 12; ++row) {
            const QString prefix = QStringLiteral("P12_%1").arg(row, 2, 10, QLatin1Char('0'));
            const QString year = filled.field(prefix + u'1').asString();
            if (!year.isEmpty())
                found << year + u'/' + filled.field(prefix + u'2').asString();
        }
        // The certificate is deleted before the comparison, so the shared server is back as it was
        // even when the comparison fails.
        connection->executeText(QStringLiteral("DELETE FROM kdtZusZ3 WHERE UID = '%1'").arg(certificate));
        QCOMPARE(found, months);
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestDemoServer)
#include "tst_demo_server.moc"
