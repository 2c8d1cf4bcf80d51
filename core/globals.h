#pragma once
// The program's globals: one instance each for the whole run, given their first
// values by InitGlobals at start-up and changed only by the windows that own them.

#include <QtCore/QString>

extern int CurrentJK;              // chosen calculation unit (employer); -1 when none
extern QString CurrentDatabase;    // chosen work database; "MASTER" while logging in
extern QString LoginName;          // server login typed at login, in upper case
extern QString RestrictedLogin;    // LoginName when the unit restricts access to persons, else empty
extern QString PickerCaller;       // name of the window that opened a person picker
extern int ReportNumber;           // report number handed to the summaries window
extern int CsvOperation;           // export code handed to the CSV dialog
extern QString TemplatesFolder;    // report templates (core/templates_folder.h)
extern QString WaitCaption;        // caption of the wait window

// Fixes the process's number and date formats (they never follow the system's
// regional settings) and gives the globals above their first values.
void InitGlobals();

// The folder of the program file (R27_PROGRAM_DIR when set), with a trailing "/".
QString ProgramFolder();

// The program's version, four numbers ("1.0.0.1"), as the build gives it.
QString ProgramFileVersion();
