#include "fake_tds_server.h"

#include <QtCore/QByteArray>
#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::uint8_t PacketReply = 0x04;
constexpr std::uint8_t PacketLogin7 = 0x10;
constexpr std::uint8_t PacketAttention = 0x06; // the driver cancels what is left of a result

bool readExactly(int socket, char* into, std::size_t count)
{
    while (count > 0) {
        const ssize_t got = ::recv(socket, into, count, 0);
        if (got <= 0)
            return false;
        into += got;
        count -= std::size_t(got);
    }
    return true;
}

// One message (packets up to end-of-message); false when the peer has gone.
bool readMessage(int socket, std::uint8_t* type, QByteArray* payload)
{
    payload->clear();
    for (;;) {
        char header[8];
        if (!readExactly(socket, header, sizeof header))
            return false;
        *type = std::uint8_t(header[0]);
        const int length = (std::uint8_t(header[2]) << 8) | std::uint8_t(header[3]);
        QByteArray body(length - 8, Qt::Uninitialized);
        if (!readExactly(socket, body.data(), std::size_t(body.size())))
            return false;
        payload->append(body);
        if (header[1] & 0x01)
            return true;
    }
}

void sendMessage(int socket, const QByteArray& payload)
{
    QByteArray packet;
    const int length = int(payload.size()) + 8;
    // type, status (end of message), length, channel (2), packet number, window
    const char header[8] = {char(PacketReply), 0x01, char(length >> 8), char(length & 0xff), 0, 0, 1, 0};
    packet.append(header, sizeof header).append(payload);
    ::send(socket, packet.constData(), std::size_t(packet.size()), MSG_NOSIGNAL);
}

void putLe(QByteArray& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xff));
}

QByteArray utf16(const QString& text)
{
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

QByteArray bVarchar(const QString& text) { return char(text.size()) + utf16(text); }

QByteArray usVarchar(const QString& text)
{
    QByteArray out;
    putLe(out, std::uint64_t(text.size()), 2);
    return out + utf16(text);
}

// ERROR (0xAA) or INFO (0xAB) token.
QByteArray message(std::uint8_t token, int number, int severity, const QString& text)
{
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
    QByteArray out(1, char(0xAD));
    putLe(out, std::uint64_t(body.size()), 2);
    return out + body;
}

QByteArray preLoginReply()
{
    // VERSION and ENCRYPTION (2: not supported) options, then their data.
    QByteArray out = QByteArray::fromHex("00000b0006" "0100110001" "ff");
    return out + QByteArray::fromHex("0f0007d00000") + QByteArray::fromHex("02");
}

QString loginField(const QByteArray& login, int index, bool password = false)
{
    const auto at = [&](int offset) { return std::uint8_t(login[offset]) | (std::uint8_t(login[offset + 1]) << 8); };
    const int offset = at(36 + 4 * index);
    const int chars = at(38 + 4 * index);
    QByteArray raw = login.mid(offset, chars * 2);
    if (password) {
        for (char& c : raw) {
            const std::uint8_t b = std::uint8_t(c) ^ 0xA5;
            c = char(((b & 0x0f) << 4) | (b >> 4));
        }
    }
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData()), raw.size() / 2);
}

} // namespace

FakeTdsServer::FakeTdsServer(Login login, Batch batch) : m_login(login), m_batch(batch)
{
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
    m_stopping = true;
    m_thread.join();
    ::close(m_listener);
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
    std::uint8_t type = 0;
    QByteArray payload;
    if (!readMessage(socket, &type, &payload))
        return;
    sendMessage(socket, preLoginReply());
    if (!readMessage(socket, &type, &payload) || type != PacketLogin7)
        return;
    ++m_logins;
    {
        std::lock_guard lock(m_mutex);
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
        while (!m_stopping) { // until the driver gives up and hangs up
            pollfd waiting{socket, POLLIN, 0};
            char byte = 0;
            if (::poll(&waiting, 1, 50) > 0 && ::recv(socket, &byte, 1, 0) <= 0)
                return;
        }
        return;
    case Login::Refuse:
        sendMessage(socket, message(0xAA, 18456, 14,
                                    QStringLiteral("Login failed for user '%1'.").arg(lastLogin().user))
                                + done(true));
        return;
    case Login::Accept:
        sendMessage(socket, loginAck() + done(false));
        break;
    }
    while (readMessage(socket, &type, &payload)) {
        if (m_batch == Batch::Drop)
            return;
        if (type == PacketAttention) {
            sendMessage(socket, done(false, -1, true));
            continue;
        }
        if (m_batch == Batch::Rows) {
            sendMessage(socket, rows(RowsAnswered));
            continue;
        }
        sendMessage(socket, message(0xAA, 2627, 14,
                                    QStringLiteral("Violation of PRIMARY KEY constraint 'PK_T'. "
                                                   "Cannot insert duplicate key in object 'dbo.T'."))
                                + message(0xAB, 3621, 0, QStringLiteral("The statement has been terminated."))
                                + done(true));
    }
}
