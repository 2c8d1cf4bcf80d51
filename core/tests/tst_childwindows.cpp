/*
 * Exercises the module windows that open inside the main window's MDI area: a second open of a
 * class brings its window forward, closing one brings back the window active before it, bounds and
 * state saved under "WinPrefs\" plus the window's object name are restored on open and written on
 * close, every way of closing runs the close protocol once, and the database and unit choices stay
 * locked while any module window is open. init gives each test a fresh shown main window with the
 * WinPrefs settings deleted, and cleanup closes every subwindow before freeing it. Small
 * TChildForm subclasses serve as the windows, and TfRule's static fields carry its close rule and
 * what it saw back to the tests.
 */
#include "core/R27_DBNav.h"
#include "core/child_windows.h"
#include "core/f_Czekaj.h"
#include "core/f_glowny.h"
#include "core/globals.h"
#include "core/u_Application.h"
#include "core/wheel_rule.h"
#include "platform/settings/settings.h"
#include "test_support.h"
#include "core/tests/main_window_steps.h"

#include <QtGui/QWheelEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>

class TfTestA : public TChildForm {
    Q_OBJECT
public:
    // A plain window whose object name "fTestA" makes its settings section "WinPrefs\fTestA"; the
    // tests that restore or save bounds write and read that section.
    TfTestA()
    {
        setObjectName(QStringLiteral("fTestA"));
        setWindowTitle(QStringLiteral("Okno A"));
        resize(300, 200);
    }
    // True only when FindForm already returns this window while its create handler runs, which
    // formIsKnownBeforeCreateHandler checks.
    void FormCreate() override { createdWithVariable = FindForm<TfTestA>() == this; }
    bool createdWithVariable = false;
};

class TfTestB : public TChildForm {
    Q_OBJECT
public:
    TfTestB()
    {
        setObjectName(QStringLiteral("fTestB"));
        setWindowTitle(QStringLiteral("Okno B"));
        // The wheel rule makes this window a carrier: opening it raises TWheelRule::carriers() to
        // 1 and closing it brings the count back to 0.
        new TWheelRule(this);
    }
};

// A window with a close rule of its own and something to do as it closes.
class TfRule : public TChildForm {
    Q_OBJECT
public:
    TfRule()
    {
        setObjectName(QStringLiteral("fRule"));
        setWindowTitle(QStringLiteral("Okno z regułą"));
        resize(300, 200);
        // The navigator gives the window an Exit button, one of the close paths that closeBy
        // drives.
        auto* nav = new TR27_DBNav(this);
        nav->setObjectName(QStringLiteral("Nav0"));
        nav->setGeometry(0, 155, 300, 45);
    }
    // Static so a test can set it before the window exists; CanClose answers with it, so false
    // refuses every close. Tests set it before each use because the value outlives the window.
    static inline bool mayClose = true;
    static inline int formCloses = 0;
    static inline QString titleSeenAtFormClose;

protected:
    bool CanClose() override { return mayClose; }
    // Counts its calls and keeps the status text of that moment, so a test can prove the handler
    // ran exactly once and ran before the closing message replaced the status.
    void FormClose() override
    {
        ++formCloses;
        titleSeenAtFormClose = StatusText();
    }
};

// Same base class name check: a subclass is a class of its own.
class TfTestA2 : public TfTestA {
    Q_OBJECT
};

// Its create handler throws, so failedCreateFreesTheWindow can check that OpenChildWindow lets the
// EConvertError through and leaves no frame behind.
class TfFailing : public TChildForm {
    Q_OBJECT
public:
    TfFailing() { setObjectName(QStringLiteral("fFailing")); }
    void FormCreate() override { throw EConvertError(QStringLiteral("bad")); }
};


// The ways a user closes a module window.
enum class ClosePath { FrameCloseBox, OwnClose, CloseButton, NavigatorExit, AllWindows };
// Needed so QTest::addColumn<ClosePath> and QFETCH can carry the enum through the data rows.
Q_DECLARE_METATYPE(ClosePath)

class TestChildWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void secondOpenBringsWindowForward();
    void closingAWindowBringsForwardTheOneActiveBefore();
    void classNamesCompareExactly();
    void formIsKnownBeforeCreateHandler();
    void restoresSavedBounds();
    void restoresMaximisedWithoutBounds();
    void unreadableSavedValueCountsAsMissing();
    void closingSavesStateAndBounds_data();
    void closingSavesStateAndBounds();
    void everyClosePathRunsTheProtocolOnce_data();
    void everyClosePathRunsTheProtocolOnce();
    void ownCloseRuleKeepsTheWindowOpen();
    void choicesStayLockedUntilLastChildCloses();
    void enableContextChoiceOnlyWithoutChildren();
    void failedCreateFreesTheWindow();
    void checkedAccessToGoneWindowRaisesAccessViolation();
    void waitWindowIsCentred();
    void wheelTurnsIntoArrowKeysWhileCarried_data();
    void wheelTurnsIntoArrowKeysWhileCarried();

private:
    void closeAll();
    void closeBy(ClosePath path);
    std::unique_ptr<TfGlowny> m_main;
};

// Deleting the WinPrefs section keeps bounds saved by an earlier test from leaking into this one;
// the wait for exposure makes the later geometry checks work on a shown window.
void TestChildWindows::init()
{
    DeleteSetting(QStringLiteral("WinPrefs"), QString());
    m_main = std::make_unique<TfGlowny>();
    m_main->setEnabled(true);
    m_main->resize(1000, 700);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
}

void TestChildWindows::cleanup()
{
    closeAll();
    m_main.reset();
}

// Closing is not immediate, so QTRY_VERIFY keeps processing events until the subwindow list is
// empty.
void TestChildWindows::closeAll()
{
    if (!m_main)
        return;
    m_main->mdiArea()->closeAllSubWindows();
    QTRY_VERIFY(m_main->mdiArea()->subWindowList().isEmpty());
}

void TestChildWindows::secondOpenBringsWindowForward()
{
    // Opening TfTestA again must reuse the same window: the guarded pointer still matches, only
    // two subwindows exist, and A becomes the active one.
    OpenChildWindow<TfTestA>();
    QPointer<TfTestA> first = FindForm<TfTestA>();
    OpenChildWindow<TfTestB>();
    QCOMPARE(m_main->mdiArea()->activeSubWindow()->widget(), FindForm<TfTestB>());
    OpenChildWindow<TfTestA>();
    QCOMPARE(FindForm<TfTestA>(), first);
    QCOMPARE(m_main->mdiArea()->subWindowList().size(), 2);
    QCOMPARE(m_main->mdiArea()->activeSubWindow()->widget(), FindForm<TfTestA>());
}

// A window opened from another (a picker from the lists window) hands the front
// back to it when it closes, not to the window opened first.
void TestChildWindows::closingAWindowBringsForwardTheOneActiveBefore()
{
    OpenChildWindow<TfTestA>();
    OpenChildWindow<TfTestB>();
    OpenChildWindow<TfRule>();
    QCOMPARE(m_main->mdiArea()->activeSubWindow()->widget(), FindForm<TfRule>());
    // processEvents lets the activation settle; the expected front window is TfTestB, the one
    // active before TfRule, not TfTestA that opened first.
    CloseChildWindow(FindForm<TfRule>());
    QCoreApplication::processEvents();
    QVERIFY(!FindForm<TfRule>());
    QCOMPARE(m_main->mdiArea()->activeSubWindow()->widget(), FindForm<TfTestB>());
}

void TestChildWindows::classNamesCompareExactly()
{
    // The class name match is exact and case sensitive, and a subclass does not count as its base:
    // TfTestA2 open leaves TfTestA reported closed.
    OpenChildWindow<TfTestA2>();
    QVERIFY(IsChildWindowOpen<TfTestA2>());
    QVERIFY(!IsChildWindowOpen<TfTestA>());
    QVERIFY(IsChildWindowOpen("TfTestA2"));
    QVERIFY(!IsChildWindowOpen("tftesta2"));
}

void TestChildWindows::formIsKnownBeforeCreateHandler()
{
    OpenChildWindow<TfTestA>();
    QVERIFY(FindForm<TfTestA>()->createdWithVariable);
}

void TestChildWindows::restoresSavedBounds()
{
    const QString section = QStringLiteral("WinPrefs\\fTestA");
    // Left and Top become the frame's x and y, so these values give QRect(70, 40, 420, 260).
    WriteSetting(section, QStringLiteral("WindowState"), QStringLiteral("wsNormal"));
    WriteSetting(section, QStringLiteral("Position.Top"), QStringLiteral("40"));
    WriteSetting(section, QStringLiteral("Position.Left"), QStringLiteral("70"));
    WriteSetting(section, QStringLiteral("Position.Width"), QStringLiteral("420"));
    WriteSetting(section, QStringLiteral("Position.Height"), QStringLiteral("260"));
    OpenChildWindow<TfTestA>();
    const QMdiSubWindow* frame = ChildFrame(FindForm<TfTestA>());
    QCOMPARE(frame->geometry(), QRect(70, 40, 420, 260));
    QVERIFY(!frame->isMaximized());
    QVERIFY(frame->isVisible());
    QCOMPARE(StatusText(), QStringLiteral("OK"));
}

void TestChildWindows::restoresMaximisedWithoutBounds()
{
    const QString section = QStringLiteral("WinPrefs\\fTestA");
    WriteSetting(section, QStringLiteral("WindowState"), QStringLiteral("wsMaximized"));
    // A maximised state ignores the saved width: 123 must not reach the frame.
    WriteSetting(section, QStringLiteral("Position.Width"), QStringLiteral("123"));
    OpenChildWindow<TfTestA>();
    const QMdiSubWindow* frame = ChildFrame(FindForm<TfTestA>());
    QVERIFY(frame->isMaximized());
    QVERIFY(frame->width() != 123);
}

void TestChildWindows::unreadableSavedValueCountsAsMissing()
{
    const QString section = QStringLiteral("WinPrefs\\fTestA");
    // "abc" cannot be read as a number and "wsNieznany" is no known state; both count as missing,
    // so Left 55 is kept and the top falls to 8, the same floor that closing saves for a window
    // dragged off the top.
    WriteSetting(section, QStringLiteral("Position.Top"), QStringLiteral("abc"));
    WriteSetting(section, QStringLiteral("Position.Left"), QStringLiteral("55"));
    WriteSetting(section, QStringLiteral("WindowState"), QStringLiteral("wsNieznany"));
    OpenChildWindow<TfTestA>();
    const QMdiSubWindow* frame = ChildFrame(FindForm<TfTestA>());
    QVERIFY(frame->isVisible());
    QCOMPARE(frame->pos(), QPoint(55, 8));
    // The database choice is checked straight after CloseChildWindow, with no waiting, so it must
    // be enabled again at once.
    QVERIFY(!main_window_steps::databaseChoice(m_main)->isEnabled());
    CloseChildWindow(FindForm<TfTestA>());
    QVERIFY(main_window_steps::databaseChoice(m_main)->isEnabled());
}

void TestChildWindows::closingSavesStateAndBounds_data()
{
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<bool>("maximise");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("left");
    // Negative top or left are saved as "8"; a maximised window saves "0" for both and its width
    // and height are not checked.
    QTest::newRow("normal") << QRect(30, 20, 350, 250) << false << "wsNormal" << "20" << "30";
    QTest::newRow("dragged off the top") << QRect(30, -15, 350, 250) << false << "wsNormal" << "8" << "30";
    QTest::newRow("dragged off the left") << QRect(-40, 20, 350, 250) << false << "wsNormal" << "20" << "8";
    QTest::newRow("maximised") << QRect(30, 20, 350, 250) << true << "wsMaximized" << "0" << "0";
}

void TestChildWindows::closingSavesStateAndBounds()
{
    QFETCH(QRect, bounds);
    QFETCH(bool, maximise);
    QFETCH(QString, state);
    QFETCH(QString, top);
    QFETCH(QString, left);
    OpenChildWindow<TfTestA>();
    QMdiSubWindow* frame = ChildFrame(FindForm<TfTestA>());
    frame->setGeometry(bounds);
    if (maximise)
        frame->showMaximized();
    // close() on the form itself, not on its frame, must still remove the frame and save the
    // bounds.
    QVERIFY(FindForm<TfTestA>()->close());
    QTRY_VERIFY(!FindForm<TfTestA>()); // the window's own close frees its frame too
    const QString section = QStringLiteral("WinPrefs\\fTestA");
    QCOMPARE(ReadSetting(section, QStringLiteral("WindowState")), state);
    QCOMPARE(ReadSetting(section, QStringLiteral("Position.Top")), top);
    QCOMPARE(ReadSetting(section, QStringLiteral("Position.Left")), left);
    if (!maximise) {
        QCOMPARE(ReadSetting(section, QStringLiteral("Position.Width")), QString::number(bounds.width()));
        QCOMPARE(ReadSetting(section, QStringLiteral("Position.Height")), QString::number(bounds.height()));
    }
    // The closing message names the window by its title.
    QCOMPARE(StatusText(), QStringLiteral("Okno 'Okno A' zostało zamknięte"));
}

// Each path enters the close protocol from a different place: the frame's close box, the form's
// own close, the close helper, a mouse click on the navigator's Exit button, or closing every
// subwindow at once.
void TestChildWindows::closeBy(ClosePath path)
{
    switch (path) {
    case ClosePath::FrameCloseBox:
        ChildFrame(FindForm<TfRule>())->close();
        break;
    case ClosePath::OwnClose:
        FindForm<TfRule>()->close();
        break;
    case ClosePath::CloseButton:
        CloseChildWindow(FindForm<TfRule>());
        break;
    case ClosePath::NavigatorExit:
        QTest::mouseClick(FindForm<TfRule>()->findChild<TR27_DBNav*>()->Frame()->Button(navbEXIT), Qt::LeftButton);
        break;
    case ClosePath::AllWindows:
        m_main->mdiArea()->closeAllSubWindows();
        break;
    }
}

void TestChildWindows::everyClosePathRunsTheProtocolOnce_data()
{
    QTest::addColumn<ClosePath>("path");
    QTest::newRow("close box of the frame") << ClosePath::FrameCloseBox;
    QTest::newRow("the window's own close") << ClosePath::OwnClose;
    QTest::newRow("close button") << ClosePath::CloseButton;
    QTest::newRow("navigator Exit") << ClosePath::NavigatorExit;
    QTest::newRow("all windows at once") << ClosePath::AllWindows;
}

// The window has no close handler of its own: the base gives it the protocol.
void TestChildWindows::everyClosePathRunsTheProtocolOnce()
{
    QFETCH(ClosePath, path);
    // The statics are reset per data row because they survive from the previous row.
    TfRule::mayClose = true;
    TfRule::formCloses = 0;
    OpenChildWindow<TfRule>();
    ChildFrame(FindForm<TfRule>())->setGeometry(QRect(25, 35, 330, 240));
    QVERIFY(!main_window_steps::databaseChoice(m_main)->isEnabled());
    // Setting "OK" first lets titleSeenAtFormClose show that FormClose ran before the closing
    // message was set.
    SetStatusText(QStringLiteral("OK"));
    closeBy(path);
    QTRY_VERIFY(!FindForm<TfRule>());
    QCOMPARE(TfRule::formCloses, 1);
    QCOMPARE(TfRule::titleSeenAtFormClose, QStringLiteral("OK")); // before the position is saved
    const QString section = QStringLiteral("WinPrefs\\fRule");
    // The geometry set above, QRect(25, 35, 330, 240), must come back as Left 25, Top 35, Width
    // 330, Height 240.
    QCOMPARE(ReadSetting(section, QStringLiteral("Position.Top")), QStringLiteral("35"));
    QCOMPARE(ReadSetting(section, QStringLiteral("Position.Left")), QStringLiteral("25"));
    QCOMPARE(ReadSetting(section, QStringLiteral("Position.Width")), QStringLiteral("330"));
    QCOMPARE(ReadSetting(section, QStringLiteral("Position.Height")), QStringLiteral("240"));
    QCOMPARE(ReadSetting(section, QStringLiteral("WindowState")), QStringLiteral("wsNormal"));
    QCOMPARE(StatusText(), QStringLiteral("Okno 'Okno z regułą' zostało zamknięte"));
    QVERIFY(main_window_steps::databaseChoice(m_main)->isEnabled());
    QVERIFY(main_window_steps::unitChoice(m_main)->isEnabled());
}

void TestChildWindows::ownCloseRuleKeepsTheWindowOpen()
{
    TfRule::mayClose = false;
    TfRule::formCloses = 0;
    OpenChildWindow<TfRule>();
    CloseChildWindow(FindForm<TfRule>());
    // Flushes any queued deletion so the checks below cannot pass while the window is only waiting
    // to be deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Restored before the checks, because a failing QVERIFY returns early and cleanup must then be
    // able to close the window.
    TfRule::mayClose = true;
    QVERIFY(FindForm<TfRule>());
    QVERIFY(ChildFrame(FindForm<TfRule>()));
    QCOMPARE(TfRule::formCloses, 0);
    QCOMPARE(StatusText(), QStringLiteral("OK")); // no closing was told
    QVERIFY(!main_window_steps::databaseChoice(m_main)->isEnabled());
}

void TestChildWindows::choicesStayLockedUntilLastChildCloses()
{
    QVERIFY(main_window_steps::databaseChoice(m_main)->isEnabled());
    OpenChildWindow<TfTestA>();
    OpenChildWindow<TfTestB>();
    QVERIFY(!main_window_steps::databaseChoice(m_main)->isEnabled());
    QVERIFY(!main_window_steps::unitChoice(m_main)->isEnabled());
    // With TfTestB still open the choices stay locked after TfTestA goes; only the last close
    // unlocks them.
    CloseChildWindow(FindForm<TfTestA>());
    QTRY_VERIFY(!FindForm<TfTestA>());
    QVERIFY(!main_window_steps::databaseChoice(m_main)->isEnabled());
    QVERIFY(!main_window_steps::unitChoice(m_main)->isEnabled());
    CloseChildWindow(FindForm<TfTestB>());
    QTRY_VERIFY(!FindForm<TfTestB>());
    QVERIFY(main_window_steps::databaseChoice(m_main)->isEnabled());
    QVERIFY(main_window_steps::unitChoice(m_main)->isEnabled());
}

void TestChildWindows::enableContextChoiceOnlyWithoutChildren()
{
    OpenChildWindow<TfTestA>();
    // A report form closing while one module window is still open.
    EnableContextChoice();
    QVERIFY(!main_window_steps::databaseChoice(m_main)->isEnabled());
    QVERIFY(!main_window_steps::unitChoice(m_main)->isEnabled());
    // Removing the frame and deleting the form directly skips the close protocol, so the second
    // EnableContextChoice call alone unlocks the choices once no module window remains.
    m_main->mdiArea()->removeSubWindow(ChildFrame(FindForm<TfTestA>()));
    delete FindForm<TfTestA>();
    EnableContextChoice();
    QVERIFY(main_window_steps::databaseChoice(m_main)->isEnabled());
    QVERIFY(main_window_steps::unitChoice(m_main)->isEnabled());
}

void TestChildWindows::failedCreateFreesTheWindow()
{
    // QTRY_VERIFY allows for a deferred deletion of the failed window; afterwards no subwindow may
    // remain and the database choice must be unlocked.
    QVERIFY_THROWS_EXCEPTION(EConvertError, OpenChildWindow<TfFailing>());
    QTRY_VERIFY(!FindForm<TfFailing>());
    QVERIFY(m_main->mdiArea()->subWindowList().isEmpty());
    QVERIFY(main_window_steps::databaseChoice(m_main)->isEnabled());
}

void TestChildWindows::checkedAccessToGoneWindowRaisesAccessViolation()
{
    OpenChildWindow<TfTestA>();
    // While the window is open CheckedForm returns the same pointer as FindForm; once it is gone
    // it throws EAccessViolation instead of returning null.
    QCOMPARE(CheckedForm<TfTestA>(), FindForm<TfTestA>());
    CloseChildWindow(FindForm<TfTestA>());
    QTRY_VERIFY(!FindForm<TfTestA>());
    QVERIFY_THROWS_EXCEPTION(EAccessViolation, CheckedForm<TfTestA>());
}

void TestChildWindows::waitWindowIsCentred()
{
    // WaitCaption becomes the frame's title; it is set back at the end so later tests do not see
    // this caption.
    WaitCaption = QStringLiteral("Pobieranie danych");
    OpenChildWindow<TfCzekaj>();
    const QMdiSubWindow* frame = ChildFrame(FindForm<TfCzekaj>());
    QCOMPARE(frame->windowTitle(), QStringLiteral("Pobieranie danych"));
    QCOMPARE(CheckedForm<TfCzekaj>()->size(), QSize(430, 150));
    // In a 1000-wide main window a frame 440 wide gives max(8, round((1000 - 440) / 2.0)) = 280;
    // the floor of 8 holds when the frame is wider than the window.
    QCOMPARE(frame->x(), std::max(8, qRound((m_main->width() - frame->width()) / 2.0)));
    QCOMPARE(frame->y(), std::max(8, qRound((m_main->height() - frame->height()) / 2.0)));
    SaveSnapshot(m_main.get(), QStringLiteral("wait_window"));
    // grab() is not const, hence the cast on the frame kept as const.
    SaveSnapshot(const_cast<QMdiSubWindow*>(frame), QStringLiteral("wait_window_alone"));
    CloseChildWindow(FindForm<TfCzekaj>());
    QTRY_VERIFY(!FindForm<TfCzekaj>());
    WaitCaption = QStringLiteral("...");
}

void TestChildWindows::wheelTurnsIntoArrowKeysWhileCarried_data()
{
    QTest::addColumn<bool>("carried");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("phase");
    // A positive delta gives Up, a negative or zero one gives Down; key 0 means no key is expected
    // and the wheel event must reach the widget itself, as for touchpad begin and end phases and
    // when no carrier is open.
    const int plain = Qt::NoScrollPhase;
    QTest::newRow("away from user") << true << 120 << int(Qt::Key_Up) << plain;
    QTest::newRow("towards user") << true << -120 << int(Qt::Key_Down) << plain;
    QTest::newRow("no delta counts as towards user") << true << 0 << int(Qt::Key_Down) << plain;
    QTest::newRow("touchpad step") << true << 15 << int(Qt::Key_Up) << int(Qt::ScrollUpdate);
    QTest::newRow("touchpad begins scrolling") << true << 0 << 0 << int(Qt::ScrollBegin);
    QTest::newRow("touchpad ends scrolling") << true << 0 << 0 << int(Qt::ScrollEnd);
    QTest::newRow("no window carries the rule") << false << 120 << 0 << plain;
}

// Records the keys it receives and the wheel events that reach it.
class KeyRecorder : public QLineEdit {
public:
    int lastKey = 0;
    int wheels = 0;

protected:
    // Only the key code is kept, so lastKey shows what the wheel turned into; 0 means nothing
    // arrived.
    void keyPressEvent(QKeyEvent* event) override { lastKey = event->key(); }
    void wheelEvent(QWheelEvent* event) override
    {
        ++wheels;
        // Accepted so the event stops here and counts once.
        event->accept();
    }
};

void TestChildWindows::wheelTurnsIntoArrowKeysWhileCarried()
{
    QFETCH(bool, carried);
    QFETCH(int, delta);
    QFETCH(int, key);
    QFETCH(int, phase);
    if (carried)
        OpenChildWindow<TfTestB>();
    // The carrier count follows the open TfTestB, 1 when opened and 0 otherwise.
    QCOMPARE(TWheelRule::carriers(), carried ? 1 : 0);
    KeyRecorder focused;
    focused.show();
    QApplication::setActiveWindow(&focused);
    focused.setFocus();
    // The recorder must hold the application's focus before the wheel event is sent.
    QTRY_COMPARE(QApplication::focusWidget(), &focused);
    // The angle delta is vertical only, (0, delta), with no pixel delta and no inversion.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::ScrollPhase(phase), false);
    QApplication::sendEvent(&focused, &wheel);
    QCOMPARE(focused.lastKey, key);
    // Exactly one of the two happens: either the arrow key arrives or the wheel event does.
    QCOMPARE(focused.wheels, key ? 0 : 1);
    closeAll();
    // Waiting for the count to drop to 0 keeps the next data row starting with no carrier.
    QTRY_COMPARE(TWheelRule::carriers(), 0);
}

int main(int argc, char* argv[])
{
    // Created before the application object so the settings and program folder point at a private
    // folder, and WriteSetting and DeleteSetting never touch the user's real settings.
    PrivateFolders folders;
    TApplication app(argc, argv);
    TestChildWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_childwindows.moc"
