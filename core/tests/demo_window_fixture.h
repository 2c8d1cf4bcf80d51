#pragma once
// A fresh copy of the demo work database per test, behind the data module, with a
// shown main window to host the module windows; errors that controls report are
// recorded.

#include "core/tests/demo_server_fixture.h"
#include "platform/widgets/tests/error_recorder.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiArea>

struct DemoWindowFixture {
    PrivateFolders folders;
    std::unique_ptr<QTemporaryDir> serverDir;
    std::unique_ptr<TBazaDanych> module;
    std::unique_ptr<TfGlowny> mainWindow;
    QStringList errors;
    QDate today; // the day the demo's dated rows move to; none: as the scripts write them
    workdb::DemoDatabaseStep computeBills; // none: the bills as the scripts write them

    void start()
    {
        serverDir = std::make_unique<QTemporaryDir>();
        QCOMPARE(MakeDemoServer(serverDir->path(), today, computeBills), workdb::DemoServerOutcome::Created);
        workdb::registerStandInProcedures();
        module = std::make_unique<TBazaDanych>();
        ConnectToDemoServer(*module->SERWER, serverDir->path(), QStringLiteral("KADRY_DEMO"));
        mainWindow = std::make_unique<TfGlowny>();
        mainWindow->setEnabled(true);
        mainWindow->resize(900, 650);
        mainWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow.get()));
        errors.clear();
        widgets_test::recordReportedErrors(errors);
    }

    void stop()
    {
        mainWindow->mdiArea()->closeAllSubWindows();
        mainWindow.reset();
        widgets::setErrorReporter({});
        module.reset();
        serverDir.reset();
    }

    QString value(const QString& sql) const
    {
        data::DataSet q(module->SERWER);
        q.setCommandText(sql);
        q.open();
        return q.isEmpty() ? QStringLiteral("<none>") : q.field(0).isNull() ? QStringLiteral("<null>") : q.field(0).asString();
    }
    void run(const QString& sql) const { module->SERWER->executeText(sql); }
};
