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

#include <QtCore/QLibraryInfo>
#include <QtCore/QTranslator>
#include <QtWidgets/QApplication>

namespace {

const QString ApplicationTitle = QStringLiteral("R27-Movitz");

// Qt's own dialogs and controls speak Polish.
void loadPolishTranslations(QApplication& app)
{
    const QString name = QStringLiteral("qtbase_pl");
    if (app.findChild<QTranslator*>(name))
        return;
    auto* translator = new QTranslator(&app);
    translator->setObjectName(name);
    if (translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

void showSplash()
{
    fStart = new TfStart;
    fStart->show();
    fStart->repaint();
    QCoreApplication::processEvents();
}

void closeSplash()
{
    SetSplashStatus(QStringLiteral("Zamykanie programu..."));
    Delay(4000);
    delete fStart;
}

void createLongLivedWindows()
{
    fGlowny = new TfGlowny;
    if (!fDialog) // a start-up task may have had something to say already
        fDialog = new TfDialog;
    fServerLogin = new TfServerLogin;
    BazaDanych = new TBazaDanych;
    InstallDatabaseChoice(*fGlowny);
}

// Maximised and disabled until a login succeeds.
void showMainWindow()
{
    fGlowny->setEnabled(false);
    fGlowny->showMaximized();
    fGlowny->repaint();
}

void waitForSplashToGo()
{
    if (fStart)
        fStart->StartCloseTimer();
    while (fStart)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

} // namespace

bool StartProgram(QApplication& app, const SplashTask& whileSplashIsUp)
{
    InitGlobals();
    app.setWindowIcon(ProgramIcon());
    loadPolishTranslations(app);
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
    fServerLogin->show();
    return true;
}

void EndProgram()
{
    delete BazaDanych;
    delete fServerLogin;
    delete fDialog;
    delete fGlowny;
}

int RunProgram(QApplication& app, const SplashTask& whileSplashIsUp)
{
    if (!StartProgram(app, whileSplashIsUp))
        return 0;
    const int exitCode = app.exec();
    EndProgram();
    return exitCode;
}
