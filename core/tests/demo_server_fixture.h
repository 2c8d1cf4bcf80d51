#pragma once
// A demo embedded server in a private folder, with the settings and the program
// folder (error log) private too, and the program's long-lived windows over it.

#include "test_support.h"

#include "core/FU_MenuPr.h"
#include "core/f_dane.h"
#include "core/f_dialog.h"
#include "core/f_glowny.h"
#include "core/f_login.h"
#include "core/globals.h"
#include "core/work_database.h"
#include "platform/data/sqlite/embedded_server.h"
#include "workdb/demo_server.h"
#include "workdb/procedures.h"
#include "workdb/schema.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <sqlite3.h>

inline void RegisterEmbeddedServerOnce()
{
    static const bool registered = [] {
        data::sqlite::registerEmbeddedServer();
        workdb::registerStandInProcedures();
        return true;
    }();
    Q_UNUSED(registered);
}

struct DemoServerFolder : PrivateFolders {
    DemoServerFolder()
    {
        RegisterEmbeddedServerOnce();
        folder = QDir(dir.path()).filePath(QStringLiteral("serwer"));
        qputenv("R27_EMBEDDED_DIR", folder.toLocal8Bit());
        workdb::prepareDemoServer(folder, workdb::demoLogins(), {data::sqlite::PasswordCost::Minimal});
    }
    // A further work database made by the program's schema alone.
    void addWorkDatabase(const QString& name)
    {
        data::sqlite::ServerFolder(folder).createDatabase(name, [](sqlite3* db) { workdb::upgradeSchema(db); });
    }
    void addForeignDatabase(const QString& name)
    {
        data::sqlite::ServerFolder(folder).createDatabase(
            name, [](sqlite3* db) { workdb::runScript(db, QStringLiteral("CREATE TABLE fktPlanKont (a INT)")); });
    }
    QString folder;
};

inline workdb::DemoLogin DemoLogin(bool sysAdmin)
{
    for (const workdb::DemoLogin& login : workdb::demoLogins())
        if (login.sysAdmin == sysAdmin)
            return login;
    return {};
}

// The main window, the message dialog, the login window and the data module,
// created in the program's order, with the database choice installed.
struct ProgramWindows {
    ProgramWindows()
    {
        CurrentJK = -1;
        CurrentDatabase.clear();
        LoginName.clear();
        RestrictedLogin.clear();
        main = new TfGlowny;
        dialog = new TfDialog;
        login = new TfServerLogin;
        module = new TBazaDanych;
        InstallDatabaseChoice(*main);
        RegisterMenuInformationWindow();
        main->show();
    }
    ~ProgramWindows()
    {
        delete module;
        delete login;
        delete dialog;
        delete main;
    }
    // Logs in through the login window.
    void logIn(const workdb::DemoLogin& user)
    {
        login->show();
        login->edServer->setEditText(QStringLiteral("(WBUDOWANY)"));
        login->edUSER->setText(user.login);
        login->edPWD->setText(user.password);
        login->btnCONNECTClick();
    }
    void chooseDatabase(const QString& name)
    {
        main->WybrBaza->setCurrentIndex(main->WybrBaza->findText(name));
        WybrBazaChange();
    }
    void chooseUnit(int jk)
    {
        main->WybrJK->setCurrentIndex(main->WybrJK->findData(jk, Qt::UserRole));
        WybrJKClick();
    }
    QPointer<TfGlowny> main;
    QPointer<TfDialog> dialog;
    QPointer<TfServerLogin> login;
    QPointer<TBazaDanych> module;
};
