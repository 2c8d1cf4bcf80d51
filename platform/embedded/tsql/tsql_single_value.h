#pragma once
// The value of a subquery used as a value (see tsql_single_value.cpp).

struct sqlite3;

namespace data::sqlite::tsql {

// Registers tsql_single_value(x) with the connection.
void registerSingleValue(sqlite3* db);

} // namespace data::sqlite::tsql
