#pragma once
// A minimal SQL Server stand-in speaking just enough TDS 7.4 for FreeTDS to log
// in: it answers the pre-login that it cannot encrypt, decodes the login packet
// (so tests can see what the driver sent) and then refuses the login, accepts
// it, or says nothing. After an accepted login every batch is answered as the
// test says: with error messages, with rows, or by dropping the connection.

#include <QtCore/QString>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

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

    FakeTdsServer(Login login, Batch batch = Batch::DuplicateKey);
    ~FakeTdsServer();

    int port() const { return m_port; }
    QString address() const { return QStringLiteral("127.0.0.1,%1").arg(m_port); }
    LoginRecord lastLogin() const;
    // Login packets received so far.
    int loginsReceived() const { return m_logins; }

private:
    void serve();
    void talk(int socket);

    Login m_login;
    Batch m_batch;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_logins{0};
    mutable std::mutex m_mutex;
    LoginRecord m_lastLogin;
    std::thread m_thread;
};
