// The access restrictions window on the demo database.
#include "core/child_windows.h"
#include "core/windows/f_OgrDostep.h"
#include "core/f_dane.h"
#include "core/f_glowny.h"
#include "core/globals.h"
#include "core/u_Application.h"
#include "core/work_database.h"
#include "core/tests/demo_window_fixture.h"
#include "core/tests/text_fit.h"
#include "core/windows/tests/access_window_steps.h"
#include "core/f_dialog.h"
#include "core/u_SysExceptions.h"
#include "platform/embedded/embedded_server.h"
#include "platform/embedded/tests/file_conditions.h"
#include "platform/widgets/tests/error_recorder.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>

using data::DataSet;
using namespace access_steps;

// Runs the access restrictions window against a fresh demo database copy for every test, started
// in init and stopped in cleanup. Controls are found as a user sees them, through the access_steps
// helpers.
class TestOgrDostep : public QObject, private DemoWindowFixture {
    Q_OBJECT

    void run(const QString& sql) { module->SERWER->executeText(sql); }

    TfOgrDostep* open(int unit)
    {
        // The unit is set before opening; the tests expect the shown switch and rows to follow it,
        // for example full access on unit 1 and restricted on unit 2.
        CurrentJK = unit;
        try {
            OpenChildWindow<TfOgrDostep>();
        } catch (const std::exception& e) {
            qWarning() << "open:" << e.what();
            // The failure is logged with its text and rethrown, so the test fails with the reason
            // visible.
            throw;
        }
        return FindForm<TfOgrDostep>();
    }

private Q_SLOTS:
    // Each test on a fresh copy of the demo database.
    void init() { start(); }
    void cleanup()
    {
        // Closing subwindows can finish in later events, so QTRY waits until the form is really
        // gone before stop drops the database copy.
        mainWindow->mdiArea()->closeAllSubWindows();
        QTRY_VERIFY(!FindForm<TfOgrDostep>());
        stop();
    }

    void mainWindowActionOpensIt()
    {
        // Registering the core windows lets the main window's action find and open this window by
        // its name.
        RegisterCoreWindows();
        CurrentJK = 2;
        mainWindow->Action("OgrDostep")->setEnabled(true); // as once a unit is chosen
        mainWindow->ExecuteActionByName("OgrDostep");
        QVERIFY(FindForm<TfOgrDostep>());
        QVERIFY(IsChildWindowOpen<TfOgrDostep>());
        TfOgrDostep* w = CheckedForm<TfOgrDostep>();
        QVERIFY(user::showTab(w, BlocksPage));
        QCOMPARE(grid(w)->model()->rowCount(), 1); // the demo's blocked person tabs
        // Column 5 of the blocks grid shows a ticked tab as "V".
        QCOMPARE(user::cell(grid(w), 0, 5), QString("V"));
    }

    void showsTheUnitsSwitchAndRows_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("rows");
        // Unit 1 has full access and no users' rows. Unit 2 is restricted and has one row.
        QTest::newRow("full access") << 1 << FullAccess << 0;
        QTest::newRow("restricted") << 2 << RestrictedAccess << 1;
    }
    void showsTheUnitsSwitchAndRows()
    {
        QFETCH(int, unit);
        QFETCH(QString, item);
        QFETCH(int, rows);
        TfOgrDostep* w = open(unit);
        QCOMPARE(shownPage(w), SwitchPage);
        QVERIFY(checked(w, item));
        // The other item must be unchecked, so exactly one of the two switch items is on.
        QVERIFY(!checked(w, item == FullAccess ? RestrictedAccess : FullAccess));
        QVERIFY(user::showTab(w, UsersPage));
        QCOMPARE(grid(w)->model()->rowCount(), rows);
        QVERIFY(unitList(w)->count() > 0);
        if (rows) {
            QCOMPARE(user::cell(grid(w), 0, 0), QString("KADRY"));
            // The users' row of unit 2 shows login KADRY and unit mask SKL*.
            QCOMPARE(field(w, "Jednostka (maska)")->text(), QString("SKL*"));
        }
        QVERIFY(user::showTab(w, BlocksPage));
        QCOMPARE(formChoice(w)->currentText(), QString("Pracownicy"));
        // The blocks grid must hold as many rows as the table has for this unit and form
        // Pracownicy. The counts are compared as text because value answers text.
        const QString blocked = value(QString("SELECT count(*) FROM kdsOgrDostepF WHERE JK=%1 AND F='Pracownicy'").arg(unit));
        QCOMPARE(QString::number(grid(w)->model()->rowCount()), blocked);
        QVERIFY(errors.isEmpty());
    }

    void createsMissingSettingsRowFromUnitList()
    {
        // With the unit's settings row deleted, opening the window must create it from the main
        // window's unit list and default the switch to full access.
        run("DELETE FROM kdsParametry WHERE JK=2");
        InstallDatabaseChoice(*mainWindow);
        DataSet* units = SP_JK(); // the main window's unit list, standing on unit 2
        // Narrowing the unit list to unit 2 puts its cursor on that unit, which is where the new
        // row's Kod, NIP and company name come from.
        units->setCommandText("SELECT * FROM fktJednostkiKalk WHERE JK=2");
        units->open();
        TfOgrDostep* w = open(2);
        QCOMPARE(value("SELECT count(*) FROM kdsParametry WHERE JK=2"), QString("1"));
        QCOMPARE(value("SELECT Kod FROM kdsParametry WHERE JK=2"), QString("32-020"));
        QCOMPARE(value("SELECT NIP FROM kdsParametry WHERE JK=2"), QString("683 193 52 16"));
        QCOMPARE(value("SELECT NazwaFirmy FROM kdsParametry WHERE JK=2"), units->field("NazwaFirmy").asString());
        QVERIFY(checked(w, FullAccess));
    }

    void readOnlyUserWritesNothing()
    {
        run("DELETE FROM kdsParametry WHERE JK=2");
        // With Tag 2 on the action, the test expects a read-only window. Unlike the previous test,
        // no settings row is created, Zapisz is disabled, and the navigators hide add, edit and
        // delete.
        mainWindow->Action("OgrDostep")->Tag = 2;
        TfOgrDostep* w = open(2);
        QCOMPARE(value("SELECT count(*) FROM kdsParametry WHERE JK=2"), QString("0"));
        QVERIFY(!user::button(w, "Zapisz")->isEnabled());
        for (const QString& page : {UsersPage, BlocksPage}) {
            QVERIFY(user::showTab(w, page));
            TR27_DBNav* nav = navigator(w);
            QVERIFY(!nav->Buttons().contains(navbADD));
            for (TR27NavBtn button : {navbADD, navbEDIT, navbDELETE})
                QVERIFY(nav->Frame()->Button(button)->isHidden());
            if (page == UsersPage)
                QCOMPARE(grid(w)->model()->rowCount(), 1); // the data is shown
        }
    }

    void saveWritesTheSwitch()
    {
        TfOgrDostep* w = open(1);
        // The switch is saved both ways. value reads the stored flag back as "True" or "False".
        QVERIFY(user::tick(w, RestrictedAccess));
        QVERIFY(user::click(w, "Zapisz"));
        QCOMPARE(value("SELECT OgrDostep FROM kdsParametry WHERE JK=1"), QString("True"));
        QVERIFY(user::tick(w, FullAccess));
        QVERIFY(user::click(w, "Zapisz"));
        QCOMPARE(value("SELECT OgrDostep FROM kdsParametry WHERE JK=1"), QString("False"));
    }

    // Another program holds the database's write lock past the wait that
    // every write has: while the save waits, the busy cursor shows and the
    // status text says what it waits for; then it gives up with the Polish
    // message that names the locked database, the switch unchanged, and the
    // cursor and the status text come back.
    void aSaveWaitingForAnotherProgramsLockSaysSo()
    {
        // The program's own wait, not the fixture's none.
        module->SERWER->close();
        // The server is reopened with the demo login's password and the embedded backend on the
        // fixture's folder before the window opens.
        data::ConnectionParams params = module->SERWER->params();
        params.password = DemoLogin(true).password;
        module->SERWER->setParams(params);
        module->SERWER->open(data::sqlite::makeEmbeddedBackend({serverDir->path()}));
        TfOgrDostep* w = open(1);
        // A known status text is set so the test can check that it comes back after the wait.
        SetStatusText(QStringLiteral("KADRY"));
        QVERIFY(user::tick(w, RestrictedAccess));
        // The child reports on ready whether it took the lock ("1" or "0") and keeps the lock
        // until the parent writes to done.
        int ready[2], done[2];
        QVERIFY(::pipe(ready) == 0 && ::pipe(done) == 0);
        const QString file = data::sqlite::ServerFolder(serverDir->path()).databaseFile(QStringLiteral("KADRY_DEMO"));
        // The lock is held from a separate process so the save meets it as it would meet another
        // program. The child leaves through _exit so it runs none of the parent's cleanup.
        const pid_t holder = ::fork();
        if (holder == 0) {
            fixture::LockHolder lock(file);
            char answer = lock.locked() ? '1' : '0';
            if (::write(ready[1], &answer, 1) == 1)
                (void)::read(done[0], &answer, 1);
            ::_exit(0);
        }
        char locked = 0;
        // The parent blocks until the child answers. A "1" means the lock is held before the save
        // starts.
        QCOMPARE(::read(ready[0], &locked, 1), ssize_t(1));
        QCOMPARE(locked, '1');

        // The handler and DialogScript capture the error the save reports, so the test can read
        // the dialog's caption and text.
        TSysExceptions handler;
        InstallErrorHandler(&handler);
        DialogScript dialog;
        QStringList statusWhileWaiting;
        QList<int> cursorWhileWaiting;
        {
            // Only the first wait is recorded, so each list ends with a single entry. The cursor
            // is recorded as -1 when no override cursor is set.
            fixture::LockWaits waits([&] {
                if (!statusWhileWaiting.isEmpty())
                    return;
                statusWhileWaiting << StatusText();
                cursorWhileWaiting << (QGuiApplication::overrideCursor() ? int(QGuiApplication::overrideCursor()->shape()) : -1);
            });
            // The LockWaits hook lives only for this block, around the save click.
            QVERIFY(user::click(w, QStringLiteral("Zapisz")));
        }
        InstallErrorHandler(nullptr);
        // Telling the child to finish frees the lock, and waitpid reaps the child before the
        // checks.
        QCOMPARE(::write(done[1], "x", 1), ssize_t(1));
        QCOMPARE(::waitpid(holder, nullptr, 0), holder);

        QCOMPARE(statusWhileWaiting, QStringList{QStringLiteral("Czekam, aż inny użytkownik skończy zapis w bazie danych KADRY_DEMO...")});
        QCOMPARE(cursorWhileWaiting, QList<int>{int(Qt::WaitCursor)});
        QCOMPARE(dialog.requests().size(), 1);
        QCOMPARE(dialog.requests().first().caption, QStringLiteral("Błąd z serwera!"));
        QCOMPARE(dialog.requests().first().text,
                 QStringLiteral("1.Przekroczono czas oczekiwania na blokadę: w bazie danych 'KADRY_DEMO' zapisuje teraz inny "
                                "użytkownik. Spróbuj ponownie za chwilę.\r\n"));
        // Pending events are processed so the cursor and status restore have run. The stored
        // switch is still False, so the failed save wrote nothing.
        QCoreApplication::processEvents();
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(StatusText(), QStringLiteral("KADRY"));
        QCOMPARE(value("SELECT OgrDostep FROM kdsParametry WHERE JK=1"), QString("False"));
    }

    void newRowStoresMasks_data()
    {
        QTest::addColumn<QString>("jedn");
        QTest::addColumn<QString>("kom");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("j1");
        QTest::addColumn<QString>("k1");
        QTest::addColumn<QString>("l1");
        // Example: mask "?RO*" is stored as "_RO%", an empty mask becomes "%", and an empty list
        // number stores null in L1.
        QTest::addColumn<int>("focusLast"); // 0 unit, 1 cost centre, 2 list
        QTest::newRow("star, saved from unit") << "P*" << "5*" << "3" << "P%" << "5%" << "3" << 0;
        QTest::newRow("star, saved from cost centre") << "P*" << "5*" << "3" << "P%" << "5%" << "3" << 1;
        QTest::newRow("star, saved from list") << "P*" << "5*" << "3" << "P%" << "5%" << "3" << 2;
        QTest::newRow("question mark") << "?RO*" << "50?" << "" << "_RO%" << "50_" << "<null>" << 0;
        QTest::newRow("empty masks") << "" << "" << "" << "%" << "%" << "<null>" << 1;
    }
    // The row is saved with the Save button's shortcut while the focus is still
    // in the list edit: the masks stored are those of the texts shown.
    void newRowStoresMasks()
    {
        QFETCH(QString, jedn);
        QFETCH(QString, kom);
        QFETCH(QString, lista);
        QFETCH(QString, j1);
        QFETCH(QString, k1);
        QFETCH(QString, l1);
        QFETCH(int, focusLast);
        TfOgrDostep* w = open(1);
        QVERIFY(user::showTab(w, UsersPage));
        clickNav(w, navbADD);
        QLineEdit* login = field(w, "Login użytkownika");
        QVERIFY(login->isEnabled());
        QVERIFY(login->hasFocus());
        QVERIFY(login->text().isEmpty()); // a new row
        QTest::keyClicks(login, "NOWY");
        QList<std::pair<QLineEdit*, QString>> typing{
            {field(w, "Jednostka (maska)"), jedn}, {field(w, "Komórka (maska)"), kom}, {field(w, "Numer listy płac"), lista}};
        // The chosen edit is moved to the end so it is typed last and keeps the focus. For
        // focusLast 0 the order becomes cost centre, list, unit.
        typing.move(focusLast, 2);
        for (auto [edit, text] : typing) {
            edit->setFocus();
            QTest::keyClicks(edit, text);
        }
        QVERIFY(typing.last().first->hasFocus());
        // The save comes while focus is still in the last edit, so that edit's text must reach the
        // stored masks without a focus change.
        clickNav(w, navbUPDATE);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join("; ")));
        const QString row = "FROM kdsOgrDostep WHERE JK=1 AND Uz='NOWY'";
        // Jedn keeps the mask exactly as typed, or null when it was left empty.
        QCOMPARE(value("SELECT Jedn " + row), jedn.isEmpty() ? QString("<null>") : jedn);
        QCOMPARE(value("SELECT J1 " + row), j1);
        QCOMPARE(value("SELECT K1 " + row), k1);
        QCOMPARE(value("SELECT L1 " + row), l1);
        // After the save the login edit is disabled again and the grid stands on the new row.
        QVERIFY(!login->isEnabled());
        QCOMPARE(user::currentCell(grid(w), 0), QString("NOWY"));
    }

    // A mask typed over the row's and left by the focus is stored with its
    // pattern.
    void leavingMaskEditDerivesItsMask()
    {
        // Unit 2 has the single users' row KADRY, which the edit button opens.
        TfOgrDostep* w = open(2);
        QVERIFY(user::showTab(w, UsersPage));
        clickNav(w, navbEDIT);
        QCOMPARE(field(w, "Login użytkownika")->text(), QString("KADRY")); // the row shown
        QLineEdit* unit = field(w, "Jednostka (maska)");
        unit->setFocus();
        unit->selectAll();
        QTest::keyClicks(unit, "PIEK*");
        // Moving the focus out of the unit edit is the step the test relies on to derive J1 before
        // the save. Example: "PIEK*" becomes "PIEK%".
        field(w, "Komórka (maska)")->setFocus();
        clickNav(w, navbUPDATE);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join("; ")));
        QCOMPARE(value("SELECT Jedn FROM kdsOgrDostep WHERE JK=2 AND Uz='KADRY'"), QString("PIEK*"));
        QCOMPARE(value("SELECT J1 FROM kdsOgrDostep WHERE JK=2 AND Uz='KADRY'"), QString("PIEK%"));
    }

    void lookupSetsMaskAndSqlMask()
    {
        TfOgrDostep* w = open(1);
        QVERIFY(user::showTab(w, UsersPage));
        clickNav(w, navbADD);
        QTest::keyClicks(field(w, "Login użytkownika"), "NOWY");
        // Choosing a unit from the list fills the mask edit. Without wildcards, Jedn and J1 both
        // store "PROD".
        QVERIFY(user::choose(unitList(w), "PROD"));
        QCOMPARE(field(w, "Jednostka (maska)")->text(), QString("PROD"));
        clickNav(w, navbUPDATE);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join("; ")));
        QCOMPARE(value("SELECT Jedn FROM kdsOgrDostep WHERE JK=1 AND Uz='NOWY'"), QString("PROD"));
        QCOMPARE(value("SELECT J1 FROM kdsOgrDostep WHERE JK=1 AND Uz='NOWY'"), QString("PROD"));
    }

    void formChoiceOnTabBlocks_data()
    {
        QTest::addColumn<QString>("choice");
        // The away form is chosen first so that the chosen form differs from the current one and
        // the change runs.
        QTest::addColumn<QString>("away"); // another form first, so that the change runs
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("boxes");
        // The captions from 5 to D are shared by the persons form's cases, and every form ends
        // with E.PPK.
        const QStringList later = {"5.Płace", "6.Podatki", "7.Uprawnienia", "8.Badania", "9.Dzieci",
                                   "A.Historia", "B.Uwagi", "C.Podział stanowisk", "D.Wykształcenie"};
        QTest::newRow("persons") << "Pracownicy" << "Zlecenia" << "Pracownicy"
                                 << QStringList{"1.Dane podst.", "2.Adresy", "3.Ubezp.", "4.Stanowiska"} + later + QStringList{"E.PPK"};
        QTest::newRow("working time") << "Ewidencja czasu pracy" << "Pracownicy" << "CzasyPracy"
                                      << QStringList{"1.Czas pracy", "2.Absencje", "3.Wymiary", "4.Kalendarz", "E.PPK"};
        QTest::newRow("contracts") << "Zlecenia" << "Pracownicy" << "Zlecenia" << QStringList{"Lista płac", "E.PPK"};
    }
    void formChoiceOnTabBlocks()
    {
        QFETCH(QString, choice);
        QFETCH(QString, away);
        QFETCH(QString, form);
        QFETCH(QStringList, boxes);
        // Another user's row for the form gives the grid exactly one row of that form.
        run("INSERT INTO kdsOgrDostepF (JK, F, Uz, Z1) VALUES (1, '" + form + "', 'INNY', 1)");
        TfOgrDostep* w = open(1);
        QVERIFY(user::showTab(w, BlocksPage));
        QVERIFY(user::choose(formChoice(w), away));
        QVERIFY(user::choose(formChoice(w), choice));
        QCOMPARE(shownBoxes(w), boxes);
        QCOMPARE(grid(w)->model()->rowCount(), 1); // the form's own rows
        QCOMPARE(user::cell(grid(w), 0, 0), QString("INNY"));

        clickNav(w, navbADD);
        // The form choice is disabled during the insert, so the new row's form cannot change, and
        // it is enabled again after the save.
        QVERIFY(!formChoice(w)->isEnabled());
        QTest::keyClicks(field(w, "Login użytkownika"), "KADRY");
        QVERIFY(user::tick(w, boxes.first()));
        clickNav(w, navbUPDATE);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join("; ")));
        QVERIFY(formChoice(w)->isEnabled());
        const QString row = "FROM kdsOgrDostepF WHERE JK=1 AND Uz='KADRY' AND F='" + form + "'";
        // Ticking the first box stores Z1 True and leaves Z2 False. The grid shows the new row
        // with "V" in column 1.
        QCOMPARE(value("SELECT Z1 " + row), QString("True"));
        QCOMPARE(value("SELECT Z2 " + row), QString("False"));
        QCOMPARE(user::currentCell(grid(w), 0), QString("KADRY"));
        QCOMPARE(user::currentCell(grid(w), 1), QString("V"));
    }

    // Every tab, as opened and maximised, shows its texts whole; the grids of
    // the demo unit show their rows.
    void tabsShowTheirTextsWholeAndTheirRows()
    {
        TfOgrDostep* w = open(2);
        // Each page is checked for cut texts and saved as a snapshot named after the state and the
        // tab's index, for example ogrdostep_opened_tab1.
        const auto checkTabs = [&](const QString& state) {
            int tab = 0;
            for (const QString& page : {SwitchPage, UsersPage, BlocksPage}) {
                QVERIFY(user::showTab(w, page));
                const QStringList cut = CutTexts(w);
                QVERIFY2(cut.isEmpty(), qPrintable(state + QStringLiteral(": ") + cut.join(QStringLiteral("; "))));
                SaveSnapshot(mainWindow.get(), QStringLiteral("ogrdostep_%1_tab%2").arg(state).arg(++tab));
            }
        };
        checkTabs(QStringLiteral("opened"));
        // The window is maximised through its child frame, and every page is checked again at that
        // size.
        ChildFrame(w)->showMaximized();
        checkTabs(QStringLiteral("maximised"));
        QVERIFY(user::showTab(w, UsersPage));
        QVERIFY(grid(w)->model()->rowCount() > 0);
        QCOMPARE(user::cell(grid(w), 0, 0), QStringLiteral("KADRY"));
        QVERIFY(user::showTab(w, BlocksPage));
        QVERIFY(grid(w)->model()->rowCount() > 0);
        // The blocks page is also checked in insert mode, then the insert is cancelled so cleanup
        // meets no pending row.
        clickNav(w, navbADD);
        QVERIFY(CutTexts(w).isEmpty());
        SaveSnapshot(mainWindow.get(), QStringLiteral("ogrdostep_tab3_edit"));
        clickNav(w, navbCANCEL);
    }
};

int main(int argc, char* argv[])
{
    // The application object is created before the test object and stays alive through qExec.
    TApplication app(argc, argv);
    TestOgrDostep test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_ogrdostep.moc"
