#pragma once
// Qt's file dialogs show the files' modification dates in the system's locale (the
// environment's, often English), not in the one the program sets as QLocale's
// default. Installed on the application, this makes every file dialog of Qt's own
// widgets show them in the program's locale.

class QCoreApplication;

namespace widgets {

void ShowFileDatesInProgramLocale(QCoreApplication& app);

} // namespace widgets
