#pragma once
// A minimal SQL Server stand-in speaking just enough TDS 7.4 for FreeTDS to log
// in: it answers the pre-login that it cannot encrypt (or, given a certificate,
// that it encrypts, and runs the TLS handshake in pre-login packets as SQL
// Server does, everything after it going over TLS), decodes the login packet
// (so tests can see what the driver sent) and then refuses the login, accepts
// it, or says nothing. After an accepted login every batch is answered as the
// test says: with error messages, with rows, or by dropping the connection.

#include "platform/data/odbc/tds_prelogin.h"

#include <QtCore/QString>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

// A certificate and its private key, PEM files.
struct TlsIdentity {
    QString certificateFile;
    QString keyFile;
};

// A self-signed certificate issued to `name` (a subject alternative name such
// as "IP:127.0.0.1" or "DNS:sql.example"), made in `folder` by the openssl
// command; nothing when the command failed.
std::optional<TlsIdentity> makeSelfSignedCertificate(const QString& folder, const QString& name);
// The certificate's SHA-256 fingerprint as "openssl x509 -fingerprint -sha256"
// prints it ("AB:CD:…"); empty when the command failed.
QString opensslSha256Fingerprint(const QString& certificateFile);

class FakeTdsServer {
public:
    enum class Login { Refuse, Accept, Silent };
    // Rows: every batch answers one INT column "N" of the rows 1 to RowsAnswered.
    enum class Batch { DuplicateKey, Rows, Drop };
    static constexpr int RowsAnswered = 3;

    struct LoginRecord {
        std::uint32_t tdsVersion = 0;
        QString user, password, application, server, language, database;
    };

    FakeTdsServer(Login login, Batch batch = Batch::DuplicateKey, std::optional<TlsIdentity> tls = std::nullopt);
    ~FakeTdsServer();

    int port() const { return m_port; }
    QString address() const { return QStringLiteral("127.0.0.1,%1").arg(m_port); }
    LoginRecord lastLogin() const;
    // Login packets received so far.
    int loginsReceived() const { return m_logins; }
    // From the second connection on, the server shows this certificate (a
    // server swapped between a look at its certificate and the login).
    void showFromSecondConnection(const TlsIdentity& identity);

private:
    void serve();
    void talk(int socket);
    void answerLogin(int socket, data::odbc::tds::Stream& stream);

    Login m_login;
    Batch m_batch;
    std::optional<TlsIdentity> m_tls;
    std::optional<TlsIdentity> m_laterTls;
    int m_connections = 0;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_logins{0};
    mutable std::mutex m_mutex;
    LoginRecord m_lastLogin;
    std::thread m_thread;
};
