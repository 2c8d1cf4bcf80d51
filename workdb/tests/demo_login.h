#pragma once
// A connection to the demo work database of a demo server folder, as a demo login;
// a demo built for a fixed day; its amounts in grosze.

#include "platform/data/connection.h"
#include "platform/data/dataset.h"
#include "platform/embedded/embedded_server.h"
#include "workdb/demo_server.h"

#include <QtCore/QDate>
#include <cmath>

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

// Builds the demo server in `serverFolder` with its dated rows laid for `today`
// and, when it was created, logs `connection` in as the first demo login.
inline workdb::DemoServerOutcome BuildDemoForDay(data::Connection& connection, const QString& serverFolder,
                                                 const QDate& today)
{
    workdb::DemoServerOptions options{data::sqlite::PasswordCost::Minimal};
    options.today = today;
    const workdb::DemoServerOutcome outcome = workdb::prepareDemoServer(serverFolder, workdb::demoLogins(), options);
    if (outcome == workdb::DemoServerOutcome::Created)
        LogInToDemo(connection, serverFolder, workdb::demoLogins().first());
    return outcome;
}

// An amount in grosze.
inline qint64 Grosze(const data::Field& field)
{
    return std::llround(field.asFloat() * 100);
}

} // namespace workdb_test
