// The whole program, headless: start-up on a fresh embedded server folder, the
// demo login, the demo database and a unit, the main window ready for work.
#include "app/data_access.h"
#include "core/delay.h"
#include "core/f_dialog.h"
#include "core/f_glowny.h"
#include "core/f_login.h"
#include "core/f_start.h"
#include "core/globals.h"
#include "core/startup.h"
#include "core/u_Application.h"
#include "core/tests/snapshot.h"
#include "workdb/demo_server.h"
#include "workdb/schema.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

class TestEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void demoLoginReachesAWorkingMainWindow()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        qputenv("R27_EMBEDDED_DIR", QDir(home.path()).filePath(QStringLiteral("serwer")).toLocal8Bit());
        qputenv("R27_CONFIG_DIR", QDir(home.path()).filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("R27_PROGRAM_DIR", QDir(home.path()).filePath(QStringLiteral("program")).toLocal8Bit());

        ManualTickClock clock;
        ScopedTickClock useIt(clock);
        QVERIFY(SetUpDataAccess());
        // A key on the splash lets it go at the first tick once the main window is up.
        QTimer::singleShot(0, [] {
            if (fStart)
                QTest::keyClick(fStart, Qt::Key_Space);
        });
        QVERIFY(StartProgram(*qApp));
        QVERIFY(fServerLogin->isVisible());
        QVERIFY(!fGlowny->isEnabled());
        SaveSnapshot(fServerLogin, QStringLiteral("login_window"));

        const workdb::DemoLogin demo = workdb::demoLogins().last();
        fServerLogin->edServer->setEditText(QStringLiteral("(wbudowany)"));
        QTest::keyClicks(fServerLogin->edUSER, demo.login.toLower());
        QTest::keyClicks(fServerLogin->edPWD, demo.password);
        QTest::keyClick(fServerLogin->edPWD, Qt::Key_Return);

        QVERIFY(!fServerLogin->isVisible());
        QVERIFY(fServerLogin->edPWD->text().isEmpty());
        QCOMPARE(LoginName, demo.login.toUpper());
        QVERIFY(fGlowny->isEnabled());
        QCOMPARE(fGlowny->WybrBaza->currentText(), QString());
        QCOMPARE(fGlowny->WybrBaza->count(), 1);

        fGlowny->WybrBaza->setCurrentIndex(0);
        Q_EMIT fGlowny->WybrBaza->activated(0);
        QCOMPARE(CurrentDatabase, QStringLiteral("KADRY_DEMO"));
        QCOMPARE(fGlowny->DatabaseVersion, QString::asprintf("1.000.%.3d", workdb::latestSchemaVersion()));
        QCOMPARE(CurrentJK, -1);
        QVERIFY(fGlowny->Action(QStringLiteral("JednKalk"))->isEnabled());
        QVERIFY(!fGlowny->Action(QStringLiteral("Zlecenia"))->isEnabled());

        const int bakery = fGlowny->WybrJK->findText(QStringLiteral("ZŁOTY KŁOS"));
        QVERIFY(bakery >= 0);
        fGlowny->WybrJK->setCurrentIndex(bakery);
        Q_EMIT fGlowny->WybrJK->activated(bakery);
        QCOMPARE(CurrentJK, 2);
        QCOMPARE(RestrictedLogin, LoginName);
        QCOMPARE(fGlowny->PanelGlowny->text(), QStringLiteral("OK"));
        QVERIFY(fGlowny->windowTitle().startsWith(QStringLiteral("R27-Movitz. v")));
        QVERIFY(fGlowny->windowTitle().endsWith(QStringLiteral(" (Client/Server for MS-SQL 2000). ")));
        QVERIFY(fGlowny->Action(QStringLiteral("Zlecenia"))->isEnabled());
        QCOMPARE(fGlowny->GetActionAccess(QStringLiteral("sTypZlec")), 2);
        QVERIFY(fGlowny->Action(QStringLiteral("sTypZlec"))->isEnabled());
        QVERIFY(!fGlowny->Action(QStringLiteral("OgrDostep"))->isEnabled());
        SaveSnapshot(fGlowny, QStringLiteral("main_window_after_login"));

        EndProgram();
    }
};

int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    TestEndToEnd test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_end_to_end.moc"
