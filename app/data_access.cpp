/*
 * Registers the data backends and procedures, then builds the demo server, turning any failure
 * into a logged warning and a Polish dialog instead of an exception. PrepareDemoServer tells a
 * refused upgrade of existing databases, whose message lists each refusal, apart from any other
 * error, which is reported as a failure to create the server; both return false. SetUpDataAccess
 * always registers first, then prepares.
 */
#include "app/data_access.h"

#include "contracts/bill_recomputation.h"
#include "core/f_dialog.h"
#include "platform/data/odbc/odbc_backend.h"
#include "platform/embedded/embedded_server.h"
#include "workdb/demo_server.h"
#include "workdb/procedures.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <exception>

void RegisterDataAccess()
{
    data::sqlite::registerEmbeddedServer();
    data::odbc::registerSqlServer();
    workdb::registerStandInProcedures();
}

bool PrepareDemoServer()
{
    try {
        workdb::prepareEmbeddedServer(bill::RecomputeEveryBill);
        return true;
    } catch (const workdb::UpgradeRefused& refused) {
        qWarning().noquote() << "Serwer wbudowany:" << refused.what();
        ShowDialog(QStringLiteral("Serwer wbudowany"),
                   QStringLiteral("\r\nNie można zaktualizować baz danych serwera wbudowanego w folderze %1 do wersji "
                                  "programu:\r\n%2\r\nLogowanie do tych baz nie będzie możliwe, dopóki ich aktualizacja "
                                  "się nie powiedzie; pozostałe bazy serwera (WBUDOWANY) są dostępne.")
                       .arg(QDir::toNativeSeparators(data::sqlite::embeddedServerFolder()),
                            refused.refusals().join(QStringLiteral("\r\n"))),
                   2, true);
        return false;
    } catch (const std::exception& error) {
        // what() is read as UTF-8 so Polish text in the error reaches the log and dialog intact.
        const QString reason = QString::fromUtf8(error.what());
        qWarning().noquote() << "Serwer wbudowany:" << reason;
        ShowDialog(QStringLiteral("Serwer wbudowany"),
                   QStringLiteral("\r\nNie można utworzyć serwera wbudowanego w folderze %1:\r\n%2\r\n"
                                  "Logowanie do serwera (WBUDOWANY) nie będzie możliwe.")
                       .arg(QDir::toNativeSeparators(data::sqlite::embeddedServerFolder()), reason),
                   2, true);
        return false;
    }
}

bool SetUpDataAccess()
{
    RegisterDataAccess();
    return PrepareDemoServer();
}
