#pragma once
// The SQL Server backend: the program's one connection to a real SQL Server,
// through the unixODBC driver manager and the FreeTDS driver (Debian's tdsodbc,
// registered in /etc/odbcinst.ini under the name "FreeTDS"; nothing in the
// user's home is needed).
//
// - Login: server, login, password, initial database, language and application
//   name of the login window, TDS 7.4, UTF-8, login time-out of the connection
//   parameters (90 s). The password goes to the driver once and is not kept.
// - Statements run one at a time with every parameter bound (SQLBindParameter);
//   ":name" markers, and "@name" ones that name a given parameter, become "?";
//   procedures are called as "EXEC name @P=?,..." with named parameters. All
//   result sets and row counts are read to the end before execute() returns, so
//   several open data sets never need more than one active statement.
// - Types: decimal, numeric, money as Currency read from the server's text,
//   datetime/smalldatetime/date as QDateTime, uniqueidentifier as braced
//   upper-case text, char and nchar types as Unicode, bit as Boolean.
// - Failures throw DatabaseError with every diagnostic record, numbered as
//   SQL Server's OLE DB provider numbered them (diagnostics.h). Opening the
//   connection fails with 80040E4D when the login is refused, 800A0E7A when the
//   driver is not installed, and 80004005 for everything else (no such server,
//   no answer within the time-out).

#include "platform/data/backend.h"

#include <functional>
#include <memory>

namespace data::odbc {

struct OdbcOptions {
    // The connection string for the login; empty optional = cannot be built.
    // By default the SQL Server string for the FreeTDS driver.
    std::function<std::optional<QString>(const ConnectionParams&)> connectionString;
};

std::unique_ptr<Backend> makeOdbcBackend(OdbcOptions options = {});

// Registers the SQL Server backend with data::Connection for every server name
// except the embedded server's.
void registerSqlServer();

} // namespace data::odbc
