/*
 * Frames and unframes TDS messages and runs the pre-login exchange. packets cuts a payload into
 * headered packets, and readMessage joins packets back together up to one flagged as the end of
 * the message. preLogin and preLoginEncryption write and read the option list that settles
 * encryption. handshakeInPreLogin drives an OpenSSL handshake through two memory BIOs: whatever
 * TLS wrote goes out as one PRELOGIN message, and each reply message is fed back in until the
 * handshake ends.
 */
#include "platform/data/odbc/tds_prelogin.h"

#include <openssl/bio.h>
#include <openssl/ssl.h>

namespace data::odbc::tds {

namespace {

constexpr qsizetype HeaderSize = 8;
constexpr qsizetype PacketSize = 4096;
constexpr char EndOfMessage = 0x01;

constexpr std::uint8_t EncryptionOption = 0x01;
constexpr std::uint8_t Terminator = 0xff;

int bigEndian16(const QByteArray& bytes, qsizetype at)
{
    // Reads two bytes at `at` as a big-endian number; at + 1 must lie inside the array.
    return (std::uint8_t(bytes[at]) << 8) | std::uint8_t(bytes[at + 1]);
}

// What the TLS side has written, sent as one PRELOGIN message.
bool sendPending(BIO* output, Stream& stream)
{
    QByteArray pending;
    char buffer[PacketSize];
    // Drains everything TLS wrote, in chunks of up to PacketSize. When nothing is pending, nothing
    // is sent and the result is success.
    for (int got = 0; (got = BIO_read(output, buffer, sizeof buffer)) > 0;)
        pending.append(buffer, got);
    return pending.isEmpty() || stream.write(packets(PreLoginPacket, pending));
}

} // namespace

QByteArray packets(std::uint8_t type, const QByteArray& payload)
{
    QByteArray out;
    qsizetype from = 0;
    std::uint8_t number = 1;
    // do/while, so an empty payload still gives one packet: a lone 8-byte header marked as the
    // end. Each packet carries at most 4088 payload bytes, so 5000 bytes give packets of 4096 and
    // 920 bytes, numbered 1 and 2, with only the second marked last.
    do {
        const qsizetype size = std::min(payload.size() - from, PacketSize - HeaderSize);
        const bool last = from + size == payload.size();
        // The length field counts the header too and is written big-endian.
        const qsizetype length = size + HeaderSize;
        // type, status, length, channel (2), packet number, window
        const char header[HeaderSize] = {char(type), last ? EndOfMessage : char(0), char(length >> 8), char(length & 0xff),
                                         0, 0, char(number++), 0};
        out.append(header, HeaderSize).append(payload.mid(from, size));
        from += size;
    } while (from < payload.size());
    return out;
}

bool readMessage(Stream& stream, std::uint8_t* type, QByteArray* payload)
{
    payload->clear();
    for (;;) {
        char header[HeaderSize];
        if (!stream.readExactly(header, HeaderSize))
            return false;
        *type = std::uint8_t(header[0]);
        // The length includes the 8 header bytes, so a smaller value cannot be valid; stopping
        // here avoids a negative body size.
        const int length = bigEndian16(QByteArray::fromRawData(header, HeaderSize), 2);
        if (length < HeaderSize)
            return false;
        QByteArray body(length - HeaderSize, Qt::Uninitialized);
        if (!stream.readExactly(body.data(), body.size()))
            return false;
        payload->append(body);
        // Several packets are appended in arrival order; `type` ends up as the last packet's type.
        if (header[1] & EndOfMessage)
            return true;
    }
}

QByteArray preLogin(Encryption encryption)
{
    // Two option headers of 5 bytes and the terminator, then the data: the
    // version (4 bytes and a sub-build of 2) and the encryption byte.
    QByteArray out = QByteArray::fromHex("00" "000b" "0006" "01" "0011" "0001" "ff");
    out += QByteArray::fromHex("0f0007d00000");
    // The encryption byte goes last, at offset 0x11: 11 header bytes plus the 6 version bytes,
    // which is where its option header points.
    return out + char(encryption);
}

std::optional<Encryption> preLoginEncryption(const QByteArray& payload)
{
    // Each option header is 5 bytes: a token, then a big-endian offset and length. The walk stops
    // at the 0xff terminator or the end of the payload. A truncated header, a zero length, an
    // offset outside the payload or a value above Required all give nothing.
    for (qsizetype at = 0; at < payload.size() && std::uint8_t(payload[at]) != Terminator; at += 5) {
        if (at + 5 > payload.size())
            return std::nullopt;
        if (std::uint8_t(payload[at]) != EncryptionOption)
            continue;
        const int offset = bigEndian16(payload, at + 1);
        if (bigEndian16(payload, at + 3) < 1 || offset >= payload.size())
            return std::nullopt;
        const auto value = std::uint8_t(payload[offset]);
        if (value > std::uint8_t(Encryption::Required))
            return std::nullopt;
        return Encryption(value);
    }
    return std::nullopt;
}

bool handshakeInPreLogin(SSL* ssl, Stream& stream)
{
    BIO* input = BIO_new(BIO_s_mem());
    BIO* output = BIO_new(BIO_s_mem());
    SSL_set_bio(ssl, input, output); // owned by `ssl` from here on
    // Each round flushes what the handshake wrote before looking at rc, so the final flight still
    // reaches the peer on success. Any error other than wanting input ends with false. The type of
    // a message read back is not checked; its payload goes whole into the input BIO.
    for (;;) {
        const int rc = SSL_do_handshake(ssl);
        if (!sendPending(output, stream))
            return false;
        if (rc == 1)
            return true;
        if (SSL_get_error(ssl, rc) != SSL_ERROR_WANT_READ)
            return false;
        std::uint8_t type = 0;
        QByteArray payload;
        if (!readMessage(stream, &type, &payload))
            return false;
        if (BIO_write(input, payload.constData(), int(payload.size())) != int(payload.size()))
            return false;
    }
}

} // namespace data::odbc::tds
