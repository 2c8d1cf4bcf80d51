#include "core/ado_version.h"
#include "core/delay.h"
#include "core/f_dane.h"
#include "core/f_dialog.h"
#include "core/f_glowny.h"
#include "core/f_login.h"
#include "core/f_start.h"
#include "core/program_icon.h"
#include "core/startup.h"
#include "snapshot.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtTest/QtTest>
#include <stdexcept>

namespace {

// A clock that notes each pause with the splash status shown during it.
class PauseRecorder : public ManualTickClock {
public:
    void waitForEvents(qint64 maxMilliseconds) override
    {
        pauses.append(QStringLiteral("%1 | %2").arg(fStart ? fStart->PNapis->text() : QString()).arg(maxMilliseconds));
        ManualTickClock::waitForEvents(maxMilliseconds);
    }
    QStringList pauses;
};

AdoVersionProbe probeAnswering(const QString& version)
{
    if (version == "throws")
        return [] () -> QString { throw std::runtime_error("no provider"); };
    return [version] { return version; };
}

void freeDeferred()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();

    void checkAdoVersion_data();
    void checkAdoVersion();

    void splashLooksAsDesigned();
    void keyOrClickBeforeTheTimerRunsOnlyShortensIt_data();
    void keyOrClickBeforeTheTimerRunsOnlyShortensIt();
    void splashGoesTwoSecondsAfterTheMainWindowIsUp();

    void oldLibraryClosesTheProgramAfterItsMessages();
    void startUpLeavesTheMainWindowMaximisedAndDisabled();
    void slowPreparationRunsWhileTheSplashIsOnScreen();
};

void TestStartup::cleanup()
{
    delete fStart;
    EndProgram();
    freeDeferred();
}

void TestStartup::checkAdoVersion_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("pauses");
    QTest::addColumn<bool>("mustClose");
    const QString tooOld = QStringLiteral("Trzeba zainstalować nowszą wersję bibloteki ADO OLE !!! | 2000");
    const QString missing = QStringLiteral("Bibloteka ADO OLE nie zainstalowana !!! | 2000");
    QTest::newRow("ours") << "2.8" << QStringList{"Bibloteka ADO OLE zainstalowana : wersja 2.8 | 500"} << false;
    QTest::newRow("just enough") << "2.3" << QStringList{"Bibloteka ADO OLE zainstalowana : wersja 2.3 | 500"} << false;
    QTest::newRow("comma decimal") << "2,6" << QStringList{"Bibloteka ADO OLE zainstalowana : wersja 2.6 | 500"} << false;
    QTest::newRow("2.29 is below 2.3")
        << "2.29" << QStringList{tooOld, "aktualnie zainstalowana wersja 2.29, wymagana >= 2.3 | 2000"} << true;
    QTest::newRow("1.5") << "1.5" << QStringList{tooOld, "aktualnie zainstalowana wersja 1.5, wymagana >= 2.3 | 2000"}
                         << true;
    QTest::newRow("not a number") << "x" << QStringList{missing} << true;
    QTest::newRow("no text") << "" << QStringList{missing} << true;
    QTest::newRow("probe fails") << "throws" << QStringList{missing} << true;
}

void TestStartup::checkAdoVersion()
{
    QFETCH(QString, version);
    QFETCH(QStringList, pauses);
    QFETCH(bool, mustClose);
    ScopedAdoVersionProbe probe(probeAnswering(version));
    PauseRecorder clock;
    ScopedTickClock useIt(clock);
    fStart = new TfStart;

    QCOMPARE(CheckADOVersion(), mustClose);
    QCOMPARE(clock.pauses, pauses);
}

void TestStartup::splashLooksAsDesigned()
{
    fStart = new TfStart;
    QCOMPARE(fStart->windowTitle(), QStringLiteral("Ładowanie programu - Movit"));
    QCOMPARE(fStart->minimumSize(), QSize(390, 234));
    QCOMPARE(fStart->maximumSize(), QSize(390, 234));
    const Qt::WindowFlags flags = fStart->windowFlags();
    QVERIFY(flags & Qt::WindowStaysOnTopHint);
    QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint)));
    QCOMPARE(fStart->PNapis->text(), QStringLiteral("Prosze czekać !!!"));
    QCOMPARE(fStart->PNapis->height(), 22);
    QCOMPARE(fStart->Czas->interval(), 2000);
    QVERIFY(!fStart->Czas->isActive());

    fStart->show();
    SetSplashStatus(QStringLiteral("Ładowanie..."));
    QCOMPARE(fStart->PNapis->text(), QStringLiteral("Ładowanie..."));
    QCOMPARE(fStart->PNapis->geometry().bottom(), 233);
    SaveSnapshot(fStart, "splash_loading");
}

void TestStartup::keyOrClickBeforeTheTimerRunsOnlyShortensIt_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("key press") << true;
    QTest::newRow("click") << false;
}

void TestStartup::keyOrClickBeforeTheTimerRunsOnlyShortensIt()
{
    QFETCH(bool, byKey);
    fStart = new TfStart;
    QPointer<TfStart> splash = fStart.data();
    splash->show();
    if (byKey)
        QTest::keyClick(splash, Qt::Key_Space);
    else
        QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(100, 100));

    QCOMPARE(splash->Czas->interval(), 1);
    QVERIFY(!splash->Czas->isActive());
    QCoreApplication::processEvents();
    freeDeferred();
    QVERIFY(fStart);
    QVERIFY(splash->isVisible());

    splash->StartCloseTimer();
    QCOMPARE(splash->PNapis->text(), QStringLiteral("OK"));
    QTRY_VERIFY(!fStart);
    freeDeferred();
    QVERIFY(!splash);
}

void TestStartup::splashGoesTwoSecondsAfterTheMainWindowIsUp()
{
    fStart = new TfStart;
    fStart->show();
    fStart->StartCloseTimer();
    QVERIFY(fStart->Czas->isActive());
    QCOMPARE(fStart->Czas->interval(), 2000);
    QVERIFY(fStart->Czas->remainingTime() > 1000);
}

void TestStartup::oldLibraryClosesTheProgramAfterItsMessages()
{
    ScopedAdoVersionProbe probe(probeAnswering("2.29"));
    PauseRecorder clock;
    ScopedTickClock useIt(clock);

    QVERIFY(!StartProgram(*qApp));

    QCOMPARE(clock.pauses, (QStringList{
        "Trzeba zainstalować nowszą wersję bibloteki ADO OLE !!! | 2000",
        "aktualnie zainstalowana wersja 2.29, wymagana >= 2.3 | 2000",
        "Zamykanie programu... | 4000"}));
    QVERIFY(!fStart);
    QVERIFY(!fGlowny);
    QVERIFY(!fDialog);
    QVERIFY(!fServerLogin);
    QVERIFY(!BazaDanych);
}

void TestStartup::startUpLeavesTheMainWindowMaximisedAndDisabled()
{
    PauseRecorder clock;
    ScopedTickClock useIt(clock);
    bool splashUpBeforeMainWindow = false;
    // A click on the splash while it loads, so that it goes at the timer's first tick.
    QTimer::singleShot(0, this, [&splashUpBeforeMainWindow] {
        splashUpBeforeMainWindow = fStart && fStart->isVisible() && !fGlowny;
        if (fStart)
            QTest::mouseClick(fStart, Qt::LeftButton);
    });

    QVERIFY(StartProgram(*qApp));

    QVERIFY(splashUpBeforeMainWindow);
    QCOMPARE(clock.pauses, QStringList{"Bibloteka ADO OLE zainstalowana : wersja 2.8 | 500"});
    QVERIFY(!fStart);
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("R27-Movitz"));
    QVERIFY(fGlowny && fDialog && fServerLogin && BazaDanych);
    QVERIFY(fGlowny->isVisible());
    QVERIFY(fGlowny->isMaximized());
    QVERIFY(!fGlowny->isEnabled());
    QVERIFY(fGlowny->windowTitle().startsWith("R27-Movitz. v1."));
    QVERIFY(fGlowny->windowTitle().endsWith(" (Client/Server for MS-SQL 2000). "));
    // The windows carry the program's own icon, not the toolkit's.
    QCOMPARE(fGlowny->windowIcon().pixmap(32).toImage(), ProgramIcon().pixmap(32).toImage());
    QVERIFY(!ProgramIcon().pixmap(32).toImage().isNull());
    QVERIFY(!fDialog->isVisible());
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Anuluj"));
}

void TestStartup::slowPreparationRunsWhileTheSplashIsOnScreen()
{
    PauseRecorder clock;
    ScopedTickClock useIt(clock);
    QTimer::singleShot(0, this, [] {
        if (fStart)
            QTest::mouseClick(fStart, Qt::LeftButton);
    });
    QString seenDuringPreparation;
    const auto prepare = [&seenDuringPreparation] {
        if (fStart && fStart->isVisible() && !fGlowny)
            seenDuringPreparation = fStart->PNapis->text();
    };

    QVERIFY(StartProgram(*qApp, prepare));

    QCOMPARE(seenDuringPreparation, QStringLiteral("Ładowanie..."));
    QVERIFY(fGlowny && fServerLogin);
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
