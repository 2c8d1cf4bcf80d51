// The keys of the work database's tables: each refuses a second row of its key as SQL
// Server refuses it (2627), in a new database and in one upgraded from before the keys
// were declared; the upgrade of a database that already holds such rows names them and
// drops none.
#include "platform/data/connection.h"
#include "platform/embedded/embedded_server.h"
#include "workdb/demo_server.h"
#include "workdb/procedures.h"
#include "workdb/schema.h"
#include "workdb/tests/test_database.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <sqlite3.h>

namespace {

// Every connection logs in with this account, which is created on each server folder.
const QString Login = QStringLiteral("ADMIN");
const QString Password = QStringLiteral("x");
constexpr int FirstKeyedScript = 640; // the script that declares the keys
constexpr int NullKeyScript = 710;    // the one that admits one NULL per key

// A copy of the program's scripts numbered below `below`.
struct OlderScripts {
    // OlderScripts filters by numeric prefix rather than by position, so the order of the names
    // does not matter.
    QTemporaryDir dir;
    explicit OlderScripts(int below)
    {
        const QStringList names = QDir(QString::fromLatin1(workdb::SchemaFolder)).entryList(QDir::Files, QDir::Name);
        for (const QString& name : names) {
            if (name.section(u'_', 0, 0).toInt() < below)
                QFile::copy(QString::fromLatin1(workdb::SchemaFolder) + u'/' + name, dir.filePath(name));
        }
    }
    QString path() const { return dir.path(); }
};

// A KeyCase is one key check run in both databases. An empty setup is skipped. The third
// space-separated word of `row` must be the table name, because the expected error text is built
// from it.
struct KeyCase {
    const char* tag;
    const char* setup; // what the row needs besides itself
    const char* row;   // inserted once, then refused a second time
    const char* same;  // another row of the same key
};

// In each case the second row shares only the key: 'W001' against 'w001', '20200101' against
// '2020-01-01', or 'ZlecPar' against 'ZLECPAR'. The other columns differ or are left out. In the
// untyped case, the setup's typed row and the NULL-typed row are both accepted, and only the
// second NULL for the same month is refused.
const KeyCase keyCases[] = {
    {"Rp-7 transfer rule", "", "INSERT INTO kdsZusRp7 (JK, Typ, Skladnik) VALUES (1, 2, 'W001')",
     "INSERT INTO kdsZusRp7 (JK, Typ, Skladnik, Napis) VALUES (1, 2, 'w001', 'x')"},
    {"ERP-7 transfer rule", "", "INSERT INTO kdsZusERP7 (JK, Typ, Skladnik) VALUES (1, 7, '7')",
     "INSERT INTO kdsZusERP7 (JK, Typ, Skladnik) VALUES (1, 7, '7')"},
    {"unit's PPK rates", "", "INSERT INTO kdsPPK (JK, DataOd, PPK, PPKz) VALUES (1, '20200101', 2, 1.5)",
     "INSERT INTO kdsPPK (JK, DataOd, PPK, PPKz) VALUES (1, '2020-01-01', 2.5, 1.5)"},
    {"absence to be paid",
     "INSERT INTO tblPracownicy (UID, JK, NrEto, Nazwisko) VALUES ('{00000000-0000-0000-0000-0000000000A1}', 1, 1, 'Nowak') "
     "INSERT INTO kdsTypyAbsencji (Symbol, Nazwa) VALUES ('ZZ', 'Zwolnienie')",
     "INSERT INTO kdtAbsencjeWypl (UID_tblPracownicy, Rok, Miesiac, TypAbsencji, DniKal) "
     "VALUES ('{00000000-0000-0000-0000-0000000000A1}', 2024, 3, 'ZZ', 2)",
     "INSERT INTO kdtAbsencjeWypl (UID_tblPracownicy, Rok, Miesiac, TypAbsencji, DniKal) "
     "VALUES ('{00000000-0000-0000-0000-0000000000A1}', 2024, 3, 'ZZ', 5)"},
    {"absence to be paid without a type, one per month beside a typed one",
     "INSERT INTO tblPracownicy (UID, JK, NrEto, Nazwisko) VALUES ('{00000000-0000-0000-0000-0000000000A1}', 1, 1, 'Nowak') "
     "INSERT INTO kdsTypyAbsencji (Symbol, Nazwa) VALUES ('ZZ', 'Zwolnienie') "
     "INSERT INTO kdtAbsencjeWypl (UID_tblPracownicy, Rok, Miesiac, TypAbsencji, DniKal) "
     "VALUES ('{00000000-0000-0000-0000-0000000000A1}', 2024, 3, 'ZZ', 2)",
     "INSERT INTO kdtAbsencjeWypl (UID_tblPracownicy, Rok, Miesiac, TypAbsencji, DniKal) "
     "VALUES ('{00000000-0000-0000-0000-0000000000A1}', 2024, 3, NULL, 2)",
     "INSERT INTO kdtAbsencjeWypl (UID_tblPracownicy, Rok, Miesiac, DniKal) "
     "VALUES ('{00000000-0000-0000-0000-0000000000A1}', 2024, 3, 5)"},
    {"menu item, names compared without regard to case", "",
     "INSERT INTO toolSysMenu (IDMod, Name, Nazwa) VALUES (1, 'ZlecPar', 'Parametry')",
     "INSERT INTO toolSysMenu (IDMod, Name, Nazwa) VALUES (1, 'ZLECPAR', 'Parametry')"},
};

} // namespace

// The server folder in m_dir is shared by every row. NOWA is built with all scripts. STARA is
// built with the scripts below 640 and then upgraded.
class TestTableKeys : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString serverPath() const { return m_dir.filePath(QStringLiteral("serwer")); }

    // Each call opens a fresh session on the embedded server in serverPath, logged in as Login, on
    // the given database.
    void open(data::Connection& connection, const QString& database) const
    {
        data::ConnectionParams params;
        params.server = QString::fromLatin1(data::EmbeddedServerName);
        params.user = Login;
        params.password = Password;
        params.database = database;
        connection.setParams(params);
        connection.open(data::sqlite::makeEmbeddedBackend({serverPath(), 0}));
    }

private Q_SLOTS:
    // initTestCase runs once, before any row, so both databases exist when
    // secondRowOfAKeyIsRefused starts.
    void initTestCase()
    {
        data::sqlite::ServerFolder server(serverPath());
        server.create(Login, Password, true, data::sqlite::PasswordCost::Minimal);
        server.createDatabase(QStringLiteral("NOWA"), [](sqlite3* db) { workdb::upgradeSchema(db); });
        const OlderScripts older(FirstKeyedScript);
        server.createDatabase(QStringLiteral("STARA"), [&](sqlite3* db) {
            workdb::upgradeSchema(db, older.path());
            // The check confirms that STARA really lacks the keys before the full upgrade, so its
            // keys come from the upgrade path.
            QVERIFY(workdb::schemaVersion(db) < FirstKeyedScript);
            workdb::upgradeSchema(db);
        });
    }

    void secondRowOfAKeyIsRefused_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<int>("index");
        // Each key case runs once per database, with tags such as "NOWA: menu item, names compared
        // without regard to case".
        for (const char* database : {"NOWA", "STARA"}) {
            for (int i = 0; i < int(std::size(keyCases)); ++i)
                QTest::addRow("%s: %s", database, keyCases[i].tag) << QString::fromLatin1(database) << i;
        }
    }
    void secondRowOfAKeyIsRefused()
    {
        QFETCH(QString, database);
        QFETCH(int, index);
        const KeyCase& c = keyCases[index];
        data::Connection connection;
        open(connection, database);
        // Every insert happens inside one transaction that is rolled back. Because the server
        // folder is shared, the same rows can then be inserted again in the other database's row
        // and in later rows.
        connection.executeText(QStringLiteral("BEGIN TRANSACTION"));
        if (*c.setup)
            connection.executeText(QString::fromUtf8(c.setup));
        connection.executeText(QString::fromUtf8(c.row));
        // refusal stays 0 if the second row is accepted. ROLLBACK still runs before the compare
        // fails, so no row is left behind.
        int refusal = 0;
        QString text;
        try {
            connection.executeText(QString::fromUtf8(c.same));
        } catch (const data::DatabaseError& error) {
            // Only the first error record is read, and it must carry SQL Server's duplicate-key
            // number, 2627.
            refusal = error.records().constFirst().nativeError;
            text = error.records().constFirst().description;
        }
        connection.executeText(QStringLiteral("ROLLBACK"));
        QCOMPARE(refusal, 2627);
        // For "INSERT INTO kdsZusRp7 (JK, ...)" the third word gives "kdsZusRp7", which the
        // refusal text must name.
        const QString table = QString::fromUtf8(c.row).section(u' ', 2, 2);
        QVERIFY2(text.contains(QStringLiteral("in object '%1'").arg(table)), qPrintable(text));
    }

    // A database that already holds two rows of one key keeps them and its version:
    // the upgrade stops and names the table, the key and the shared values.
    void upgradeReportsStoredDuplicates_data()
    {
        QTest::addColumn<int>("below"); // the first script the old database has not run
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("values");
        const QString twoTransferRules = QStringLiteral("INSERT INTO kdsZusRp7 (JK, Typ, Skladnik, Napis) VALUES (1, 3, 'W002', 'a');"
                                                        "INSERT INTO kdsZusRp7 (JK, Typ, Skladnik, Napis) VALUES (1, 3, 'W002', 'b');");
        QTest::newRow("transfer rule") << FirstKeyedScript << twoTransferRules << QStringLiteral("kdsZusRp7")
                                       << QStringLiteral("(JK, Typ, Skladnik)") << QStringLiteral("(1, 3, W002)");
        // Both absences leave out TypAbsencji, so they share one key with a NULL type. The
        // expected values therefore end in NULL.
        const QString twoUntypedAbsences =
            QStringLiteral("INSERT INTO tblPracownicy (UID, JK, NrEto, Nazwisko) VALUES ('{00000000-0000-0000-0000-0000000000A1}', 1, 1, 'Nowak');"
                           "INSERT INTO kdtAbsencjeWypl (UID_tblPracownicy, Rok, Miesiac, DniKal) "
                           "VALUES ('{00000000-0000-0000-0000-0000000000A1}', 2024, 3, 2);"
                           "INSERT INTO kdtAbsencjeWypl (UID_tblPracownicy, Rok, Miesiac, DniKal) "
                           "VALUES ('{00000000-0000-0000-0000-0000000000A1}', 2024, 3, 5);");
        // The absence case runs twice: before any key was declared (640), and after the keys but
        // before one NULL per key was admitted (710).
        for (const int below : {FirstKeyedScript, NullKeyScript})
            QTest::addRow("absence without a type, from before script %d", below)
                << below << twoUntypedAbsences << QStringLiteral("kdtAbsencjeWypl")
                << QStringLiteral("(UID_tblPracownicy, Rok, Miesiac, TypAbsencji)")
                << QStringLiteral("({00000000-0000-0000-0000-0000000000A1}, 2024, 3, NULL)");
    }
    void upgradeReportsStoredDuplicates()
    {
        QFETCH(int, below);
        QFETCH(QString, rows);
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QString, values);
        workdb_test::Database d;
        const OlderScripts older(below);
        workdb::upgradeSchema(d.db, older.path());
        const int version = workdb::schemaVersion(d.db);
        // The duplicates are inserted into the older schema, which still accepts them.
        workdb::runScript(d.db, rows);
        const QByteArray countRows = QStringLiteral("SELECT count(*) FROM %1").arg(table).toUtf8();
        const int stored = d.value(countRows.constData()).toInt();
        QString message;
        try {
            // If the upgrade does not raise, message stays empty and the check below fails.
            workdb::upgradeSchema(d.db);
        } catch (const workdb::WorkDbError& error) {
            message = QString::fromUtf8(error.what());
        }
        QVERIFY2(message.contains(table) && message.contains(key) && message.contains(values), qPrintable(message));
        QCOMPARE(workdb::schemaVersion(d.db), version);
        // Equal row counts show that the refused upgrade dropped neither duplicate.
        QCOMPARE(d.value(countRows.constData()).toInt(), stored);
    }

    // An upgrade refused for stored duplicates leaves that database on its
    // older schema: no login reaches it (what the program runs would read what
    // it lacks), while the server's other databases are upgraded and open.
    void refusedUpgradeLeavesNoLoginToThatDatabase()
    {
        workdb::registerStandInProcedures();
        QTemporaryDir dir;
        // A separate server folder keeps NOWA and STARA in m_dir out of this test.
        data::sqlite::ServerFolder server(dir.path());
        server.create(Login, Password, true, data::sqlite::PasswordCost::Minimal);
        const OlderScripts older(FirstKeyedScript);
        // Both databases are built from the scripts below 640. Only ZDUBLAMI receives two rows of
        // one transfer-rule key.
        for (const char* name : {"ZDUBLAMI", "CZYSTA"}) {
            server.createDatabase(QString::fromLatin1(name), [&](sqlite3* db) {
                workdb::upgradeSchema(db, older.path());
                if (QByteArray(name) == "ZDUBLAMI")
                    workdb::runScript(db, QStringLiteral("INSERT INTO kdsZusRp7 (JK, Typ, Skladnik, Napis) VALUES (1, 3, 'W002', 'a');"
                                                         "INSERT INTO kdsZusRp7 (JK, Typ, Skladnik, Napis) VALUES (1, 3, 'W002', 'b');"));
            });
        }
        QStringList refusals;
        try {
            // The call must raise UpgradeRefused, and refusals must hold exactly one entry:
            // ZDUBLAMI's, prefixed with its name and ": ".
            workdb::upgradeServer(dir.path());
        } catch (const workdb::UpgradeRefused& refused) {
            refusals = refused.refusals();
        }
        QCOMPARE(refusals.size(), 1);
        QVERIFY2(refusals[0].startsWith(QStringLiteral("ZDUBLAMI: ")) && refusals[0].contains(QStringLiteral("kdsZusRp7")),
                 qPrintable(refusals[0]));

        // logIn returns the error text of a refused open, or an empty string once the session
        // opens.
        auto logIn = [&](const QString& database) {
            data::Connection connection;
            data::ConnectionParams params;
            params.server = QString::fromLatin1(data::EmbeddedServerName);
            params.user = Login;
            params.password = Password;
            params.database = database;
            connection.setParams(params);
            try {
                connection.open(data::sqlite::makeEmbeddedBackend({dir.path(), 0}));
            } catch (const data::DatabaseError& refused) {
                return QString::fromUtf8(refused.what());
            }
            return QString();
        };
        const QString refused = logIn(QStringLiteral("ZDUBLAMI"));
        QVERIFY2(refused.contains(QStringLiteral("'ZDUBLAMI'")) && refused.contains(QStringLiteral("nie zaktualizowano")),
                 qPrintable(refused));
        // Logging in to CZYSTA succeeds after the same upgradeServer call that refused ZDUBLAMI.
        QCOMPARE(logIn(QStringLiteral("CZYSTA")), QString());
        // nor does a session already on the server move to it
        data::Connection connection;
        data::ConnectionParams params;
        params.server = QString::fromLatin1(data::EmbeddedServerName);
        params.user = Login;
        params.password = Password;
        params.database = QStringLiteral("CZYSTA");
        connection.setParams(params);
        connection.open(data::sqlite::makeEmbeddedBackend({dir.path(), 0}));
        // The session opened on CZYSTA must not switch to ZDUBLAMI; USE raises DatabaseError
        // instead.
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, connection.executeText(QStringLiteral("USE ZDUBLAMI")));
    }
};

// The test runs under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestTableKeys)
#include "tst_table_keys.moc"
