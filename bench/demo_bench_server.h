#pragma once
// The demo server of a benchmark: made in a folder of its own with the stand-in
// procedures registered, and reached as the demo administrator.

#include "platform/data/connection.h"
#include "platform/embedded/embedded_server.h"
#include "workdb/demo_server.h"
#include "workdb/procedures.h"

#include <QtCore/QString>

namespace bench {

inline void PrepareDemoServer(const QString& folder)
{
    data::sqlite::registerEmbeddedServer();
    workdb::registerStandInProcedures();
    workdb::prepareDemoServer(folder, workdb::demoLogins(), {data::sqlite::PasswordCost::Minimal});
}

inline QString DemoDatabaseFile(const QString& folder)
{
    return data::sqlite::ServerFolder(folder).databaseFile(QString::fromLatin1(workdb::DemoDatabaseName));
}

inline void OpenDemoDatabase(data::Connection& connection, const QString& folder)
{
    data::ConnectionParams params;
    params.server = QString::fromLatin1(data::EmbeddedServerName);
    for (const workdb::DemoLogin& login : workdb::demoLogins())
        if (login.sysAdmin) {
            params.user = login.login;
            params.password = login.password;
        }
    params.database = QString::fromLatin1(workdb::DemoDatabaseName);
    connection.setParams(params);
    connection.open(data::sqlite::makeEmbeddedBackend({folder, 0}));
}

} // namespace bench
