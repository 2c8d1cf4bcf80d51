#pragma once
// What a failing database call leaves behind, whatever the backend: SQL Server's
// error numbers and texts as the provider reports them, so that the program's
// error handler reads them the same way from the embedded server and a real one.

#include <QtCore/QList>
#include <QtCore/QString>
#include <cstdint>
#include <stdexcept>

namespace data {

// Provider error numbers (HRESULTs) that the program keys on.
namespace hresult {
inline constexpr std::uint32_t Unspecified = 0x80004005;     // connection failures
inline constexpr std::uint32_t CommandError = 0x80040E14;    // errors of a statement
inline constexpr std::uint32_t DateConversion = 0x80040E07;
inline constexpr std::uint32_t MissingParameter = 0x80040E10;
inline constexpr std::uint32_t RowChanged = 0x80040E38;      // optimistic update hit no row
inline constexpr std::uint32_t IntegrityViolation = 0x80040E2F; // post of a row
inline constexpr std::uint32_t LoginFailed = 0x80040E4D;
inline constexpr std::uint32_t Canceled = 0x80040E57;
inline constexpr std::uint32_t CastValue = 0x80040E21;
inline constexpr std::uint32_t InvalidArgument = 0x80070057; // a value the provider cannot take
} // namespace hresult

// The native error of a connection that failed before the login was sent
// because no encrypted connection came about (the server declines encryption).
inline constexpr std::int32_t EncryptionUnavailableNativeError = 18;
// The native error of a connection that failed before the login was sent
// because the server's certificate is not the one whose fingerprint is trusted.
inline constexpr std::int32_t CertificateFingerprintMismatchNativeError = 19;

struct ProviderErrorRecord {
    std::uint32_t number = 0;  // HRESULT
    std::int32_t nativeError = 0;
    QString description;
    QString source;
    QString sqlState;

    bool operator==(const ProviderErrorRecord&) const = default;
};

using ProviderErrorList = QList<ProviderErrorRecord>;

// The provider's exception (the "OLE error" of the error handler). The details
// are in the connection's error list, filled before this is thrown; the
// exception carries a copy for callers that have no connection at hand.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(ProviderErrorList records)
        : std::runtime_error(records.isEmpty() ? std::string("Database error")
                                               : records.first().description.toStdString()),
          m_records(std::move(records)) {}
    const ProviderErrorList& records() const { return m_records; }

private:
    ProviderErrorList m_records;
};

} // namespace data
