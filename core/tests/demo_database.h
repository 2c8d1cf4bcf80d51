#pragma once
// The demo work database on a private embedded server, behind the data module,
// with the stand-in procedures and a main window to host the module windows.
// Errors that reach the application's error handler are recorded.

#include "core/f_dane.h"
#include "core/f_glowny.h"
#include "core/globals.h"
#include "core/u_SysExceptions.h"
#include "platform/data/sqlite/embedded_server.h"
#include "test_support.h"
#include "workdb/demo_server.h"
#include "workdb/procedures.h"

#include <memory>

struct DemoDatabase {
    QTemporaryDir serverDir;
    std::unique_ptr<TfGlowny> main;
    QStringList handledErrors;

    void open()
    {
        const auto logins = workdb::demoLogins(QProcessEnvironment());
        QCOMPARE(workdb::prepareDemoServer(serverDir.path(), logins, {data::sqlite::PasswordCost::Minimal}),
                 workdb::DemoServerOutcome::Created);
        workdb::registerStandInProcedures();
        main = std::make_unique<TfGlowny>();
        main->setEnabled(true); // as after a login
        BazaDanych = new TBazaDanych;
        data::ConnectionParams params;
        params.server = QString::fromLatin1(data::sqlite::EmbeddedServerName);
        params.user = logins[0].login;
        params.password = logins[0].password;
        params.database = QStringLiteral("MASTER");
        BazaDanych->SERWER->setParams(params);
        BazaDanych->SERWER->open(data::sqlite::makeEmbeddedBackend({serverDir.path(), 0}));
        BazaDanych->SERWER->executeText(QStringLiteral("Use \"KADRY_DEMO\""));
        SetAppExceptionHandler([this](const QObject*, const std::exception& error) {
            handledErrors << QString::fromUtf8(error.what());
        });
    }

    void close()
    {
        SetAppExceptionHandler({});
        delete BazaDanych;
        BazaDanych = nullptr;
        main.reset();
    }

    // The first column of the first row of a query.
    QVariant value(const QString& sql) const
    {
        data::DataSet query(BazaDanych->SERWER);
        query.setCommandText(sql);
        query.open();
        return query.isEmpty() ? QVariant() : query.field(0).value();
    }

    void execute(const QString& sql) const { BazaDanych->SERWER->executeText(sql); }
};
