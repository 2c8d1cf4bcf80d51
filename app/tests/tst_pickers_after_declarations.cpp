// A clerk's day across the windows: the declaration windows name themselves the
// person picker's caller while they are active, and the payroll lists window
// refuses its pickers while another window holds that name. Once a declaration
// window has closed, or another window has become the active one while no picker
// serves the declaration window, the lists window's pickers open again.
#include "app/data_access.h"
#include "core/tests/login_steps.h"
#include "app/subsystems.h"
#include "core/R27_DBNav.h"
#include "core/delay.h"
#include "core/f_dane.h"
#include "core/f_WyborOsob.h"
#include "core/f_WyborOsobW.h"
#include "core/f_dialog.h"
#include "core/f_glowny.h"
#include "core/f_login.h"
#include "core/f_start.h"
#include "core/globals.h"
#include "core/startup.h"
#include "platform/data/dataset.h"
#include "platform/widgets/tests/user_actions.h"
#include "core/tests/main_window_steps.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <memory>

namespace {

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QMdiSubWindow* frameOf(const QWidget* window)
{
    for (QMdiSubWindow* frame : CheckedForm<TfGlowny>()->mdiArea()->subWindowList())
        if (frame->widget() == window)
            return frame;
    return nullptr;
}

// A click on the frame's title, as a clerk brings a window to the front.
void clickTitle(QMdiSubWindow* frame)
{
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(frame->width() / 2, 8));
    // The offscreen platform does not activate a frame on a click in its title bar.
    frame->mdiArea()->setActiveSubWindow(frame);
    settle();
}

void closeWindows()
{
    for (QMdiSubWindow* frame : CheckedForm<TfGlowny>()->mdiArea()->subWindowList())
        frame->close();
    settle();
}

void closePickers()
{
    if (auto* form = FindForm<TfWyborOsob>())
        form->close();
    if (auto* form = FindForm<TfWyborOsobW>())
        form->close();
    settle();
}

// What the clerk does with the declaration window before going to the lists.
enum class Leave { Closed, LeftOpenBehind };

} // namespace

Q_DECLARE_METATYPE(Leave)

class TestPickersAfterDeclarations : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    std::unique_ptr<ManualTickClock> clock;
    std::unique_ptr<ScopedTickClock> useClock;
    std::unique_ptr<DialogScript> quietDialogs;
    QString openList;

    QWidget* openByAction(const char* action)
    {
        const int before = int(CheckedForm<TfGlowny>()->mdiArea()->subWindowList().size());
        QAction* item = CheckedForm<TfGlowny>()->Action(QLatin1String(action));
        if (!item || !item->isEnabled())
            return nullptr;
        item->trigger();
        settle();
        QMdiSubWindow* active = CheckedForm<TfGlowny>()->mdiArea()->activeSubWindow();
        return int(CheckedForm<TfGlowny>()->mdiArea()->subWindowList().size()) == before + 1 && active ? active->widget() : nullptr;
    }

    // The lists window on the open list, its persons page shown.
    QWidget* listsOnTheOpenList()
    {
        QWidget* w = openByAction("aListy");
        if (!w)
            return nullptr;
        auto* lists = w->findChild<data::DataSet*>(QStringLiteral("qWykaz"));
        if (!lists || !lists->locate(QStringLiteral("UID"), openList))
            return nullptr;
        if (!user::showTab(w, QStringLiteral("Osoby")))
            return nullptr;
        settle();
        return w;
    }

private Q_SLOTS:
    void initTestCase()
    {
        RegisterSubsystems();
        const QDir folder(home.path());
        qputenv("R27_EMBEDDED_DIR", folder.filePath(QStringLiteral("serwer")).toLocal8Bit());
        qputenv("R27_CONFIG_DIR", folder.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("R27_PROGRAM_DIR", folder.filePath(QStringLiteral("program")).toLocal8Bit());
        clock = std::make_unique<ManualTickClock>();
        useClock = std::make_unique<ScopedTickClock>(*clock);
        quietDialogs = std::make_unique<DialogScript>();
        QVERIFY(SetUpDataAccess());
        QTimer::singleShot(0, [] {
            if (FindForm<TfStart>())
                QTest::keyClick(FindForm<TfStart>(), Qt::Key_Space);
        });
        QVERIFY(StartProgram(*qApp));
        login_steps::logIn(CheckedForm<TfServerLogin>(), QStringLiteral("(wbudowany)"), QStringLiteral("admin"), QStringLiteral("admin27"));
        const int database = main_window_steps::databaseChoice(CheckedForm<TfGlowny>())->findText(QStringLiteral("KADRY_DEMO"));
        main_window_steps::databaseChoice(CheckedForm<TfGlowny>())->setCurrentIndex(database);
        Q_EMIT main_window_steps::databaseChoice(CheckedForm<TfGlowny>())->activated(database);
        main_window_steps::unitChoice(CheckedForm<TfGlowny>())->setCurrentIndex(0);
        Q_EMIT main_window_steps::unitChoice(CheckedForm<TfGlowny>())->activated(0);
        QVERIFY(CurrentJK > 0);
        closeWindows();
        data::DataSet query(SharedConnection());
        query.setCommandText(QStringLiteral("SELECT max(UID) FROM kdtListy_wykaz WHERE JK = %1 AND DataZatw IS NULL").arg(CurrentJK));
        query.open();
        openList = query.field(0).asString();
        QVERIFY2(!openList.isEmpty(), "the demo's unit has a list not yet approved");
    }

    void cleanupTestCase()
    {
        closePickers();
        closeWindows();
        EndProgram();
        quietDialogs.reset();
        useClock.reset();
        clock.reset();
    }

    void cleanup()
    {
        closePickers();
        closeWindows();
    }

    void listsPickersOpenAfterADeclarationWindow_data()
    {
        QTest::addColumn<QString>("declaration");
        QTest::addColumn<Leave>("leave");
        for (const char* action : {"Pit11", "Pit40"}) {
            QTest::addRow("%s closed", action) << QString::fromLatin1(action) << Leave::Closed;
            QTest::addRow("%s left open behind the lists", action) << QString::fromLatin1(action) << Leave::LeftOpenBehind;
        }
    }
    void listsPickersOpenAfterADeclarationWindow()
    {
        QFETCH(QString, declaration);
        QFETCH(Leave, leave);
        QWidget* pit = openByAction(qPrintable(declaration));
        QVERIFY2(pit, "the declaration window opened");
        QMdiSubWindow* pitFrame = frameOf(pit);
        QWidget* lists = listsOnTheOpenList();
        QVERIFY2(lists, "the lists window opened on the open list");
        clickTitle(pitFrame);
        QCOMPARE(CheckedForm<TfGlowny>()->mdiArea()->activeSubWindow(), pitFrame);
        QCOMPARE(PickerCaller, pit->objectName());
        if (leave == Leave::Closed) {
            pitFrame->close();
            settle();
            QVERIFY(PickerCaller.isEmpty());
        }
        clickTitle(frameOf(lists));
        QVERIFY(PickerCaller.isEmpty());

        QVERIFY(user::chooseFromPopup(user::find<QTableView>(lists), QStringLiteral("Dopisz osoby na liste płac")));
        settle();
        QVERIFY2(FindForm<TfWyborOsobW>(), "\"Dopisz osoby na liste płac\" opened the picker of many persons");
        QCOMPARE(PickerCaller, QStringLiteral("fListy"));
        closePickers();
        QVERIFY(PickerCaller.isEmpty());

        clickTitle(frameOf(lists));
        QVERIFY(user::click(lists, QStringLiteral("Dodaj")));
        settle();
        QVERIFY2(FindForm<TfWyborOsob>(), "\"Dodaj\" opened the person picker");
        QCOMPARE(PickerCaller, QStringLiteral("fListy"));
    }

    // While a picker serves the declaration window, the name stays its own,
    // whichever window is active: the person chosen goes to it.
    void aPickerOfTheDeclarationWindowKeepsItsName()
    {
        QWidget* pit = openByAction("Pit11");
        QVERIFY(pit);
        QWidget* lists = listsOnTheOpenList();
        QVERIFY(lists);
        clickTitle(frameOf(pit));
        QVERIFY(user::click(pit, QStringLiteral("Dodaj")));
        settle();
        QVERIFY2(FindForm<TfWyborOsob>(), "\"Dodaj\" of the declaration window opened the person picker");
        clickTitle(frameOf(lists));
        QCOMPARE(PickerCaller, QStringLiteral("fPit11"));
    }
};

QTEST_MAIN(TestPickersAfterDeclarations)
#include "tst_pickers_after_declarations.moc"
