// The program's first start when its demo server cannot be made: the user is
// told why, in Polish, and nothing of the attempt is left behind. A start whose
// upgrade of a work database is refused says so in the words of an upgrade.
#include "app/data_access.h"
#include "core/f_dialog.h"
#include "platform/embedded/embedded_server.h"
#include "platform/files/tests/file_fixtures.h"
#include "workdb/schema.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <sqlite3.h>

// Each test points R27_EMBEDDED_DIR at a not yet existing serwer folder inside a temporary home
// and registers data access before calling PrepareDemoServer, as a first start would.
class TestDemoServerStart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aFullDiskAtTheFirstBuildIsSaid()
    {
        QTemporaryDir home;
        const QString folder = home.filePath(QStringLiteral("serwer"));
        qputenv("R27_EMBEDDED_DIR", QFile::encodeName(folder));
        RegisterDataAccess();
        DialogScript dialog;
        {
            // The limit lives only in this block, so it applies while PrepareDemoServer runs and
            // is gone before the checks; 256 * 1024 bytes is 256 KiB.
            const FileSizeLimit fullDisk(256 * 1024);
            QVERIFY(!PrepareDemoServer());
        }
        QCOMPARE(dialog.requests().size(), 1);
        const DialogRequest& told = dialog.requests().first();
        QCOMPARE(told.caption, QStringLiteral("Serwer wbudowany"));
        QVERIFY2(told.text.startsWith(QStringLiteral("\r\nNie można utworzyć serwera wbudowanego w folderze ") + folder + u':'),
                 qPrintable(told.text));
        QVERIFY2(told.text.contains(QStringLiteral("brak miejsca na dysku"), Qt::CaseInsensitive), qPrintable(told.text));
        QVERIFY(told.text.endsWith(QStringLiteral("\r\nLogowanie do serwera (WBUDOWANY) nie będzie możliwe.")));
        // The whole attempt must vanish: the home holds no entry, hidden ones included, not even
        // the serwer folder.
        QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    void aRefusedUpgradeIsSaidAsAnUpgrade()
    {
        QTemporaryDir home;
        const QString folder = home.filePath(QStringLiteral("serwer"));
        qputenv("R27_EMBEDDED_DIR", QFile::encodeName(folder));
        RegisterDataAccess();
        // a database of the scripts before the keys, holding two rows of one key
        QTemporaryDir older;
        // Copies only scripts whose text before the first underscore is below 640, e.g. 0639_a.sql
        // is copied and 0640_a.sql is not; a name without a leading number converts to 0 and is
        // copied.
        for (const QString& name : QDir(QString::fromLatin1(workdb::SchemaFolder)).entryList(QDir::Files, QDir::Name))
            if (name.section(u'_', 0, 0).toInt() < 640)
                QFile::copy(QString::fromLatin1(workdb::SchemaFolder) + u'/' + name, older.filePath(name));
        data::sqlite::ServerFolder server(folder);
        server.create(QStringLiteral("ADMIN"), QStringLiteral("x"), true, data::sqlite::PasswordCost::Minimal);
        server.createDatabase(QStringLiteral("KADRY"), [&](sqlite3* db) {
            workdb::upgradeSchema(db, older.path());
            // The same row twice in one table, so the later full upgrade of KADRY is refused and
            // its message must name both the database and kdsZusRp7.
            workdb::runScript(db, QStringLiteral("INSERT INTO kdsZusRp7 (JK, Typ, Skladnik) VALUES (1, 3, 'W002');"
                                                 "INSERT INTO kdsZusRp7 (JK, Typ, Skladnik) VALUES (1, 3, 'W002');"));
        });
        DialogScript dialog;
        QVERIFY(!PrepareDemoServer());
        QCOMPARE(dialog.requests().size(), 1);
        const QString told = dialog.requests().first().text;
        QVERIFY2(told.startsWith(QStringLiteral("\r\nNie można zaktualizować baz danych serwera wbudowanego w folderze ")),
                 qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("\r\nKADRY: ")) && told.contains(QStringLiteral("kdsZusRp7")), qPrintable(told));
        // The create-failure wording must be absent, showing the UpgradeRefused branch was taken.
        QVERIFY2(!told.contains(QStringLiteral("utworzyć")), qPrintable(told));
    }
};

QTEST_MAIN(TestDemoServerStart)
#include "tst_demo_server_start.moc"
