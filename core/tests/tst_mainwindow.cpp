/*
 * Exercises the main window TfGlowny: how many actions it has in each category, the shape of its
 * menu bar, access tags, running actions by name, the rules for enabling actions, exit
 * confirmation, session statements sent through the data module, exception logging, the about box,
 * snapshots and keyboard and mouse habits. init builds a fresh window for every test function and
 * data row, and cleanup closes its module windows and resets the globals CurrentDatabase and
 * CurrentJK. Many tests depend on those globals, so clearing them keeps each row independent.
 * RecordingBackend is handed to TBazaDanych's SERWER so that statements can be checked without a
 * server. main sets the global folders before the application exists.
 */
#include "core/child_windows.h"
#include "core/f_dane.h"
#include "core/f_dialog.h"
#include "core/session.h"
#include "core/f_OProgramie.h"
#include "core/f_glowny.h"
#include "core/globals.h"
#include "core/menu_catalogue.h"
#include "core/subsystem_hooks.h"
#include "core/u_Application.h"
#include "platform/widgets/tests/user_actions.h"
#include "core/u_SysExceptions.h"
#include "platform/settings/settings.h"
#include "test_support.h"
#include "text_fit.h"
#include "core/tests/main_window_steps.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>

// Points at the PrivateFolders that main creates before TApplication and keeps for the whole run;
// handlerIsInstalledAndStopIsLogged checks that the exception log lies under its log folder.
PrivateFolders* folders = nullptr;

// A server that records what it is sent; it answers the date query with one
// row, or fails every request with one SQL Server error.
class RecordingBackend : public data::Backend {
public:
    // The list is not owned: the caller must keep it alive for as long as the backend is open.
    // failing chooses between answering and throwing on every request.
    explicit RecordingBackend(QStringList* sent, bool failing) : m_sent(sent), m_failing(failing) {}
    void open(const data::ConnectionParams&) override { m_open = true; }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    QString currentDatabase() const override { return QStringLiteral("FIRMA"); }
    // Each request's text is recorded before anything else, so a failing backend still shows what
    // was sent. On success, only a text containing CURRENT_TIMESTAMP (the SetData statement) gets
    // a result set: one DateTime column DataSQL with one row, 2021-03-05 08:00. Every other
    // statement gets an empty result.
    data::ExecuteResult execute(const data::Request& request) override
    {
        m_sent->append(request.text);
        // The throw comes after the append, which is why failingSessionStatements and
        // serverErrorsComeFromTheDataModule still see the statement in the list.
        if (m_failing)
            throw data::DatabaseError({{0x80040E14, 2627, QStringLiteral("Violation of PRIMARY KEY"),
                                        QStringLiteral("Provider"), QStringLiteral("23000")}});
        data::ExecuteResult result;
        if (request.text.contains(QLatin1String("CURRENT_TIMESTAMP"))) {
            data::ResultSet rows;
            rows.columns = {{QStringLiteral("DataSQL"), data::FieldType::DateTime, 0, {}}};
            rows.rows = data::RowStore(1);
            const int row = rows.rows.appendRow();
            rows.rows.setValue(rows.rows.cell(row, 0), QDateTime(QDate(2021, 3, 5), QTime(8, 0)),
                               data::FieldType::DateTime);
            result.resultSets.push_back(std::move(rows));
        }
        return result;
    }
    // No table has columns here, so any describeTable call gets an empty list.
    QList<data::TableColumn> describeTable(const QString&) override { return {}; }

private:
    QStringList* m_sent;
    bool m_failing;
    // Tracked only so that isOpen reflects the last open or close.
    bool m_open = false;
};

// A module window with nothing in it, used wherever a test needs some other child window open:
// exit confirmation and the summaries window.
class TfModul : public TChildForm {
    Q_OBJECT
public:
    TfModul() { setObjectName(QStringLiteral("fModul")); }
};

// The summaries window as the tests register it: it shows the report it was opened for.
class TfZestawieniaProba : public TChildForm {
    Q_OBJECT
public:
    // The label reads ReportNumber once, at construction, so it records which report was current
    // when the window was built; openSummariesKeepsTheFirstReport relies on this.
    TfZestawieniaProba()
    {
        setObjectName(QStringLiteral("fZestawienia"));
        new QLabel(QStringLiteral("Zestawienie nr %1").arg(ReportNumber), this);
    }
};

class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void actionsPerCategory_data();
    void actionsPerCategory();
    void menusAndItems_data();
    void menusAndItems();
    void everyActionHasOneItemButOne();
    void actionsStartDisabledAtFullAccess();
    void itemsShowOwnCaptionAndFollowTheirAction();

    void getActionAccess();
    void executeActionByName_data();
    void executeActionByName();
    void nonWorkingActionChangesNothing();
    void summariesActionsOpenTheirReport();
    void openSummariesKeepsTheFirstReport();
    void enableActions_data();
    void enableActions();

    void captionAndVersionTexts();
    void namedStatements();
    void confirmExitWithChildOpen();
    void confirmExitAsks_data();
    void confirmExitAsks();
    void exitAsksOnce_data();
    void exitAsksOnce();
    void handlerIsInstalledAndStopIsLogged();
    void sessionStatements();
    void failingSessionStatements();
    void serverErrorsComeFromTheDataModule();
    void aboutBox();
    void keyboardAndMouseHabits_data();
    void keyboardAndMouseHabits();
    void snapshots();

private:
    // Rebuilt by init before every test function and data row, and destroyed by cleanup.
    std::unique_ptr<TfGlowny> m_main;
};

// Enabling the window matters because Qt delivers no mouse or key input to a disabled widget. The
// fixed 1000×700 size is the width at which snapshots checks the menu bar. Waiting for exposure
// makes sure later clicks land on a mapped window.
void TestMainWindow::init()
{
    m_main = std::make_unique<TfGlowny>();
    m_main->setEnabled(true);
    m_main->resize(1000, 700);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
}

// Closing sub-windows may finish only in later event processing, hence QTRY_VERIFY before the
// window is destroyed. CurrentDatabase and CurrentJK are cleared so the next test starts with no
// chosen context, which is what EnableActions reads.
void TestMainWindow::cleanup()
{
    m_main->mdiArea()->closeAllSubWindows();
    QTRY_VERIFY(m_main->mdiArea()->subWindowList().isEmpty());
    m_main.reset();
    CurrentDatabase.clear();
    CurrentJK = -1;
}

// The empty category in the "all" row matches every action. The per-category counts sum to it:
// 25+56+7+1+21+27+9+14+7+4+11+8+8 = 198, so these categories cover every action.
void TestMainWindow::actionsPerCategory_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("count");
    QTest::newRow("Kadry") << "Kadry" << 25;
    QTest::newRow("Zestawienia") << "Zestawienia" << 56;
    QTest::newRow("SlownikiFK") << "SlownikiFK" << 7;
    QTest::newRow("Inne") << "Inne" << 1;
    QTest::newRow("Administracja") << "Administracja" << 21;
    QTest::newRow("Slowniki") << "Slowniki" << 27;
    QTest::newRow("Transmisje") << "Transmisje" << 9;
    QTest::newRow("Place") << "Place" << 14;
    QTest::newRow("Zlecenia") << "Zlecenia" << 7;
    QTest::newRow("Zus") << "Zus" << 4;
    QTest::newRow("RCP") << "RCP" << 11;
    QTest::newRow("Kartoteki") << "Kartoteki" << 8;
    QTest::newRow("GUS") << "GUS" << 8;
    QTest::newRow("all") << "" << 198;
}

// After counting, the objectNames must all be distinct, because Action, GetActionAccess and
// ExecuteActionByName find actions by name; a duplicate would shrink the set below the action
// count.
void TestMainWindow::actionsPerCategory()
{
    QFETCH(QString, category);
    QFETCH(int, count);
    const auto& actions = m_main->Actions();
    const int found = std::count_if(actions.cbegin(), actions.cend(), [&](const TAction* action) {
        return category.isEmpty() || action->Category == category;
    });
    QCOMPARE(found, count);
    QSet<QString> names;
    for (const TAction* action : actions)
        names.insert(action->objectName());
    QCOMPARE(names.size(), int(actions.size()));
}

// There is one row for each of the 13 top-level menus that menusAndItems expects on the bar.
void TestMainWindow::menusAndItems_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("items");      // items of the menu, groups and separators included
    QTest::addColumn<int>("separators");
    QTest::addColumn<int>("subItems");   // items inside its groups
    QTest::newRow("Pro") << "&Program" << 5 << 2 << 0;
    QTest::newRow("Adm") << "&Administracja" << 25 << 5 << 0;
    QTest::newRow("Kad") << "Kadry" << 43 << 7 << 5;
    QTest::newRow("Pla") << "Płace" << 27 << 4 << 0;
    QTest::newRow("Zlec") << "Zlecenia" << 10 << 3 << 0;
    QTest::newRow("Zes") << "&Zestawienia" << 31 << 4 << 4;
    QTest::newRow("Slo") << "&Słowniki" << 40 << 6 << 0;
    QTest::newRow("Tra") << "Transmisje" << 11 << 2 << 0;
    QTest::newRow("Zu") << "ZUS" << 5 << 0 << 0;
    QTest::newRow("Gus") << "GUS" << 9 << 1 << 0;
    QTest::newRow("RCP1") << "RCP" << 13 << 2 << 0;
    QTest::newRow("Kar") << "Kartoteki" << 3 << 0 << 8;
    QTest::newRow("Inn") << "&Inne" << 4 << 1 << 0;
}

// Groups are counted only one level deep: a group's own items add to subItems, but nothing inside
// them does. For example, Kartoteki has 3 items, no separators, and 8 items inside its groups.
void TestMainWindow::menusAndItems()
{
    QFETCH(QString, caption);
    QFETCH(int, items);
    QFETCH(int, separators);
    QFETCH(int, subItems);
    QMenuBar* bar = m_main->menuBar();
    QCOMPARE(bar->objectName(), QStringLiteral("MenuGlowne"));
    QCOMPARE(bar->actions().size(), 13);
    // The caption goes through user::readable for the lookup, while the menu title is compared
    // with the raw caption, ampersand included.
    QAction* item = user::menuItem(m_main.get(), {user::readable(caption)});
    QVERIFY(item && item->menu());
    QMenu* top = item->menu();
    QCOMPARE(top->title(), caption);
    QCOMPARE(top->actions().size(), items);
    int separatorCount = 0;
    int subItemCount = 0;
    for (QAction* item : top->actions()) {
        separatorCount += item->isSeparator();
        if (QMenu* group = item->menu())
            subItemCount += group->actions().size();
    }
    QCOMPARE(separatorCount, separators);
    QCOMPARE(subItemCount, subItems);
}

// findChildren searches recursively, so items in sub-menus are counted too. Each action's name
// must be carried by exactly one item's "action" property, except uWersjaB, which no item carries.
void TestMainWindow::everyActionHasOneItemButOne()
{
    QMap<QString, int> carried;
    for (QAction* item : m_main->menuBar()->findChildren<QAction*>())
        if (const QString action = item->property("action").toString(); !action.isEmpty())
            ++carried[action];
    for (const TAction* action : m_main->Actions())
        QCOMPARE(carried.value(action->objectName()), action->objectName() == QLatin1String("uWersjaB") ? 0 : 1);
}

// Before EnableActions has run, every action is disabled and has Tag 1, the value that
// GetActionAccess reports as full access. The nListaZ text keeps its doubled spaces verbatim.
void TestMainWindow::actionsStartDisabledAtFullAccess()
{
    for (const TAction* action : m_main->Actions()) {
        QVERIFY(!action->isEnabled());
        QCOMPARE(action->Tag, 1);
    }
    QCOMPARE(m_main->Action(QStringLiteral("nListaZ"))->text(), QStringLiteral("Nowa lista  płac z rachunków  do zleceń"));
    QCOMPARE(m_main->Action(QStringLiteral("uWersjaB"))->Category, QStringLiteral("Administracja"));
}

// A menu item may have its own text, here with a trailing space, while naming its action through
// the "action" property. The Zlecenia item shows that items follow their action's enabled and
// visible state as it changes. The Zakończ text keeps its four leading spaces.
void TestMainWindow::itemsShowOwnCaptionAndFollowTheirAction()
{
    QAction* item = user::menuItem(m_main.get(), {QStringLiteral("Kadry"), QStringLiteral("Dane pracownika"),
                                                   QStringLiteral("Wersja 1")});
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("Wersja 1 "));
    QCOMPARE(item->property("action").toString(), QStringLiteral("Osoba"));
    QAction* plain = user::menuItem(m_main.get(), {QStringLiteral("Zlecenia"), QStringLiteral("Zlecenia")});
    QVERIFY(plain);
    QVERIFY(!plain->isEnabled());
    m_main->Action(QStringLiteral("Zlecenia"))->setEnabled(true);
    QVERIFY(plain->isEnabled());
    m_main->Action(QStringLiteral("Zlecenia"))->setVisible(false);
    QVERIFY(!plain->isVisible());
    QAction* end = user::menuItem(m_main.get(), {QStringLiteral("Program"), QStringLiteral("Zakończ")});
    QVERIFY(end);
    QCOMPARE(end->text(), QStringLiteral("    Zakończ"));
}

// GetActionAccess reports the action's Tag, as each assignment shows. The lowercase "zlecenia"
// does not reach the Zlecenia action, whose Tag is now 0, and still yields 1.
void TestMainWindow::getActionAccess()
{
    QCOMPARE(m_main->GetActionAccess(QStringLiteral("Zlecenia")), 1);
    m_main->Action(QStringLiteral("Zlecenia"))->Tag = 0;
    QCOMPARE(m_main->GetActionAccess(QStringLiteral("Zlecenia")), 0);
    m_main->Action(QStringLiteral("Pit11"))->Tag = 2;
    QCOMPARE(m_main->GetActionAccess(QStringLiteral("Pit11")), 2);
    QCOMPARE(m_main->GetActionAccess(QStringLiteral("ZusERP7")), 1);
    m_main->Action(QStringLiteral("ZusERP7"))->Tag = 2;
    QCOMPARE(m_main->GetActionAccess(QStringLiteral("ZusERP7")), 2);
    QCOMPARE(m_main->GetActionAccess(QStringLiteral("zlecenia")), 1);
}

// ExecuteActionByName runs a handler only for an enabled action whose name matches exactly: a
// different letter case or an unknown name runs nothing.
void TestMainWindow::executeActionByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("runs");
    QTest::newRow("enabled") << "Zlecenia" << true << 1;
    QTest::newRow("disabled") << "Zlecenia" << false << 0;
    QTest::newRow("other letter case") << "ZLECENIA" << true << 0;
    QTest::newRow("no such action") << "Nieznana" << true << 0;
}

// The handler captures the local ran by reference, so it is unregistered at the end; otherwise a
// later trigger would touch a variable that no longer exists.
void TestMainWindow::executeActionByName()
{
    QFETCH(QString, name);
    QFETCH(bool, enabled);
    QFETCH(int, runs);
    int ran = 0;
    RegisterActionHandler(QStringLiteral("Zlecenia"), [&ran] { ++ran; });
    m_main->Action(QStringLiteral("Zlecenia"))->setEnabled(enabled);
    m_main->ExecuteActionByName(name);
    QCOMPARE(ran, runs);
    // The menu item runs the same action.
    if (enabled) {
        // The menu item may run through the event loop, hence QTRY_COMPARE for the one extra run.
        QVERIFY(user::chooseMenuItem(m_main.get(), {QStringLiteral("Zlecenia"), QStringLiteral("Zlecenia")}));
        QTRY_COMPARE(ran, runs + 1);
    }
    RegisterActionHandler(QStringLiteral("Zlecenia"), {});
}

// EnableActions runs first with no context and then with FIRMA and CurrentJK 1, so the six actions
// are enabled when they are run. Running them must open no window, leave the status text as it
// was, and keep the database choice enabled.
void TestMainWindow::nonWorkingActionChangesNothing()
{
    m_main->EnableActions(true);
    CurrentDatabase = QStringLiteral("FIRMA");
    CurrentJK = 1;
    m_main->EnableActions(true);
    SetStatusText(QStringLiteral("przed"));
    for (const char* name : {"aPracownicy", "uWersjaB", "Zlecenia", "OgrDostep", "InfMenu", "JednKalk"})
        m_main->ExecuteActionByName(QLatin1String(name));
    QVERIFY(m_main->mdiArea()->subWindowList().isEmpty());
    QCOMPARE(StatusText(), QStringLiteral("przed"));
    QVERIFY(main_window_steps::databaseChoice(m_main)->isEnabled());
}

// The scope guard clears the window registration even when a failed QCOMPARE returns early. Each
// registered action sets ReportNumber to its number, for example 532 for ZlecRachL, and opens
// exactly one window, which is closed before the next pair so the count stays at 1.
void TestMainWindow::summariesActionsOpenTheirReport()
{
    CurrentDatabase = QStringLiteral("FIRMA");
    CurrentJK = 1;
    m_main->EnableActions(true);
    RegisterSummariesWindow([] { OpenChildWindow<TfZestawieniaProba>(); });
    const auto forget = qScopeGuard([] { RegisterSummariesWindow({}); });
    for (const auto& [action, report] : {std::pair{"ZlecZestUm", 511}, {"ZlecZestRach", 512}, {"ZlecRachL", 532}}) {
        RegisterSummariesAction(QLatin1String(action), report);
        m_main->ExecuteActionByName(QLatin1String(action));
        QCOMPARE(ReportNumber, report);
        QCOMPARE(m_main->mdiArea()->subWindowList().size(), 1);
        m_main->mdiArea()->closeAllSubWindows();
        QTRY_VERIFY(m_main->mdiArea()->subWindowList().isEmpty());
    }
}

// The second OpenSummaries updates ReportNumber to 512 but opens no new window: the existing
// summaries window becomes active again and still shows 511. The TfModul opened in between makes
// this visible, since it would otherwise be the active window.
void TestMainWindow::openSummariesKeepsTheFirstReport()
{
    RegisterSummariesWindow([] { OpenChildWindow<TfZestawieniaProba>(); });
    m_main->OpenSummaries(511);
    OpenChildWindow<TfModul>();
    m_main->OpenSummaries(512);
    QCOMPARE(ReportNumber, 512);
    QCOMPARE(m_main->mdiArea()->subWindowList().size(), 2);
    QWidget* summaries = m_main->mdiArea()->activeSubWindow()->widget();
    QVERIFY(qobject_cast<TfZestawieniaProba*>(summaries));
    QVERIFY(user::shows(summaries, QStringLiteral("Zestawienie nr 511")));

    // Another registration takes the place of the first.
    int opened = 0;
    // A new registration replaces the previous one: the window factory is no longer called, and
    // the counter sees exactly one call. The registration is cleared at the end because the lambda
    // captures a local.
    RegisterSummariesWindow([&opened] { ++opened; });
    m_main->OpenSummaries(400);
    QCOMPARE(opened, 1);
    QCOMPARE(ReportNumber, 400);
    RegisterSummariesWindow({});
}

// Each pair of letters is enabled (E or d) followed by visible (V or h), for Zlecenia, sGminy
// (given Tag 0) and JednKalk in that order. For example, "nothing chosen, on, hide" expects
// Zlecenia and sGminy disabled and hidden, while JednKalk stays enabled and visible.
void TestMainWindow::enableActions_data()
{
    QTest::addColumn<bool>("context");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("alwaysVisible");
    QTest::addColumn<QString>("expected"); // enabled/visible of: full action, forbidden action, JednKalk
    QTest::newRow("chosen") << true << true << true << "EV dV EV";
    QTest::newRow("chosen, hide forbidden") << true << true << false << "EV dh EV";
    QTest::newRow("chosen, off") << true << false << true << "EV dV EV";
    QTest::newRow("nothing chosen, on") << false << true << true << "dV dV EV";
    QTest::newRow("nothing chosen, on, hide") << false << true << false << "dh dh EV";
    QTest::newRow("nothing chosen, off, hide") << false << false << false << "dh dh dh";
}

void TestMainWindow::enableActions()
{
    QFETCH(bool, context);
    QFETCH(bool, on);
    QFETCH(bool, alwaysVisible);
    QFETCH(QString, expected);
    // Rows without context rely on cleanup having emptied CurrentDatabase and set CurrentJK to -1.
    if (context) {
        CurrentDatabase = QStringLiteral("FIRMA");
        CurrentJK = 3;
    }
    m_main->MenuAlwaysVisible = alwaysVisible;
    m_main->Action(QStringLiteral("sGminy"))->Tag = 0;
    m_main->EnableActions(on);
    QStringList states;
    for (const char* name : {"Zlecenia", "sGminy", "JednKalk"}) {
        const TAction* action = m_main->Action(QLatin1String(name));
        states << QString(action->isEnabled() ? QLatin1Char('E') : QLatin1Char('d'))
                      + (action->isVisible() ? QLatin1Char('V') : QLatin1Char('h'));
    }
    QCOMPARE(states.join(QLatin1Char(' ')), expected);
}

// VersionText ends in "DB v." with nothing after it until DatabaseVersion is set. The title, fixed
// when the window was built, keeps ending in "2000). " after the change.
void TestMainWindow::captionAndVersionTexts()
{
    QCOMPARE(m_main->windowTitle(), QStringLiteral("R27-Movitz. v%1 (Client/Server for MS-SQL 2000). ").arg(R27_VERSION_TEXT));
    QCOMPARE(m_main->ProgramVersion, QStringLiteral(R27_VERSION_TEXT));
    QCOMPARE(VersionText(), QStringLiteral("R27-Movitz v.%1 / DB v.").arg(R27_VERSION_TEXT));
    m_main->DatabaseVersion = QStringLiteral("1.002.015");
    QCOMPARE(VersionText(), QStringLiteral("R27-Movitz v.%1 / DB v.1.002.015").arg(R27_VERSION_TEXT));
    QVERIFY(m_main->windowTitle().endsWith(QLatin1String("2000). ")));
}

// These exact texts, each ending in CR LF, are what sessionStatements expects the backend to
// receive.
void TestMainWindow::namedStatements()
{
    QCOMPARE(m_main->Statement(QStringLiteral("SetPolski")), QStringLiteral("Set LANGUAGE polski\r\n"));
    QCOMPARE(m_main->Statement(QStringLiteral("SetData")),
             QStringLiteral("SET DATEFORMAT dmy SELECT CURRENT_TIMESTAMP AS DataSQL\r\n"));
}

// With a module window open, ConfirmExit shows a single message and answers false without asking
// whether to end. close() goes through the same check, adding a second request and leaving the
// window visible. This caption starts with a space, unlike the one in confirmExitAsks.
void TestMainWindow::confirmExitWithChildOpen()
{
    OpenChildWindow<TfModul>();
    DialogScript dialogs;
    QVERIFY(!m_main->ConfirmExit());
    QCOMPARE(dialogs.requests().size(), 1);
    QCOMPARE(dialogs.requests()[0].caption, QStringLiteral(" U W A G A !!!"));
    QCOMPARE(dialogs.requests()[0].text, QStringLiteral("\r\nZamknij wszystkie okna"));
    QCOMPARE(dialogs.requests()[0].buttons, quint8(2));
    // Closing the window is refused as well; the program keeps running.
    QVERIFY(!m_main->close());
    QVERIFY(m_main->isVisible());
    QCOMPARE(dialogs.requests().size(), 2);
}

void TestMainWindow::confirmExitAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("mayEnd");
    QTest::newRow("yes") << 6 << true;
    QTest::newRow("no") << 7 << false;
}

// The answer codes come straight from the data table. Only the answer that lets the program end
// changes the status text to "Zamykanie programu"; the other leaves "przed" untouched.
void TestMainWindow::confirmExitAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, mayEnd);
    SetStatusText(QStringLiteral("przed"));
    DialogScript dialogs({answer});
    QCOMPARE(m_main->ConfirmExit(), mayEnd);
    QCOMPARE(dialogs.requests()[0].caption, QStringLiteral("U W A G A !!!"));
    QCOMPARE(dialogs.requests()[0].text, QStringLiteral("\r\nCzy chcesz zakończyć pracę ?"));
    QCOMPARE(dialogs.requests()[0].buttons, quint8(12));
    QCOMPARE(StatusText(), mayEnd ? QStringLiteral("Zamykanie programu") : QStringLiteral("przed"));
}

void TestMainWindow::exitAsksOnce_data()
{
    QTest::addColumn<QStringList>("menuPath"); // none: the tool bar's button, known by its hint
    QTest::newRow("exit button") << QStringList();
    QTest::newRow("menu item") << QStringList{QStringLiteral("Program"), QStringLiteral("Zakończ")};
}

// The program ends after one "&Tak": ending the message loop does not ask again.
void TestMainWindow::exitAsksOnce()
{
    QFETCH(QStringList, menuPath);
    DialogScript dialogs({6, 7});
    // The zero-delay timer makes the click happen once exec has started its loop. DialogScript
    // holds a second answer, so a second question would be visible as a second request.
    QTimer::singleShot(0, m_main.get(), [this, menuPath] {
        QVERIFY(menuPath.isEmpty() ? user::click(m_main.get(), QStringLiteral("Zakończ"))
                                   : user::chooseMenuItem(m_main.get(), menuPath));
    });
    // After ten seconds the guard ends the loop with code 1, so a hang fails the test instead of
    // blocking it; exec returns 0 only when the program quits by itself.
    QTimer guard;
    guard.callOnTimeout([] { QCoreApplication::exit(1); });
    guard.start(10000);
    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(dialogs.requests().size(), 1);
    QCOMPARE(dialogs.requests()[0].text, QStringLiteral("\r\nCzy chcesz zakończyć pracę ?"));
}

// An exception thrown from a clicked slot reaches the installed handler, which writes a line
// naming the sender btnTest to the log. Destroying the window appends the STOP line. A new window
// is built at the end because cleanup dereferences m_main.
void TestMainWindow::handlerIsInstalledAndStopIsLogged()
{
    QPushButton button;
    button.setObjectName(QStringLiteral("btnTest"));
    connect(&button, &QPushButton::clicked, [] { throw EAbstractError(QStringLiteral("abstract")); });
    QTest::mouseClick(&button, Qt::LeftButton);
    const QString log = m_main->SysExceptions()->logFileName();
    QVERIFY(log.startsWith(folders->logFolder()));
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains(".LOCAL.Source:btnTest\\\r\n"));
    file.close();
    m_main.reset();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().endsWith(".INFO.Program STOP.\r\n"));
    m_main = std::make_unique<TfGlowny>();
}

void TestMainWindow::sessionStatements()
{
    SetSessionLanguage(); // no data module: nothing is run
    QStringList sent;
    // The data module is created only after the first call, so the recorded list covers just the
    // calls made while it exists.
    TBazaDanych module;
    module.SERWER->open(std::make_unique<RecordingBackend>(&sent, false));
    SetSessionLanguage();
    QCOMPARE(StatusText(), QStringLiteral("OK"));
    ReadServerTime();
    QCOMPARE(sent, QStringList({QStringLiteral("Set LANGUAGE polski\r\n"),
                                QStringLiteral("SET DATEFORMAT dmy SELECT CURRENT_TIMESTAMP AS DataSQL\r\n")}));
    QCOMPARE(StatusText(), QStringLiteral("OK"));

    sent.clear();
    LoginName = QStringLiteral("KADRY");
    // Logging in sends both statements again and ends the log with a START line carrying the
    // version and the user name. LoginName is cleared afterwards.
    m_main->UserLoggedIN();
    QCOMPARE(sent.size(), 2);
    QFile log(m_main->SysExceptions()->logFileName());
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().endsWith(
        QStringLiteral(".INFO.Program START. Version:%1. User:KADRY\r\n").arg(R27_VERSION_TEXT).toLatin1()));
    LoginName.clear();
}

// With every request failing, ReadServerTime keeps the error to itself and the status stays "OK".
// SetSessionLanguage lets DatabaseError through and leaves its progress text in the status bar.
void TestMainWindow::failingSessionStatements()
{
    QStringList sent;
    TBazaDanych module;
    module.SERWER->open(std::make_unique<RecordingBackend>(&sent, true));
    ReadServerTime();
    QCOMPARE(StatusText(), QStringLiteral("OK"));
    QVERIFY_THROWS_EXCEPTION(data::DatabaseError, SetSessionLanguage());
    QCOMPARE(StatusText(), QStringLiteral("Ustawianie języka roboczego sesji..."));
}

// The caught error is passed to HandleAppException with no sender. The dialog shows the Polish
// text with a numbered prefix, not the server's English message. The module's error list is empty
// afterwards.
void TestMainWindow::serverErrorsComeFromTheDataModule()
{
    QStringList sent;
    TBazaDanych module;
    module.SERWER->open(std::make_unique<RecordingBackend>(&sent, true));
    try {
        SetSessionLanguage();
    } catch (const std::exception& error) {
        DialogScript dialogs;
        m_main->SysExceptions()->HandleAppException(nullptr, error);
        QCOMPARE(dialogs.requests()[0].caption, QStringLiteral("Błąd z serwera!"));
        QCOMPARE(dialogs.requests()[0].text, QStringLiteral("1.Podana wartość klucza już istnieje. Nie można wstawić drugiej pozycji "
                                           "z takim samym kluczem\r\n"));
    }
    QVERIFY(module.SERWER->errors().isEmpty());
}

// While the about box is open, the database choice is disabled; closing the box enables it again,
// reports the closing in the status bar and saves the window state under WinPrefs.
void TestMainWindow::aboutBox()
{
    m_main->DatabaseVersion = QStringLiteral("1.002.015");
    QVERIFY(user::chooseMenuItem(m_main.get(), {QStringLiteral("Inne"), QStringLiteral("O programie...")}));
    QTRY_VERIFY(FindForm<TfOProgramie>());
    QCOMPARE(CheckedForm<TfOProgramie>()->windowTitle(), QStringLiteral("O programie... KADRY - PŁACE"));
    QCOMPARE(user::shownBeside(FindForm<TfOProgramie>(), QStringLiteral("Wersja programu")), QStringLiteral(R27_VERSION_TEXT));
    QCOMPARE(user::shownBeside(FindForm<TfOProgramie>(), QStringLiteral("Wersja bazy")), QStringLiteral("1.002.015"));
    QVERIFY(!main_window_steps::databaseChoice(m_main)->isEnabled());
    QVERIFY2(CutTexts(FindForm<TfOProgramie>()).isEmpty(), qPrintable(CutTexts(FindForm<TfOProgramie>()).join(QStringLiteral("; "))));
    SaveSnapshot(ChildFrame(FindForm<TfOProgramie>()), QStringLiteral("about_box"));
    QVERIFY(user::click(FindForm<TfOProgramie>(), QStringLiteral("Zamknij")));
    QTRY_VERIFY(!FindForm<TfOProgramie>());
    QVERIFY(main_window_steps::databaseChoice(m_main)->isEnabled());
    QCOMPARE(StatusText(), QStringLiteral("Okno 'O programie... KADRY - PŁACE' zostało zamknięte"));
    QCOMPARE(ReadSetting(QStringLiteral("WinPrefs\\fOProgramie"), QStringLiteral("WindowState")),
             QStringLiteral("wsNormal"));
}

// The right-edge check uses the 1000-pixel width set in init. The two menus pop up at fixed points
// and are hidden after their snapshot, so each image shows a single menu.
void TestMainWindow::snapshots()
{
    SetStatusText(QStringLiteral("ADMIN"));
    main_window_steps::databaseChoice(m_main)->addItem(QStringLiteral("FIRMA_DEMO"));
    QVERIFY2(CutTexts(m_main.get()).isEmpty(), qPrintable(CutTexts(m_main.get()).join(QStringLiteral("; "))));
    // Every menu of the bar is in sight at the window's width.
    QMenuBar* bar = m_main->menuBar();
    for (QAction* top : bar->actions())
        QVERIFY2(bar->actionGeometry(top).right() < bar->width(), qPrintable(top->text()));
    SaveSnapshot(m_main.get(), QStringLiteral("main_window"));
    QMenu* menu = user::menuItem(m_main.get(), {QStringLiteral("Zlecenia")})->menu();
    menu->popup(m_main->mapToGlobal(QPoint(260, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    SaveSnapshot(menu, QStringLiteral("main_menu_zlecenia"));
    menu->hide();
    QMenu* kadry = user::menuItem(m_main.get(), {QStringLiteral("Kadry")})->menu();
    kadry->popup(m_main->mapToGlobal(QPoint(180, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(kadry));
    SaveSnapshot(kadry, QStringLiteral("main_menu_kadry"));
    kadry->hide();
}

void TestMainWindow::keyboardAndMouseHabits_data()
{
    QTest::addColumn<QString>("habit");
    QTest::newRow("Ctrl+F4 closes the active module window") << "Ctrl+F4";
    QTest::newRow("a window opened from the menu by the mouse takes the focus") << "mouse";
}

// The database choice takes the focus first, so the check that the focus lies inside the about
// box's frame shows that opening the window by mouse moved the focus. Ctrl+F4 is sent to whichever
// widget has the focus, and it must leave no sub-window.
void TestMainWindow::keyboardAndMouseHabits()
{
    QFETCH(QString, habit);
    m_main->activateWindow();
    QMenuBar* bar = m_main->menuBar();
    QAction* otherItem = user::menuItem(m_main.get(), {QStringLiteral("Inne")});
    QVERIFY(otherItem && otherItem->menu());
    QMenu* other = otherItem->menu();
    main_window_steps::databaseChoice(m_main)->setFocus();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(other->menuAction()).center());
    QTRY_VERIFY(other->isVisible());
    QAction* about = user::menuItem(m_main.get(), {QStringLiteral("Inne"), QStringLiteral("O programie...")});
    QVERIFY(about);
    QTest::mouseClick(other, Qt::LeftButton, {}, other->actionGeometry(about).center());
    QTRY_VERIFY(FindForm<TfOProgramie>());
    QVERIFY(ChildFrame(FindForm<TfOProgramie>())->isAncestorOf(QApplication::focusWidget()));
    if (habit == QLatin1String("Ctrl+F4")) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
        QTRY_VERIFY(!FindForm<TfOProgramie>());
        QVERIFY(m_main->mdiArea()->subWindowList().isEmpty());
    }
}

// privateFolders is declared before the application, so it is built first and destroyed last, and
// it outlives every test that reads folders.
int main(int argc, char* argv[])
{
    PrivateFolders privateFolders;
    folders = &privateFolders;
    TApplication app(argc, argv);
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
