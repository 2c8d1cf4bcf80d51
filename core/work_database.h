#pragma once
// The work database and the calculation unit: the main window's two tool-bar
// choices `WybrBaza` (the databases of the server) and `WybrJK` (the units the
// login may use, fed by `SP_JK` on "fk_JKUz_Akt;1"). Choosing a database
// switches the shared connection to it, checks that it is a database of this
// system, reads its version and applies the user's menu rights; choosing a unit
// sets `CurrentJK` and `RestrictedLogin` and offers the due FP/FGŚP changes.

#include <QtCore/QString>

class TfGlowny;
namespace data {
class DataSet;
}

// The program's module in the work database's menu and rights tables; -1 when
// the chosen database does not know the module key.
extern int ModuleId;
inline const QString ModuleKey = QStringLiteral("R27-MOVITZ");

// Creates `SP_JK` and the named statement "LoginIsAdmin" on the main window and
// connects the two choices to their handlers. Run once, after the main window.
void InstallDatabaseChoice(TfGlowny& mainWindow);
data::DataSet* SP_JK();

// "Use" with the database name in double quotes, quoted as an identifier.
QString UseStatement(const QString& name);
void LoadDatabaseList();
bool SetCurrentDatabase(const QString& name);
bool IsLoginSysAdmin(const QString& login);
// The module's identifier by its key in the current database; -1 when not found.
int FindModuleId();
void WybrBazaChange();
void WybrJKClick();
void SetCurrentJK();
