#pragma once
// ODBC diagnostic records turned into the provider errors the program knows:
// the numbers (HRESULTs) that SQL Server's OLE DB provider reported, so that the
// error handler's table of known errors and the login window's status texts
// work the same on every backend.
//
// One failing call gives one HRESULT, chosen from its records (callHresult)
// and carried by every record of the call, as the provider did: a duplicate key gives 2627 and "The statement has been
// terminated." (3621), both 80040E14.
//
//   when the call                 SQL state / native error                       HRESULT
//   any                           IM002, IM003, "Can't open lib" (no driver)    800A0E7A
//   any                           28000, 18456..18488 (login refused)            80040E4D
//   opening the connection        anything else                                  80004005
//   a statement                   08xxx (connection lost), 1205 (deadlock)       80004005
//                                 HYT00, HYT01 (time-out)                        80040E31
//                                 HY008 (cancelled)                              80040E4E
//                                 22003, 22001; 8115, 8152, 220, 232 (overflow)  80040E57
//                                 22007, 22008; 241, 242, 245, 295, 8114         80040E07
//                                 22018 from the server                          80040E07
//                                 22018 from the driver (native 0)               80040E21
//                                 07002; 201 (parameter not supplied)            80040E10
//                                 anything else (syntax, 2627, 547, 515 ...)     80040E14
//
// Native errors of the driver's own messages (connection states 08xxx and
// time-outs, which carry the client library's numbers) become 0, and a call
// after which the connection is dead is numbered 80004005 with native errors 0
// (connectionLost), so that a lost connection reads as the provider's
// connection failure (80004005, 0: "Błąd połączenia" in the error handler).

#include "platform/data/provider_error.h"

#include <QtCore/QString>
#include <cstdint>
#include <sql.h>

namespace data::odbc {

namespace hresult {
inline constexpr std::uint32_t ProviderNotFound = 0x800A0E7A; // the driver is not installed
inline constexpr std::uint32_t TimeoutExpired = 0x80040E31;
inline constexpr std::uint32_t Cancelled = 0x80040E4E;
inline constexpr std::uint32_t DataOverflow = 0x80040E57;
} // namespace hresult

struct DiagnosticRecord {
    QString sqlState;
    std::int32_t nativeError = 0;
    QString message; // as the driver wrote it, prefixes included
};
using DiagnosticList = QList<DiagnosticRecord>;

enum class CallKind { Connect, Statement };

// Every record of the handle, in order (SQLGetDiagRec until SQL_NO_DATA).
DiagnosticList readDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle);

// "Login failed" from "[FreeTDS][SQL Server]Login failed".
QString strippedMessage(const QString& message);

// The HRESULT that a failing call of this kind reports for this record.
std::uint32_t hresultFor(CallKind kind, const QString& sqlState, std::int32_t nativeError);

// The HRESULT of a failing call: a missing driver or a refused login wherever
// its record stands, else that of the first record that is not a warning.
std::uint32_t callHresult(CallKind kind, const DiagnosticList& records);

// The records of a failing call as provider errors (all with the call's HRESULT).
ProviderErrorList providerErrors(CallKind kind, const DiagnosticList& records);

// The records of a call that left the connection dead: the provider's
// connection failure (80004005, native error 0) whatever the driver said.
ProviderErrorList connectionLost(ProviderErrorList records);

bool isWarning(const QString& sqlState);

} // namespace data::odbc
