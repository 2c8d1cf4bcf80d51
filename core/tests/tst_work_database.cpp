// The choice of the work database and the calculation unit, the menu rights that
// come with it, the offer of due FP/FGŚP changes and the menu information window.
#include "demo_server_fixture.h"
#include "core/tests/main_window_steps.h"

#include "core/windows/FU_MenuPr.h"
#include "core/ado_factory.h"
#include "core/f_dane.h"
#include "core/globals.h"
#include "core/menu_catalogue.h"
#include "core/person_list.h"
#include "core/subsystem_hooks.h"
#include "platform/settings/settings.h"
#include "platform/widgets/tests/user_actions.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

namespace {

// Runs the query on a new data set from NewAdoDataSet and returns the first field of the row it
// stands on after open, for reading one count or value.
QVariant scalar(const QString& sql)
{
    std::unique_ptr<data::DataSet> query;
    NewAdoDataSet(query);
    query->setCommandText(sql);
    query->open();
    return query->field(0).value();
}

// The module's stored menu: "Name/Nazwa/Poziom/Lp" of every row in Lp order.
QStringList storedMenu()
{
    std::unique_ptr<data::DataSet> query;
    NewAdoDataSet(query);
    // IDMod 7 is the ModuleId the demo database gives (checked in
    // versionAndUnitsOfTheDemoDatabase), so only the program's own menu rows are read.
    query->setCommandText(QStringLiteral("SELECT Name, Nazwa, Poziom, Lp FROM toolSysMenu WHERE IDMod = 7 ORDER BY Lp"));
    query->open();
    QStringList rows;
    // Each row becomes one slash-joined text, so two menus compare as plain string lists with
    // their order included.
    for (query->first(); !query->eof(); query->next())
        rows << QStringList{query->field(0).asString(), query->field(1).asString(), query->field(2).asString(),
                            query->field(3).asString()}
                    .join(u'/');
    return rows;
}

QStringList comboItems(QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

// True when an enabled main-window action exists whose name differs from except; the tests use it
// to prove that only the unit choice stays usable before a unit is chosen, or that nothing does
// after a failure.
bool anyActionEnabled(TfGlowny* main, const QString& except = QString())
{
    for (TAction* action : main->Actions())
        if (action->isEnabled() && action->objectName() != except)
            return true;
    return false;
}

// The expected number of stored menu rows: each catalogue row not of kind Unlisted adds 1 through
// the bool.
int catalogueMenuRows()
{
    int rows = 0;
    for (const MenuRow& row : MainMenuCatalogue())
        rows += row.kind != MenuRow::Kind::Unlisted;
    return rows;
}

} // namespace

class TestWorkDatabase : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void databaseListLeavesOutSystemDatabases()
    {
        DemoServerFolder server;
        server.addWorkDatabase(QStringLiteral("KADRY_DRUGA"));
        server.addForeignDatabase(QStringLiteral("INNA"));
        server.addWorkDatabase(QStringLiteral("tempdb"));
        server.addWorkDatabase(QStringLiteral("msdb"));
        // The remembered name is lower case, yet KADRY_DEMO ends up selected, so the selection
        // ignores letter case.
        WriteSetting(QStringLiteral("DataBase"), QStringLiteral("Current"), QStringLiteral("kadry_demo"));
        ProgramWindows program;
        program.login->show();
        // An item left from an earlier server must be gone after loading, so the list is rebuilt
        // rather than appended to.
        main_window_steps::databaseChoice(program.main)->addItem(QStringLiteral("z poprzedniego serwera"));
        data::ConnectionParams params;
        params.server = QStringLiteral("(WBUDOWANY)");
        params.user = DemoLogin(true).login;
        params.password = DemoLogin(true).password;
        program.module->SERWER->setParams(params);
        program.module->SERWER->open();
        LoadDatabaseList();
        // tempdb and msdb are left out although they were added like work databases; the foreign
        // INNA is listed and only rejected when chosen; the names come in alphabetical order.
        QCOMPARE(comboItems(main_window_steps::databaseChoice(program.main)),
                 (QStringList{QStringLiteral("INNA"), QStringLiteral("KADRY_DEMO"), QStringLiteral("KADRY_DRUGA")}));
        QCOMPARE(main_window_steps::databaseChoice(program.main)->currentText(), QStringLiteral("KADRY_DEMO"));
        QVERIFY(CurrentDatabase.isEmpty()); // selecting in code chooses nothing yet
        QCOMPARE(StatusText(), QStringLiteral("OK"));
    }

    void foreignDatabaseIsRejected()
    {
        DemoServerFolder server;
        server.addForeignDatabase(QStringLiteral("INNA"));
        ProgramWindows program;
        program.logIn(DemoLogin(false));
        DialogScript script;
        program.chooseDatabase(QStringLiteral("INNA"));
        // Choosing a database the program does not accept raises exactly one message with this
        // caption, text and button value.
        QCOMPARE(script.requests().size(), 1);
        QCOMPARE(script.requests()[0].caption, QStringLiteral("R27-MOVITZ"));
        QCOMPARE(script.requests()[0].text,
                 QStringLiteral("\r\nWybrana baza robocza nie jest prawidłowa dla programu lub brak uprawnień !!!"));
        QCOMPARE(script.requests()[0].buttons, quint8(2));
        // After the rejection nothing is chosen: no database, unit -1, an empty unit list, no
        // enabled action and no version text.
        QVERIFY(CurrentDatabase.isEmpty());
        QCOMPARE(CurrentJK, -1);
        QCOMPARE(main_window_steps::unitChoice(program.main)->count(), 0);
        QVERIFY(!anyActionEnabled(program.main));
        QVERIFY(program.main->DatabaseVersion.isEmpty());
    }

    void versionAndUnitsOfTheDemoDatabase()
    {
        DemoServerFolder server;
        ProgramWindows program;
        program.logIn(DemoLogin(false));
        program.chooseDatabase(QStringLiteral("KADRY_DEMO"));
        QCOMPARE(CurrentDatabase, QStringLiteral("KADRY_DEMO"));
        // The version is "1.000." followed by the latest schema version padded to three digits;
        // for example, schema version 42 gives "1.000.042".
        QCOMPARE(program.main->DatabaseVersion, QString::asprintf("1.000.%.3d", workdb::latestSchemaVersion()));
        QCOMPARE(ReadSetting(QStringLiteral("DataBase"), QStringLiteral("Current")), QStringLiteral("KADRY_DEMO"));
        QCOMPARE(ModuleId, 7);
        // The demo has two calculation units, but none is chosen yet (-1) because none is
        // remembered, so only the JednKalk action is enabled.
        QCOMPARE(SP_JK()->recordCount(), 2);
        QCOMPARE(CurrentJK, -1);
        QVERIFY(program.main->Action(QStringLiteral("JednKalk"))->isEnabled());
        QVERIFY(!anyActionEnabled(program.main, QStringLiteral("JednKalk")));
    }

    // A system administrator gets Tag 1 on every action, each action enabled and no restricted
    // login.
    void systemAdministratorKeepsFullAccess()
    {
        DemoServerFolder server;
        ProgramWindows program;
        program.logIn(DemoLogin(true));
        program.chooseDatabase(QStringLiteral("KADRY_DEMO"));
        program.chooseUnit(2);
        QCOMPARE(CurrentJK, 2);
        QVERIFY(RestrictedLogin.isEmpty());
        for (TAction* action : program.main->Actions()) {
            QCOMPARE(action->Tag, 1);
            QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
        }
    }

    void menuRights_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("alwaysVisible");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("visible");
        // Level 2 items stay enabled and visible, whatever the letter case of their menu row;
        // level 0 items are disabled and stay visible only while MenuZawszeWidoczne keeps its
        // default; an action that no menu row names gets level 1.
        QTest::newRow("read-only") << "sTypZlec" << 2 << true << true << true;
        QTest::newRow("read-only, other letter case of the item") << "aPracownicy" << 2 << true << true << true;
        QTest::newRow("read-only menu information") << "InfMenu" << 2 << true << true << true;
        QTest::newRow("read-only ERP-7 certificates") << "ZusERP7" << 2 << true << true << true;
        QTest::newRow("withdrawn item") << "OgrDostep" << 0 << true << false << true;
        QTest::newRow("withdrawn item, hidden") << "OgrDostep" << 0 << false << false << false;
        QTest::newRow("type 0") << "Z02" << 0 << false << false << false;
        QTest::newRow("granted") << "Zlecenia" << 1 << false << true << true;
        QTest::newRow("named by no row") << "sTypU" << 1 << false << true << true;
    }
    void menuRights()
    {
        QFETCH(QString, action);
        QFETCH(int, level);
        QFETCH(bool, alwaysVisible);
        QFETCH(bool, enabled);
        QFETCH(bool, visible);
        DemoServerFolder server;
        // The setting is written before the windows are created, so withdrawn items are hidden as
        // well as disabled.
        if (!alwaysVisible)
            WriteSetting(QStringLiteral("Config"), QStringLiteral("MenuZawszeWidoczne"), QStringLiteral("0"));
        ProgramWindows program;
        program.logIn(DemoLogin(false));
        program.chooseDatabase(QStringLiteral("KADRY_DEMO"));
        program.chooseUnit(1);
        QCOMPARE(program.main->GetActionAccess(action), level);
        QCOMPARE(program.main->Action(action)->isEnabled(), enabled);
        QCOMPARE(program.main->Action(action)->isVisible(), visible);
    }

    void restrictedLoginFollowsTheUnit()
    {
        DemoServerFolder server;
        ProgramWindows program;
        program.logIn(DemoLogin(false));
        program.chooseDatabase(QStringLiteral("KADRY_DEMO"));
        // Switching back and forth checks that the restriction is set for unit 2 and cleared again
        // for unit 1, not merely set once, and that each choice is written to the settings.
        const QList<QPair<int, QString>> steps = {
            {1, QString()}, {2, LoginName}, {1, QString()}, {2, LoginName}};
        for (const auto& [unit, restricted] : steps) {
            program.chooseUnit(unit);
            QCOMPARE(CurrentJK, unit);
            QCOMPARE(RestrictedLogin, restricted);
            QCOMPARE(ReadSetting(QStringLiteral("JednKalk"), QStringLiteral("Current")), QString::number(unit));
        }
    }

    // Access levels are read anew for each database: OgrDostep is 0 in the demo but 1 in
    // KADRY_DRUGA, where sTypZlec is also 1, so no level from the demo survives the switch.
    void levelsDoNotCarryOverToTheNextDatabase()
    {
        DemoServerFolder server;
        server.addWorkDatabase(QStringLiteral("KADRY_DRUGA"));
        ProgramWindows program;
        program.logIn(DemoLogin(false));
        program.chooseDatabase(QStringLiteral("KADRY_DEMO"));
        QCOMPARE(program.main->GetActionAccess(QStringLiteral("OgrDostep")), 0);
        program.chooseDatabase(QStringLiteral("KADRY_DRUGA"));
        QCOMPARE(CurrentDatabase, QStringLiteral("KADRY_DRUGA"));
        QCOMPARE(program.main->GetActionAccess(QStringLiteral("OgrDostep")), 1);
        QCOMPARE(program.main->GetActionAccess(QStringLiteral("sTypZlec")), 1);
    }

    void failedUseLeavesNothingEnabled()
    {
        DemoServerFolder server;
        server.addWorkDatabase(QStringLiteral("ZNIKNIETA"));
        ProgramWindows program;
        program.logIn(DemoLogin(false));
        program.chooseDatabase(QStringLiteral("KADRY_DEMO"));
        program.chooseUnit(1);
        QVERIFY(program.main->Action(QStringLiteral("Zlecenia"))->isEnabled());
        // The database file is deleted after the database was listed, so choosing it fails inside
        // WybrBazaChange.
        QVERIFY(QFile::remove(data::sqlite::ServerFolder(server.folder).databaseFile(QStringLiteral("ZNIKNIETA"))));
        QComboBox* databases = main_window_steps::databaseChoice(program.main);
        databases->setCurrentIndex(databases->findText(QStringLiteral("ZNIKNIETA")));
        // The failure comes out as data::DatabaseError, yet the earlier choice must still be
        // undone: no database, no unit and no enabled action, Zlecenia included.
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, WybrBazaChange());
        QVERIFY(CurrentDatabase.isEmpty());
        QCOMPARE(CurrentJK, -1);
        QVERIFY(!anyActionEnabled(program.main));
    }

    void onlyListedDatabasesAreUsed()
    {
        DemoServerFolder server;
        ProgramWindows program;
        program.logIn(DemoLogin(false));
        // Only a name exactly as listed is accepted: a name carrying SQL, the lower-case spelling
        // and an empty name are all refused, and the connection stays on master.
        QVERIFY(!SetCurrentDatabase(QStringLiteral("KADRY_DEMO]; DROP TABLE toolSysMenu; --")));
        QVERIFY(!SetCurrentDatabase(QStringLiteral("kadry_demo")));
        QVERIFY(!SetCurrentDatabase(QString()));
        QCOMPARE(program.module->SERWER->currentDatabase(), QStringLiteral("master"));
    }

    void rememberedUnitThatCannotBeChosen_data()
    {
        QTest::addColumn<QString>("remembered");
        // "9" is a well-formed unit this login cannot choose and "abc" is no number; both leave no
        // unit chosen and only JednKalk enabled.
        QTest::newRow("not the login's") << "9";
        QTest::newRow("not a number") << "abc";
    }
    void rememberedUnitThatCannotBeChosen()
    {
        QFETCH(QString, remembered);
        DemoServerFolder server;
        WriteSetting(QStringLiteral("JednKalk"), QStringLiteral("Current"), remembered);
        ProgramWindows program;
        program.logIn(DemoLogin(false));
        program.chooseDatabase(QStringLiteral("KADRY_DEMO"));
        QCOMPARE(CurrentJK, -1);
        QCOMPARE(main_window_steps::unitChoice(program.main)->currentIndex(), -1);
        QVERIFY(program.main->Action(QStringLiteral("JednKalk"))->isEnabled());
        QVERIFY(!anyActionEnabled(program.main, QStringLiteral("JednKalk")));
    }

    void rememberedChoicesComeBackAtLogin()
    {
        DemoServerFolder server;
        WriteSetting(QStringLiteral("DataBase"), QStringLiteral("Current"), QStringLiteral("KADRY_DEMO"));
        // Both settings are written before the windows exist, so logging in alone restores the
        // database and unit 2, where the ordinary login is restricted.
        WriteSetting(QStringLiteral("JednKalk"), QStringLiteral("Current"), QStringLiteral("2"));
        ProgramWindows program;
        program.logIn(DemoLogin(false));
        QCOMPARE(CurrentDatabase, QStringLiteral("KADRY_DEMO"));
        QCOMPARE(CurrentJK, 2);
        QCOMPARE(main_window_steps::unitChoice(program.main)->currentText(), QStringLiteral("ZŁOTY KŁOS"));
        QCOMPARE(RestrictedLogin, LoginName);
    }

    void dueChangesAreOffered_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("offers");
        QTest::newRow("unit with due records") << 1 << 1;
        // Only unit 1 has due records in the demo, so choosing it offers the changes once and
        // choosing unit 2 offers nothing.
        QTest::newRow("unit without") << 2 << 0;
    }
    void dueChangesAreOffered()
    {
        QFETCH(int, unit);
        QFETCH(int, offers);
        DemoServerFolder server;
        ProgramWindows program;
        int offered = 0;
        // The hook counts each offer of the due FP/FGŚP changes; the scope guard unregisters it,
        // so later tests never call a lambda holding a reference to this test's finished counter.
        RegisterDueChangesWindow([&offered] { ++offered; });
        const auto forget = qScopeGuard([] { RegisterDueChangesWindow({}); });
        program.logIn(DemoLogin(false));
        program.chooseDatabase(QStringLiteral("KADRY_DEMO"));
        program.chooseUnit(unit);
        QCOMPARE(offered, offers);
    }

    // Every path that leaves locked persons out asks the one condition: the
    // restricted login's rows lock, and so do the connection's own login's rows,
    // unless that login is a system administrator. Both logins get rows in the
    // bakery (the administrator the restricted login's, which lock persons there).
    void lockedPersonsOfTheLogin_data()
    {
        QTest::addColumn<bool>("sysAdmin");
        QTest::addColumn<bool>("seesEveryone");
        QTest::newRow("administrator with restriction rows") << true << true;
        QTest::newRow("restricted login") << false << false;
    }
    void lockedPersonsOfTheLogin()
    {
        QFETCH(bool, sysAdmin);
        QFETCH(bool, seesEveryone);
        DemoServerFolder server;
        ProgramWindows program;
        program.logIn(DemoLogin(sysAdmin));
        program.chooseDatabase(QStringLiteral("KADRY_DEMO"));
        const QString restricted = DemoLogin(false).login;
        // For the administrator, the restricted login's lock rows of unit 2 are copied under the
        // administrator's name, so both logins have rows, and the administrator must still see
        // everyone.
        if (sysAdmin)
            SharedConnection()->executeText(QStringLiteral("INSERT INTO kdsOgrDostep (JK, Uz, J1, K1) SELECT JK, '%1', J1, K1 "
                                                           "FROM kdsOgrDostep WHERE JK = 2 AND Uz = '%2'")
                                                .arg(DemoLogin(true).login, restricted));
        // everyone counts all persons of unit 2; locked counts those that the logged-in login's
        // rows lock.
        const int everyone = scalar(QStringLiteral("SELECT count(*) FROM tblPracownicy WHERE JK = 2")).toInt();
        const int locked = scalar(QStringLiteral("SELECT count(*) FROM kdvOgrDostepLoginow WHERE Uz = '%1'")
                                      .arg(DemoLogin(sysAdmin).login)).toInt();
        QVERIFY2(locked > 0, "the login's rows lock persons of the bakery");
        program.chooseUnit(2);
        // Only the ordinary login is restricted on unit 2.
        QCOMPARE(RestrictedLogin.isEmpty(), sysAdmin);

        std::unique_ptr<data::DataSet> shown;
        NewAdoDataSet(shown);
        shown->setCommandText(QStringLiteral("SELECT count(*) FROM tblPracownicy o WHERE o.JK = 2 AND NOT ")
                              + PersonLockedCondition(QStringLiteral("o")));
        // The condition reads the locking login from a bound parameter that LockingLogin supplies,
        // so one SQL text serves both logins; for example, with 10 persons and 3 locked, the
        // restricted login sees 7 and the administrator 10.
        shown->parameters().setValue(QLatin1String(LockingLoginParameter), LockingLogin());
        shown->open();
        QCOMPARE(shown->field(0).asInteger(), seesEveryone ? everyone : everyone - locked);
    }

    void sysadminCheckReadsTheRoleMembers_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("admin");
        QTest::newRow("administrator") << DemoLogin(true).login << true;
        QTest::newRow("other letter case") << DemoLogin(true).login.toLower() << true;
        QTest::newRow("ordinary login") << DemoLogin(false).login << false;
        // A login with a quote must compare as a value and match no member rather than widen the
        // query; letter case of the login does not matter.
        QTest::newRow("quote in the login") << "X' OR 1=1 --" << false;
    }
    void sysadminCheckReadsTheRoleMembers()
    {
        QFETCH(QString, login);
        QFETCH(bool, admin);
        DemoServerFolder server;
        ProgramWindows program;
        program.logIn(DemoLogin(false));
        QCOMPARE(IsLoginSysAdmin(login), admin);
    }

    void useQuotesTheNameAsAnIdentifier_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("statement");
        QTest::newRow("plain") << "KADRY_DEMO" << "Use \"KADRY_DEMO\"";
        // A blank stays inside the quotes, so the name is one identifier.
        QTest::newRow("blank") << "KADRY 2022" << "Use \"KADRY 2022\"";
        // A double quote inside the name is doubled, so the whole text stays one quoted identifier
        // and never ends the statement.
        QTest::newRow("double quote") << "A\"; DROP TABLE x --" << "Use \"A\"\"; DROP TABLE x --\"";
    }
    void useQuotesTheNameAsAnIdentifier()
    {
        QFETCH(QString, name);
        QFETCH(QString, statement);
        QCOMPARE(UseStatement(name), statement);
    }

    void sysadminCheckKeepsTheMembersInATemporaryTable()
    {
        DemoServerFolder server;
        ProgramWindows program;
        program.logIn(DemoLogin(false));
        QVERIFY(!IsLoginSysAdmin(LoginName));
        QVERIFY(IsLoginSysAdmin(DemoLogin(true).login));
        // After both checks the temporary table can still be read and holds the administrator
        // exactly once, so repeating the check adds no duplicate row.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM #Temp_GetSysAdmins WHERE MemberName = '%1'")
                            .arg(DemoLogin(true).login))
                     .toInt(),
                 1);
    }

    void menuInformationWritesTheMenu()
    {
        DemoServerFolder server;
        ProgramWindows program;
        program.logIn(DemoLogin(true));
        program.chooseDatabase(QStringLiteral("KADRY_DEMO"));
        program.chooseUnit(2);
        // The demo holds the menu as an update writes it: the window shows it at once.
        const QStringList demoMenu = storedMenu();
        const int rows = catalogueMenuRows();
        QCOMPARE(demoMenu.size(), rows);
        // A stale row at Lp 999 makes the window first show 14 top-level items, the last being
        // "Stary", and the update must remove it.
        program.module->SERWER->executeText(QStringLiteral(
            "INSERT INTO toolSysMenu (IDMod, Name, Nazwa, Poziom, Lp, wsk) VALUES (7, 'stary_element', 'Stary', 0, 999, 1)"));
        program.main->ExecuteActionByName(QStringLiteral("InfMenu"));
        QVERIFY(FindForm<TF_MenuPr>());
        QCOMPARE(CheckedForm<TF_MenuPr>()->windowTitle(), QStringLiteral("Menu programu zapisane w bazie"));
        QVERIFY(!CheckedForm<TF_MenuPr>()->ReadOnly());
        QCOMPARE(user::find<QTreeWidget>(FindForm<TF_MenuPr>())->topLevelItemCount(), 14); // the stored rows, before the update
        QCOMPARE(user::find<QTreeWidget>(FindForm<TF_MenuPr>())->topLevelItem(13)->text(0), QStringLiteral("Stary"));

        // The update rewrites the module's rows from the catalogue: the row count equals the
        // catalogue rows, and min 1, max rows and rows distinct values mean Lp runs 1 to rows with
        // no gap or repeat; the stale row is gone and the demo's menu is back.
        QVERIFY(user::click(FindForm<TF_MenuPr>(), QStringLiteral("Zaktualizuj")));
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM toolSysMenu WHERE IDMod = 7")).toInt(), rows);
        QCOMPARE(scalar(QStringLiteral("SELECT min(Lp) FROM toolSysMenu")).toInt(), 1);
        QCOMPARE(scalar(QStringLiteral("SELECT max(Lp) FROM toolSysMenu")).toInt(), rows);
        QCOMPARE(scalar(QStringLiteral("SELECT count(DISTINCT Lp) FROM toolSysMenu")).toInt(), rows);
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM toolSysMenu WHERE Name = 'stary_element'")).toInt(), 0);
        QCOMPARE(scalar(QStringLiteral("SELECT Nazwa FROM toolSysMenu WHERE Name = 'Pro'")).toString(),
                 QStringLiteral("Program"));
        QCOMPARE(scalar(QStringLiteral("SELECT Poziom FROM toolSysMenu WHERE Name = 'Zes_529'")).toInt(), 2);
        QCOMPARE(storedMenu(), demoMenu);
        // The tree is read again after the update and shows 13 top-level items starting with
        // "Program".
        QCOMPARE(user::find<QTreeWidget>(FindForm<TF_MenuPr>())->topLevelItemCount(), 13);
        QCOMPARE(user::find<QTreeWidget>(FindForm<TF_MenuPr>())->topLevelItem(0)->text(0), QStringLiteral("Program"));
        QCOMPARE(user::find<QStatusBar>(FindForm<TF_MenuPr>())->currentMessage(), QStringLiteral("OK"));

        // A second update rewrites the same rows.
        QVERIFY(user::click(FindForm<TF_MenuPr>(), QStringLiteral("Zaktualizuj")));
        // This count covers the whole table, so a second update neither duplicates rows nor leaves
        // rows of another module.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM toolSysMenu")).toInt(), rows);
        CheckedForm<TF_MenuPr>()->resize(360, 480);
        SaveSnapshot(FindForm<TF_MenuPr>(), QStringLiteral("menu_information"));
    }

    // The module travels as a parameter, never inside the SQL text.
    void menuInformationBindsItsModule()
    {
        // The spy server records each request's text and parameters; it is reset before and after,
        // so requests of other tests never count.
        RegisterServerSpyOnce();
        ServerSpy::reset();
        DemoServerFolder server;
        ProgramWindows program;
        program.logIn(DemoLogin(true), SpyServer);
        program.chooseDatabase(QStringLiteral("KADRY_DEMO"));
        program.chooseUnit(2);
        // Requests from logging in and choosing are dropped; only those of the menu window are
        // checked.
        ServerSpy::requests.clear();
        program.main->ExecuteActionByName(QStringLiteral("InfMenu"));
        QVERIFY(FindForm<TF_MenuPr>());
        QVERIFY(user::click(FindForm<TF_MenuPr>(), QStringLiteral("Zaktualizuj")));
        QCOMPARE(user::find<QStatusBar>(FindForm<TF_MenuPr>())->currentMessage(), QStringLiteral("OK"));
        const QVariant moduleId(FindModuleId());
        // literal catches a module number written into the SQL; condition picks each request that
        // filters on IDMod, which must then carry the module id among its bound parameters.
        const QRegularExpression literal(QStringLiteral("IDMod\\s*=\\s*\\d"));
        const QRegularExpression condition(QStringLiteral("WHERE\\s+IDMod\\s*="));
        int conditions = 0;
        for (const data::Request& request : std::as_const(ServerSpy::requests)) {
            QVERIFY2(!request.text.contains(literal), qPrintable(request.text));
            if (!request.text.contains(condition))
                continue;
            ++conditions;
            QVERIFY2(std::any_of(request.parameters.cbegin(), request.parameters.cend(),
                                 [&](const data::Parameter& p) { return p.value == moduleId; }),
                     qPrintable(request.text));
        }
        QVERIFY(conditions >= 3); // the tree read, the reset of the marks, the rows to write
        ServerSpy::reset();
    }

    void readOnlyMenuInformationWritesNothing()
    {
        DemoServerFolder server;
        ProgramWindows program;
        program.logIn(DemoLogin(false));
        program.chooseDatabase(QStringLiteral("KADRY_DEMO"));
        program.chooseUnit(1);
        program.main->ExecuteActionByName(QStringLiteral("InfMenu"));
        QVERIFY(FindForm<TF_MenuPr>());
        QVERIFY(CheckedForm<TF_MenuPr>()->ReadOnly());
        QCOMPARE(user::find<QTreeWidget>(FindForm<TF_MenuPr>())->topLevelItemCount(), 13); // the demo's menu, shown to a reader too
        // Deleting every row below the top level makes a write visible: after a reader's update
        // click the table must still hold only the 13 top-level rows.
        program.module->SERWER->executeText(QStringLiteral("DELETE FROM toolSysMenu WHERE Poziom > 0"));
        QVERIFY(user::click(FindForm<TF_MenuPr>(), QStringLiteral("Zaktualizuj")));
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM toolSysMenu")).toInt(), 13);
    }
};

// A full application object, since these tests create, show and click windows.
QTEST_MAIN(TestWorkDatabase)
#include "tst_work_database.moc"
