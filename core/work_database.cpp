/*
 * Lets the user pick a work database on the server and then a calculation unit inside it, keeping
 * the shared state `CurrentDatabase`, `CurrentJK`, `RestrictedLogin` and `ModuleId` in step with
 * both choices. `InstallDatabaseChoice` must run first: it creates the `SP_JK` data set, registers
 * the sysadmin query and wires the two choice handlers. `LoadDatabaseList` fills the database
 * choice. `WybrBazaChange` then resets state, switches the shared connection with a Use statement,
 * checks the database, reopens `SP_JK` for the login and restores the remembered unit before
 * calling `WybrJKClick`. `WybrJKClick` sets `CurrentJK` through `SetCurrentJK`, re-enables the
 * actions and may open the due-changes window.
 */
#include "core/work_database.h"

#include "core/ado_factory.h"
#include "core/child_windows.h"
#include "core/f_dane.h"
#include "core/f_dialog.h"
#include "core/f_glowny.h"
#include "core/globals.h"
#include "core/menu_rights.h"
#include "core/shared_data.h"
#include "core/subsystem_hooks.h"
#include "core/text_routines.h"
#include "core/u_SysExceptions.h"
#include "platform/settings/settings.h"

#include <QtCore/QDate>
#include <QtWidgets/QMdiArea>
#include <algorithm>

// Starts at -1 and is reassigned only for logins that are not sysadmins in `WybrBazaChange`; for a
// sysadmin it keeps whatever value it had before.
int ModuleId = -1;

namespace {

const QString DataBaseSection = QStringLiteral("DataBase");
const QString UnitSection = QStringLiteral("JednKalk");
const QString CurrentValue = QStringLiteral("Current");
// Names removed from the offered list; `contains` compares them case-sensitively.
const QStringList SystemDatabases = {QStringLiteral("master"), QStringLiteral("pubs"), QStringLiteral("model"),
                                     QStringLiteral("tempdb"), QStringLiteral("msdb")};

// Whether the login is a member of the server role sysadmin: the members are
// collected in a temporary table and the login is looked up there, bound as a
// parameter so that it never becomes part of the SQL text.
const QString LoginIsAdminSql = QStringLiteral(
    "IF OBJECT_ID('tempdb..#Temp_GetSysAdmins') IS NOT NULL DROP TABLE #Temp_GetSysAdmins\r\n"
    "CREATE TABLE #Temp_GetSysAdmins (ServerRole sysname, MemberName sysname, MemberSID varbinary(85))\r\n"
    "INSERT INTO #Temp_GetSysAdmins EXEC sp_helpsrvrolemember 'sysadmin'\r\n"
    "SELECT Jest=CASE WHEN EXISTS (SELECT * FROM #Temp_GetSysAdmins WHERE MemberName=:wLogin) THEN 1 ELSE 0 END\r\n");

// One declared column of `SP_JK`; `size` is non-zero only for text columns in the table below.
struct UnitField {
    const char* name;
    data::FieldType type;
    int size;
};

// The columns that "fk_JKUz_Akt;1" must return, by name.
const UnitField UnitFields[] = {
    {"JK", data::FieldType::SmallInt, 0}, {"Nazwa", data::FieldType::Text, 30},
    {"NazwaFirmy", data::FieldType::Text, 255}, {"Ulica", data::FieldType::Text, 50},
    {"Miasto", data::FieldType::Text, 40}, {"KodPocztowy", data::FieldType::Text, 10},
    {"IDKraju", data::FieldType::Text, 3}, {"IDwojewodztwa", data::FieldType::Text, 3},
    {"GminaDzielnica", data::FieldType::Text, 255}, {"NIP", data::FieldType::Text, 19},
    {"Regon", data::FieldType::Text, 14}, {"KsiegiRach", data::FieldType::Text, 255},
    {"Osobowosc", data::FieldType::Text, 255}, {"Telefon", data::FieldType::Text, 24},
    {"Fax", data::FieldType::Text, 24}, {"WWW", data::FieldType::Text, 50},
    {"EMAIL", data::FieldType::Text, 50}, {"DataBlokady", data::FieldType::DateTime, 0},
    {"IDBazy", data::FieldType::Integer, 0}, {"Aktualizacja", data::FieldType::DateTime, 0},
    {"Uzytkownik", data::FieldType::Text, 20}, {"k45", data::FieldType::Boolean, 0},
    {"konto490", data::FieldType::Text, 30}, {"NumDow", data::FieldType::Word, 0},
    {"AutRezNum", data::FieldType::Boolean, 0}, {"K_Akwizytorzy", data::FieldType::Boolean, 0},
    {"K_Region", data::FieldType::Boolean, 0}, {"K_IDDystrybutora", data::FieldType::Boolean, 0},
    {"NrMag", data::FieldType::SmallInt, 0}, {"TerminZaplatyZ", data::FieldType::Word, 0},
    {"Operacja", data::FieldType::Word, 0}, {"NazwaBanku", data::FieldType::Text, 200},
    {"KontoBankowe", data::FieldType::Text, 40}, {"szcz490", data::FieldType::Boolean, 0},
    {"BazaCzynsze", data::FieldType::Text, 50}, {"WplatyKasaCzynsze", data::FieldType::Boolean, 0},
    {"CzynszeFK1", data::FieldType::Boolean, 0}, {"Nie8", data::FieldType::Boolean, 0},
    {"konto701", data::FieldType::Text, 30}, {"ProwadziK", data::FieldType::Boolean, 0},
    {"KontrOd", data::FieldType::Integer, 0}, {"KontrDo", data::FieldType::Integer, 0},
    {"AutKorekty", data::FieldType::Boolean, 0}, {"NieZw", data::FieldType::Boolean, 0},
    {"MK", data::FieldType::Boolean, 0}, {"PP", data::FieldType::Boolean, 0},
    {"PracWJK", data::FieldType::Boolean, 0}, {"KontoSwn", data::FieldType::Text, 30},
    {"KontoSma", data::FieldType::Text, 30}, {"DataP", data::FieldType::DateTime, 0},
    {"DataW", data::FieldType::DateTime, 0},
};

// Held as a `QPointer`, so `SP_JK` yields null if the data set is destroyed, and also before
// `InstallDatabaseChoice` has run.
QPointer<data::DataSet> unitDataSet;

TfGlowny& mainWindow() { return *CheckedForm<TfGlowny>(); }

void openDueChangesWindow()
{
    // The opener may be empty, and it is called only when it tests true.
    if (const DueChangesOpener& open = DueChangesWindowOpener())
        open();
}

void clearUnitChoice() { mainWindow().ChooseUnit(-1); }

// Rebuilds the unit choice from every row of `SP_JK` as (JK, Nazwa) pairs; afterwards the cursor
// is left at eof.
void fillUnitList()
{
    QList<TfGlowny::Unit> offered;
    data::DataSet* units = SP_JK();
    for (units->first(); !units->eof(); units->next())
        offered.append({units->field(QStringLiteral("JK")).asInteger(), units->field(QStringLiteral("Nazwa")).asString()});
    mainWindow().ShowUnits(offered);
}

// Closes the data set first so that the new connection and both parameters take effect on the next
// open. Sysadmins pass 0 and an empty login.
void reopenUnits(int moduleId, const QString& login)
{
    data::DataSet* units = SP_JK();
    units->close();
    units->setConnection(CheckedForm<TBazaDanych>()->SERWER);
    units->param(QStringLiteral("@W_IDMod")).setValue(moduleId);
    units->param(QStringLiteral("@W_Login")).setValue(login);
    units->open();
    fillUnitList();
}

// Selects the unit of that number; nothing when the list has none.
void selectUnit(int jk)
{
    mainWindow().ChooseUnit(jk);
}

// Formats the version as major.minor.sub, with both minor parts padded to three digits: 2, 5 and
// 17 give "2.005.017". If the query throws, the version stays cleared as `WybrBazaChange` left it.
void readDatabaseVersion()
{
    std::unique_ptr<data::DataSet> version;
    if (!NewAdoDataSet(version))
        return;
    try {
        version->setCommandText(QStringLiteral("SELECT * FROM toolSysVersion WHERE Del = 0"));
        version->open();
        if (!version->isEmpty())
            mainWindow().DatabaseVersion = QString::asprintf("%d.%.3d.%.3d",
                                                             version->field(QStringLiteral("NrGlowny")).asInteger(),
                                                             version->field(QStringLiteral("NrPodrzedny_1")).asInteger(),
                                                             version->field(QStringLiteral("NrPodrzedny_2")).asInteger());
    } catch (const std::exception&) {
        // A database without a readable version shows none.
    }
}

bool isListedDatabase(const QString& name)
{
    return mainWindow().OffersDatabase(name);
}

// A database counts as one of this system only when the sysobjects query returns exactly two rows,
// one for fktPlanKont and one for kdsParametry.
bool holdsIdentifyingTables()
{
    std::unique_ptr<data::DataSet> check;
    NewAdoDataSet(check);
    check->setCommandText(
        QStringLiteral("SELECT name FROM sysobjects WHERE name = 'fktPlanKont' OR name = 'kdsParametry'"));
    check->open();
    const bool valid = check->recordCount() == 2;
    check->close();
    return valid;
}

// Counts the insurance rows of the current unit's employees whose DataA is today or earlier, where
// the employee was not dismissed before DataA; a missing dismissal date counts as still employed.
// Any positive count opens the window.
void offerDueChanges()
{
    data::DataSet* scratch = CheckedForm<TBazaDanych>()->qPom;
    try {
        scratch->close();
        scratch->setCommandText(
            QStringLiteral("SELECT Il=Count(*) FROM kdtUbezpieczenia s INNER JOIN tblPracownicy p ON "
                           "s.UID_tblPracownicy=p.UID WHERE (p.JK=%1) AND (s.DataA<='%2') AND "
                           "(IsNull(p.DataZwolnienia,s.DataA)>=s.dataA)")
                .arg(CurrentJK)
                .arg(DateToSqlText(QDate::currentDate())));
        scratch->open();
        const bool due = scratch->field(QStringLiteral("Il")).asInteger() > 0;
        scratch->close();
        if (due)
            openDueChangesWindow();
    } catch (const std::exception&) {
        // No offer when the count or the window fails.
    }
    // Closing again leaves the shared scratch query closed even after an exception.
    scratch->close();
}

// When `RestrictedLogin` is empty, it is set to the login only if the unit's kdsParametry row has
// OgrDostep and the login is not a sysadmin. When it is already set, it is cleared if the unit
// does not restrict. A non-admin login arrives here already restricted by `WybrBazaChange`, so
// only a unit without OgrDostep frees it.
void decideRestrictedLogin()
{
    data::DataSet* scratch = CheckedForm<TBazaDanych>()->qPom;
    scratch->close();
    scratch->setCommandText(QStringLiteral("SELECT * FROM kdsParametry WHERE JK=%1").arg(CurrentJK));
    scratch->open();
    const bool restricts = !scratch->isEmpty() && scratch->field(QStringLiteral("OgrDostep")).asBoolean();
    scratch->close();
    if (RestrictedLogin.isEmpty()) {
        if (restricts && !IsLoginSysAdmin(LoginName))
            RestrictedLogin = LoginName;
    } else if (!restricts) {
        RestrictedLogin.clear();
    }
}

} // namespace

// Doubles every embedded double quote, so a"b becomes Use "a""b".
QString UseStatement(const QString& name)
{
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return QStringLiteral("Use \"%1\"").arg(quoted);
}

data::DataSet* SP_JK() { return unitDataSet.data(); }

// Parameters and fields are declared before the first open. The named statement stored here is
// what `IsLoginSysAdmin` later runs.
void InstallDatabaseChoice(TfGlowny& main)
{
    data::DataSet* units = NewSharedProcedure(&main, QStringLiteral("SP_JK"), QStringLiteral("fk_JKUz_Akt;1"),
                                              data::DataSet::DefaultTimeoutSeconds);
    units->parameters().add(QStringLiteral("@W_IDMod"), data::FieldType::Integer);
    units->parameters().add(QStringLiteral("@W_Login"), data::FieldType::Text, 20);
    for (const UnitField& field : UnitFields)
        units->declareField(QLatin1String(field.name), field.type, field.size);
    unitDataSet = units;

    main.SetStatement(QStringLiteral("LoginIsAdmin"), LoginIsAdminSql);
    main.OnContextChosen(WybrBazaChange, WybrJKClick);
}

// If no data set can be created, an empty list is shown. The names are re-sorted
// case-insensitively, and the remembered database is chosen only when a setting exists.
void LoadDatabaseList()
{
    SetStatusText(QStringLiteral("Ładowanie listy dostępnych baz..."));
    QStringList names;
    std::unique_ptr<data::DataSet> list;
    if (NewAdoDataSet(list)) {
        list->setCommandText(QStringLiteral("SELECT Name FROM sysdatabases ORDER BY Name"));
        list->open();
        for (list->first(); !list->eof(); list->next())
            names.append(list->field(QStringLiteral("Name")).asString());
        list->close();
    }
    names.removeIf([](const QString& name) { return SystemDatabases.contains(name); });
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });

    TfGlowny& main = mainWindow();
    main.ShowDatabases(names);
    const QString remembered = ReadSetting(DataBaseSection, CurrentValue);
    if (remembered != SettingMissing) {
        main.ChooseDatabase(remembered);
        main.FocusDatabaseChoice();
    }
    SetStatusText(QStringLiteral("OK"));
}

// Returns false for an empty or unlisted name, leaving the status text unchanged. The Use
// statement runs before the table check, so after a rejected database the shared connection stays
// on it.
bool SetCurrentDatabase(const QString& name)
{
    SetStatusText(QStringLiteral("Ustawianie bieżącej bazy..."));
    if (name.isEmpty() || !isListedDatabase(name))
        return false;
    std::unique_ptr<data::Command> use;
    NewAdoCommand(use);
    use->setCommandText(UseStatement(name));
    use->execute();
    if (!holdsIdentifyingTables()) {
        ShowDialog(QStringLiteral("R27-MOVITZ"),
                   QStringLiteral("\r\nWybrana baza robocza nie jest prawidłowa dla programu lub brak uprawnień !!!"), 2,
                   true);
        return false;
    }
    SetStatusText(QStringLiteral("OK"));
    return true;
}

// Binds the login to :wLogin in the stored statement, and a Jest of 1 means the login is a
// sysadmin member. Returns false when no data set can be created.
bool IsLoginSysAdmin(const QString& login)
{
    std::unique_ptr<data::DataSet> members;
    if (!NewAdoDataSet(members))
        return false;
    members->setCommandText(mainWindow().Statement(QStringLiteral("LoginIsAdmin")));
    members->param(QStringLiteral("wLogin")).setValue(login);
    members->open();
    const bool admin = members->field(QStringLiteral("Jest")).asInteger() == 1;
    members->close();
    return admin;
}

// Only database errors are turned into -1; other exceptions propagate to the caller.
int FindModuleId()
{
    std::unique_ptr<data::DataSet> module;
    if (!NewAdoDataSet(module))
        return -1;
    try {
        module->setCommandText(QStringLiteral("SELECT IDMod FROM toolModuly WHERE Klucz = :wKlucz"));
        module->param(QStringLiteral("wKlucz")).setValue(ModuleKey);
        module->open();
        return module->isEmpty() ? -1 : module->field(QStringLiteral("IDMod")).asInteger();
    } catch (const data::DatabaseError&) {
        return -1;
    }
}

// An empty choice is ignored. State is cleared before the switch, so a failed switch leaves no
// database, no unit, an empty unit list and disabled actions.
void WybrBazaChange()
{
    TfGlowny& main = mainWindow();
    const QString name = main.ChosenDatabase();
    if (name.isEmpty())
        return;
    main.repaint();
    CurrentDatabase.clear();
    CurrentJK = -1;
    main.DatabaseVersion.clear();
    // Nothing may open on a half-chosen database, and no right of the previous
    // database may carry over into this one.
    main.EnableActions(false);
    ResetAccessLevels(main);

    if (!SetCurrentDatabase(name)) {
        SP_JK()->close();
        main.ShowUnits({});
        main.EnableActions(false);
        return;
    }
    WriteSetting(DataBaseSection, CurrentValue, name);
    CurrentDatabase = name;
    readDatabaseVersion();

    // Sysadmins see every unit, with no menu rights applied and no restriction. Other logins get
    // the module's menu rights and a unit list filtered by module and login, and they start
    // restricted until `decideRestrictedLogin` clears it.
    if (IsLoginSysAdmin(LoginName)) {
        reopenUnits(0, QString());
        RestrictedLogin.clear();
    } else {
        ModuleId = FindModuleId();
        ApplyMenuRights(main, ModuleId, LoginName);
        reopenUnits(ModuleId, LoginName);
        RestrictedLogin = LoginName;
    }

    // A remembered value that is not a number selects -1, which chooses nothing.
    const QString remembered = ReadSetting(UnitSection, CurrentValue);
    if (remembered != SettingMissing) {
        bool isNumber = false;
        const int jk = remembered.toInt(&isNumber);
        selectUnit(isNumber ? jk : -1);
    } else {
        clearUnitChoice();
    }
    // Called directly so that `CurrentJK` and the restriction follow the preselected unit without
    // a click.
    WybrJKClick();
    main.FocusUnitChoice();
}

// Actions are enabled even when no unit is chosen; the due-changes check runs only for a positive
// `CurrentJK`.
void WybrJKClick()
{
    TfGlowny& main = mainWindow();
    if (main.UnitChosen())
        SetCurrentJK();
    else
        CurrentJK = -1;
    main.EnableActions(true);
    main.mdiArea()->viewport()->update();
    if (CurrentJK <= 0)
        return;
    offerDueChanges();
}

void SetCurrentJK()
{
    try {
        const int chosen = mainWindow().ChosenUnit();
        // Moves `SP_JK` to the row of the chosen unit, and `CurrentJK` is then read from the
        // current row.
        SP_JK()->locate(QStringLiteral("JK"), chosen);
        CurrentJK = SP_JK()->field(QStringLiteral("JK")).asInteger();
        // A non-positive unit number is treated as no unit and is neither remembered nor used to
        // decide the restriction.
        if (CurrentJK <= 0) {
            CurrentJK = -1;
            clearUnitChoice();
            return;
        }
        WriteSetting(UnitSection, CurrentValue, QString::number(CurrentJK));
        decideRestrictedLogin();
        SetStatusText(QStringLiteral("OK"));
    } catch (const std::exception&) {
        SetStatusText(QStringLiteral("Błąd zmiany jednostki kalkulacyjnej"));
        CurrentJK = -1;
        clearUnitChoice();
    }
}
