#pragma once
// The pre-login of SQL Server's TDS protocol, as far as the certificate check
// needs it: the PRELOGIN message that agrees on encryption, and the TLS
// handshake that follows it, whose records travel inside PRELOGIN packets
// (type 0x12) until the handshake is done. Used by the program's own look at a
// server's certificate before a login and by the stand-in server of the tests.

#include <QtCore/QByteArray>
#include <cstdint>
#include <optional>

using SSL = struct ssl_st;

namespace data::odbc::tds {

inline constexpr std::uint8_t PreLoginPacket = 0x12;
inline constexpr std::uint8_t ReplyPacket = 0x04;

// The ENCRYPTION option of a PRELOGIN message.
enum class Encryption : std::uint8_t { Off = 0x00, On = 0x01, NotSupported = 0x02, Required = 0x03 };

// A connected byte stream that TDS packets travel over.
class Stream {
public:
    virtual ~Stream() = default;
    virtual bool write(const QByteArray& bytes) = 0;
    // False when the peer has gone (or the time is up) before `count` bytes came.
    virtual bool readExactly(char* into, qsizetype count) = 0;
};

// The payload in packets of `type` (at most 4096 bytes each, the last one
// marked as the end of the message).
QByteArray packets(std::uint8_t type, const QByteArray& payload);

// One message: the payloads of its packets up to the end of the message.
bool readMessage(Stream& stream, std::uint8_t* type, QByteArray* payload);

// A PRELOGIN payload with the VERSION and ENCRYPTION options.
QByteArray preLogin(Encryption encryption);
// The ENCRYPTION option of a PRELOGIN payload; nothing when it has none or
// the payload is malformed.
std::optional<Encryption> preLoginEncryption(const QByteArray& payload);

// Runs the TLS handshake of `ssl` (set to its side, client or server,
// beforehand) with every record carried in PRELOGIN packets. `ssl` is given
// memory buffers for it; false when the peer has gone or the handshake failed.
bool handshakeInPreLogin(SSL* ssl, Stream& stream);

} // namespace data::odbc::tds
