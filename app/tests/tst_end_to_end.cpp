// The whole program, headless: start-up on a fresh embedded server folder, the
// demo logins, the demo database and its units, and every working action of the
// main window used the way a payroll clerk uses it.
#include "app/data_access.h"
#include "core/tests/login_steps.h"
#include "app/subsystems.h"
#include "contracts/f_AktFP_FG.h"
#include "contracts/f_ParZlecen.h"
#include "contracts/f_Zlecenia.h"
#include "contracts/fs_TypyZlecen.h"
#include "contracts/f_Listy.h"
#include "contracts/f_nLista.h"
#include "contracts/f_nListaZ.h"
#include "contracts/zus_frame.h"
#include "declarations/declaration_window.h"
#include "core/windows/FU_MenuPr.h"
#include "core/R27_DBNav.h"
#include "core/delay.h"
#include "core/f_dane.h"
#include "core/f_OProgramie.h"
#include "core/windows/f_OgrDostep.h"
#include "core/windows/tests/access_window_steps.h"
#include "core/f_dialog.h"
#include "core/f_glowny.h"
#include "core/f_login.h"
#include "core/f_start.h"
#include "core/globals.h"
#include "core/startup.h"
#include "core/subsystem_hooks.h"
#include "core/u_Application.h"
#include "core/u_SysExceptions.h"
#include "core/tests/snapshot.h"
#include "core/tests/test_support.h"
#include "platform/data/dataset.h"
#include "platform/files/file_safety.h"
#include "platform/settings/settings.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/message_box.h"
#include "core/report_params.h"
#include "summaries/f_Zestawienia.h"
#include "workdb/demo_server.h"
#include "workdb/schema.h"
#include "platform/widgets/tests/user_actions.h"
#include "core/tests/main_window_steps.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <memory>

namespace {

// Every helper below reaches the main window through this.
TfGlowny* mainWindow() { return CheckedForm<TfGlowny>(); }

// The one database the demo logins expect to see; chooseDatabase looks it up by its text.
const QString DemoDatabase = QStringLiteral("KADRY_DEMO");

// Matches case-insensitively; an unknown login yields a default-constructed DemoLogin, whose empty
// login and password then go to the login window.
workdb::DemoLogin demoLogin(const QString& login)
{
    for (const workdb::DemoLogin& demo : workdb::demoLogins())
        if (demo.login.compare(login, Qt::CaseInsensitive) == 0)
            return demo;
    return {};
}

QList<QMdiSubWindow*> openFrames() { return mainWindow()->mdiArea()->subWindowList(); }

// Both the database and the unit choice must be enabled; the tests read this as no window open
// that locks the context.
bool contextChoiceEnabled()
{
    return main_window_steps::databaseChoice(mainWindow())->isEnabled() && main_window_steps::unitChoice(mainWindow())->isEnabled();
}

// Frees what closing left for later, as the message loop would.
void settle()
{
    // Deferred deletes go first, so a closed window's frame has left subWindowList before the next
    // check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Each item's caption, indented by its depth.
QStringList treeOutline(QTreeWidget* tree)
{
    QStringList lines;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        // Depth counts ancestors: a top-level item gets no space, its child one, a grandchild two.
        int depth = 0;
        for (const QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
            ++depth;
        lines.append(QString(depth, u' ') + (*it)->text(0));
    }
    return lines;
}

int treeItemCount(const QTreeWidget* tree)
{
    int count = 0;
    // QTreeWidgetItemIterator takes a non-const tree, hence the const_cast; the items are only
    // counted.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it)
        ++count;
    return count;
}

void clickNav(TR27_DBNav* nav, TR27NavBtn button) { nav->Frame()->Button(button)->click(); }

// The field of the first row the query answers, as the database holds it.
QString storedText(const QString& sql, const QString& field)
{
    data::DataSet rows(SharedConnection());
    rows.setCommandText(sql);
    rows.open();
    return rows.isEmpty() ? QStringLiteral("<none>") : rows.field(field).asString();
}

} // namespace

// Each test starts the program on a temporary home through startProgram and logs in with a demo
// login; cleanup ends the program and drops the clock and the home, and init gives every test a
// fresh dialog recorder.
class TestEndToEnd : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<ManualTickClock> clock;
    // Keeps clock installed while it lives; it is always reset before clock, both in startProgram
    // and in cleanup.
    std::unique_ptr<ScopedTickClock> useClock;
    // Made anew in init, so requests() holds only the current test's dialogs.
    std::unique_ptr<DialogScript> dialogs;

    // The demo server as the run's first start built it, before any login: a later
    // start on a fresh folder finds a copy of it there, as a program started again
    // finds its server (building it once more would check nothing new).
    std::unique_ptr<QTemporaryDir> firstDemo;

    // Start-up up to the login window, on a fresh folder or again on the last one.
    bool startProgram(bool freshFolder = true)
    {
        // A reused start keeps the last home so the program finds its server, config and settings
        // again; with no home yet, a fresh one is made anyway.
        if (freshFolder || !home)
            home = std::make_unique<QTemporaryDir>();
        if (!home->isValid())
            return false;
        const QDir folder(home->path());
        const QString serverFolder = folder.filePath(QStringLiteral("serwer"));
        // Only a fresh folder gets the copy; a reused folder already holds its own server.
        if (freshFolder && firstDemo)
            CopyFolder(firstDemo->filePath(QStringLiteral("serwer")), serverFolder);
        // All three folders the program uses are pointed into the temporary home before any
        // start-up code runs.
        qputenv("R27_EMBEDDED_DIR", serverFolder.toLocal8Bit());
        qputenv("R27_CONFIG_DIR", folder.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("R27_PROGRAM_DIR", folder.filePath(QStringLiteral("program")).toLocal8Bit());
        useClock.reset(); // clocks are installed and removed last in, first out
        clock = std::make_unique<ManualTickClock>();
        useClock = std::make_unique<ScopedTickClock>(*clock);
        RegisterDataAccess();
        // A key on the splash lets it go at the first tick once the main window is up.
        QTimer::singleShot(0, [] {
            if (FindForm<TfStart>())
                QTest::keyClick(FindForm<TfStart>(), Qt::Key_Space);
        });
        bool demoReady = false;
        // The callback first records whether the splash alone is up and the server folder does not
        // exist yet, then builds the demo server; the first success is copied into firstDemo for
        // later fresh starts.
        const bool started = StartProgram(*qApp, [this, &demoReady, serverFolder] {
            splashUpWhileDemoBuilt = FindForm<TfStart>() && CheckedForm<TfStart>()->isVisible() && !FindForm<TfGlowny>() && !QFileInfo::exists(serverFolder);
            demoReady = PrepareDemoServer();
            if (demoReady && !firstDemo) {
                firstDemo = std::make_unique<QTemporaryDir>();
                CopyFolder(serverFolder, firstDemo->filePath(QStringLiteral("serwer")));
            }
        });
        // A start whose demo server failed counts as failed even though the login window came up.
        return started && demoReady;
    }

    // The first start built the demo server while the splash was on screen,
    // before any other window.
    bool splashUpWhileDemoBuilt = false;

    // Logs in to the embedded server with the demo login's password; the login goes in lower case,
    // while the first test then expects LoginName in upper case.
    void logIn(const QString& login)
    {
        const workdb::DemoLogin demo = demoLogin(login);
        login_steps::logIn(CheckedForm<TfServerLogin>(), QStringLiteral("(wbudowany)"), demo.login.toLower(), demo.password);
    }

    void chooseDatabase()
    {
        // activated is emitted by hand as a user's choice would emit it; setCurrentIndex alone
        // does not emit that signal.
        const int index = main_window_steps::databaseChoice(mainWindow())->findText(DemoDatabase);
        main_window_steps::databaseChoice(mainWindow())->setCurrentIndex(index);
        Q_EMIT main_window_steps::databaseChoice(mainWindow())->activated(index);
    }

    void chooseUnit(int index)
    {
        main_window_steps::unitChoice(mainWindow())->setCurrentIndex(index);
        Q_EMIT main_window_steps::unitChoice(mainWindow())->activated(index);
    }

    // Nothing went to the error log but the start and stop lines.
    static QString unexpectedLogEntries()
    {
        // Entries are split on blank lines (CRLF CRLF); start lines are matched anywhere in an
        // entry, stop lines only at its end. A log that cannot be opened counts as holding
        // nothing.
        QFile log(mainWindow()->SysExceptions()->logFileName());
        if (!log.open(QIODevice::ReadOnly))
            return QString();
        QStringList entries = QString::fromLatin1(log.readAll()).split(QStringLiteral("\r\n\r\n"), Qt::SkipEmptyParts);
        entries.removeIf([](const QString& entry) {
            return entry.contains(QLatin1String(".INFO.Program START.")) || entry.endsWith(QLatin1String(".INFO.Program STOP."));
        });
        return entries.join(QStringLiteral("\n"));
    }

    // Caption and trimmed text of each recorded dialog, joined by semicolons, for failure
    // messages.
    QString askedDialogs() const
    {
        QStringList texts;
        for (const DialogRequest& request : dialogs->requests())
            texts.append(request.caption + QStringLiteral(": ") + request.text.trimmed());
        return texts.join(QStringLiteral("; "));
    }

    // The window of the due FP/FGŚP changes opens on choosing a unit that has some;
    // the user gives up with "&Rezygnuje".
    void closeDueChanges()
    {
        // A unit without due changes opens nothing and the status reads OK; otherwise exactly one
        // TfAktFP_FG window must be open, with rows, and with the context choices locked.
        const QList<QMdiSubWindow*> frames = openFrames();
        if (frames.isEmpty()) {
            QCOMPARE(StatusText(), QStringLiteral("OK"));
            return;
        }
        QCOMPARE(frames.size(), 1);
        auto* window = qobject_cast<TfAktFP_FG*>(frames[0]->widget());
        QVERIFY(window);
        QVERIFY(user::find<widgets::DataGrid>(window)->model()->rowCount() > 0);
        QVERIFY(!contextChoiceEnabled());
        QVERIFY(user::click(window, QStringLiteral("Rezygnuje")));
        // Lets the closed frame be deleted before the check for no open window.
        settle();
        QVERIFY(openFrames().isEmpty());
        QCOMPARE(StatusText(), QStringLiteral("Okno 'Zmiana FP i FGŚP' zostało zamknięte"));
    }

    // Closes the MDI frame as its title bar would, bypassing the form's own buttons.
    static void closeThroughFrame(QMdiSubWindow* frame) { frame->close(); }

    // Works the window an action opened and closes it through its own close path.
    void workAndClose(QWidget* form, const QString& actionName, int access)
    {
        // Named from login, action and unit, e.g. ADMIN, Zlecenia and unit 2 give
        // e2e_ADMIN_Zlecenia_JK2; taken before the window is worked.
        SaveSnapshot(FindForm<TfGlowny>(), QStringLiteral("e2e_%1_%2_JK%3").arg(LoginName, actionName).arg(CurrentJK));
        // Dispatches on the form's class; any window without a branch here fails the test, so a
        // new window opened by an action needs one.
        if (auto* w = qobject_cast<TfOgrDostep*>(form))
            workOgrDostep(w, access);
        else if (qobject_cast<TfsTypyZlecen*>(form))
            workNavigatedGrid(form, access, true);
        else if (auto* w = qobject_cast<TfListy*>(form))
            workListy(w, access);
        else if (auto* w = qobject_cast<TfnLista*>(form))
            QVERIFY(user::click(w, QStringLiteral("Rezygnuje")));
        else if (auto* w = qobject_cast<TfnListaZ*>(form)) {
            // Access 2 is the read-only right throughout these tests: the form's ReadOnlyAccess
            // must match it.
            QCOMPARE(w->ReadOnlyAccess, access == 2);
            QVERIFY(user::click(w, QStringLiteral("Rezygnuje")));
        }
        else if (auto* w = qobject_cast<TfZlecenia*>(form))
            workZlecenia(w, access);
        else if (qobject_cast<TfParZlecen*>(form))
            workNavigatedGrid(form, access, false);
        else if (auto* w = qobject_cast<TF_MenuPr*>(form))
            workMenuInformation(w, access);
        else if (auto* w = qobject_cast<TZusCertificateForm*>(form)) {
            QVERIFY(user::find<widgets::DataGrid>(w)->model()->rowCount() > 0);
            QCOMPARE(w->ReadOnlyAccess, access == 2);
            QVERIFY(user::click(w, QStringLiteral("Zakończ")));
        }
        else if (auto* w = qobject_cast<TDeclarationForm*>(form)) {
            QCOMPARE(w->ReadOnlyAccess, access == 2);
            QVERIFY(user::find<widgets::DataGrid>(w)->model()->rowCount() > 0); // last year's persons
            // Closed through its MDI frame, which is the form's parent widget.
            closeThroughFrame(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
        }
        else if (auto* w = qobject_cast<TfOProgramie*>(form)) {
            // The versions shown beside their labels must equal those the main window holds.
            QCOMPARE(user::shownBeside(w, QStringLiteral("Wersja bazy")), mainWindow()->DatabaseVersion);
            QCOMPARE(user::shownBeside(w, QStringLiteral("Wersja programu")), mainWindow()->ProgramVersion);
            QVERIFY(user::click(w, QStringLiteral("Zamknij")));
        } else if (auto* w = qobject_cast<TfZestawienia*>(form)) {
            QVERIFY(ReportParams.ReportNo > 0); // every menu item named after a report opens it
            QCOMPARE(w->windowTitle(), ReportParams.Title);
            QVERIFY(user::click(w, QStringLiteral("Nie")));
        } else {
            QFAIL(qPrintable(QStringLiteral("Unexpected window ") + form->objectName()));
        }
    }

    void workListy(TfListy* w, int access)
    {
        TR27_DBNav* lists = user::find<TR27_DBNav>(w);
        // The add button is in the navigator's set unless access is 2.
        QCOMPARE(lists->Buttons().contains(navbADD), access != 2);
        QVERIFY(user::find<QTableView>(w)->model()->rowCount() > 0);
        // Both pages must show rows; the list page is shown again before leaving through the
        // navigator's exit.
        w->ShowPage(TfListy::PagePersons);
        QVERIFY(user::find<QTableView>(w)->model()->rowCount() > 0);
        w->ShowPage(TfListy::PageLists);
        clickNav(lists, navbEXIT);
    }

    // A window of one grid under one navigator: rows shown, the add button at
    // full access only, moves through the rows when asked, closed by the navigator.
    void workNavigatedGrid(QWidget* w, int access, bool moveThrough)
    {
        QCOMPARE(user::button(w, QStringLiteral("Dodaj")) != nullptr, access != 2);
        QVERIFY(user::find<widgets::DataGrid>(w)->model()->rowCount() > 0);
        // Captions are matched exactly, doubled spaces included; the moves visit the last,
        // previous, first and next rows.
        if (moveThrough)
            for (const char* move : {"Ostatnia pozycja  (ALT + strzałka DÓŁ)", "Poprzednia pozycja  (ALT + strzałka LEWO)",
                                     "Pierwsza pozycja (ALT + strzałka GÓRA)", "Następna pozycja  (ALT + strzałka PRAWO)"})
                QVERIFY2(user::click(w, QString::fromUtf8(move)), move);
        QVERIFY(user::click(w, QStringLiteral("Zakończ")));
    }

    // Every contract of the unit, and the bills of each one the user may see.
    void workZlecenia(TfZlecenia* w, int access)
    {
        TR27_DBNav* contractsNav = user::find<TR27_DBNav>(w);
        QCOMPARE(contractsNav->Buttons().contains(navbADD), access != 2);
        auto* contracts = user::find<QTableView>(w);
        QVERIFY(contracts->model()->rowCount() > 0);
        bool billsSeen = false;
        // Each contract row in turn: a row marked V in Ogr must refuse the bills tab and is
        // skipped; otherwise its bills must have rows.
        for (int row = 0; row < contracts->model()->rowCount(); ++row) {
            QVERIFY(user::chooseRow(contracts, row));
            const bool locked = user::cell(contracts, row, QStringLiteral("Ogr")) == QLatin1String("V");
            QCOMPARE(user::showTab(w, QStringLiteral("Rachunki zlecenia")), !locked);
            if (locked)
                continue;
            QVERIFY(user::find<QTableView>(w)->model()->rowCount() > 0);
            // std::exchange returns the old value, so the bills' add button is checked only on the
            // first bills seen.
            if (!std::exchange(billsSeen, true))
                QCOMPARE(user::find<TR27_DBNav>(w)->Buttons().contains(navbADD), access != 2);
            // Back to the contract list before the next row is chosen.
            QVERIFY(user::showTab(w, QStringLiteral("Wykaz zleceń")));
        }
        // At least one contract must have had bills the user may see.
        QVERIFY(billsSeen);
        clickNav(contractsNav, navbEXIT);
    }

    void workOgrDostep(TfOgrDostep* w, int access)
    {
        using namespace access_steps;
        // Read-only means access 2: Zapisz is disabled and no add or edit is tried.
        const bool readOnly = access == 2;
        QCOMPARE(user::button(w, QStringLiteral("Zapisz"))->isEnabled(), !readOnly);
        QVERIFY(user::showTab(w, UsersPage));
        // Walks the navigator through the users before pressing Down in the grid.
        for (TR27NavBtn move : {navbLAST, navbPREV, navbFIRST, navbNEXT})
            access_steps::clickNav(w, move);
        QVERIFY(user::press(grid(w), Qt::Key_Down));
        if (!readOnly) {
            QLineEdit* login = field(w, QStringLiteral("Login użytkownika"));
            const int rows = grid(w)->model()->rowCount();
            // Add then cancel must leave the row count unchanged and the login field disabled
            // again; with rows, edit must show the current row's first column in that field.
            access_steps::clickNav(w, navbADD);
            QVERIFY(login->isEnabled());
            QVERIFY(login->text().isEmpty()); // a new row
            QTest::keyClicks(login, QStringLiteral("NOWY"));
            access_steps::clickNav(w, navbCANCEL);
            QVERIFY(!login->isEnabled());
            QCOMPARE(grid(w)->model()->rowCount(), rows);
            if (rows > 0) {
                access_steps::clickNav(w, navbEDIT);
                QVERIFY(login->isEnabled());
                QCOMPARE(login->text(), user::currentCell(grid(w), 0)); // the row shown
                access_steps::clickNav(w, navbCANCEL);
                QVERIFY(!login->isEnabled());
            }
        }
        QVERIFY(user::showTab(w, BlocksPage));
        // Each of these forms must show some boxes on the blocks page.
        for (const char* form : {"Ewidencja czasu pracy", "Zlecenia", "Pracownicy"}) {
            QVERIFY(user::choose(formChoice(w), QString::fromUtf8(form)));
            QVERIFY(!shownBoxes(w).isEmpty());
        }
        if (!readOnly) {
            // During an add the form choice is locked, and cancel unlocks it.
            access_steps::clickNav(w, navbADD);
            QVERIFY(!formChoice(w)->isEnabled());
            access_steps::clickNav(w, navbCANCEL);
            QVERIFY(formChoice(w)->isEnabled());
        }
        SaveSnapshot(ChildFrame(w), QStringLiteral("e2e_OgrDostep_blocks_%1").arg(LoginName));
        QVERIFY(user::showTab(w, SwitchPage));
        QVERIFY(user::click(w, QStringLiteral("Koniec")));
    }

    void workMenuInformation(TF_MenuPr* w, int access)
    {
        // ReadOnly follows access 2. After Zaktualizuj a read-only tree keeps its item count,
        // while with write access its top level matches the main menu bar's entries one for one.
        QCOMPARE(w->ReadOnly(), access == 2);
        const int before = treeItemCount(user::find<QTreeWidget>(w));
        QVERIFY(user::click(w, QStringLiteral("Zaktualizuj")));
        QCOMPARE(user::find<QStatusBar>(w)->currentMessage(), QStringLiteral("OK"));
        if (access == 2)
            QCOMPARE(treeItemCount(user::find<QTreeWidget>(w)), before);
        else
            QCOMPARE(user::find<QTreeWidget>(w)->topLevelItemCount(), mainWindow()->menuBar()->actions().size());
        QTest::keyClick(user::find<QTreeWidget>(w), Qt::Key_End);
        QTest::keyClick(user::find<QTreeWidget>(w), Qt::Key_Home);
        QVERIFY(user::click(w, QStringLiteral("Zamknij")));
    }

    // Every enabled action of the main window, one after another: an action with a
    // window opens it, it is worked and closed; an action without one does nothing.
    void runEveryAction()
    {
        // The main window's actions plus the item reached by the menu path Inne, O programie...
        QList<QAction*> actions;
        for (TAction* action : mainWindow()->Actions())
            actions.append(action);
        actions.append(user::menuItem(mainWindow(), {QStringLiteral("Inne"), QStringLiteral("O programie...")}));
        for (QAction* action : actions) {
            // Disabled actions are skipped, so what gets worked depends on the unit and the login.
            if (!action->isEnabled())
                continue;
            const QString name = action->objectName();
            const int access = mainWindow()->GetActionAccess(name);
            // Taken before triggering: an action that opens nothing must leave the status
            // unchanged.
            const QString status = StatusText();
            action->trigger();
            const QList<QMdiSubWindow*> frames = openFrames();
            QVERIFY2(dialogs->requests().isEmpty(), qPrintable(name + QStringLiteral(" asked: ") + askedDialogs()));
            if (frames.isEmpty()) {
                // Opening nothing is allowed only for an action without a registered handler.
                QVERIFY2(!FindActionHandler(name), qPrintable(name + QStringLiteral(" opened nothing")));
                QCOMPARE(StatusText(), status);
                QVERIFY(contextChoiceEnabled());
                continue;
            }
            QCOMPARE(frames.size(), 1);
            QWidget* form = frames[0]->widget();
            QVERIFY2(frames[0]->isVisible(), qPrintable(name));
            QCOMPARE(StatusText(), QStringLiteral("OK"));
            QVERIFY2(!contextChoiceEnabled(), qPrintable(name));
            const QString title = form->windowTitle();
            workAndClose(form, name, access);
            // A failed QVERIFY inside workAndClose returns only from that helper, so the failure
            // is checked here to stop the loop.
            if (QTest::currentTestFailed())
                return;
            settle();
            QVERIFY2(openFrames().isEmpty(), qPrintable(name + QStringLiteral(" stayed open")));
            QVERIFY2(contextChoiceEnabled(), qPrintable(name));
            // The status must name the title captured before closing, as Okno '<title>' zostało
            // zamknięte.
            QCOMPARE(StatusText(), QStringLiteral("Okno '%1' zostało zamknięte").arg(title));
            QVERIFY2(dialogs->requests().isEmpty(), qPrintable(name + QStringLiteral(" asked: ") + askedDialogs()));
        }
    }

    // Ends the program but keeps home, clock and dialogs, so startProgram(false) can start again
    // on the same folder.
    static void endProgramKeepingFolder()
    {
        EndProgram();
        settle();
    }

private Q_SLOTS:
    // Subsystems are registered once for all tests; data access is registered again at each start
    // in startProgram.
    void initTestCase() { RegisterSubsystems(); }

    void init() { dialogs = std::make_unique<DialogScript>(); }

    // Ends the program before dropping the clock it used, then the temporary home with its
    // folders.
    void cleanup()
    {
        EndProgram();
        dialogs.reset();
        useClock.reset();
        clock.reset();
        home.reset();
    }

    void demoLoginReachesAWorkingMainWindow()
    {
        QVERIFY(startProgram());
        // Holds only on the run's first start: later fresh starts get the server folder copied in
        // beforehand, so the flag stays false; this slot is declared first and runs first.
        QVERIFY(splashUpWhileDemoBuilt);
        QVERIFY(CheckedForm<TfServerLogin>()->isVisible());
        // The main window already exists behind the login window but stays disabled until a login
        // succeeds.
        QVERIFY(!mainWindow()->isEnabled());
        SaveSnapshot(FindForm<TfServerLogin>(), QStringLiteral("login_window"));

        // The last demo login, whichever it is; its name must come back in upper case as
        // LoginName.
        const workdb::DemoLogin demo = workdb::demoLogins().last();
        logIn(demo.login);

        QVERIFY(!CheckedForm<TfServerLogin>()->isVisible());
        QVERIFY(login_steps::passwordsCleared(CheckedForm<TfServerLogin>()));
        QCOMPARE(LoginName, demo.login.toUpper());
        QVERIFY(mainWindow()->isEnabled());
        // No database chosen yet, and exactly one offered.
        QCOMPARE(main_window_steps::databaseChoice(mainWindow())->currentText(), QString());
        QCOMPARE(main_window_steps::databaseChoice(mainWindow())->count(), 1);

        chooseDatabase();
        QCOMPARE(CurrentDatabase, DemoDatabase);
        // The version is 1.000. followed by the latest schema version in three digits, e.g. 42
        // gives 1.000.042.
        QCOMPARE(mainWindow()->DatabaseVersion, QString::asprintf("1.000.%.3d", workdb::latestSchemaVersion()));
        // No unit yet, so CurrentJK is -1: JednKalk already works while Zlecenia waits for a unit.
        QCOMPARE(CurrentJK, -1);
        QVERIFY(mainWindow()->Action(QStringLiteral("JednKalk"))->isEnabled());
        QVERIFY(!mainWindow()->Action(QStringLiteral("Zlecenia"))->isEnabled());

        const int bakery = main_window_steps::unitChoice(mainWindow())->findText(QStringLiteral("ZŁOTY KŁOS"));
        QVERIFY(bakery >= 0);
        chooseUnit(bakery);
        // ZŁOTY KŁOS is unit 2 in the demo database; choosing it enables Zlecenia, keeps sTypZlec
        // enabled at access 2 and OgrDostep disabled for this login.
        QCOMPARE(CurrentJK, 2);
        QCOMPARE(RestrictedLogin, LoginName);
        QCOMPARE(StatusText(), QStringLiteral("OK"));
        QVERIFY(mainWindow()->windowTitle().startsWith(QStringLiteral("R27-Movitz. v")));
        QVERIFY(mainWindow()->windowTitle().endsWith(QStringLiteral(" (Client/Server for MS-SQL 2000). ")));
        QVERIFY(mainWindow()->Action(QStringLiteral("Zlecenia"))->isEnabled());
        QCOMPARE(mainWindow()->GetActionAccess(QStringLiteral("sTypZlec")), 2);
        QVERIFY(mainWindow()->Action(QStringLiteral("sTypZlec"))->isEnabled());
        QVERIFY(!mainWindow()->Action(QStringLiteral("OgrDostep"))->isEnabled());
        SaveSnapshot(FindForm<TfGlowny>(), QStringLiteral("main_window_after_login"));
    }

    void everyActionInEveryUnit_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<int>("menuInformationAccess");
        // Expected InfMenu access per login: 1 for ADMIN, 2 for KADRY, which drives the read-only
        // branches.
        QTest::newRow("administrator") << QStringLiteral("ADMIN") << 1;
        QTest::newRow("ordinary login") << QStringLiteral("KADRY") << 2;
    }
    void everyActionInEveryUnit()
    {
        QFETCH(QString, login);
        QFETCH(int, menuInformationAccess);
        QVERIFY(startProgram());
        logIn(login);
        QVERIFY(mainWindow()->isEnabled());
        chooseDatabase();
        QCOMPARE(CurrentDatabase, DemoDatabase);
        QCOMPARE(mainWindow()->GetActionAccess(QStringLiteral("InfMenu")), menuInformationAccess);

        const int units = main_window_steps::unitChoice(mainWindow())->count();
        QVERIFY(units >= 2);
        // Every unit in turn: due changes are dismissed first, then every enabled action is
        // worked.
        for (int unit = 0; unit < units; ++unit) {
            chooseUnit(unit);
            QVERIFY2(CurrentJK > 0, qPrintable(main_window_steps::unitChoice(mainWindow())->itemText(unit)));
            closeDueChanges();
            // closeDueChanges fails only inside itself, so the failure is checked here before
            // going on.
            if (QTest::currentTestFailed())
                return;
            settle();
            QVERIFY(contextChoiceEnabled());
            QVERIFY2(dialogs->requests().isEmpty(), qPrintable(askedDialogs()));
            runEveryAction();
            if (QTest::currentTestFailed())
                return;
        }
        // Checked after all units: the log may hold nothing but start and stop entries.
        QVERIFY2(unexpectedLogEntries().isEmpty(), qPrintable(unexpectedLogEntries()));
    }

    // Several windows at once, a row added and removed, and the other ways out of a window.
    void windowsTogetherAndTheirOtherClosePaths()
    {
        QVERIFY(startProgram());
        logIn(QStringLiteral("ADMIN"));
        chooseDatabase();
        chooseUnit(main_window_steps::unitChoice(mainWindow())->findText(QStringLiteral("ZŁOTY KŁOS")));
        closeDueChanges();
        settle();

        // OgrDostep triggered twice still gives one window, brought forward again: three frames
        // for four triggers, with OgrDostep active.
        for (const char* name : {"OgrDostep", "InfMenu", "ZlecZestUm", "OgrDostep"})
            mainWindow()->ExecuteActionByName(QLatin1String(name));
        QCOMPARE(openFrames().size(), 3);
        QCOMPARE(mainWindow()->mdiArea()->activeSubWindow(), ChildFrame(FindForm<TfOgrDostep>()));
        QVERIFY(!contextChoiceEnabled());

        // The program will not end while windows are open.
        QVERIFY(user::click(mainWindow(), QStringLiteral("Zakończ")));
        // Exactly one dialog, and it stays the only one until the end of this test.
        QCOMPARE(dialogs->requests().size(), 1);
        QCOMPARE(dialogs->requests()[0].text, QStringLiteral("\r\nZamknij wszystkie okna"));
        QCOMPARE(openFrames().size(), 3);

        TfOgrDostep* w = FindForm<TfOgrDostep>();
        QVERIFY(user::showTab(w, access_steps::UsersPage));
        widgets::DataGrid* users = access_steps::grid(w);
        const int rows = users->model()->rowCount();
        access_steps::clickNav(w, navbADD);
        QTest::keyClicks(access_steps::field(w, QStringLiteral("Login użytkownika")), QStringLiteral("NOWAK"));
        // The mask S* is stored as S% and shown back as S* in the grid; the stored form is read
        // straight from kdsOgrDostep.
        QTest::keyClicks(access_steps::field(w, QStringLiteral("Jednostka (maska)")), QStringLiteral("S*"));
        access_steps::clickNav(w, navbUPDATE);
        QVERIFY(!access_steps::field(w, QStringLiteral("Login użytkownika"))->isEnabled());
        QCOMPARE(users->model()->rowCount(), rows + 1);
        const int added = user::rowShowing(users, 0, QStringLiteral("NOWAK"));
        QVERIFY(added >= 0);
        QCOMPARE(user::cell(users, added, 1), QStringLiteral("S*"));
        QCOMPARE(storedText(QStringLiteral("SELECT J1 FROM kdsOgrDostep WHERE Uz = 'NOWAK'"), QStringLiteral("J1")),
                 QStringLiteral("S%"));
        QVERIFY(user::chooseRow(users, added));
        // A responder answering yes is set only for this delete's confirmation and removed right
        // after, so later confirmations are not answered automatically.
        widgets::setConfirmResponder([](const widgets::ConfirmRequest&) { return true; });
        access_steps::clickNav(w, navbDELETE);
        widgets::setConfirmResponder({});
        QCOMPARE(users->model()->rowCount(), rows);
        QCOMPARE(user::rowShowing(users, 0, QStringLiteral("NOWAK")), -1);

        // A row left half-typed goes with the window closed by its title bar.
        access_steps::clickNav(w, navbADD);
        QTest::keyClicks(access_steps::field(w, QStringLiteral("Login użytkownika")), QStringLiteral("POROZUMIENIE"));
        ChildFrame(w)->close();
        settle();
        QVERIFY(!FindForm<TfOgrDostep>());
        QCOMPARE(openFrames().size(), 2);
        QVERIFY(!contextChoiceEnabled());

        QVERIFY(user::click(FindForm<TF_MenuPr>(), QStringLiteral("Zamknij")));
        settle();
        QCOMPARE(openFrames().size(), 1);
        QVERIFY(!contextChoiceEnabled());
        closeThroughFrame(openFrames()[0]);
        settle();
        QVERIFY(openFrames().isEmpty());
        QVERIFY(contextChoiceEnabled());

        // The navigator's own way out, in the other unit.
        chooseUnit(main_window_steps::unitChoice(mainWindow())->findText(QStringLiteral("DĘBOWY WIÓR")));
        closeDueChanges();
        settle();
        mainWindow()->ExecuteActionByName(QStringLiteral("OgrDostep"));
        QVERIFY(FindForm<TfOgrDostep>());
        QVERIFY(access_steps::checked(FindForm<TfOgrDostep>(), access_steps::FullAccess)); // the unit's own switch
        QVERIFY(user::showTab(FindForm<TfOgrDostep>(), access_steps::UsersPage));
        QCOMPARE(access_steps::grid(FindForm<TfOgrDostep>())->model()->rowCount(), 0); // and its own rows: none
        access_steps::clickNav(FindForm<TfOgrDostep>(), navbEXIT);
        settle();
        QVERIFY(openFrames().isEmpty());
        QVERIFY(contextChoiceEnabled());
        // Still only the dialog from the refused Zakończ; nothing else was asked since.
        QCOMPARE(dialogs->requests().size(), 1);
        QVERIFY2(unexpectedLogEntries().isEmpty(), qPrintable(unexpectedLogEntries()));
    }

    // The administrator writes the menu into the database, twice over; the ordinary
    // login then sees the same tree and cannot change it.
    void menuWrittenByTheAdministratorIsShownToTheOrdinaryLogin()
    {
        QVERIFY(startProgram());
        logIn(QStringLiteral("ADMIN"));
        chooseDatabase();
        chooseUnit(main_window_steps::unitChoice(mainWindow())->findText(QStringLiteral("ZŁOTY KŁOS")));
        mainWindow()->ExecuteActionByName(QStringLiteral("InfMenu"));
        QVERIFY(FindForm<TF_MenuPr>());
        // Zaktualizuj is clicked twice; the second write must leave the same outline.
        QVERIFY(user::click(FindForm<TF_MenuPr>(), QStringLiteral("Zaktualizuj")));
        const int written = treeItemCount(user::find<QTreeWidget>(FindForm<TF_MenuPr>()));
        const QStringList outline = treeOutline(user::find<QTreeWidget>(FindForm<TF_MenuPr>()));
        QVERIFY(user::click(FindForm<TF_MenuPr>(), QStringLiteral("Zaktualizuj")));
        QCOMPARE(treeOutline(user::find<QTreeWidget>(FindForm<TF_MenuPr>())), outline);
        QVERIFY(user::click(FindForm<TF_MenuPr>(), QStringLiteral("Zamknij")));
        settle();
        QVERIFY2(unexpectedLogEntries().isEmpty(), qPrintable(unexpectedLogEntries()));
        // The folder is kept so the ordinary login reads the menu the administrator wrote into the
        // same database.
        endProgramKeepingFolder();

        // A new recorder for the second start; the first start's requests are dropped.
        dialogs = std::make_unique<DialogScript>();
        QVERIFY(startProgram(false));
        logIn(QStringLiteral("KADRY"));
        chooseDatabase();
        chooseUnit(main_window_steps::unitChoice(mainWindow())->findText(QStringLiteral("ZŁOTY KŁOS")));
        mainWindow()->ExecuteActionByName(QStringLiteral("InfMenu"));
        QVERIFY(FindForm<TF_MenuPr>());
        QCOMPARE(treeOutline(user::find<QTreeWidget>(FindForm<TF_MenuPr>())), outline);
        QVERIFY(user::click(FindForm<TF_MenuPr>(), QStringLiteral("Zaktualizuj")));
        // For the read-only login Zaktualizuj keeps the item count the administrator wrote.
        QCOMPARE(treeItemCount(user::find<QTreeWidget>(FindForm<TF_MenuPr>())), written);
        SaveSnapshot(ChildFrame(FindForm<TF_MenuPr>()), QStringLiteral("e2e_KADRY_menu_information"));
        QVERIFY(user::click(FindForm<TF_MenuPr>(), QStringLiteral("Zamknij")));
        settle();
        QVERIFY(dialogs->requests().isEmpty());
        QVERIFY2(unexpectedLogEntries().isEmpty(), qPrintable(unexpectedLogEntries()));
    }

    // Access restrictions granted read-only: choosing the database again applies the
    // new right; the window shows the unit's rows, its editing buttons removed from
    // the navigators (shown disabled, as a navigator shows what its mask excludes).
    void readOnlyAccessRestrictions()
    {
        QVERIFY(startProgram());
        logIn(QStringLiteral("KADRY"));
        chooseDatabase();
        QVERIFY(!mainWindow()->Action(QStringLiteral("OgrDostep"))->isEnabled());
        // Written straight into toolMenuUz through the shared connection; after this and a new
        // choice of the database, OgrDostep must report access 2.
        SharedConnection()->executeText(
            QStringLiteral("UPDATE toolMenuUz SET Typ = 2, Dostep = 1 WHERE Login = 'KADRY' AND Name = 'Nowalistapac1'"));
        chooseDatabase();
        chooseUnit(main_window_steps::unitChoice(mainWindow())->findText(QStringLiteral("ZŁOTY KŁOS")));
        QCOMPARE(mainWindow()->GetActionAccess(QStringLiteral("OgrDostep")), 2);
        mainWindow()->ExecuteActionByName(QStringLiteral("OgrDostep"));
        TfOgrDostep* w = FindForm<TfOgrDostep>();
        QVERIFY(w);
        QVERIFY(!user::button(w, QStringLiteral("Zapisz"))->isEnabled());
        for (const QString& page : {access_steps::BlocksPage, access_steps::UsersPage}) {
            QVERIFY(user::showTab(w, page));
            TR27_DBNav* nav = access_steps::navigator(w);
            // Each editing button is both left out of the navigator's set and shown disabled on
            // its frame.
            for (TR27NavBtn editing : {navbADD, navbEDIT, navbDELETE}) {
                QVERIFY(!nav->Buttons().contains(editing));
                QVERIFY(!nav->Frame()->Button(editing)->isEnabled());
            }
        }
        // The users page, shown last in the loop, holds exactly one row for this unit.
        QCOMPARE(access_steps::grid(w)->model()->rowCount(), 1);
        QVERIFY(user::showTab(w, access_steps::SwitchPage));
        // Runs the read-only path of the shared window steps, ending with Koniec.
        workOgrDostep(w, 2);
        settle();
        QVERIFY(openFrames().isEmpty());
        QVERIFY(contextChoiceEnabled());
        QVERIFY2(dialogs->requests().isEmpty(), qPrintable(askedDialogs()));
        QVERIFY2(unexpectedLogEntries().isEmpty(), qPrintable(unexpectedLogEntries()));
    }

    // Closing the main window with nothing open asks; "&Nie" keeps the program running.
    void closingTheMainWindowAsksFirst()
    {
        QVERIFY(startProgram());
        logIn(QStringLiteral("KADRY"));
        chooseDatabase();
        // Queued for the question that close() asks; close() must then return false and leave the
        // window shown and enabled.
        dialogs->addAnswer(7);
        QVERIFY(!mainWindow()->close());
        QVERIFY(mainWindow()->isVisible());
        QCOMPARE(dialogs->requests().size(), 1);
        QCOMPARE(dialogs->requests()[0].text, QStringLiteral("\r\nCzy chcesz zakończyć pracę ?"));
        QVERIFY(mainWindow()->isEnabled());
    }

    // At start the program removes the copies that its killed XML runs left in
    // the folders the PIT windows write to, as the settings name them; a live
    // run's copy, other files and folders that the settings do not name stay.
    void leftoversOfKilledXmlRunsGoAtStart()
    {
        // The first start creates the home and settings; the program is then ended so files can be
        // planted before the next start.
        QVERIFY(startProgram());
        endProgramKeepingFolder();
        const QDir folder(home->path());
        const QString pit11 = folder.filePath(QStringLiteral("xml11"));
        const QString pit40 = folder.filePath(QStringLiteral("xml40"));
        const QString other = folder.filePath(QStringLiteral("inne"));
        for (const QString& path : {pit11, pit40, other})
            QVERIFY(QDir().mkpath(path));
        // One folder is set with a trailing slash and one without; both must be cleaned.
        QVERIFY(WriteSetting(QStringLiteral("WinPrefs\\fPit11"), QStringLiteral("2_Katalog"), pit11 + QLatin1Char('/')));
        QVERIFY(WriteSetting(QStringLiteral("WinPrefs\\fPit40"), QStringLiteral("1_Katalog"), pit40));
        files::StagedFiles live;
        live.stage(pit11 + QStringLiteral("/Pit11_2023_9.xml"), "w toku");
        // Taken while the staged copy is the only file in pit11, so it names the live run's copy.
        const QString liveCopy = QDir(pit11).entryList(QDir::Files).value(0);
        // A short process is run to its end so its id is that of a finished run; the leftover name
        // embeds it, as Pit11_2023_1.xml.r27-<id>-1.tmp.
        QProcess ended;
        ended.start(QStringLiteral("true"));
        QVERIFY(ended.waitForStarted());
        const QString killed = QStringLiteral("Pit11_2023_1.xml.r27-%1-1.tmp").arg(ended.processId());
        QVERIFY(ended.waitForFinished());
        // The same leftover goes into both named folders and into inne, which no setting names,
        // plus an unrelated .tmp in pit11.
        const QStringList planted{pit11 + u'/' + killed, pit40 + u'/' + killed, other + u'/' + killed,
                                  pit11 + QStringLiteral("/notatki.tmp")};
        for (const QString& path : planted) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<?xml");
        }

        QVERIFY(startProgram(false));
        // After the start pit11 keeps the live copy and notatki.tmp, pit40 is empty, and inne
        // still holds its leftover.
        QCOMPARE(QDir(pit11).entryList(QDir::Files, QDir::Name), QStringList({liveCopy, QStringLiteral("notatki.tmp")}));
        QCOMPARE(QDir(pit40).entryList(QDir::Files), QStringList());
        QCOMPARE(QDir(other).entryList(QDir::Files), QStringList{killed});
    }
};

int main(int argc, char* argv[])
{
    // TApplication is made before the test object so windows can be created; subsystems are
    // registered later in initTestCase.
    TApplication app(argc, argv);
    TestEndToEnd test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_end_to_end.moc"
