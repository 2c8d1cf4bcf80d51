/*
 * Reads every diagnostic record of an ODBC handle and turns them into the provider errors the rest
 * of the program handles. readDiagnostics collects the records in order. providerErrors picks one
 * HRESULT for the whole call through callHresult, which lets a missing driver or a refused login
 * win wherever its record stands and otherwise asks hresultFor about the first record that is not
 * a warning. Each record then becomes one error carrying that number, with its bracketed prefixes
 * stripped. connectionLost renumbers an already built list once the connection has died.
 */
#include "platform/data/odbc/diagnostics.h"

#include "platform/data/connection.h"

#include <sqlext.h>
#include <vector>

namespace data::odbc {

namespace {

// `length` counts UTF-16 code units; the cast treats SQLWCHAR as a 16-bit unit.
QString fromWide(const SQLWCHAR* text, qsizetype length)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text), length);
}

// A native number in the login range counts even under another state, e.g. ("08001", 18456) is a
// refusal.
bool isLoginRefusal(const QString& state, std::int32_t native)
{
    return state == u"28000" || (native >= 18450 && native <= 18488);
}

// These states carry the client library's numbers rather than the server's, so providerErrors sets
// their native error to 0.
bool isConnectionState(const QString& state)
{
    return state.startsWith(QLatin1String("08")) || state == u"HYT00" || state == u"HYT01";
}

bool nativeIn(std::int32_t native, std::initializer_list<std::int32_t> list)
{
    return std::find(list.begin(), list.end(), native) != list.end();
}

// unixODBC takes a driver name that odbcinst.ini does not know for a library
// file and reports "Can't open lib" as a mere warning.
bool isDriverMissing(const DiagnosticRecord& record)
{
    return record.sqlState == u"IM002" || record.sqlState == u"IM003"
           || (record.message.contains(QLatin1String("[Driver Manager]"))
               && record.message.contains(QLatin1String("Can't open lib")));
}

} // namespace

// Drivers order a call's records by their own rules (FreeTDS puts "Unable to
// connect" before the server's "Login failed"), so the kinds that decide a
// connection's answer are looked for among all records.
std::uint32_t callHresult(CallKind kind, const DiagnosticList& records)
{
    // The missing driver is tested first, so it wins even when another record also looks like a
    // refused login.
    if (std::any_of(records.begin(), records.end(), isDriverMissing))
        return hresult::ProviderNotFound;
    for (const DiagnosticRecord& r : records) {
        if (isLoginRefusal(r.sqlState, r.nativeError))
            return data::hresult::LoginFailed;
    }
    // Skipping warnings keeps an informational 01xxx record that stands ahead of the real error
    // from choosing the HRESULT.
    const auto firstError = std::find_if(records.begin(), records.end(),
                                         [](const DiagnosticRecord& r) { return !isWarning(r.sqlState); });
    // Needs a non-empty list, which providerErrors ensures before calling; when every record is a
    // warning, the first one decides.
    const DiagnosticRecord& first = firstError != records.end() ? *firstError : records.first();
    return hresultFor(kind, first.sqlState, first.nativeError);
}

bool isWarning(const QString& sqlState) { return sqlState.startsWith(QLatin1String("01")); }

DiagnosticList readDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle)
{
    DiagnosticList records;
    // Records are numbered from 1; the loop ends at the first call that fails, normally
    // SQL_NO_DATA past the last record.
    for (SQLSMALLINT index = 1;; ++index) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        std::vector<SQLWCHAR> message(1024);
        SQLSMALLINT length = 0;
        SQLRETURN rc = SQLGetDiagRecW(handleType, handle, index, state, &native, message.data(),
                                      SQLSMALLINT(message.size()), &length);
        // SQL_SUCCESS_WITH_INFO with a length at or above the buffer means the text was cut. A
        // 1500-character message comes back as 1023 characters with length 1500, so the buffer
        // grows to 1501 and the record is read again.
        if (rc == SQL_SUCCESS_WITH_INFO && length >= SQLSMALLINT(message.size())) {
            message.resize(std::size_t(length) + 1);
            rc = SQLGetDiagRecW(handleType, handle, index, state, &native, message.data(),
                                SQLSMALLINT(message.size()), &length);
        }
        if (!SQL_SUCCEEDED(rc))
            break;
        // Clamping to the buffer minus its terminator keeps a text that is still cut from being
        // read past the buffer.
        records.append({fromWide(state, 5), native,
                        fromWide(message.data(), std::min<qsizetype>(length, qsizetype(message.size()) - 1))});
    }
    return records;
}

QString strippedMessage(const QString& message)
{
    qsizetype start = 0;
    // Strips prefix after prefix: in "[FreeTDS][SQL Server]Login failed" start moves to 9, then
    // 21, leaving "Login failed". An unclosed "[" stops the stripping and keeps the rest.
    while (start < message.size() && message[start] == u'[') {
        const qsizetype close = message.indexOf(u']', start);
        if (close < 0)
            break;
        start = close + 1;
    }
    return message.mid(start);
}

std::uint32_t hresultFor(CallKind kind, const QString& state, std::int32_t native)
{
    if (state == u"IM002" || state == u"IM003")
        return hresult::ProviderNotFound;
    if (isLoginRefusal(state, native))
        return data::hresult::LoginFailed;
    // Tested before the time-out states, so a login time-out (HYT00) while connecting gives
    // 80004005, not 80040E31.
    if (kind == CallKind::Connect || state.startsWith(QLatin1String("08")) || native == 1205)
        return data::hresult::Unspecified;
    if (state == u"HYT00" || state == u"HYT01")
        return hresult::TimeoutExpired;
    if (state == u"HY008")
        return hresult::Cancelled;
    if (state == u"22003" || state == u"22001" || nativeIn(native, {8115, 8152, 220, 232}))
        return hresult::DataOverflow;
    if (state == u"22018")
        return native == 0 ? data::hresult::CastValue : data::hresult::DateConversion;
    if (state == u"22007" || state == u"22008" || nativeIn(native, {241, 242, 245, 295, 8114}))
        return data::hresult::DateConversion;
    if (state == u"07002" || native == 201)
        return data::hresult::MissingParameter;
    return data::hresult::CommandError;
}

ProviderErrorList providerErrors(CallKind kind, const DiagnosticList& records)
{
    // An empty list still gives one error, so the caller always has something to throw.
    if (records.isEmpty())
        return {makeError(data::hresult::Unspecified, 0, QStringLiteral("Unspecified error"), QString())};
    const std::uint32_t number = callHresult(kind, records);
    ProviderErrorList errors;
    for (const DiagnosticRecord& record : records) {
        const std::int32_t native = isConnectionState(record.sqlState) ? 0 : record.nativeError;
        errors.append(makeError(number, native, strippedMessage(record.message), record.sqlState));
    }
    return errors;
}

// Works on its own copy of the list; messages and SQL states are kept, only the numbers change.
ProviderErrorList connectionLost(ProviderErrorList records)
{
    for (ProviderErrorRecord& record : records) {
        record.number = data::hresult::Unspecified;
        record.nativeError = 0;
    }
    return records;
}

} // namespace data::odbc
