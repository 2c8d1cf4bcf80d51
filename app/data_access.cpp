#include "app/data_access.h"

#include "contracts/bill_recomputation.h"
#include "platform/data/odbc/odbc_backend.h"
#include "platform/data/sqlite/embedded_server.h"
#include "workdb/demo_server.h"
#include "workdb/procedures.h"

#include <QtCore/QDebug>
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
    } catch (const std::exception& error) {
        qWarning().noquote() << "Serwer wbudowany:" << QString::fromUtf8(error.what());
        return false;
    }
}

bool SetUpDataAccess()
{
    RegisterDataAccess();
    return PrepareDemoServer();
}
