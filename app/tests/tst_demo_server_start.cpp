// The program's first start when its demo server cannot be made: the user is
// told why, in Polish, and nothing of the attempt is left behind.
#include "app/data_access.h"
#include "core/f_dialog.h"
#include "platform/files/tests/file_fixtures.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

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
        QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }
};

QTEST_MAIN(TestDemoServerStart)
#include "tst_demo_server_start.moc"
