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
#include "core/f_dialog.h"
#include "core/u_SysExceptions.h"
#include "platform/embedded/embedded_server.h"
#include "platform/embedded/tests/file_conditions.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/tests/error_recorder.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

using data::DataSet;

class TestOgrDostep : public QObject, private DemoWindowFixture {
    Q_OBJECT

    void run(const QString& sql) { module->SERWER->executeText(sql); }

    TfOgrDostep* open(int unit)
    {
        CurrentJK = unit;
        try {
            OpenChildWindow<TfOgrDostep>();
        } catch (const std::exception& e) {
            qWarning() << "open:" << e.what();
            throw;
        }
        return FindForm<TfOgrDostep>();
    }
    static void clickNav(TR27_DBNav* nav, TR27NavBtn button) { nav->Frame()->Button(button)->click(); }

private Q_SLOTS:
    // Each test on a fresh copy of the demo database.
    void init() { start(); }
    void cleanup()
    {
        mainWindow->mdiArea()->closeAllSubWindows();
        QTRY_VERIFY(!FindForm<TfOgrDostep>());
        stop();
    }

    void mainWindowActionOpensIt()
    {
        RegisterCoreWindows();
        CurrentJK = 2;
        mainWindow->Action("OgrDostep")->setEnabled(true); // as once a unit is chosen
        mainWindow->ExecuteActionByName("OgrDostep");
        QVERIFY(FindForm<TfOgrDostep>());
        QVERIFY(IsChildWindowOpen<TfOgrDostep>());
        QCOMPARE(CheckedForm<TfOgrDostep>()->qAlg1->recordCount(), 1); // the demo's blocked person tabs
        QCOMPARE(CheckedForm<TfOgrDostep>()->DBGrid1->model()->index(0, 5).data().toString(), QString("V"));
    }

    void showsTheUnitsSwitchAndRows_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("rows");
        QTest::newRow("full access") << 1 << 0 << 0;
        QTest::newRow("restricted") << 2 << 1 << 1;
    }
    void showsTheUnitsSwitchAndRows()
    {
        QFETCH(int, unit);
        QFETCH(int, item);
        QFETCH(int, rows);
        TfOgrDostep* w = open(unit);
        QCOMPARE(w->xJakiItems->checkedId(), item);
        QCOMPARE(w->qAlg->recordCount(), rows);
        QCOMPARE(w->PC->currentIndex(), 0);
        QVERIFY(w->qJedn->recordCount() > 0);
        QCOMPARE(w->qAlg1->param("wF").value.toString(), QString("Pracownicy"));
        QVERIFY(errors.isEmpty());
        if (rows) {
            QCOMPARE(w->DBa->model()->index(0, 0).data().toString(), QString("KADRY"));
            QCOMPARE(w->wJedn->text(), QString("SKL*"));
        }
    }

    void createsMissingSettingsRowFromUnitList()
    {
        run("DELETE FROM kdsParametry WHERE JK=2");
        InstallDatabaseChoice(*mainWindow);
        DataSet* units = SP_JK(); // the main window's unit list, standing on unit 2
        units->setCommandText("SELECT * FROM fktJednostkiKalk WHERE JK=2");
        units->open();
        TfOgrDostep* w = open(2);
        QCOMPARE(value("SELECT count(*) FROM kdsParametry WHERE JK=2"), QString("1"));
        QCOMPARE(value("SELECT Kod FROM kdsParametry WHERE JK=2"), QString("32-020"));
        QCOMPARE(value("SELECT NIP FROM kdsParametry WHERE JK=2"), QString("683 193 52 16"));
        QCOMPARE(value("SELECT NazwaFirmy FROM kdsParametry WHERE JK=2"), units->field("NazwaFirmy").asString());
        QCOMPARE(w->xJakiItems->checkedId(), 0);
    }

    void readOnlyUserWritesNothing()
    {
        run("DELETE FROM kdsParametry WHERE JK=2");
        mainWindow->Action("OgrDostep")->Tag = 2;
        TfOgrDostep* w = open(2);
        QCOMPARE(value("SELECT count(*) FROM kdsParametry WHERE JK=2"), QString("0"));
        QVERIFY(!w->ZapiszBtn->isEnabled());
        for (TR27_DBNav* nav : {w->Nav0, w->Nav1}) {
            QVERIFY(!nav->Buttons().contains(navbADD));
            for (TR27NavBtn button : {navbADD, navbEDIT, navbDELETE})
                QVERIFY(nav->Frame()->Button(button)->isHidden());
        }
        QCOMPARE(w->qAlg->recordCount(), 1); // the data is shown
    }

    void saveWritesTheSwitch()
    {
        TfOgrDostep* w = open(1);
        w->xJakiItems->button(1)->setChecked(true);
        w->ZapiszBtn->click();
        QCOMPARE(value("SELECT OgrDostep FROM kdsParametry WHERE JK=1"), QString("True"));
        w->xJakiItems->button(0)->setChecked(true);
        w->ZapiszBtn->click();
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
        data::ConnectionParams params = module->SERWER->params();
        params.password = DemoLogin(true).password;
        module->SERWER->setParams(params);
        module->SERWER->open(data::sqlite::makeEmbeddedBackend({serverDir->path()}));
        TfOgrDostep* w = open(1);
        SetStatusText(QStringLiteral("KADRY"));
        w->xJakiItems->button(1)->setChecked(true);
        int ready[2], done[2];
        QVERIFY(::pipe(ready) == 0 && ::pipe(done) == 0);
        const QString file = data::sqlite::ServerFolder(serverDir->path()).databaseFile(QStringLiteral("KADRY_DEMO"));
        const pid_t holder = ::fork();
        if (holder == 0) {
            fixture::LockHolder lock(file);
            char answer = lock.locked() ? '1' : '0';
            if (::write(ready[1], &answer, 1) == 1)
                (void)::read(done[0], &answer, 1);
            ::_exit(0);
        }
        char locked = 0;
        QCOMPARE(::read(ready[0], &locked, 1), ssize_t(1));
        QCOMPARE(locked, '1');

        TSysExceptions handler;
        InstallErrorHandler(&handler);
        DialogScript dialog;
        QStringList statusWhileWaiting;
        QList<int> cursorWhileWaiting;
        {
            fixture::LockWaits waits([&] {
                if (!statusWhileWaiting.isEmpty())
                    return;
                statusWhileWaiting << StatusText();
                cursorWhileWaiting << (QGuiApplication::overrideCursor() ? int(QGuiApplication::overrideCursor()->shape()) : -1);
            });
            w->ZapiszBtn->click();
        }
        InstallErrorHandler(nullptr);
        QCOMPARE(::write(done[1], "x", 1), ssize_t(1));
        QCOMPARE(::waitpid(holder, nullptr, 0), holder);

        QCOMPARE(statusWhileWaiting, QStringList{QStringLiteral("Czekam, aż inny użytkownik skończy zapis w bazie danych KADRY_DEMO...")});
        QCOMPARE(cursorWhileWaiting, QList<int>{int(Qt::WaitCursor)});
        QCOMPARE(dialog.requests().size(), 1);
        QCOMPARE(dialog.requests().first().caption, QStringLiteral("Błąd z serwera!"));
        QCOMPARE(dialog.requests().first().text,
                 QStringLiteral("1.Przekroczono czas oczekiwania na blokadę: w bazie danych 'KADRY_DEMO' zapisuje teraz inny "
                                "użytkownik. Spróbuj ponownie za chwilę.\r\n"));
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
        w->PC->setCurrentIndex(1);
        clickNav(w->Nav0, navbADD);
        QCOMPARE(w->qAlg->state(), DataSet::State::Insert);
        QVERIFY(w->panEdit->isEnabled());
        QVERIFY(w->wUz->hasFocus());
        QTest::keyClicks(w->wUz, "NOWY");
        QList<std::pair<widgets::BoundEdit*, QString>> typing{{w->wJedn, jedn}, {w->wKom, kom}, {w->wLista, lista}};
        typing.move(focusLast, 2);
        for (auto [edit, text] : typing) {
            edit->setFocus();
            QTest::keyClicks(edit, text);
        }
        QVERIFY(typing.last().first->hasFocus());
        clickNav(w->Nav0, navbUPDATE);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join("; ")));
        const QString row = "FROM kdsOgrDostep WHERE JK=1 AND Uz='NOWY'";
        QCOMPARE(value("SELECT Jedn " + row), jedn.isEmpty() ? QString("<null>") : jedn);
        QCOMPARE(value("SELECT J1 " + row), j1);
        QCOMPARE(value("SELECT K1 " + row), k1);
        QCOMPARE(value("SELECT L1 " + row), l1);
        QCOMPARE(w->qAlg->state(), DataSet::State::Browse);
        QVERIFY(!w->panEdit->isEnabled());
    }

    void leavingMaskEditDerivesItsMask()
    {
        TfOgrDostep* w = open(2);
        w->PC->setCurrentIndex(1);
        clickNav(w->Nav0, navbEDIT);
        w->wJedn->setFocus();
        w->wJedn->selectAll();
        QTest::keyClicks(w->wJedn, "PIEK*");
        QCOMPARE(w->qAlg->field("J1").asString(), QString("SKL%"));
        w->wKom->setFocus();
        QCOMPARE(w->qAlg->field("Jedn").asString(), QString("PIEK*"));
        QCOMPARE(w->qAlg->field("J1").asString(), QString("PIEK%"));
    }

    void lookupSetsMaskAndSqlMask()
    {
        TfOgrDostep* w = open(1);
        w->PC->setCurrentIndex(1);
        clickNav(w->Nav0, navbADD);
        const int row = w->xJedn->findText("PROD");
        QVERIFY(row >= 0);
        w->xJedn->setCurrentIndex(row);
        Q_EMIT w->xJedn->activated(row);
        QCOMPARE(w->wJedn->text(), QString("PROD"));
        QCOMPARE(w->qAlg->field("J1").asString(), QString("PROD"));
    }

    void formChoiceOnTabBlocks_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("visible"); // of b1 to b13
        QTest::addColumn<QString>("firstCaption");
        QTest::newRow("persons") << 0 << "Pracownicy" << 13 << "1.Dane podst.";
        QTest::newRow("working time") << 1 << "CzasyPracy" << 4 << "1.Czas pracy";
        QTest::newRow("contracts") << 2 << "Zlecenia" << 1 << "Lista płac";
    }
    void formChoiceOnTabBlocks()
    {
        QFETCH(int, index);
        QFETCH(QString, form);
        QFETCH(int, visible);
        QFETCH(QString, firstCaption);
        TfOgrDostep* w = open(1);
        w->PC->setCurrentIndex(2);
        w->wFormularz->setCurrentIndex(2 - index); // away and back, so that the change runs
        w->wFormularz->setCurrentIndex(index);
        QCOMPARE(w->qAlg1->param("wF").value.toString(), form);
        QCOMPARE(w->b[0]->text(), firstCaption);
        for (int i = 0; i < 13; ++i)
            QCOMPARE(w->b[i]->isVisible(), i < visible);
        QVERIFY(w->b[13]->isVisible());
        QCOMPARE(w->b[13]->text(), QString("E.PPK"));

        clickNav(w->Nav1, navbADD);
        QVERIFY(!w->wFormularz->isEnabled());
        QCOMPARE(w->qAlg1->field("F").asString(), form);
        QTest::keyClicks(w->wUzB, "KADRY");
        w->b[0]->click();
        clickNav(w->Nav1, navbUPDATE);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join("; ")));
        QVERIFY(w->wFormularz->isEnabled());
        const QString row = "FROM kdsOgrDostepF WHERE JK=1 AND Uz='KADRY' AND F='" + form + "'";
        QCOMPARE(value("SELECT Z1 " + row), QString("True"));
        QCOMPARE(value("SELECT Z2 " + row), QString("False"));
        QCOMPARE(w->DBGrid1->model()->index(w->qAlg1->currentRow(), 1).data().toString(), QString("V"));
    }

    // Every tab, as opened and maximised, shows its texts whole; the grids of
    // the demo unit show their rows.
    void tabsShowTheirTextsWholeAndTheirRows()
    {
        TfOgrDostep* w = open(2);
        const auto checkTabs = [&](const QString& state) {
            for (int tab = 0; tab < 3; ++tab) {
                w->PC->setCurrentIndex(tab);
                const QStringList cut = CutTexts(w);
                QVERIFY2(cut.isEmpty(), qPrintable(state + QStringLiteral(": ") + cut.join(QStringLiteral("; "))));
                SaveSnapshot(mainWindow.get(), QStringLiteral("ogrdostep_%1_tab%2").arg(state).arg(tab + 1));
            }
        };
        checkTabs(QStringLiteral("opened"));
        ChildFrame(w)->showMaximized();
        checkTabs(QStringLiteral("maximised"));
        QVERIFY(w->DBa->model()->rowCount() > 0);
        QCOMPARE(w->DBa->model()->index(0, 0).data().toString(), QStringLiteral("KADRY"));
        QVERIFY(w->DBGrid1->model()->rowCount() > 0);
        clickNav(w->Nav1, navbADD);
        QVERIFY(CutTexts(w).isEmpty());
        SaveSnapshot(mainWindow.get(), QStringLiteral("ogrdostep_tab3_edit"));
        clickNav(w->Nav1, navbCANCEL);
    }
};

int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    TestOgrDostep test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_ogrdostep.moc"
