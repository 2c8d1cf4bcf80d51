// Errors in the handlers of the controls: the user clicks a control while the
// server fails, sees the error, then uses the same control and a menu action
// again and the program works. No error may reach the application object's
// last resort, which notes such errors in the log.
#include "core/windows/FU_MenuPr.h"
#include "core/tests/login_steps.h"
#include "core/f_OProgramie.h"
#include "core/f_WyborOsob.h"
#include "core/f_WyborOsobSt.h"
#include "core/f_WyborOsobW.h"
#include "core/u_Application.h"
#include "demo_server_fixture.h"
#include "picker_steps.h"
#include "platform/data/command.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/tests/user_actions.h"
#include "core/tests/main_window_steps.h"

#include <QtCore/QStringDecoder>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

namespace {

// The last-resort handler writes this note to the log. The tests expect it absent after guarded
// failures and present after an unguarded one.
const QString UnguardedNote = QStringLiteral("Błąd poza osłoną obsługi zdarzenia");

// Reads the log named by the main window's exception object and decodes it as windows-1250. If the
// file cannot be opened the result is empty, which reads as "no note".
QString logText()
{
    QFile file(CheckedForm<TfGlowny>()->SysExceptions()->logFileName());
    QStringDecoder fromLog("windows-1250");
    return file.open(QIODevice::ReadOnly) ? QString(fromLog.decode(file.readAll())) : QString();
}

} // namespace

// m_server and m_program are created fresh in init and released in cleanup, so every row starts
// with a new demo server and new windows.
class TestGuardedHandlers : public QObject {
    Q_OBJECT

    std::unique_ptr<DemoServerFolder> m_server;
    std::unique_ptr<ProgramWindows> m_program;

    // Fills the login form with the demo admin account and clicks connect. The outcome is not
    // checked here; callers verify it.
    void logIn(const QString& server)
    {
        TfServerLogin* login = m_program->login;
        login->show();
        const workdb::DemoLogin admin = DemoLogin(true);
        login_steps::fillIn(login, server, admin.login, admin.password);
        QTest::mouseClick(login_steps::connectButton(login), Qt::LeftButton);
    }
    // Continues past login to database KADRY_DEMO and unit 1, and confirms that CurrentJK followed
    // the choice.
    void logInToUnit()
    {
        logIn(SpyServer);
        QVERIFY(!m_program->login->isVisible());
        m_program->chooseDatabase(QStringLiteral("KADRY_DEMO"));
        m_program->chooseUnit(1);
        QCOMPARE(CurrentJK, 1);
    }

    // Opens the window whose control the row uses.
    void openWindowOf(const QString& control)
    {
        CheckedForm<TfGlowny>()->resize(1200, 800); // menus and choices all in sight
        // For the connect button only the login form is shown, so the connect itself happens in
        // useControl while the server is failing.
        if (control == QLatin1String("btnCONNECT")) {
            m_program->login->show();
            return;
        }
        // For the database combo, the login and first choice happen here so the combo exists. The
        // choice that fails comes later.
        if (control == QLatin1String("WybrBaza")) {
            logIn(SpyServer);
            m_program->chooseDatabase(QStringLiteral("KADRY_DEMO"));
            return;
        }
        logInToUnit();
        if (control.startsWith(QLatin1String("fWyborOsob:")))
            OpenPersonPicker<TfWyborOsob>(QStringLiteral("fListy"));
        else if (control.startsWith(QLatin1String("fWyborOsobW:"))) {
            // The multi-person picker needs its persons table first, created through the module's
            // connection.
            data::Command table(CheckedForm<TBazaDanych>()->SERWER);
            CreatePersonsTable(table);
            OpenPersonPicker<TfWyborOsobW>(QStringLiteral("fListy"));
        } else if (control.startsWith(QLatin1String("fWyborOsobSt:")))
            OpenPersonPicker<TfWyborOsobSt>(QStringLiteral("fZlecenia"));
        else if (control.startsWith(QLatin1String("F_MenuPr:")))
            OpenChildWindow<TF_MenuPr>();
    }

    // The user's action on the control; `attempt` 0 while the server fails, 1 after.
    void useControl(const QString& control, int attempt)
    {
        // Performs the same user action on both attempts, against whatever window openWindowOf
        // left open.
        if (control == QLatin1String("btnCONNECT")) {
            logIn(SpyServer);
        } else if (control == QLatin1String("WybrBaza")) {
            QVERIFY(user::choose(main_window_steps::databaseChoice(CheckedForm<TfGlowny>()), QStringLiteral("KADRY_DEMO")));
        } else if (control == QLatin1String("fWyborOsob:xCo")) {
            // Each attempt picks a different entry, so the second choice is not a repeat of the
            // first.
            QVERIFY(picker_steps::chooseFilter(FindForm<TfWyborOsob>(), picker_steps::Kind,
                                               attempt == 0 ? QStringLiteral("Wszyscy") : QStringLiteral("Pozostali")));
        } else if (control == QLatin1String("fWyborOsob:xKolejnosc")) {
            QVERIFY(picker_steps::chooseFilter(FindForm<TfWyborOsob>(), picker_steps::Order,
                                               attempt == 0 ? QStringLiteral("Nr Eto") : QStringLiteral("Jedn")));
        } else if (control == QLatin1String("fWyborOsobW:DBGrid1")) {
            // Double-clicks the centre of the grid's first cell, that is the first row and first
            // column.
            widgets::DataGrid* grid = picker_steps::list(FindForm<TfWyborOsobW>());
            const QRect cell = grid->visualRect(grid->model()->index(0, 0));
            QVERIFY(user::doubleClick(grid->viewport(), cell.center()));
        } else if (control == QLatin1String("fWyborOsobW:xBez")) {
            QVERIFY(user::click(FindForm<TfWyborOsobW>(), QStringLiteral("Tylko bez ograniczeń")));
        } else if (control == QLatin1String("fWyborOsobSt:xData")) {
            // Down arrow in the date edit steps the day, which triggers the handler under test.
            QVERIFY(user::press(user::find<QDateTimeEdit>(FindForm<TfWyborOsobSt>()), Qt::Key_Down));
        } else if (control == QLatin1String("F_MenuPr:btnReload")) {
            QVERIFY(user::click(FindForm<TF_MenuPr>(), QStringLiteral("Zaktualizuj")));
        }
    }

    // What the user sees once the same action has worked.
    void verifyWorked(const QString& control)
    {
        if (control == QLatin1String("btnCONNECT")) {
            QVERIFY(!m_program->login->isVisible());
            QVERIFY(CheckedForm<TfGlowny>()->isEnabled());
        } else if (control == QLatin1String("WybrBaza")) {
            QCOMPARE(CurrentDatabase, QStringLiteral("KADRY_DEMO"));
        } else if (control.startsWith(QLatin1String("fWyborOsob:"))) {
            QVERIFY(picker_steps::list(FindForm<TfWyborOsob>())->model()->rowCount() > 0);
        } else if (control == QLatin1String("fWyborOsobW:DBGrid1")) {
            // After a successful double-click, the first row's "Dopisać" column shows V.
            QCOMPARE(picker_steps::current(FindForm<TfWyborOsobW>(), QStringLiteral("Dopisać")), QStringLiteral("V"));
        } else if (control.startsWith(QLatin1String("fWyborOsobW:"))) {
            QVERIFY(picker_steps::list(FindForm<TfWyborOsobW>())->model()->rowCount() > 0);
        } else if (control.startsWith(QLatin1String("fWyborOsobSt:"))) {
            QVERIFY(picker_steps::list(FindForm<TfWyborOsobSt>())->model()->rowCount() > 0);
        } else if (control.startsWith(QLatin1String("F_MenuPr:"))) {
            // The reload worked when the status bar says OK and the tree has items again.
            QCOMPARE(user::find<QStatusBar>(FindForm<TF_MenuPr>())->currentMessage(), QStringLiteral("OK"));
            QVERIFY(user::find<QTreeWidget>(FindForm<TF_MenuPr>())->topLevelItemCount() > 0);
        }
    }

private Q_SLOTS:
    // The spy is registered once per process and reset for each row, so no fault carries over from
    // an earlier row.
    void init()
    {
        RegisterServerSpyOnce();
        ServerSpy::reset();
        m_server = std::make_unique<DemoServerFolder>();
        m_program = std::make_unique<ProgramWindows>();
    }
    void cleanup()
    {
        ServerSpy::reset();
        // The spy is reset before teardown so closing windows meets no fault. The windows go
        // before the server folder they logged into.
        m_program.reset();
        m_server.reset();
    }

    // The connect button fails when the connection opens and shows the local-error caption. Every
    // other control fails on execution and shows the server-error caption.
    void failingServerThenWorking_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Connect button") << "btnCONNECT" << int(ServerSpy::Fault::Open) << "Błąd lokalny !";
        QTest::newRow("database combo") << "WybrBaza" << int(ServerSpy::Fault::Execute) << "Błąd z serwera!";
        QTest::newRow("picker's person filter") << "fWyborOsob:xCo" << int(ServerSpy::Fault::Execute) << "Błąd z serwera!";
        QTest::newRow("picker's order") << "fWyborOsob:xKolejnosc" << int(ServerSpy::Fault::Execute) << "Błąd z serwera!";
        QTest::newRow("multi-person picker's grid") << "fWyborOsobW:DBGrid1" << int(ServerSpy::Fault::Execute) << "Błąd z serwera!";
        QTest::newRow("multi-person picker's filter") << "fWyborOsobW:xBez" << int(ServerSpy::Fault::Execute) << "Błąd z serwera!";
        QTest::newRow("position picker's day") << "fWyborOsobSt:xData" << int(ServerSpy::Fault::Execute) << "Błąd z serwera!";
        QTest::newRow("menu information reload") << "F_MenuPr:btnReload" << int(ServerSpy::Fault::Execute) << "Błąd z serwera!";
    }
    void failingServerThenWorking()
    {
        QFETCH(QString, control);
        QFETCH(int, failure);
        QFETCH(QString, caption);
        openWindowOf(control);
        DialogScript dialogs;

        // The fault applies only to the first attempt and is cleared by reset before the second.
        ServerSpy::fault = ServerSpy::Fault(failure);
        useControl(control, 0);
        // The failure must produce exactly one dialog, with the caption for its kind of error.
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests()[0].caption, caption);

        ServerSpy::reset();
        useControl(control, 1);
        // The count stays at one: the repeated action shows no new dialog and must now work.
        QCOMPARE(dialogs.requests().size(), 1);
        verifyWorked(control);

        // A menu action after the failure shows that the main window still answers. It also raises
        // no dialog and leaves no unguarded note in the log.
        QVERIFY(user::chooseMenuItem(FindForm<TfGlowny>(), {QStringLiteral("Inne"), QStringLiteral("O programie...")}));
        QVERIFY(FindForm<TfOProgramie>());
        QVERIFY(CheckedForm<TfOProgramie>()->isVisible());
        QCOMPARE(dialogs.requests().size(), 1);
        // On failure, the whole log is printed to show which handler escaped.
        QVERIFY2(!logText().contains(UnguardedNote), qPrintable(logText()));
    }

    // The last resort still keeps the program running, and says in the log
    // which handler let an error out unguarded.
    void unguardedHandlerIsLogged()
    {
        DialogScript dialogs;
        QPushButton button;
        button.setObjectName(QStringLiteral("btnBezOslony"));
        connect(&button, &QPushButton::clicked, [] { throw EDivByZero(QStringLiteral("bez osłony")); });
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests()[0].text, QStringLiteral("Dzielenie przez zero"));
        QVERIFY(logText().contains(UnguardedNote + QStringLiteral(". Source:btnBezOslony\\")));
    }
};

// A TApplication is built instead of using a QTest main macro, since the last-resort handler
// belongs to the application object.
int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    TestGuardedHandlers test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_guarded_handlers.moc"
