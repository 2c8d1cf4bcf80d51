/*
 * Tests the startup sequence: the library version check, the splash form TfStart with its status
 * label and close timer, and StartProgram. StartProgram shows the splash, runs the check, creates
 * the main forms and lets the splash close. Pauses go through a tick clock, and PauseRecorder
 * records each one as "status | milliseconds" with the splash text shown at the time.
 * ScopedAdoVersionProbe supplies the version answer. Forms are registered with RememberForm and
 * looked up with FindForm, and cleanup removes them so that each test starts with none.
 */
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

// What the splash's status panel shows; its one timer.
QLabel* splashStatus(TfStart* splash)
{
    // findChild returns the first match, so these helpers rely on the splash having just one
    // QLabel and one QTimer.
    return splash->findChild<QLabel*>();
}
QTimer* splashTimer(TfStart* splash)
{
    return splash->findChild<QTimer*>();
}

// A clock that notes each pause with the splash status shown during it.
class PauseRecorder : public ManualTickClock {
public:
    // Looks up the splash at the moment of each pause. With no splash, the status part of the
    // entry is empty.
    void waitForEvents(qint64 maxMilliseconds) override
    {
        TfStart* splash = FindForm<TfStart>();
        pauses.append(QStringLiteral("%1 | %2").arg(splash ? splashStatus(splash)->text() : QString()).arg(maxMilliseconds));
        ManualTickClock::waitForEvents(maxMilliseconds);
    }
    QStringList pauses;
};

AdoVersionProbe probeAnswering(const QString& version)
{
    // "throws" is a sentinel that makes the probe throw. Any other text is returned as the
    // version.
    if (version == "throws")
        return [] () -> QString { throw std::runtime_error("no provider"); };
    return [version] { return version; };
}

void freeDeferred()
{
    // Deletes the objects queued with deleteLater, which would otherwise wait for an event loop
    // pass. The tests need them gone before they check that forms were removed.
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
    // The splash is deleted first, then EndProgram runs, then deferred deletions are flushed, so
    // no form from one test survives into the next.
    delete FindForm<TfStart>();
    EndProgram();
    freeDeferred();
}

void TestStartup::checkAdoVersion_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("pauses");
    QTest::addColumn<bool>("mustClose");
    // A version of at least 2.3 gives one 500 ms message, and "2,6" is read with its comma as the
    // decimal point. A lower version gives two 2000 ms messages and must close, so 2.29 counts as
    // below 2.30. A non-number, empty text or a throwing probe counts as not installed.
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
    // A splash is registered first so that the check has a status label to write to and the
    // recorder has a text to note.
    RememberForm<TfStart>(new TfStart);

    // The check returns true when the program must close.
    QCOMPARE(CheckADOVersion(), mustClose);
    QCOMPARE(clock.pauses, pauses);
}

void TestStartup::splashLooksAsDesigned()
{
    auto* splash = new TfStart;
    RememberForm(splash);
    QCOMPARE(splash->windowTitle(), QStringLiteral("Ładowanie programu - Movit"));
    QCOMPARE(splash->minimumSize(), QSize(390, 234));
    QCOMPARE(splash->maximumSize(), QSize(390, 234));
    const Qt::WindowFlags flags = splash->windowFlags();
    QVERIFY(flags & Qt::WindowStaysOnTopHint);
    // The splash stays on top and shows no close button, min/max buttons or system menu.
    QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint)));
    QCOMPARE(splashStatus(splash)->text(), QStringLiteral("Prosze czekać !!!"));
    QCOMPARE(splashStatus(splash)->height(), 22);
    // The 2000 ms timer is set up at construction but not started.
    QCOMPARE(splashTimer(splash)->interval(), 2000);
    QVERIFY(!splashTimer(splash)->isActive());

    splash->show();
    SetSplashStatus(QStringLiteral("Ładowanie..."));
    QCOMPARE(splashStatus(splash)->text(), QStringLiteral("Ładowanie..."));
    // The 22-high status label ends at y = 233, the last row of the 234-high form.
    QCOMPARE(splashStatus(splash)->geometry().bottom(), 233);
    SaveSnapshot(splash, "splash_loading");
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
    RememberForm<TfStart>(new TfStart);
    QPointer<TfStart> splash = FindForm<TfStart>();
    splash->show();
    if (byKey)
        QTest::keyClick(splash, Qt::Key_Space);
    else
        QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(100, 100));

    // A key or click before the timer runs only sets its interval to 1 ms, without starting it or
    // closing the splash. The splash is still there after events and deferred deletions are
    // processed.
    QCOMPARE(splashTimer(splash)->interval(), 1);
    QVERIFY(!splashTimer(splash)->isActive());
    QCoreApplication::processEvents();
    freeDeferred();
    QVERIFY(FindForm<TfStart>());
    QVERIFY(splash->isVisible());

    // Once StartCloseTimer starts the shortened timer, the status reads "OK" and the splash goes
    // soon after. The QPointer turns null once the form is deleted.
    splash->StartCloseTimer();
    QCOMPARE(splashStatus(splash)->text(), QStringLiteral("OK"));
    QTRY_VERIFY(!FindForm<TfStart>());
    freeDeferred();
    QVERIFY(!splash);
}

void TestStartup::splashGoesTwoSecondsAfterTheMainWindowIsUp()
{
    auto* splash = new TfStart;
    RememberForm(splash);
    splash->show();
    splash->StartCloseTimer();
    QVERIFY(splashTimer(splash)->isActive());
    QCOMPARE(splashTimer(splash)->interval(), 2000);
    // More than 1000 ms left right after the start shows that the full 2000 ms interval is
    // running.
    QVERIFY(splashTimer(splash)->remainingTime() > 1000);
}

void TestStartup::oldLibraryClosesTheProgramAfterItsMessages()
{
    ScopedAdoVersionProbe probe(probeAnswering("2.29"));
    PauseRecorder clock;
    ScopedTickClock useIt(clock);

    // With a version too old, StartProgram returns false after the two version messages and a 4000
    // ms closing message, and leaves no form behind.
    QVERIFY(!StartProgram(*qApp));

    QCOMPARE(clock.pauses, (QStringList{
        "Trzeba zainstalować nowszą wersję bibloteki ADO OLE !!! | 2000",
        "aktualnie zainstalowana wersja 2.29, wymagana >= 2.3 | 2000",
        "Zamykanie programu... | 4000"}));
    QVERIFY(!FindForm<TfStart>());
    QVERIFY(!FindForm<TfGlowny>());
    QVERIFY(!FindForm<TfDialog>());
    QVERIFY(!FindForm<TfServerLogin>());
    QVERIFY(!FindForm<TBazaDanych>());
}

void TestStartup::startUpLeavesTheMainWindowMaximisedAndDisabled()
{
    PauseRecorder clock;
    ScopedTickClock useIt(clock);
    bool splashUpBeforeMainWindow = false;
    // A click on the splash while it loads, so that it goes at the timer's first tick.
    QTimer::singleShot(0, this, [&splashUpBeforeMainWindow] {
        // This fires when StartProgram first processes events. At that point the splash must
        // already be visible and the main window not yet created.
        splashUpBeforeMainWindow = FindForm<TfStart>() && CheckedForm<TfStart>()->isVisible() && !FindForm<TfGlowny>();
        if (FindForm<TfStart>())
            QTest::mouseClick(FindForm<TfStart>(), Qt::LeftButton);
    });

    QVERIFY(StartProgram(*qApp));

    QVERIFY(splashUpBeforeMainWindow);
    // With no probe scoped, the check reports version 2.8 and pauses once for 500 ms.
    QCOMPARE(clock.pauses, QStringList{"Bibloteka ADO OLE zainstalowana : wersja 2.8 | 500"});
    // After a successful start the splash is gone and all four forms exist. The main window is
    // shown maximised but disabled, and the dialog form stays hidden.
    QVERIFY(!FindForm<TfStart>());
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("R27-Movitz"));
    QVERIFY(FindForm<TfGlowny>() && FindForm<TfDialog>() && FindForm<TfServerLogin>() && FindForm<TBazaDanych>());
    QVERIFY(CheckedForm<TfGlowny>()->isVisible());
    QVERIFY(CheckedForm<TfGlowny>()->isMaximized());
    QVERIFY(!CheckedForm<TfGlowny>()->isEnabled());
    QVERIFY(CheckedForm<TfGlowny>()->windowTitle().startsWith("R27-Movitz. v1."));
    QVERIFY(CheckedForm<TfGlowny>()->windowTitle().endsWith(" (Client/Server for MS-SQL 2000). "));
    // The windows carry the program's own icon, not the toolkit's.
    QCOMPARE(CheckedForm<TfGlowny>()->windowIcon().pixmap(32).toImage(), ProgramIcon().pixmap(32).toImage());
    QVERIFY(!ProgramIcon().pixmap(32).toImage().isNull());
    QVERIFY(!CheckedForm<TfDialog>()->isVisible());
    // The platform theme's "Cancel" text comes out in Polish after startup.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Anuluj"));
}

void TestStartup::slowPreparationRunsWhileTheSplashIsOnScreen()
{
    PauseRecorder clock;
    ScopedTickClock useIt(clock);
    QTimer::singleShot(0, this, [] {
        if (FindForm<TfStart>())
            QTest::mouseClick(FindForm<TfStart>(), Qt::LeftButton);
    });
    QString seenDuringPreparation;
    // prepare runs inside StartProgram and records the status only while the splash is visible and
    // the main window does not yet exist. The expected "Ładowanie..." therefore proves that
    // preparation ran during that stretch.
    const auto prepare = [&seenDuringPreparation] {
        if (FindForm<TfStart>() && CheckedForm<TfStart>()->isVisible() && !FindForm<TfGlowny>())
            seenDuringPreparation = splashStatus(CheckedForm<TfStart>())->text();
    };

    QVERIFY(StartProgram(*qApp, prepare));

    QCOMPARE(seenDuringPreparation, QStringLiteral("Ładowanie..."));
    QVERIFY(FindForm<TfGlowny>() && FindForm<TfServerLogin>());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
