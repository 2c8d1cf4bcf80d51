// The FreeTDS driver itself, against a stand-in server on the loopback: what
// the login sends, and how refused logins, missing servers, silent servers, lost
// connections, server errors and a statement sent beside an open read come back
// as provider errors.

#include "fake_tds_server.h"
#include "platform/data/connection.h"
#include "platform/data/odbc/odbc_backend.h"
#include "platform/data/odbc/pinned_certificate.h"
#include "platform/data/tests/forward_read_cases.h"
#include "requests.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <map>
#include <QtTest/QtTest>

using namespace data;

namespace {

// The stand-in server cannot encrypt, as old servers cannot.
ConnectionParams login(const QString& server, const QString& password = QStringLiteral("tajne"), int timeout = 10)
{
    ConnectionParams p;
    p.allowUnencryptedLogin = true;
    p.server = server;
    p.user = QStringLiteral("JAN");
    p.password = password;
    p.database = QStringLiteral("MASTER");
    p.language = QStringLiteral("Polish");
    p.applicationName = QStringLiteral("R27-MOVITZ");
    p.timeoutSeconds = timeout;
    return p;
}

ProviderErrorList openFailure(const ConnectionParams& params)
{
    auto backend = odbc::makeOdbcBackend();
    try {
        backend->open(params);
    } catch (const DatabaseError& error) {
        return error.records();
    }
    return {};
}

} // namespace

class TestFreeTds : public QObject {
    Q_OBJECT
    static inline const QString IssuedToLoopback = QStringLiteral("IP:127.0.0.1");
    static inline const QString IssuedToOther = QStringLiteral("DNS:other.example");
    QTemporaryDir m_certificateFolder;
    std::map<QString, TlsIdentity> m_certificates;

private Q_SLOTS:
    void initTestCase()
    {
        for (const QString& name : {IssuedToLoopback, IssuedToOther}) {
            const std::optional<TlsIdentity> identity = makeSelfSignedCertificate(m_certificateFolder.path(), name);
            QVERIFY2(identity, qPrintable(name));
            m_certificates.emplace(name, *identity);
        }
    }

    void loginSendsTheProgramsParameters_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("plain") << "tajne";
        QTest::newRow("brace and equals") << "a}b=c{";
        QTest::newRow("semicolon") << "x;APP=evil;y=z";
        QTest::newRow("polish") << "zażółć";
    }
    void loginSendsTheProgramsParameters()
    {
        QFETCH(QString, password);
        FakeTdsServer server(FakeTdsServer::Login::Accept);
        auto backend = odbc::makeOdbcBackend();
        backend->open(login(server.address(), password));
        QVERIFY(backend->isOpen());
        const FakeTdsServer::LoginRecord sent = server.lastLogin();
        QCOMPARE(sent.tdsVersion, 0x74000004u);
        QCOMPARE(sent.user, QStringLiteral("JAN"));
        QCOMPARE(sent.password, password);
        QCOMPARE(sent.application, QStringLiteral("R27-MOVITZ"));
        QCOMPARE(sent.language, QStringLiteral("Polish"));
        QCOMPARE(sent.database, QStringLiteral("MASTER"));
        backend->close();
        QVERIFY(!backend->isOpen());
    }

    // The stand-in answers the pre-login that it cannot encrypt: by default the
    // driver hangs up before the login packet and the failure says why; a server
    // whose setting allows it gets the login.
    void serverThatCannotEncryptGetsNoLogin_data()
    {
        QTest::addColumn<bool>("allowUnencrypted");
        QTest::newRow("encryption required") << false;
        QTest::newRow("old server allowed") << true;
    }
    void serverThatCannotEncryptGetsNoLogin()
    {
        QFETCH(bool, allowUnencrypted);
        FakeTdsServer server(FakeTdsServer::Login::Accept);
        ConnectionParams params = login(server.address());
        params.allowUnencryptedLogin = allowUnencrypted;
        const ProviderErrorList errors = openFailure(params);
        QCOMPARE(server.loginsReceived(), allowUnencrypted ? 1 : 0);
        if (allowUnencrypted) {
            QCOMPARE(errors, ProviderErrorList());
            return;
        }
        QVERIFY(!errors.isEmpty());
        QCOMPARE(errors.first().number, hresult::Unspecified);
        QCOMPARE(errors.first().nativeError, EncryptionUnavailableNativeError);
    }

    // A verified login reaches its server through a configuration file of its
    // own; the driver's configuration variable is as it was afterwards, and a
    // trusted certificate file that cannot be written into it is refused.
    void verifiedLoginLeavesTheDriversConfigurationAsItWas_data()
    {
        QTest::addColumn<QByteArray>("before"); // empty: not set
        QTest::newRow("not set") << QByteArray();
        QTest::newRow("set by the user") << QByteArray("/etc/freetds/freetds.conf");
    }
    void verifiedLoginLeavesTheDriversConfigurationAsItWas()
    {
        QFETCH(QByteArray, before);
        if (before.isEmpty())
            qunsetenv("FREETDSCONF");
        else
            qputenv("FREETDSCONF", before);
        FakeTdsServer server(FakeTdsServer::Login::Accept);
        ConnectionParams params = login(server.address());
        params.allowUnencryptedLogin = false;
        QCOMPARE(openFailure(params).value(0).nativeError, EncryptionUnavailableNativeError);
        QCOMPARE(qEnvironmentVariableIsSet("FREETDSCONF"), !before.isEmpty());
        QCOMPARE(qgetenv("FREETDSCONF"), before);

        params.trustedCertificateFile = QStringLiteral("/tmp/a.pem\n\tcheck certificate hostname = no");
        const ProviderErrorList refused = openFailure(params);
        QVERIFY(!refused.isEmpty());
        QCOMPARE(server.loginsReceived(), 0);
        qunsetenv("FREETDSCONF");
    }

    // A server with a certificate of its own gets the login (and the
    // password) only when the certificate is trusted: by its file, issued to
    // the server's name, or by its SHA-256 fingerprint, whatever its name.
    // Otherwise the server never sees the login packet and the failure says
    // why; the certificate handed to the driver is gone after the login.
    void ownCertificateIsTrustedOnlyAsSet_data()
    {
        QTest::addColumn<QString>("issuedTo");    // empty: the server cannot encrypt
        QTest::addColumn<bool>("trustFile");      // the server's certificate file is trusted
        QTest::addColumn<QString>("fingerprint"); // "own", "own bare", "other", any other text as it is
        QTest::addColumn<int>("nativeError");     // 0: the login proceeds
        const int untrusted = EncryptionUnavailableNativeError;
        const int mismatch = CertificateFingerprintMismatchNativeError;
        QTest::newRow("no trust setting") << IssuedToLoopback << false << "" << untrusted;
        QTest::newRow("certificate file") << IssuedToLoopback << true << "" << 0;
        QTest::newRow("certificate file of another name") << IssuedToOther << true << "" << untrusted;
        QTest::newRow("fingerprint") << IssuedToLoopback << false << "own" << 0;
        QTest::newRow("fingerprint of another name") << IssuedToOther << false << "own" << 0;
        QTest::newRow("fingerprint without colons") << IssuedToLoopback << false << "own bare" << 0;
        QTest::newRow("another certificate's fingerprint") << IssuedToLoopback << false << "other" << mismatch;
        QTest::newRow("unreadable fingerprint") << IssuedToLoopback << false << "AB:CD" << mismatch;
        QTest::newRow("fingerprint, server cannot encrypt") << "" << false << "own" << untrusted;
        QTest::newRow("file beside a wrong fingerprint") << IssuedToLoopback << true << "other" << mismatch;
    }
    void ownCertificateIsTrustedOnlyAsSet()
    {
        QFETCH(QString, issuedTo);
        QFETCH(bool, trustFile);
        QFETCH(QString, fingerprint);
        QFETCH(int, nativeError);
        const QString ownName = issuedTo.isEmpty() ? IssuedToLoopback : issuedTo;
        const TlsIdentity& own = m_certificates.at(ownName);
        const TlsIdentity& other = m_certificates.at(ownName == IssuedToOther ? IssuedToLoopback : IssuedToOther);
        FakeTdsServer server(FakeTdsServer::Login::Accept, FakeTdsServer::Batch::Rows,
                             issuedTo.isEmpty() ? std::nullopt : std::optional(own));
        ConnectionParams params = login(server.address());
        params.allowUnencryptedLogin = false;
        if (trustFile)
            params.trustedCertificateFile = own.certificateFile;
        params.trustedCertificateSha256 = fingerprint.startsWith(QLatin1String("own")) ? opensslSha256Fingerprint(own.certificateFile)
                                          : fingerprint == QLatin1String("other")     ? opensslSha256Fingerprint(other.certificateFile)
                                                                                      : fingerprint;
        if (fingerprint.endsWith(QLatin1String(" bare")))
            params.trustedCertificateSha256 = params.trustedCertificateSha256.remove(u':').toLower();
        QCOMPARE(params.trustedCertificateSha256.isEmpty(), fingerprint.isEmpty());

        QTemporaryDir temporary;
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
        auto backend = odbc::makeOdbcBackend();
        ProviderErrorList errors;
        try {
            backend->open(params);
        } catch (const DatabaseError& error) {
            errors = error.records();
        }
        qunsetenv("TMPDIR");
        QCOMPARE(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        if (nativeError == 0) {
            QCOMPARE(errors, ProviderErrorList());
            QCOMPARE(server.loginsReceived(), 1);
            QCOMPARE(server.lastLogin().password, QStringLiteral("tajne"));
            const ExecuteResult result = backend->execute(odbc_test::textRequest(QStringLiteral("SELECT N FROM T")));
            QCOMPARE(result.resultSets.size(), 1u);
            QCOMPARE(result.resultSets[0].rows.rowCount(), FakeTdsServer::RowsAnswered);
            return;
        }
        QCOMPARE(server.loginsReceived(), 0);
        QVERIFY(!errors.isEmpty());
        QCOMPARE(errors.first().nativeError, nativeError);
        QCOMPARE(errors.first().number, hresult::Unspecified);
        QVERIFY(!backend->isOpen());
    }

    // The certificate that matched goes to the driver in a file of the user's
    // own, the server's certificate itself, gone with its holder; the look at
    // the certificate sends no login.
    void matchedCertificateIsHandedOverPrivately()
    {
        const TlsIdentity& identity = m_certificates.at(IssuedToLoopback);
        FakeTdsServer server(FakeTdsServer::Login::Accept, FakeTdsServer::Batch::Rows, identity);
        ConnectionParams params = login(server.address());
        params.allowUnencryptedLogin = false;
        params.trustedCertificateSha256 = opensslSha256Fingerprint(identity.certificateFile);
        QString fileName;
        {
            const odbc::PinnedCertificateFile pinned(params);
            fileName = pinned.fileName();
            const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                              | QFile::WriteOther | QFile::ExeOther;
            QCOMPARE(QFile::permissions(fileName) & others, QFile::Permissions());
            QCOMPARE(opensslSha256Fingerprint(fileName), params.trustedCertificateSha256);
        }
        QVERIFY(!QFile::exists(fileName));
        QCOMPARE(server.loginsReceived(), 0);
    }

    // The driver trusts the one certificate that matched: a server that shows
    // another one at the login than to the look before it gets no password.
    void certificateSwappedAfterTheLookIsRefused()
    {
        const TlsIdentity& matched = m_certificates.at(IssuedToLoopback);
        FakeTdsServer server(FakeTdsServer::Login::Accept, FakeTdsServer::Batch::Rows, matched);
        server.showFromSecondConnection(m_certificates.at(IssuedToOther));
        ConnectionParams params = login(server.address());
        params.allowUnencryptedLogin = false;
        params.trustedCertificateSha256 = opensslSha256Fingerprint(matched.certificateFile);
        const ProviderErrorList errors = openFailure(params);
        QCOMPARE(server.loginsReceived(), 0);
        QCOMPARE(errors.value(0).nativeError, EncryptionUnavailableNativeError);
    }

    // A server that is not there is not taken for one that cannot encrypt.
    // Nor, for a server trusted by its fingerprint, for one with another certificate.
    void unreachableServerIsNotAnEncryptionFailure_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("fingerprint");
        const QString some = QString(64, u'a');
        QTest::newRow("authorities") << "127.0.0.1,1" << "";
        QTest::newRow("fingerprint") << "127.0.0.1,1" << some;
        QTest::newRow("fingerprint, unknown name") << "nosuchhost.invalid" << some;
        QTest::newRow("fingerprint, port not a number") << "127.0.0.1,abc" << some;
    }
    void unreachableServerIsNotAnEncryptionFailure()
    {
        QFETCH(QString, server);
        QFETCH(QString, fingerprint);
        ConnectionParams params = login(server);
        params.allowUnencryptedLogin = false;
        params.trustedCertificateSha256 = fingerprint;
        const ProviderErrorList errors = openFailure(params);
        QVERIFY(!errors.isEmpty());
        QCOMPARE(errors.first().number, hresult::Unspecified);
        for (const ProviderErrorRecord& e : errors) {
            QVERIFY(e.nativeError != EncryptionUnavailableNativeError);
            QVERIFY(e.nativeError != CertificateFingerprintMismatchNativeError);
        }
    }

    // Every server name but the embedded server's goes to SQL Server.
    void registeredForEveryNameButTheEmbeddedServer()
    {
        odbc::registerSqlServer();
        FakeTdsServer server(FakeTdsServer::Login::Accept);
        Connection sqlServer;
        sqlServer.setParams(login(server.address()));
        sqlServer.open();
        QVERIFY(sqlServer.connected());
        QCOMPARE(server.lastLogin().user, QStringLiteral("JAN"));

        Connection embedded;
        embedded.setParams(login(QStringLiteral(" (wbudowany) ")));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, embedded.open()); // no embedded server registered here
        QVERIFY(embedded.errors().first().description.startsWith(QLatin1String("[DBNETLIB]")));
    }

    void refusedLoginIsWrongPassword()
    {
        FakeTdsServer server(FakeTdsServer::Login::Refuse);
        const ProviderErrorList errors = openFailure(login(server.address()));
        QVERIFY(!errors.isEmpty());
        for (const ProviderErrorRecord& e : errors)
            QCOMPARE(e.number, hresult::LoginFailed);
        const auto refusal = std::find_if(errors.begin(), errors.end(), [](const auto& e) { return e.nativeError == 18456; });
        QVERIFY(refusal != errors.end());
        QCOMPARE(refusal->description, QStringLiteral("Login failed for user 'JAN'."));
    }

    // Never "wrong password": the password did not reach the server at all.
    void passwordTheDriverCannotPassIsRefusedAsSuch()
    {
        FakeTdsServer server(FakeTdsServer::Login::Accept);
        const ProviderErrorList errors = openFailure(login(server.address(), QStringLiteral("ab};cd")));
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().number, hresult::InvalidArgument);
        QVERIFY(errors.first().description.contains(QLatin1String("};")));
    }

    void unreachableServerIsServerNotFound_data()
    {
        QTest::addColumn<QString>("server");
        QTest::newRow("nothing listening") << QStringLiteral("127.0.0.1,1");
        QTest::newRow("unknown name") << QStringLiteral("nosuchhost.invalid");
    }
    void unreachableServerIsServerNotFound()
    {
        QFETCH(QString, server);
        const ProviderErrorList errors = openFailure(login(server));
        QVERIFY(!errors.isEmpty());
        QCOMPARE(errors.first().number, hresult::Unspecified);
        QVERIFY2(!errors.first().description.startsWith(u'['), qPrintable(errors.first().description));
    }

    void silentServerGivesUpAtTheLoginTimeout()
    {
        FakeTdsServer server(FakeTdsServer::Login::Silent);
        QElapsedTimer clock;
        clock.start();
        const ProviderErrorList errors = openFailure(login(server.address(), QStringLiteral("p"), 1));
        QVERIFY(!errors.isEmpty());
        QCOMPARE(errors.first().number, hresult::Unspecified);
        QVERIFY2(clock.elapsed() < 8000, qPrintable(QString::number(clock.elapsed())));
    }

    void serverErrorsKeepEveryRecordInOrder()
    {
        FakeTdsServer server(FakeTdsServer::Login::Accept);
        auto backend = odbc::makeOdbcBackend();
        backend->open(login(server.address()));
        try {
            backend->execute(odbc_test::textRequest(QStringLiteral("INSERT INTO T VALUES (1)")));
            QFAIL("no error");
        } catch (const DatabaseError& error) {
            const ProviderErrorList& errors = error.records();
            QCOMPARE(errors.size(), 2);
            QCOMPARE(errors[0].nativeError, 2627);
            QCOMPARE(errors[0].sqlState, QStringLiteral("23000"));
            QVERIFY(errors[0].description.startsWith(QLatin1String("Violation of PRIMARY KEY constraint")));
            QCOMPARE(errors[1].nativeError, 3621);
            QCOMPARE(errors[1].description, QStringLiteral("The statement has been terminated."));
            for (const ProviderErrorRecord& e : errors)
                QCOMPARE(e.number, hresult::CommandError);
        }
        QVERIFY(backend->isOpen());
    }

    // The driver without MARS runs one statement at a time: what the embedded
    // server answers in its place is what the driver answers.
    void oneStatementAtATime_data() { forward_cases::addOneStatementRows(); }
    void oneStatementAtATime()
    {
        FakeTdsServer server(FakeTdsServer::Login::Accept, FakeTdsServer::Batch::Rows);
        Connection connection;
        connection.setParams(login(server.address()));
        connection.open(odbc::makeOdbcBackend());
        forward_cases::checkOneStatementAtATime(connection, QStringLiteral("SELECT N FROM T"), QStringLiteral("SELECT N FROM T"));
        connection.close();
    }

    void lostConnectionIsAConnectionFailure()
    {
        FakeTdsServer server(FakeTdsServer::Login::Accept, FakeTdsServer::Batch::Drop);
        auto backend = odbc::makeOdbcBackend();
        backend->open(login(server.address()));
        try {
            backend->execute(odbc_test::textRequest(QStringLiteral("SELECT 1")));
            QFAIL("no error");
        } catch (const DatabaseError& error) {
            QCOMPARE(error.records().first().number, hresult::Unspecified);
            QCOMPARE(error.records().first().nativeError, 0);
        }
        QVERIFY(!backend->isOpen());
    }
};

QTEST_GUILESS_MAIN(TestFreeTds)
#include "tst_odbc_freetds.moc"
