/*
 * Runs the program from start to exit. StartProgram sets the globals, the icon, Qt's Polish texts
 * and the file-date format, then shows the splash and checks the data-access library. When that
 * check fails it closes the splash and answers false. Otherwise it runs the splash task, names the
 * application, installs the templates, runs the subsystems' start-up tasks, creates the long-lived
 * windows, shows the disabled main window, waits for the splash and shows the login. RunProgram
 * then runs the message loop and, when it returns, frees the windows.
 */
#include "core/startup.h"

#include "core/ado_version.h"
#include "core/delay.h"
#include "core/f_dane.h"
#include "core/f_dialog.h"
#include "core/f_glowny.h"
#include "core/f_login.h"
#include "core/f_start.h"
#include "core/globals.h"
#include "core/program_icon.h"
#include "core/subsystem_hooks.h"
#include "core/templates_folder.h"
#include "core/work_database.h"
#include "platform/widgets/file_dialog_dates.h"

#include <QtCore/QLibraryInfo>
#include <QtCore/QTranslator>
#include <QtWidgets/QApplication>

namespace {

const QString ApplicationTitle = QStringLiteral("R27-Movitz");

// Qt's own dialogs and controls speak Polish.
void loadPolishTranslations(QApplication& app)
{
    const QString name = QStringLiteral("qtbase_pl");
    // A translator already installed under this name is kept, so a second start adds none.
    if (app.findChild<QTranslator*>(name))
        return;
    auto* translator = new QTranslator(&app);
    translator->setObjectName(name);
    // A file that does not load frees the translator, and Qt's texts stay untranslated.
    if (translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

void showSplash()
{
    auto* splash = new TfStart;
    RememberForm(splash);
    splash->show();
    splash->repaint();
    // Lets the splash paint before the slow start-up work holds up the event loop.
    QCoreApplication::processEvents();
}

void closeSplash()
{
    SetSplashStatus(QStringLiteral("Zamykanie programu..."));
    // Keeps the closing status on screen for four seconds before the splash is freed.
    Delay(4000);
    delete FindForm<TfStart>();
}

void createLongLivedWindows()
{
    RememberForm<TfGlowny>(new TfGlowny);
    if (!FindForm<TfDialog>()) // a start-up task may have had something to say already
        RememberForm<TfDialog>(new TfDialog);
    RememberForm<TfServerLogin>(new TfServerLogin);
    RememberForm<TBazaDanych>(new TBazaDanych);
    InstallDatabaseChoice(*CheckedForm<TfGlowny>());
}

// Maximised and disabled until a login succeeds.
void showMainWindow()
{
    TfGlowny* main = CheckedForm<TfGlowny>();
    main->setEnabled(false);
    main->showMaximized();
    main->repaint();
}

void waitForSplashToGo()
{
    if (auto* form = FindForm<TfStart>())
        form->StartCloseTimer();
    // Handles events, waiting for more, until FindForm no longer finds the splash.
    while (FindForm<TfStart>())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

} // namespace

bool StartProgram(QApplication& app, const SplashTask& whileSplashIsUp)
{
    InitGlobals();
    app.setWindowIcon(ProgramIcon());
    loadPolishTranslations(app);
    widgets::ShowFileDatesInProgramLocale(app);
    showSplash();
    if (CheckADOVersion()) {
        closeSplash();
        return false;
    }
    SetSplashStatus(QStringLiteral("Ładowanie..."));
    if (whileSplashIsUp)
        whileSplashIsUp();
    QCoreApplication::setApplicationName(ApplicationTitle);
    TemplatesFolder = ConfiguredTemplatesFolder(); // the settings file is named after the title
    InstallShippedTemplates(TemplatesFolder);
    RunStartupTasks();
    createLongLivedWindows();
    showMainWindow();
    waitForSplashToGo();
    CheckedForm<TfServerLogin>()->show();
    return true;
}

void EndProgram()
{
    delete FindForm<TBazaDanych>();
    delete FindForm<TfServerLogin>();
    delete FindForm<TfDialog>();
    delete FindForm<TfGlowny>();
}

int RunProgram(QApplication& app, const SplashTask& whileSplashIsUp)
{
    if (!StartProgram(app, whileSplashIsUp))
        return 0;
    const int exitCode = app.exec();
    EndProgram();
    return exitCode;
}
