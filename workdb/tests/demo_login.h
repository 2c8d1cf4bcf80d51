#pragma once
// A connection to the demo work database of a demo server folder, as a demo login.

#include "platform/data/connection.h"
#include "platform/data/sqlite/embedded_server.h"
#include "workdb/demo_server.h"

namespace workdb_test {

inline void LogInToDemo(data::Connection& connection, const QString& serverFolder, const workdb::DemoLogin& login)
{
    data::ConnectionParams params;
    params.server = QString::fromLatin1(data::EmbeddedServerName);
    params.user = login.login;
    params.password = login.password;
    params.database = QString::fromLatin1(workdb::DemoDatabaseName);
    connection.setParams(params);
    connection.open(data::sqlite::makeEmbeddedBackend({serverFolder, 0}));
}

} // namespace workdb_test
