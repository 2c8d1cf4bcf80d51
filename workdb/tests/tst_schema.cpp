// Building and upgrading the schema of a work database.
#include "workdb/schema.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <algorithm>
#include "workdb/tests/test_database.h"

namespace {

// A script folder holding copies of the program's first scripts plus extra texts.
using workdb_test::Database;

// Each ScriptFolder owns a temporary directory that is removed with the object. It receives copies
// of the first `copiedScripts` files of SchemaFolder in name order, plus the extra files.
// copiedScripts must not exceed the number of files, because names[i] is indexed without a check.
// A negative count, such as indexOf returning -1, copies nothing.
struct ScriptFolder {
    QTemporaryDir dir;
    explicit ScriptFolder(int copiedScripts, const QMap<QString, QByteArray>& extra = {})
    {
        const QStringList names = QDir(workdb::SchemaFolder).entryList(QDir::Files, QDir::Name);
        for (int i = 0; i < copiedScripts; ++i)
            QFile::copy(QString::fromLatin1(workdb::SchemaFolder) + u'/' + names[i], dir.filePath(names[i]));
        // The extras are written after the copies, and WriteOnly truncates, so an extra file that
        // shares a name with a copied script replaces that script's text.
        for (auto it = extra.begin(); it != extra.end(); ++it) {
            QFile file(dir.filePath(it.key()));
            file.open(QIODevice::WriteOnly);
            file.write(it.value());
        }
    }
    // The path is only valid while this object lives. The temporary ScriptFolder in newer tests is
    // used within one full expression.
    QString path() const { return dir.path(); }
};

// How many of the program's scripts are numbered below `number`.
int scriptsBelow(int number)
{
    // The count goes by the number before the first underscore, so "581_zaokraglenie_zaliczek.sql"
    // counts as 581 and a name without a numeric prefix counts as 0. ScriptFolder(scriptsBelow(n))
    // copies the first files by name order, which are the ones below n only while name order
    // matches numeric order.
    const QStringList names = QDir(QString::fromLatin1(workdb::SchemaFolder)).entryList(QDir::Files, QDir::Name);
    return int(std::count_if(names.begin(), names.end(), [number](const QString& name) { return name.section(u'_', 0, 0).toInt() < number; }));
}

// A copy of the program's view files plus extra ones.
struct ViewFiles {
    // ViewFiles copies every file of ViewFolder, so a test can pass the program's views plus the
    // faulty ones as one folder.
    QTemporaryDir dir;
    explicit ViewFiles(const QMap<QString, QByteArray>& extra)
    {
        const QString views = QString::fromLatin1(workdb::ViewFolder);
        for (const QString& name : QDir(views).entryList(QDir::Files, QDir::Name))
            QFile::copy(views + u'/' + name, dir.filePath(name));
        // As in ScriptFolder, an extra file named like a program view replaces that view's text.
        for (auto it = extra.begin(); it != extra.end(); ++it) {
            QFile file(dir.filePath(it.key()));
            file.open(QIODevice::WriteOnly);
            file.write(it.value());
        }
    }
    QString path() const { return dir.path(); }
};

// Every view and trigger of the database with its text as SQLite keeps it.
QList<QStringList> viewTexts(const Database& d)
{
    // Ordering by type and then by name gives both databases the same row order, so two lists
    // compare row for row. Including tbl_name and sql means that a changed text, or a trigger on
    // another view, also counts as a difference.
    return d.rows(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE type IN ('view', 'trigger') "
                                 "ORDER BY type, name"));
}

// newDatabaseViewTexts gives the reference for upgraded databases. It is a separate Database
// upgraded with the default folders.
QList<QStringList> newDatabaseViewTexts()
{
    Database fresh;
    workdb::upgradeSchema(fresh.db);
    return viewTexts(fresh);
}

// The income of a position as the first payroll lists' schema had it.
const char* const FirstListIncome =
    "CREATE VIEW kdvListyDochod AS\n"
    "SELECT p.UID, p.RodzajZatrudnienia, w.DataWyplaty, t.Rok, t.Ulga AS UlgaMies, t.Koszt1, t.Pr1,\n"
    "       max(0, tsql_subtract(tsql_subtract(tsql_add(s.Place, s.Inne), ifnull(p.Zwoln26, 0)),\n"
    "                            CASE WHEN ifnull(p.Zwoln26, 0) > 0 THEN 0 ELSE s.Ubezpieczenia END)) AS Dochod\n"
    "FROM kdtListy_pozycje p\n"
    "JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz\n"
    "JOIN kdvListySumy s ON s.UID = p.UID\n"
    "LEFT JOIN kdsTabelaPodatkowa t ON t.Rok = CAST(substr(w.DataWyplaty, 1, 4) AS INTEGER);";

} // namespace

// Every slot builds its own Database, so no slot depends on another slot's schema or rows.
class TestSchema : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void freshDatabaseGetsEveryScript()
    {
        Database d;
        // A Database that has never been upgraded reads as version 0.
        QCOMPARE(workdb::schemaVersion(d.db), 0);
        workdb::upgradeSchema(d.db);
        // The guard keeps the next checks from passing on a folder that holds a single script.
        QVERIFY(workdb::latestSchemaVersion() >= 2);
        QCOMPARE(workdb::schemaVersion(d.db), workdb::latestSchemaVersion());
        // Only the newest toolSysVersion row is live (Del = 0); the rows of earlier scripts stay
        // behind but are marked.
        QCOMPARE(d.value("SELECT count(*) FROM toolSysVersion WHERE Del = 0").toInt(), 1);
        // The version is zero-padded to three digits, so a latest version of 5 reads "1.000.005"
        // and a latest version of 723 reads "1.000.723".
        QCOMPARE(d.versionText(), QString::asprintf("1.000.%.3d", workdb::latestSchemaVersion()));
    }

    // Each row's tag is the table name, so a failure names the missing table.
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
        // indexOf gives the script's position in the sorted list. The folder therefore holds every
        // script sorting before 581, and unit 1 is entered before that script runs.
        ScriptFolder older(int(scripts.indexOf(QStringLiteral("581_zaokraglenie_zaliczek.sql"))));
        workdb::upgradeSchema(d.db, older.path());
        workdb::runScript(d.db, QStringLiteral("INSERT INTO kdsParametry (JK) VALUES (1)"));
        // This upgrade with the default folder runs 581 and every later script.
        workdb::upgradeSchema(d.db);
        workdb::runScript(d.db, QStringLiteral("INSERT INTO kdsParametry (JK) VALUES (2)"));
        QCOMPARE(d.value("SELECT ZaokrPod FROM kdsParametry WHERE JK = 1").toInt(), 1);
        QCOMPARE(d.value("SELECT ZaokrPod FROM kdsParametry WHERE JK = 2").toInt(), 2);
        // The integrity check confirms that the upgrade, run over a table that already holds a
        // row, left the file consistent.
        QCOMPARE(d.value("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
    }

    void olderDatabaseGetsTheMissingScripts()
    {
        Database d;
        // The folder holds only the first script, so the schema stops at version 1.
        ScriptFolder first(1);
        workdb::upgradeSchema(d.db, first.path());
        QCOMPARE(workdb::schemaVersion(d.db), 1);
        QVERIFY(d.hasTable("kdsParametry"));
        QVERIFY(!d.hasTable("tblPracownicy"));

        workdb::upgradeSchema(d.db);
        QCOMPARE(workdb::schemaVersion(d.db), workdb::latestSchemaVersion());
        QVERIFY(d.hasTable("tblPracownicy"));
        const auto scripts = QDir(QStringLiteral(":/workdb/schema")).entryList({QStringLiteral("*.sql")});
        // The row count must equal the number of .sql files in the resource folder, one row per
        // script across both upgrades.
        QCOMPARE(d.value("SELECT count(*) FROM toolSysVersion").toInt(), scripts.size());
        QCOMPARE(d.value("SELECT count(*) FROM toolSysVersion WHERE Del = 0").toInt(), 1);
    }

    void scriptAddedBelowTheCurrentVersionIsRunOnce()
    {
        Database d;
        const QByteArray top = "CREATE TABLE Najnowsza (A INT);";
        // The version is the highest script number, 900, even though only three scripts ran.
        workdb::upgradeSchema(d.db, ScriptFolder(2, {{QStringLiteral("900_najnowsza.sql"), top}}).path());
        QCOMPARE(workdb::schemaVersion(d.db), 900);

        // This folder also holds the two copied scripts and 900 again. Only 500, which is below
        // the current version, is new.
        const ScriptFolder withGap(2, {{QStringLiteral("900_najnowsza.sql"), top},
                                       {QStringLiteral("500_luka.sql"), "CREATE TABLE Luka (A INT);"}});
        workdb::upgradeSchema(d.db, withGap.path());
        QVERIFY(d.hasTable("Luka"));
        QCOMPARE(workdb::schemaVersion(d.db), 900);
        QCOMPARE(d.value("SELECT count(*) FROM toolSysVersion WHERE Del = 0").toInt(), 1);
        QCOMPARE(d.value("SELECT count(*) FROM toolSysVersion WHERE NrPodrzedny_2 = 500").toInt(), 1);

        workdb::upgradeSchema(d.db, withGap.path()); // would fail if the gap script ran again
        // The four rows are the two copied scripts, 900 and 500.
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
        // This folder holds only the first script and 500_stare, and neither key was declared NOT
        // NULL when created. Any NOT NULL found afterwards therefore comes from the upgrade that
        // ran these scripts.
        workdb::upgradeSchema(d.db, ScriptFolder(1, {{QStringLiteral("500_stare.sql"), older}}).path());
        QCOMPARE(d.value("SELECT \"notnull\" FROM pragma_table_info('Slownik') WHERE name = 'Symbol'").toInt(), 1);
        // sqlite3_exec is called directly so that the raw SQLite result code is compared.
        QCOMPARE(sqlite3_exec(d.db, "INSERT INTO Slownik VALUES (NULL, 'b')", nullptr, nullptr, nullptr), SQLITE_CONSTRAINT);
        QCOMPARE(d.value("SELECT count(*) FROM Slownik WHERE Symbol = 'A'").toInt(), 1);
        QCOMPARE(d.value("SELECT count(*) FROM ZPustym WHERE Symbol IS NULL").toInt(), 1);
        // ZPustym already holds a NULL key, so its key column stays nullable.
        QCOMPARE(d.value("SELECT \"notnull\" FROM pragma_table_info('ZPustym') WHERE name = 'Symbol'").toInt(), 0);
    }

    void upgradeOfCurrentDatabaseChangesNothing()
    {
        Database d;
        workdb::upgradeSchema(d.db);
        const int tables = d.tableCount();
        // A second upgrade adds no table, and the unchanged row count shows that no script ran
        // again.
        workdb::upgradeSchema(d.db);
        QCOMPARE(d.tableCount(), tables);
        const auto scripts = QDir(QStringLiteral(":/workdb/schema")).entryList({QStringLiteral("*.sql")});
        QCOMPARE(d.value("SELECT count(*) FROM toolSysVersion").toInt(), scripts.size());
    }

    void failingScriptLeavesDatabaseUnchanged_data()
    {
        QTest::addColumn<int>("copied");
        QTest::addColumn<int>("startVersion");
        // Both rows copy the first two scripts. "database at version 1" has already run the first
        // of them, so only the second script and 003 run in the failing upgrade.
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
        // The first statement of 003 is valid and the second is a syntax error. Dobra's absence
        // therefore shows that statements already run are undone, not just the failing one.
        ScriptFolder broken(copied, {{QStringLiteral("003_zle.sql"), "CREATE TABLE Dobra (A INT);\nCREATE TABLE (;"}});
        QVERIFY_THROWS_EXCEPTION(workdb::WorkDbError, workdb::upgradeSchema(d.db, broken.path()));
        QCOMPARE(workdb::schemaVersion(d.db), startVersion);
        // The unchanged table count also covers any tables the second copied script made in the
        // same failed upgrade.
        QCOMPARE(d.tableCount(), tables);
        QVERIFY(!d.hasTable("Dobra"));
        // An autocommit value of 1 means the failure left no transaction open on the connection.
        QCOMPARE(sqlite3_get_autocommit(d.db), 1);
    }

    // A database an older program made holds the views of its day; upgraded, it
    // holds the views of a new database, text for text, whatever its scripts did.
    void olderDatabaseHoldsTheViewsOfANewOne_data()
    {
        QTest::addColumn<int>("below");
        QTest::addColumn<QString>("olderViews");
        // The database at 140 gets the income view its first schema had. The full upgrade must
        // replace that view with the files' text.
        QTest::newRow("the first payroll lists' income") << 140 << QString::fromLatin1(FirstListIncome);
        // 410 replaces kdtPityZ by a renamed table: a view still reading it would
        // stop the rename
        QTest::newRow("a view of the declarations' log before its table is replaced")
            << 410 << QStringLiteral("CREATE VIEW kdvOsobyPit AS SELECT * FROM kdtPityZ;");
        // The compare at the end requires the upgrade to drop kdvListyChoroby, which a new
        // database lacks, and to replace the old income view.
        QTest::newRow("the sick days of a position, since gone")
            << 650 << QStringLiteral("CREATE VIEW kdvListyChoroby AS SELECT p.UID FROM kdtListy_pozycje p;")
                   + QString::fromLatin1(FirstListIncome);
    }
    void olderDatabaseHoldsTheViewsOfANewOne()
    {
        QFETCH(int, below);
        QFETCH(QString, olderViews);
        Database d;
        workdb::upgradeSchema(d.db, ScriptFolder(scriptsBelow(below)).path());
        // The old views are added after the older scripts ran, as a database made by an older
        // program would hold them.
        workdb::runScript(d.db, olderViews);
        workdb::upgradeSchema(d.db);
        const QList<QStringList> expected = newDatabaseViewTexts();
        // The size check keeps two nearly empty lists from matching.
        QVERIFY(expected.size() > 50);
        QCOMPARE(viewTexts(d), expected);
        QCOMPARE(workdb::schemaVersion(d.db), workdb::latestSchemaVersion());
    }

    // The views are the program's code: a database at the program's version whose
    // views are not the files' gets the files' again, with no script to run.
    void viewsUnlikeTheFilesAreReplaced_data()
    {
        QTest::addColumn<QString>("change");
        // Each row alters a current database in one way: a stale text, an extra view, a missing
        // view or a missing trigger.
        QTest::newRow("a stale text") << QStringLiteral("DROP VIEW kdvListyDochod;") + QString::fromLatin1(FirstListIncome);
        QTest::newRow("a view no file has") << QStringLiteral("CREATE VIEW kdvListyChoroby AS SELECT UID FROM kdtListy_pozycje;");
        QTest::newRow("a view missing") << QStringLiteral("DROP VIEW kdvZasilki;");
        QTest::newRow("the trigger of a view missing") << QStringLiteral("DROP TRIGGER kdvRachunkiNaListe_Insert;");
    }
    void viewsUnlikeTheFilesAreReplaced()
    {
        QFETCH(QString, change);
        Database d;
        workdb::upgradeSchema(d.db);
        const QList<QStringList> expected = viewTexts(d);
        const int versionRows = d.value("SELECT count(*) FROM toolSysVersion").toInt();
        workdb::runScript(d.db, change);
        // This check confirms that the change really made the views differ before the upgrade
        // runs.
        QVERIFY(viewTexts(d) != expected);
        workdb::upgradeSchema(d.db);
        QCOMPARE(viewTexts(d), expected);
        // An unchanged version row count shows that the views were restored without running any
        // script.
        QCOMPARE(d.value("SELECT count(*) FROM toolSysVersion").toInt(), versionRows);
    }

    // A view a user added to the work database is not the program's: an upgrade
    // that re-creates the program's views keeps it, and it does not make them look
    // stale.
    void viewOfAUserIsKept()
    {
        Database d;
        workdb::upgradeSchema(d.db);
        workdb::runScript(d.db, QStringLiteral("CREATE VIEW MojeListy AS SELECT UID FROM kdtListy_pozycje; "
                                               "DROP VIEW kdvZasilki;"));
        workdb::upgradeSchema(d.db);
        QCOMPARE(d.value("SELECT count(*) FROM sqlite_master WHERE type = 'view' AND name = 'MojeListy'").toInt(), 1);
        // Dropping kdvZasilki makes the upgrade re-create the program's views.
        QCOMPARE(d.value("SELECT count(*) FROM sqlite_master WHERE type = 'view' AND name = 'kdvZasilki'").toInt(), 1);
        const QString schemaChanges = d.value("PRAGMA schema_version").toString();
        workdb::upgradeSchema(d.db);
        // SQLite raises schema_version on every schema change. An equal value shows that the third
        // upgrade re-created nothing, even though MojeListy matches no file.
        QCOMPARE(d.value("PRAGMA schema_version").toString(), schemaChanges);
    }

    // Opening the program does not rewrite the views of a database that holds them.
    void currentViewsAreNotRewritten()
    {
        Database d;
        workdb::upgradeSchema(d.db);
        const QString schemaChanges = d.value("PRAGMA schema_version").toString();
        workdb::upgradeSchema(d.db);
        // An equal schema_version shows that the repeated upgrade dropped and re-created no view.
        QCOMPARE(d.value("PRAGMA schema_version").toString(), schemaChanges);
    }

    // A view file that does not run, or makes a view that does not compile against
    // the upgraded tables, stops the upgrade with the view's name; the database
    // keeps its version and its views.
    void faultyViewFailsTheUpgrade_data()
    {
        QTest::addColumn<QByteArray>("file");
        // Each row is the text of an extra view file named kdvZly.sql. The third row reads a view
        // that this database lacks, and the fourth calls a function that is not registered.
        QTest::newRow("no statement") << QByteArray("CREATE VIEW kdvZly AS SELEC 1;");
        QTest::newRow("a column no table has") << QByteArray("CREATE VIEW kdvZly AS SELECT Brak FROM tblPracownicy;");
        QTest::newRow("a view no file makes") << QByteArray("CREATE VIEW kdvZly AS SELECT * FROM kdvListyChoroby;");
        QTest::newRow("a function the server lacks") << QByteArray("CREATE VIEW kdvZly AS SELECT brak_funkcji(1) AS A;");
    }
    void faultyViewFailsTheUpgrade()
    {
        QFETCH(QByteArray, file);
        Database d;
        // The database lies below 650 and holds the old income view. The failing upgrade therefore
        // also has scripts to undo and a stale view it must not have replaced.
        workdb::upgradeSchema(d.db, ScriptFolder(scriptsBelow(650)).path());
        workdb::runScript(d.db, QString::fromLatin1(FirstListIncome));
        const int version = workdb::schemaVersion(d.db);
        const QList<QStringList> views = viewTexts(d);
        const ViewFiles faulty({{QStringLiteral("kdvZly.sql"), file}});
        try {
            // SchemaFolder is passed explicitly, so only the view folder differs from a normal
            // upgrade.
            workdb::upgradeSchema(d.db, QString::fromLatin1(workdb::SchemaFolder), faulty.path());
            // QFAIL is reached only if upgradeSchema returns without raising.
            QFAIL("the upgrade passed");
        } catch (const workdb::WorkDbError& failure) {
            QVERIFY2(QString::fromUtf8(failure.what()).contains(u"widok kdvZly"), failure.what());
        }
        QCOMPARE(workdb::schemaVersion(d.db), version);
        QCOMPARE(viewTexts(d), views);
        // Version, views and autocommit must all match their values from before the call.
        QCOMPARE(sqlite3_get_autocommit(d.db), 1);
    }

    void newerDatabaseIsLeftAlone()
    {
        Database d;
        workdb::upgradeSchema(d.db);
        const int newer = workdb::latestSchemaVersion() + 1;
        // The live row is set one number past the latest script.
        workdb::runScript(d.db, QStringLiteral("UPDATE toolSysVersion SET NrPodrzedny_2 = %1 WHERE Del = 0").arg(newer));
        // The upgrade returns without raising and does not lower the number.
        workdb::upgradeSchema(d.db);
        QCOMPARE(workdb::schemaVersion(d.db), newer);
    }
};

// The test runs under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
