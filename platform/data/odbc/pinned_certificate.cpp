/*
 * Decides whether a SQL Server may be trusted by comparing the SHA-256 fingerprint of its
 * certificate against a configured one, before any login is sent. probeServerCertificate finds the
 * TCP port (given, 1433, or from the SQL Server Browser for a named instance), connects, sends a
 * pre-login that asks for encryption and runs the TLS handshake through SocketStream, keeping the
 * DER certificate. One deadline, built from the time-out, bounds every network wait of the probe.
 * PinnedCertificateFile checks the setting, probes through serverCertificate, which turns each
 * failed outcome into a DatabaseError, compares fingerprints and writes the matching certificate
 * as PEM to a temporary file.
 */
#include "platform/data/odbc/pinned_certificate.h"

#include "platform/data/connection.h"
#include "platform/data/odbc/connection_string.h"
#include "platform/data/odbc/tds_prelogin.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtNetwork/QHostInfo>
#include <QtNetwork/QTcpSocket>
#include <QtNetwork/QUdpSocket>
#include <algorithm>
#include <limits>
#include <memory>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace data::odbc {

namespace {

constexpr quint16 DefaultPort = 1433;
constexpr quint16 BrowserPort = 1434;
constexpr char BrowserInstanceRequest = 0x04; // CLNT_UCAST_INST
constexpr qsizetype BrowserReplyHeader = 3;   // SVR_RESP and the length

// An expired deadline reports 0 and is raised to 1, so each wait stays short and bounded; times
// beyond the int range are cut to its maximum.
int remainingMilliseconds(const QDeadlineTimer& deadline)
{
    return int(std::clamp<qint64>(deadline.remainingTime(), 1, std::numeric_limits<int>::max()));
}

// Gives the TDS code blocking reads and writes over the socket, each wait limited by a copy of the
// probe's deadline.
class SocketStream : public tds::Stream {
public:
    SocketStream(QTcpSocket& socket, const QDeadlineTimer& deadline) : m_socket(socket), m_deadline(deadline) {}

    bool write(const QByteArray& bytes) override
    {
        // A short write fails at once; otherwise the loop waits until every buffered byte has
        // left.
        if (m_socket.write(bytes) != bytes.size())
            return false;
        while (m_socket.bytesToWrite() > 0)
            if (!m_socket.waitForBytesWritten(remainingMilliseconds(m_deadline)))
                return false;
        return true;
    }

    bool readExactly(char* into, qsizetype count) override
    {
        // read may return fewer bytes than asked: with 8 wanted and 5 buffered it takes 5, then
        // waits for the remaining 3. It waits only when the buffer is empty.
        while (count > 0) {
            if (m_socket.bytesAvailable() == 0 && !m_socket.waitForReadyRead(remainingMilliseconds(m_deadline)))
                return false;
            const qint64 got = m_socket.read(into, count);
            if (got < 0)
                return false;
            into += got;
            count -= got;
        }
        return true;
    }

private:
    QTcpSocket& m_socket;
    QDeadlineTimer m_deadline;
};

// The TCP port of a named instance, as the SQL Server Browser of its host
// tells it ("ServerName;…;tcp;1433;;").
std::optional<quint16> instancePort(const QString& host, const QString& instance, const QDeadlineTimer& deadline)
{
    // Only the first address the name resolves to is asked.
    const QList<QHostAddress> addresses = QHostInfo::fromName(host).addresses();
    if (addresses.isEmpty())
        return std::nullopt;
    QUdpSocket socket;
    const QByteArray request = BrowserInstanceRequest + instance.toLocal8Bit();
    if (socket.writeDatagram(request, addresses.first(), BrowserPort) != request.size()
        || !socket.waitForReadyRead(remainingMilliseconds(deadline)))
        return std::nullopt;
    // A negative pending size, meaning no datagram, becomes an empty reply, which yields no port.
    QByteArray reply(qMax<qint64>(socket.pendingDatagramSize(), 0), Qt::Uninitialized);
    socket.readDatagram(reply.data(), reply.size());
    // After the reply header the fields are read as key/value pairs:
    // "ServerName;H;InstanceName;I;tcp;1433;;" gives the pairs (ServerName,H), (InstanceName,I)
    // and (tcp,1433), so 1433 is returned.
    const QList<QByteArray> fields = reply.mid(BrowserReplyHeader).split(';');
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
        bool ok = false;
        // A "tcp" key whose value is not a number is skipped, and the scan goes on.
        const quint16 port = fields[i + 1].toUShort(&ok);
        if (fields[i].compare("tcp", Qt::CaseInsensitive) == 0 && ok)
            return port;
    }
    return std::nullopt;
}

std::optional<quint16> serverPort(const ServerAddress& address, const QDeadlineTimer& deadline)
{
    // An explicit port wins and is never replaced by the default: text that is not a number from 1
    // to 65535 gives no port.
    if (!address.port.isEmpty()) {
        bool ok = false;
        const quint16 port = address.port.toUShort(&ok);
        return ok && port != 0 ? std::optional<quint16>(port) : std::nullopt;
    }
    const qsizetype backslash = address.host.indexOf(u'\\');
    if (backslash < 0)
        return DefaultPort;
    return instancePort(address.host.left(backslash), address.host.mid(backslash + 1), deadline);
}

// Takes the oldest queued OpenSSL error, then clears the queue so a later message does not report
// a stale one.
QString tlsErrorText()
{
    char text[256] = {};
    ERR_error_string_n(ERR_get_error(), text, sizeof text);
    ERR_clear_error();
    return QString::fromLatin1(text);
}

CertificateProbe handshake(tds::Stream& stream)
{
    // Both objects are released on every return path by their deleters.
    const std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context(SSL_CTX_new(TLS_client_method()), SSL_CTX_free);
    const std::unique_ptr<SSL, decltype(&SSL_free)> ssl(context ? SSL_new(context.get()) : nullptr, SSL_free);
    if (!ssl)
        return {CertificateProbe::Outcome::HandshakeFailed, {}, tlsErrorText()};
    // The certificate is judged by its fingerprint afterwards, not by an authority.
    SSL_set_verify(ssl.get(), SSL_VERIFY_NONE, nullptr);
    // The client role must be set before the handshake that follows.
    SSL_set_connect_state(ssl.get());
    if (!tds::handshakeInPreLogin(ssl.get(), stream))
        return {CertificateProbe::Outcome::HandshakeFailed, {}, QStringLiteral("TLS handshake failed: ") + tlsErrorText()};
    // The get0 call adds no reference, so the certificate is not freed here. The DER buffer from
    // i2d_X509 is copied and then freed.
    X509* certificate = SSL_get0_peer_certificate(ssl.get());
    unsigned char* der = nullptr;
    const int length = certificate ? i2d_X509(certificate, &der) : 0;
    if (length <= 0)
        return {CertificateProbe::Outcome::HandshakeFailed, {}, QStringLiteral("The server showed no certificate.")};
    QByteArray bytes(reinterpret_cast<const char*>(der), length);
    OPENSSL_free(der);
    return {CertificateProbe::Outcome::Certificate, bytes, {}};
}

QByteArray pemOf(const QByteArray& der)
{
    // The base64 text is wrapped at 64 characters per line between the PEM markers.
    QByteArray pem("-----BEGIN CERTIFICATE-----\n");
    const QByteArray base64 = der.toBase64();
    for (qsizetype at = 0; at < base64.size(); at += 64)
        pem += base64.mid(at, 64) + '\n';
    return pem + "-----END CERTIFICATE-----\n";
}

// Bytes 0xab, 0x01 become "AB:01".
QString colonHex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex(':').toUpper()); }

// Every refusal carries SQLSTATE 08001 and notes that the login was not sent.
[[noreturn]] void refuse(std::uint32_t number, int nativeError, const QString& text)
{
    throw DatabaseError({makeError(number, nativeError, text + QStringLiteral(" The login was not sent."), QStringLiteral("08001"))});
}

// The certificate the server shows, or the refusal that says why there is none.
QByteArray serverCertificate(const ConnectionParams& params)
{
    const CertificateProbe probe = probeServerCertificate(params.server, params.timeoutSeconds);
    switch (probe.outcome) {
    case CertificateProbe::Outcome::Certificate:
        return probe.certificate;
    // refuse never returns, so this case does not fall through.
    case CertificateProbe::Outcome::Unreachable:
        refuse(hresult::Unspecified, 0, QStringLiteral("The server could not be reached: %1.").arg(probe.detail));
    // Both outcomes end in the encryption-unavailable refusal below the switch.
    case CertificateProbe::Outcome::NoEncryption:
    case CertificateProbe::Outcome::HandshakeFailed:
        break;
    }
    refuse(hresult::Unspecified, EncryptionUnavailableNativeError,
           QStringLiteral("No encrypted connection to the server: %1.").arg(probe.detail));
}

} // namespace

std::optional<QByteArray> parseSha256Fingerprint(const QString& text)
{
    QString digits = text;
    // Separators are dropped before counting, so "AB:CD…" and "abcd…" both need exactly 64 hex
    // digits, giving 32 bytes.
    digits.remove(u':').remove(u' ').remove(u'\t');
    const bool hex = std::all_of(digits.begin(), digits.end(),
                                 [](QChar c) { return QLatin1String("0123456789abcdefABCDEF").contains(c); });
    if (!hex || digits.size() != 64)
        return std::nullopt;
    return QByteArray::fromHex(digits.toLatin1());
}

CertificateProbe probeServerCertificate(const QString& server, int timeoutSeconds)
{
    // A time-out below one second is raised to one. The single deadline covers the Browser lookup,
    // the connect, the pre-login and the handshake.
    const QDeadlineTimer deadline(std::chrono::seconds(std::max(timeoutSeconds, 1)));
    const ServerAddress address = serverAddress(server);
    const std::optional<quint16> port = serverPort(address, deadline);
    if (!port)
        return {CertificateProbe::Outcome::Unreachable, {}, QStringLiteral("no port known for %1").arg(server)};
    QTcpSocket socket;
    // The instance name is dropped here, because the port already identifies the instance.
    socket.connectToHost(address.host.section(u'\\', 0, 0), *port);
    if (!socket.waitForConnected(remainingMilliseconds(deadline)))
        return {CertificateProbe::Outcome::Unreachable, {}, socket.errorString()};
    SocketStream stream(socket, deadline);
    std::uint8_t type = 0;
    QByteArray reply;
    // An unanswered or unreadable pre-login counts as unreachable, not as a missing certificate.
    if (!stream.write(tds::packets(tds::PreLoginPacket, tds::preLogin(tds::Encryption::On)))
        || !tds::readMessage(stream, &type, &reply))
        return {CertificateProbe::Outcome::Unreachable, {}, QStringLiteral("no answer to the pre-login")};
    const std::optional<tds::Encryption> encryption = tds::preLoginEncryption(reply);
    // Any answer other than On or Required, or none that can be parsed, means no TLS handshake is
    // attempted.
    if (encryption != tds::Encryption::On && encryption != tds::Encryption::Required)
        return {CertificateProbe::Outcome::NoEncryption, {}, QStringLiteral("the server does not encrypt")};
    return handshake(stream);
}

PinnedCertificateFile::PinnedCertificateFile(const ConnectionParams& params)
{
    // The setting is checked before any network traffic, so a malformed fingerprint fails without
    // connecting.
    const std::optional<QByteArray> trusted = parseSha256Fingerprint(params.trustedCertificateSha256);
    if (!trusted)
        refuse(hresult::Unspecified, CertificateFingerprintMismatchNativeError,
               QStringLiteral("The trusted SHA-256 fingerprint of the server's certificate is not 64 hex digits."));
    const QByteArray certificate = serverCertificate(params);
    // The raw 32-byte hash of the DER certificate is compared with the decoded setting.
    const QByteArray shown = QCryptographicHash::hash(certificate, QCryptographicHash::Sha256);
    if (shown != *trusted)
        refuse(hresult::Unspecified, CertificateFingerprintMismatchNativeError,
               QStringLiteral("The server's certificate has the SHA-256 fingerprint %1, not the trusted %2.")
                   .arg(colonHex(shown), colonHex(*trusted)));
    // The file stays open and is owned by m_file, which removes it when the object is destroyed.
    // The flush makes the whole PEM readable through fileName() for the driver.
    m_file.setFileTemplate(QDir::tempPath() + QLatin1String("/r27-server-certificate-XXXXXX.pem"));
    const QByteArray pem = pemOf(certificate);
    if (!m_file.open() || m_file.write(pem) != pem.size() || !m_file.flush())
        refuse(hresult::Unspecified, 0, QStringLiteral("The server's certificate could not be written: ") + m_file.errorString());
}

} // namespace data::odbc
