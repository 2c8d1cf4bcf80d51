// The login window against a SQL Server stand-in with a self-signed
// certificate, through the real FreeTDS driver: the password reaches the
// server only when the server's settings trust its certificate, and otherwise
// the window and the status bar say why no password was sent.
#include "demo_server_fixture.h"
#include "core/tests/login_steps.h"
#include "snapshot.h"

#include "core/u_Application.h"
#include "platform/data/odbc/odbc_backend.h"
#include "platform/data/odbc/tests/fake_tds_server.h"
#include "platform/settings/settings.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

class TestLoginCertificate : public QObject {
    Q_OBJECT
    QTemporaryDir m_folder;
    std::optional<TlsIdentity> m_own;
    std::optional<TlsIdentity> m_other;

private Q_SLOTS:
    void initTestCase()
    {
        m_own = makeSelfSignedCertificate(m_folder.path(), QStringLiteral("IP:127.0.0.1"));
        m_other = makeSelfSignedCertificate(m_folder.path(), QStringLiteral("DNS:other.example"));
        QVERIFY(m_own && m_other);
        data::odbc::registerSqlServer();
    }

    void passwordGoesOnlyToATrustedCertificate_data()
    {
        QTest::addColumn<QString>("key");   // the trust setting beside the server's slot, or none
        QTest::addColumn<QString>("whose"); // "own" or "other" certificate's file or fingerprint
        QTest::addColumn<bool>("reached"); // the password reached the server
        QTest::addColumn<QString>("status");
        const QString untrusted = "Serwer nie szyfruje połączenia lub jego certyfikat nie jest zaufany – hasła nie wysłano";
        const QString mismatch = "Certyfikat serwera nie ma zaufanego odcisku SHA-256 – hasła nie wysłano";
        // The stand-in refuses every login it gets: the password has reached it.
        const QString reached = "Nieprawidłowe hasło lub nazwa użytkownika";
        QTest::newRow("no trust setting") << "" << "" << false << untrusted;
        QTest::newRow("certificate file") << "Certificate" << "own" << true << reached;
        QTest::newRow("another certificate file") << "Certificate" << "other" << false << untrusted;
        QTest::newRow("fingerprint") << "CertificateSha256" << "own" << true << reached;
        QTest::newRow("another fingerprint") << "CertificateSha256" << "other" << false << mismatch;
    }
    void passwordGoesOnlyToATrustedCertificate()
    {
        QFETCH(QString, key);
        QFETCH(QString, whose);
        QFETCH(bool, reached);
        QFETCH(QString, status);
        PrivateFolders folders;
        FakeTdsServer server(FakeTdsServer::Login::Refuse, FakeTdsServer::Batch::DuplicateKey, m_own);
        const QString serverList = QStringLiteral("LoginPrefs\\ServerList");
        WriteSetting(serverList, QStringLiteral("Server1"), server.address());
        const QString certificate = (whose == QLatin1String("own") ? m_own : m_other)->certificateFile;
        if (!key.isEmpty())
            WriteSetting(serverList, QStringLiteral("Server1") + key,
                         key == QLatin1String("Certificate") ? certificate : opensslSha256Fingerprint(certificate));

        ProgramWindows program;
        TfServerLogin* window = program.login;
        window->show();
        login_steps::fillIn(window, server.address(), QStringLiteral("KADRY"), QStringLiteral("tajne-hasło"));
        QTest::mouseClick(login_steps::connectButton(window), Qt::LeftButton);

        QCOMPARE(server.loginsReceived(), reached ? 1 : 0);
        if (reached)
            QCOMPARE(server.lastLogin().password, QStringLiteral("tajne-hasło"));
        QCOMPARE(StatusText(), status);
        QCOMPARE(login_steps::reasonLine(window)->text(), status);
        QVERIFY(login_steps::reasonLine(window)->isVisible());
        QVERIFY(window->rect().contains(login_steps::reasonLine(window)->geometry()));
        SaveSnapshot(window, QStringLiteral("login_certificate_%1").arg(QTest::currentDataTag()).replace(u' ', u'_'));
    }
};

int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    TestLoginCertificate test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_login_certificate.moc"
