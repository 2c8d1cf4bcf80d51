#pragma once
// The SQLite ODBC driver (Debian's libsqliteodbc, "SQLite3" in odbcinst.ini) as a
// stand-in server for the generic ODBC mechanics: connecting, binding, fetching,
// diagnostics, NULLs and Unicode run through the driver manager for real.

#include "platform/data/odbc/connection_string.h"
#include "platform/data/odbc/odbc_backend.h"

#include <QtCore/QTemporaryDir>

inline std::unique_ptr<data::Backend> sqliteOdbcBackend(const QString& databaseFile,
                                                        const QString& driver = QStringLiteral("SQLite3"))
{
    data::odbc::OdbcOptions options;
    options.connectionString = [databaseFile, driver](const data::ConnectionParams&) {
        return data::odbc::buildConnectionString({{QStringLiteral("DRIVER"), driver}, {QStringLiteral("Database"), databaseFile}});
    };
    return data::odbc::makeOdbcBackend(options);
}
