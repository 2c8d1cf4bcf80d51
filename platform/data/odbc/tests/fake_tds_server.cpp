/*
 * A loopback test server that speaks just enough TDS for a driver to log in. The constructor binds
 * a free port and starts a thread whose serve loop accepts one connection at a time. For each,
 * talk answers the pre-login and may run the TLS handshake inside PRELOGIN packets, then switches
 * to TlsStream. answerLogin decodes the LOGIN7 packet into m_lastLogin and replies as the Login
 * and Batch modes say. m_mutex guards the login record, the swapped certificate and the connection
 * counter, which both the test thread and the server thread use.
 */
#include "fake_tds_server.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <algorithm>
#include <arpa/inet.h>
#include <memory>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::uint8_t PacketLogin7 = 0x10;
constexpr std::uint8_t PacketAttention = 0x06; // the driver cancels what is left of a result

using namespace data::odbc;

class SocketStream : public tds::Stream {
public:
    explicit SocketStream(int socket) : m_socket(socket) {}
    bool write(const QByteArray& bytes) override
    {
        // MSG_NOSIGNAL makes a send to a closed peer fail instead of raising SIGPIPE in the test
        // process; a short send counts as failure.
        return ::send(m_socket, bytes.constData(), std::size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
    }
    bool readExactly(char* into, qsizetype count) override
    {
        while (count > 0) {
            // recv may return fewer bytes than asked, hence the loop; 0 (peer closed) or an error
            // gives false.
            const ssize_t got = ::recv(m_socket, into, std::size_t(count), 0);
            if (got <= 0)
                return false;
            into += got;
            count -= got;
        }
        return true;
    }

private:
    int m_socket;
};

// Everything after the handshake: TLS records straight over the socket.
class TlsStream : public tds::Stream {
public:
    // Used only once the SSL object has been moved onto the socket; it reads in the same loop as
    // SocketStream.
    explicit TlsStream(SSL* ssl) : m_ssl(ssl) {}
    bool write(const QByteArray& bytes) override
    {
        return SSL_write(m_ssl, bytes.constData(), int(bytes.size())) == bytes.size();
    }
    bool readExactly(char* into, qsizetype count) override
    {
        while (count > 0) {
            const int got = SSL_read(m_ssl, into, int(count));
            if (got <= 0)
                return false;
            into += got;
            count -= got;
        }
        return true;
    }

private:
    SSL* m_ssl;
};

using SslContext = std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)>;

// TLS 1.2, as SQL Server speaks it in the pre-login: a TLS 1.3 server would
// send its session tickets after the client has left the pre-login packets.
SslContext serverContext(const TlsIdentity& identity)
{
    SslContext context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
    // Any failure here (the context, the version cap, the certificate or the key file) gives an
    // empty context. talk then closes the connection without answering its pre-login.
    if (!context || !SSL_CTX_set_max_proto_version(context.get(), TLS1_2_VERSION)
        || SSL_CTX_use_certificate_file(context.get(), QFile::encodeName(identity.certificateFile).constData(), SSL_FILETYPE_PEM) != 1
        || SSL_CTX_use_PrivateKey_file(context.get(), QFile::encodeName(identity.keyFile).constData(), SSL_FILETYPE_PEM) != 1)
        return SslContext(nullptr, SSL_CTX_free);
    return context;
}

void sendMessage(tds::Stream& stream, const QByteArray& payload)
{
    // The write result is ignored; a failed write shows up as the next read failing.
    stream.write(tds::packets(tds::ReplyPacket, payload));
}

// What the openssl command printed; nothing when it failed.
std::optional<QString> openssl(const QStringList& arguments)
{
    QProcess command;
    command.start(QStringLiteral("openssl"), arguments);
    // Waits up to 30 seconds. A timeout, a crash or a non-zero exit give nothing; otherwise the
    // result is standard output, trimmed.
    if (!command.waitForFinished(30000) || command.exitStatus() != QProcess::NormalExit || command.exitCode() != 0)
        return std::nullopt;
    return QString::fromLatin1(command.readAllStandardOutput()).trimmed();
}

void putLe(QByteArray& out, std::uint64_t value, int bytes)
{
    // Lowest byte first: putLe(out, 0x0102, 2) appends 02 01.
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xff));
}

QByteArray utf16(const QString& text)
{
    // Copies the UTF-16 code units as they lie in memory, two bytes each. size() counts code
    // units, so a surrogate pair takes four bytes.
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// A single byte holding the character count, then the text: "N" becomes 01 4E 00.
QByteArray bVarchar(const QString& text) { return char(text.size()) + utf16(text); }

QByteArray usVarchar(const QString& text)
{
    QByteArray out;
    // Same as bVarchar, but with a two-byte little-endian count.
    putLe(out, std::uint64_t(text.size()), 2);
    return out + utf16(text);
}

// ERROR (0xAA) or INFO (0xAB) token.
QByteArray message(std::uint8_t token, int number, int severity, const QString& text)
{
    // The body holds, in order: the number (4 bytes), a state of 1, the severity, the text, the
    // server name "FAKE", an empty procedure name and line number 1. The token and a two-byte body
    // length are put in front.
    QByteArray body;
    putLe(body, std::uint32_t(number), 4);
    body.append(char(1)).append(char(severity));
    body += usVarchar(text) + bVarchar(QStringLiteral("FAKE")) + bVarchar(QString());
    putLe(body, 1, 4);
    QByteArray out(1, char(token));
    putLe(out, std::uint64_t(body.size()), 2);
    return out + body;
}

QByteArray done(bool error, int rows = -1, bool attention = false)
{
    QByteArray out(1, char(0xFD));
    // DONE_ERROR, DONE_COUNT, DONE_ATTN (the cancel is done)
    putLe(out, (error ? 0x0002 : 0) | (rows >= 0 ? 0x0010 : 0) | (attention ? 0x0020 : 0), 2);
    putLe(out, rows >= 0 ? 0xC1 : 0, 2);                        // a SELECT's
    putLe(out, std::uint64_t(std::max(rows, 0)), 8);
    return out;
}

// COLMETADATA of one INT column, then its rows.
QByteArray rows(int count)
{
    QByteArray out = QByteArray::fromHex("81" "0100" "00000000" "0100" "38");
    out += bVarchar(QStringLiteral("N"));
    // The values are 1 to count, each a row byte then a four-byte little-endian number; rows(3)
    // sends 1, 2, 3 and a DONE counting 3.
    for (int n = 1; n <= count; ++n) {
        out.append(char(0xD1));
        putLe(out, std::uint32_t(n), 4);
    }
    return out + done(false, count);
}

QByteArray loginAck()
{
    QByteArray body(1, char(1));
    body += QByteArray::fromHex("74000004");
    body += bVarchar(QStringLiteral("Microsoft SQL Server"));
    body += QByteArray::fromHex("10000000");
    // The token byte and a two-byte little-endian body length go in front of the body, as in
    // message.
    QByteArray out(1, char(0xAD));
    putLe(out, std::uint64_t(body.size()), 2);
    return out + body;
}

QString loginField(const QByteArray& login, int index, bool password = false)
{
    // LOGIN7 holds a table after its fixed part. Entry `index` sits at 36 + 4 * index: a two-byte
    // offset, then a length in characters, both little-endian. Index 1 reads bytes 40-41 and
    // 42-43. The payload must hold both the table and the field.
    const auto at = [&](int offset) { return std::uint8_t(login[offset]) | (std::uint8_t(login[offset + 1]) << 8); };
    const int offset = at(36 + 4 * index);
    const int chars = at(38 + 4 * index);
    QByteArray raw = login.mid(offset, chars * 2);
    // Undoes the password encoding: XOR with 0xA5, then swap the nibbles. A stored 0xB3 becomes
    // 0x16 and then 0x61, an "a".
    if (password) {
        for (char& c : raw) {
            const std::uint8_t b = std::uint8_t(c) ^ 0xA5;
            c = char(((b & 0x0f) << 4) | (b >> 4));
        }
    }
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData()), raw.size() / 2);
}

} // namespace

std::optional<TlsIdentity> makeSelfSignedCertificate(const QString& folder, const QString& name)
{
    const QString stem = QDir(folder).filePath(QString(name).replace(u':', u'-'));
    const TlsIdentity identity{stem + QStringLiteral(".crt"), stem + QStringLiteral(".key")};
    // The CN is the part after the first ":" and the whole name becomes the subjectAltName.
    // "-nodes" writes the key without a passphrase so the server can load it; the certificate is
    // valid for 2 days.
    const QStringList arguments{QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                                QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                                QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                                QStringLiteral("/CN=") + name.section(u':', 1), QStringLiteral("-addext"),
                                QStringLiteral("subjectAltName=") + name, QStringLiteral("-keyout"), identity.keyFile,
                                QStringLiteral("-out"), identity.certificateFile};
    // Only the exit status is checked, not the files.
    return openssl(arguments) ? std::optional<TlsIdentity>(identity) : std::nullopt;
}

QString opensslSha256Fingerprint(const QString& certificateFile)
{
    const std::optional<QString> printed = openssl({QStringLiteral("x509"), QStringLiteral("-in"), certificateFile,
                                                     QStringLiteral("-noout"), QStringLiteral("-fingerprint"), QStringLiteral("-sha256")});
    // Drops everything up to the first "=", keeping only the colon-separated digest.
    return printed ? printed->section(u'=', 1) : QString();
}

FakeTdsServer::FakeTdsServer(Login login, Batch batch, std::optional<TlsIdentity> tls)
    : m_login(login), m_batch(batch), m_tls(std::move(tls))
{
    // With port 0 in the zeroed address the system picks a free port, read back with getsockname.
    // The thread starts last, after the port and modes are set.
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_listener, 4);
    socklen_t length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
}

FakeTdsServer::~FakeTdsServer()
{
    // serve and the Silent wait both poll in 50 ms steps and check m_stopping, so join returns
    // soon after the current connection ends. The listener is closed only after that, so accept
    // never sees a closed descriptor.
    m_stopping = true;
    m_thread.join();
    ::close(m_listener);
}

void FakeTdsServer::showFromSecondConnection(const TlsIdentity& identity)
{
    // Affects connections counted after the first TLS one; see talk.
    std::lock_guard lock(m_mutex);
    m_laterTls = identity;
}

FakeTdsServer::LoginRecord FakeTdsServer::lastLogin() const
{
    std::lock_guard lock(m_mutex);
    return m_lastLogin;
}

void FakeTdsServer::serve()
{
    while (!m_stopping) {
        pollfd waiting{m_listener, POLLIN, 0};
        // A 50 ms poll instead of a blocking accept lets the loop see m_stopping. Connections are
        // served one after another, so a second client waits until the first is closed.
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        const int socket = ::accept(m_listener, nullptr, nullptr);
        if (socket < 0)
            continue;
        talk(socket);
        ::close(socket);
    }
}

void FakeTdsServer::talk(int socket)
{
    SocketStream plain(socket);
    std::uint8_t type = 0;
    QByteArray payload;
    // The first message is taken as the client's PRELOGIN; neither its type nor its content is
    // checked.
    if (!tds::readMessage(plain, &type, &payload))
        return;
    if (!m_tls) {
        // Without a certificate the server answers NotSupported, and the login goes over the
        // socket as plain text.
        sendMessage(plain, tds::preLogin(tds::Encryption::NotSupported));
        answerLogin(socket, plain);
        return;
    }
    TlsIdentity identity;
    {
        std::lock_guard lock(m_mutex);
        // m_connections counts only TLS connections. The first always gets m_tls; later ones get
        // m_laterTls when it is set. So a certificate check sees the first certificate and the
        // following login sees the swapped one.
        identity = m_connections++ > 0 && m_laterTls ? *m_laterTls : *m_tls;
    }
    const SslContext context = serverContext(identity);
    const std::unique_ptr<SSL, decltype(&SSL_free)> ssl(context ? SSL_new(context.get()) : nullptr, SSL_free);
    if (!ssl)
        return;
    // The PRELOGIN answer must go out before the handshake, because the client starts TLS only
    // after reading it; SSL_set_accept_state makes this side the TLS server.
    sendMessage(plain, tds::preLogin(tds::Encryption::On));
    SSL_set_accept_state(ssl.get());
    // A driver that does not trust the certificate hangs up in the handshake.
    if (!tds::handshakeInPreLogin(ssl.get(), plain) || SSL_set_fd(ssl.get(), socket) != 1)
        return;
    TlsStream encrypted(ssl.get());
    answerLogin(socket, encrypted);
}

void FakeTdsServer::answerLogin(int socket, tds::Stream& stream)
{
    std::uint8_t type = 0;
    QByteArray payload;
    if (!tds::readMessage(stream, &type, &payload) || type != PacketLogin7)
        return;
    // Counted before the reply, so loginsReceived includes refused and silent attempts.
    ++m_logins;
    {
        std::lock_guard lock(m_mutex);
        // The record is filled under the mutex before any reply, so lastLogin shows every attempt.
        // Bytes 4 to 7 give the TDS version little-endian; table entries 0, 5 and 6 are not read.
        m_lastLogin.tdsVersion = std::uint32_t(std::uint8_t(payload[7])) << 24 | std::uint8_t(payload[6]) << 16
                                 | std::uint8_t(payload[5]) << 8 | std::uint8_t(payload[4]);
        m_lastLogin.user = loginField(payload, 1);
        m_lastLogin.password = loginField(payload, 2, true);
        m_lastLogin.application = loginField(payload, 3);
        m_lastLogin.server = loginField(payload, 4);
        m_lastLogin.language = loginField(payload, 7);
        m_lastLogin.database = loginField(payload, 8);
    }
    switch (m_login) {
    case Login::Silent:
        // Reads and discards bytes until the client hangs up or the server stops; the 50 ms poll
        // lets m_stopping be noticed.
        while (!m_stopping) { // until the driver gives up and hangs up
            pollfd waiting{socket, POLLIN, 0};
            char byte = 0;
            if (::poll(&waiting, 1, 50) > 0 && ::recv(socket, &byte, 1, 0) <= 0)
                return;
        }
        return;
    case Login::Refuse:
        // lastLogin takes m_mutex, which is free again here because the locked block above has
        // ended.
        sendMessage(stream, message(0xAA, 18456, 14,
                                    QStringLiteral("Login failed for user '%1'.").arg(lastLogin().user))
                                + done(true));
        return;
    case Login::Accept:
        sendMessage(stream, loginAck() + done(false));
        break;
    }
    // Each message after the login is one batch. Drop closes at the first message, even an
    // attention. An attention gets a DONE with the attention bit. Rows answers every batch with
    // RowsAnswered rows. DuplicateKey sends an error, an info message and an error DONE.
    while (tds::readMessage(stream, &type, &payload)) {
        if (m_batch == Batch::Drop)
            return;
        if (type == PacketAttention) {
            sendMessage(stream, done(false, -1, true));
            continue;
        }
        if (m_batch == Batch::Rows) {
            sendMessage(stream, rows(RowsAnswered));
            continue;
        }
        sendMessage(stream, message(0xAA, 2627, 14,
                                    QStringLiteral("Violation of PRIMARY KEY constraint 'PK_T'. "
                                                   "Cannot insert duplicate key in object 'dbo.T'."))
                                + message(0xAB, 3621, 0, QStringLiteral("The statement has been terminated."))
                                + done(true));
    }
}
