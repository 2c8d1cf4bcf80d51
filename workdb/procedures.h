#pragma once
// Offers the work database's stand-in procedures (":/workdb/procedures/<name>.sql")
// and scalar functions (":/workdb/functions/<name>.sql") to the embedded server.
// Called once at start-up, before the first connection.

struct sqlite3;

namespace workdb {

inline constexpr const char* ProcedureFolder = ":/workdb/procedures/";
inline constexpr const char* FunctionFolder = ":/workdb/functions/";

void registerStandInProcedures();

// Gives a handle the stand-ins' scalar functions (and their refusal, wdb_Odmowa),
// as every connection of the embedded server has them: for the demo's own handle.
void addStandInFunctions(sqlite3* db);

} // namespace workdb
