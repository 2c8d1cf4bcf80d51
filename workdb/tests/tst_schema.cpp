// Building and upgrading the schema of a work database.
#include "workdb/schema.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include "workdb/tests/test_database.h"

namespace {

// A script folder holding copies of the program's first scripts plus extra texts.
using workdb_test::Database;

struct ScriptFolder {
    QTemporaryDir dir;
    explicit ScriptFolder(int copiedScripts, const QMap<QString, QByteArray>& extra = {})
    {
        const QStringList names = QDir(workdb::SchemaFolder).entryList(QDir::Files, QDir::Name);
        for (int i = 0; i < copiedScripts; ++i)
            QFile::copy(QString::fromLatin1(workdb::SchemaFolder) + u'/' + names[i], dir.filePath(names[i]));
        for (auto it = extra.begin(); it != extra.end(); ++it) {
            QFile file(dir.filePath(it.key()));
            file.open(QIODevice::WriteOnly);
            file.write(it.value());
        }
    }
    QString path() const { return dir.path(); }
};

} // namespace

class TestSchema : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void freshDatabaseGetsEveryScript()
    {
        Database d;
        QCOMPARE(workdb::schemaVersion(d.db), 0);
        workdb::upgradeSchema(d.db);
        QVERIFY(workdb::latestSchemaVersion() >= 2);
        QCOMPARE(workdb::schemaVersion(d.db), workdb::latestSchemaVersion());
        QCOMPARE(d.value("SELECT count(*) FROM toolSysVersion WHERE Del = 0").toInt(), 1);
        QCOMPARE(d.versionText(), QString::asprintf("1.000.%.3d", workdb::latestSchemaVersion()));
    }

    void tablesThatTheProgramReads_data()
    {
        QTest::addColumn<QString>("table");
        for (const char* table : {"toolSysVersion", "fktPlanKont", "kdsParametry", "fktJednostkiKalk",
                                  "fktUzytkownicyJK", "tslGminy", "kdsOgrDostep", "kdsOgrDostepF",
                                  "tblPracownicy", "kdtUbezpieczenia", "kdtStanowiska", "kdsJednostki",
                                  "kdsKomorkiKosztow", "kdsStanowiska", "kdsTypyUmow"})
            QTest::newRow(table) << QString::fromLatin1(table);
    }
    void tablesThatTheProgramReads()
    {
        QFETCH(QString, table);
        Database d;
        workdb::upgradeSchema(d.db);
        QVERIFY(d.hasTable(table));
    }

    // A unit entered after the upgrade rounds its advances to whole złoty (2); a unit
    // of before keeps its setting.
    void newUnitRoundsAdvancesToWholeZloty()
    {
        Database d;
        const QStringList scripts = QDir(QString::fromLatin1(workdb::SchemaFolder)).entryList(QDir::Files, QDir::Name);
        ScriptFolder older(int(scripts.indexOf(QStringLiteral("581_zaokraglenie_zaliczek.sql"))));
        workdb::upgradeSchema(d.db, older.path());
        workdb::runScript(d.db, QStringLiteral("INSERT INTO kdsParametry (JK) VALUES (1)"));
        workdb::upgradeSchema(d.db);
        workdb::runScript(d.db, QStringLiteral("INSERT INTO kdsParametry (JK) VALUES (2)"));
        QCOMPARE(d.value("SELECT ZaokrPod FROM kdsParametry WHERE JK = 1").toInt(), 1);
        QCOMPARE(d.value("SELECT ZaokrPod FROM kdsParametry WHERE JK = 2").toInt(), 2);
        QCOMPARE(d.value("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
    }

    void olderDatabaseGetsTheMissingScripts()
    {
        Database d;
        ScriptFolder first(1);
        workdb::upgradeSchema(d.db, first.path());
        QCOMPARE(workdb::schemaVersion(d.db), 1);
        QVERIFY(d.hasTable("kdsParametry"));
        QVERIFY(!d.hasTable("tblPracownicy"));

        workdb::upgradeSchema(d.db);
        QCOMPARE(workdb::schemaVersion(d.db), workdb::latestSchemaVersion());
        QVERIFY(d.hasTable("tblPracownicy"));
        const auto scripts = QDir(QStringLiteral(":/workdb/schema")).entryList({QStringLiteral("*.sql")});
        QCOMPARE(d.value("SELECT count(*) FROM toolSysVersion").toInt(), scripts.size());
        QCOMPARE(d.value("SELECT count(*) FROM toolSysVersion WHERE Del = 0").toInt(), 1);
    }

    void scriptAddedBelowTheCurrentVersionIsRunOnce()
    {
        Database d;
        const QByteArray top = "CREATE TABLE Najnowsza (A INT);";
        workdb::upgradeSchema(d.db, ScriptFolder(2, {{QStringLiteral("900_najnowsza.sql"), top}}).path());
        QCOMPARE(workdb::schemaVersion(d.db), 900);

        const ScriptFolder withGap(2, {{QStringLiteral("900_najnowsza.sql"), top},
                                       {QStringLiteral("500_luka.sql"), "CREATE TABLE Luka (A INT);"}});
        workdb::upgradeSchema(d.db, withGap.path());
        QVERIFY(d.hasTable("Luka"));
        QCOMPARE(workdb::schemaVersion(d.db), 900);
        QCOMPARE(d.value("SELECT count(*) FROM toolSysVersion WHERE Del = 0").toInt(), 1);
        QCOMPARE(d.value("SELECT count(*) FROM toolSysVersion WHERE NrPodrzedny_2 = 500").toInt(), 1);

        workdb::upgradeSchema(d.db, withGap.path()); // would fail if the gap script ran again
        QCOMPARE(d.value("SELECT count(*) FROM toolSysVersion").toInt(), 4);
    }

    // A database made before its keys were declared NOT NULL refuses a NULL key once
    // upgraded; a table already holding a row without its key keeps that row.
    void olderDatabaseKeysRefuseNull()
    {
        Database d;
        const QByteArray older = "CREATE TABLE Slownik (Symbol VARCHAR(3) COLLATE PL_CI PRIMARY KEY, Nazwa VARCHAR(20));"
                                 "CREATE TABLE ZPustym (Symbol VARCHAR(3) COLLATE PL_CI PRIMARY KEY);"
                                 "INSERT INTO Slownik VALUES ('A', 'a'); INSERT INTO ZPustym VALUES (NULL);";
        workdb::upgradeSchema(d.db, ScriptFolder(1, {{QStringLiteral("500_stare.sql"), older}}).path());
        QCOMPARE(d.value("SELECT \"notnull\" FROM pragma_table_info('Slownik') WHERE name = 'Symbol'").toInt(), 1);
        QCOMPARE(sqlite3_exec(d.db, "INSERT INTO Slownik VALUES (NULL, 'b')", nullptr, nullptr, nullptr), SQLITE_CONSTRAINT);
        QCOMPARE(d.value("SELECT count(*) FROM Slownik WHERE Symbol = 'A'").toInt(), 1);
        QCOMPARE(d.value("SELECT count(*) FROM ZPustym WHERE Symbol IS NULL").toInt(), 1);
        QCOMPARE(d.value("SELECT \"notnull\" FROM pragma_table_info('ZPustym') WHERE name = 'Symbol'").toInt(), 0);
    }

    void upgradeOfCurrentDatabaseChangesNothing()
    {
        Database d;
        workdb::upgradeSchema(d.db);
        const int tables = d.tableCount();
        workdb::upgradeSchema(d.db);
        QCOMPARE(d.tableCount(), tables);
        const auto scripts = QDir(QStringLiteral(":/workdb/schema")).entryList({QStringLiteral("*.sql")});
        QCOMPARE(d.value("SELECT count(*) FROM toolSysVersion").toInt(), scripts.size());
    }

    void failingScriptLeavesDatabaseUnchanged_data()
    {
        QTest::addColumn<int>("copied");
        QTest::addColumn<int>("startVersion");
        QTest::newRow("empty database") << 2 << 0;
        QTest::newRow("database at version 1") << 2 << 1;
    }
    void failingScriptLeavesDatabaseUnchanged()
    {
        QFETCH(int, copied);
        QFETCH(int, startVersion);
        Database d;
        if (startVersion > 0)
            workdb::upgradeSchema(d.db, ScriptFolder(startVersion).path());
        const int tables = d.tableCount();
        ScriptFolder broken(copied, {{QStringLiteral("003_zle.sql"), "CREATE TABLE Dobra (A INT);\nCREATE TABLE (;"}});
        QVERIFY_THROWS_EXCEPTION(workdb::WorkDbError, workdb::upgradeSchema(d.db, broken.path()));
        QCOMPARE(workdb::schemaVersion(d.db), startVersion);
        QCOMPARE(d.tableCount(), tables);
        QVERIFY(!d.hasTable("Dobra"));
        QCOMPARE(sqlite3_get_autocommit(d.db), 1);
    }

    void newerDatabaseIsLeftAlone()
    {
        Database d;
        workdb::upgradeSchema(d.db);
        const int newer = workdb::latestSchemaVersion() + 1;
        workdb::runScript(d.db, QStringLiteral("UPDATE toolSysVersion SET NrPodrzedny_2 = %1 WHERE Del = 0").arg(newer));
        workdb::upgradeSchema(d.db);
        QCOMPARE(workdb::schemaVersion(d.db), newer);
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
