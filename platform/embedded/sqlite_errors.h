#pragma once
// SQL Server's error records for what SQLite reports, so that the program's
// error handler reads the embedded server's errors as a real server's.

#include "platform/data/provider_error.h"

#include <QtCore/QString>

struct sqlite3;

namespace data::sqlite {

// The records of a failed SQLite call on `db` (result code `rc`) while running
// `sql` on the work database `database`.
ProviderErrorList errorsFromSqlite(sqlite3* db, int rc, const QString& sql, const QString& database);

// One statement error as the provider reports it (number 80040E14 unless the
// native error has its own), source and SQL state filled in.
ProviderErrorRecord serverError(int nativeError, const QString& description);

// A connection failure (80004005).
ProviderErrorRecord connectionError(int nativeError, const QString& description, const QString& sqlState);

// The bounded wait for another connection's lock on the database ran out (1222).
ProviderErrorRecord lockError(const QString& database);

// Whether an error ends only the statement that raised it, the batch going on, as
// SQL Server's with XACT_ABORT OFF: constraints, a division by zero, a text cut
// short, an arithmetic overflow. Any other (a conversion above all) ends the batch.
bool endsStatementOnly(int nativeError);

} // namespace data::sqlite
