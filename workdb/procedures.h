#pragma once
// Offers the work database's stand-in procedures (":/workdb/procedures/<name>.sql")
// and scalar functions (":/workdb/functions/<name>.sql") to the embedded server.
// Called once at start-up, before the first connection.

namespace workdb {

inline constexpr const char* ProcedureFolder = ":/workdb/procedures/";
inline constexpr const char* FunctionFolder = ":/workdb/functions/";

void registerStandInProcedures();

} // namespace workdb
