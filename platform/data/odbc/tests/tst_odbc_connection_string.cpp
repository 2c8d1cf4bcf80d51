/*
 * Tests the building and parsing of ODBC connection strings and of the FreeTDS server section.
 * Values with ";", braces or NUL must either round-trip through buildConnectionString and
 * parseConnectionString without adding attributes or be refused. The SQL Server string must carry
 * the login parameters and the encryption setting, and the section must hold the host, instance,
 * CA file and name-check setting. SHA-256 fingerprints must parse from several text forms. Each
 * _data method supplies rows that the test of the same name reads with QFETCH.
 */
#include "platform/data/odbc/connection_string.h"
#include "platform/data/odbc/pinned_certificate.h"

#include <QtTest/QtTest>

using namespace data::odbc;

namespace {

data::ConnectionParams loginParams(const QString& user, const QString& password, const QString& server = QStringLiteral("srv"))
{
    data::ConnectionParams p;
    p.server = server;
    p.user = user;
    p.password = password;
    p.database = QStringLiteral("MASTER");
    p.language = QStringLiteral("Polish");
    p.applicationName = QStringLiteral("R27-MOVITZ");
    return p;
}

QString valueOf(const QList<Attribute>& attributes, const QString& key)
{
    // Keys compare without regard to case. A missing key gives an empty string, which the tests
    // use to check that an attribute is absent.
    QString found;
    for (const auto& [k, v] : attributes) {
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            found = v; // the last one wins, as in the drivers
    }
    return found;
}

} // namespace

class TestConnectionString : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void valueComesBackIntactAndAddsNoAttribute_data()
    {
        // The rows cover characters that end a value or an attribute, an embedded "APP=", braces
        // at either edge, outer blanks, an empty value and non-ASCII text.
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "haslo123";
        QTest::newRow("semicolon, brace, equals") << "a;b}c=d";
        QTest::newRow("attribute inside") << "x;APP=evil;PWD=y";
        QTest::newRow("ends with brace") << "abc;}";
        QTest::newRow("starts with brace") << "{x}";
        QTest::newRow("only braces") << "}}{{";
        QTest::newRow("blanks around") << " pass ";
        QTest::newRow("empty") << "";
        QTest::newRow("polish") << "zażółć;gęślą";
    }
    void valueComesBackIntactAndAddsNoAttribute()
    {
        QFETCH(QString, value);
        // PWD sits between two other attributes, so it must parse back as exactly the second of
        // three, with APP intact after it.
        const auto text = buildConnectionString({{"UID", "jan"}, {"PWD", value}, {"APP", "R27-MOVITZ"}});
        QVERIFY(text);
        const QList<Attribute> parsed = parseConnectionString(*text);
        QCOMPARE(parsed.size(), 3);
        QCOMPARE(parsed[1].first, QStringLiteral("PWD"));
        QCOMPARE(parsed[1].second, value);
        QCOMPARE(valueOf(parsed, "APP"), QStringLiteral("R27-MOVITZ"));
    }

    // FreeTDS before 1.4 ends a braced value at the first "};" and keeps "}}"
    // as it is: a value with "};" is refused rather than let it add attributes.
    void valueThatOldDriversWouldSplitIsRefused()
    {
        QVERIFY(!quotedValue(QStringLiteral("x};APP=evil")));
        QVERIFY(!buildConnectionString({{"PWD", "a};b"}}));
        // A NUL character inside the value is refused too.
        QVERIFY(!quotedValue(QString::fromLatin1("nul\0l", 5)));
        // Without ";" the value stays bare even with a brace. With ";" it is braced and each "}"
        // doubled, so "a;b}" becomes "{a;b}}}".
        QCOMPARE(*quotedValue(QStringLiteral("a}b")), QStringLiteral("a}b"));     // no ";": plain
        QCOMPARE(*quotedValue(QStringLiteral("a;b}")), QStringLiteral("{a;b}}}"));
    }

    void sqlServerLoginHasTheProgramsParameters()
    {
        const auto text = sqlServerConnectionString(loginParams("KADRY", "tajne"));
        QVERIFY(text);
        const QList<Attribute> parsed = parseConnectionString(*text);
        const QList<Attribute> expected{
            {"DRIVER", "FreeTDS"}, {"SERVERNAME", VerifiedServerSection}, {"UID", "KADRY"}, {"PWD", "tajne"},
            {"DATABASE", "MASTER"}, {"Language", "Polish"}, {"APP", "R27-MOVITZ"},
            {"TDS_Version", "7.4"}, {"ClientCharset", "UTF-8"}, {"Encryption", "require"},
        };
        // The whole ordered list is compared, so the attribute order matters, and the server is
        // named through VerifiedServerSection, not SERVER.
        QCOMPARE(parsed, expected);
    }

    // Encryption is asked for always; only an old server's setting lets it go.
    void encryptionIsRequiredUnlessAllowedOff_data()
    {
        QTest::addColumn<bool>("allowUnencrypted");
        QTest::addColumn<QString>("encryption");
        QTest::newRow("default") << false << "require";
        QTest::newRow("old server") << true << "request";
    }
    void encryptionIsRequiredUnlessAllowedOff()
    {
        QFETCH(bool, allowUnencrypted);
        QFETCH(QString, encryption);
        data::ConnectionParams params = loginParams("u", "p");
        params.allowUnencryptedLogin = allowUnencrypted;
        // Only the "Encryption" attribute differs: "require" by default, "request" when
        // allowUnencryptedLogin is set.
        QCOMPARE(valueOf(parseConnectionString(*sqlServerConnectionString(params)), "Encryption"), encryption);
    }

    // A verified login names the server through the driver's configuration
    // section; one that may go unencrypted names it in the connection string.
    void serverNameForms_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("instance");
        QTest::addColumn<QString>("port");
        QTest::newRow("host") << "kadry-sql" << "kadry-sql" << "" << "";
        QTest::newRow("named instance") << "KADRY\\SQLEXPRESS" << "KADRY" << "SQLEXPRESS" << "";
        QTest::newRow("port after comma") << "10.0.0.5,1533" << "10.0.0.5" << "" << "1533";
        QTest::newRow("blanks trimmed") << "  host , 1433 " << "host" << "" << "1433";
    }
    void serverNameForms()
    {
        QFETCH(QString, server);
        QFETCH(QString, host);
        QFETCH(QString, instance);
        QFETCH(QString, port);
        data::ConnectionParams params = loginParams("u", "p", server);
        // Each row is checked twice. Verified: host and instance appear only in the section, and
        // only Port stays in the string. Unverified: SERVER carries "host\instance" and the
        // section is empty. "KADRY\SQLEXPRESS" gives host KADRY, instance SQLEXPRESS and no Port.
        const QList<Attribute> verified = parseConnectionString(*sqlServerConnectionString(params));
        QCOMPARE(valueOf(verified, "SERVER"), QString());
        QCOMPARE(valueOf(verified, "SERVERNAME"), QLatin1String(VerifiedServerSection));
        QCOMPARE(valueOf(verified, "Port"), port);
        const QString section = *freeTdsServerSection(params);
        QVERIFY2(section.contains(QStringLiteral("\thost = %1\n").arg(host)), qPrintable(section));
        // The instance line must be present exactly when the row has an instance.
        QCOMPARE(section.contains(QStringLiteral("\tinstance = %1\n").arg(instance)), !instance.isEmpty());

        params.allowUnencryptedLogin = true;
        const QList<Attribute> unverified = parseConnectionString(*sqlServerConnectionString(params));
        QCOMPARE(valueOf(unverified, "SERVER"), instance.isEmpty() ? host : host + QStringLiteral("\\") + instance);
        QCOMPARE(valueOf(unverified, "SERVERNAME"), QString());
        QCOMPARE(valueOf(unverified, "Port"), port);
        QCOMPARE(*freeTdsServerSection(params), QString());
    }

    // An encrypted login trusts the system's authorities, or the certificate
    // file set for the server, and checks the server's name; a server trusted
    // by its fingerprint gets the one certificate that matched and no name check.
    void certificateCheckOfAVerifiedLogin_data()
    {
        QTest::addColumn<QString>("trusted");
        QTest::addColumn<QString>("pinned");
        QTest::addColumn<QString>("caFile");
        QTest::addColumn<QString>("nameCheck");
        QTest::newRow("system authorities") << "" << "" << SystemCaFile << "yes";
        QTest::newRow("server's own certificate") << "/home/jan/kadry-sql.pem" << "" << "/home/jan/kadry-sql.pem" << "yes";
        QTest::newRow("polish path") << "/home/jan/certyfikaty/serwer płac.pem" << ""
                                     << "/home/jan/certyfikaty/serwer płac.pem" << "yes";
        QTest::newRow("certificate that matched the fingerprint")
            << "/home/jan/kadry-sql.pem" << "/tmp/r27-server-certificate-Ab12Cd.pem" << "/tmp/r27-server-certificate-Ab12Cd.pem" << "no";
    }
    void certificateCheckOfAVerifiedLogin()
    {
        QFETCH(QString, trusted);
        QFETCH(QString, pinned);
        QFETCH(QString, caFile);
        QFETCH(QString, nameCheck);
        data::ConnectionParams params = loginParams("u", "p", QStringLiteral("kadry-sql"));
        params.trustedCertificateFile = trusted;
        const QString expected = QStringLiteral("[%1]\n\thost = kadry-sql\n\tca file = %2\n\tcheck certificate hostname = %3\n")
                                     .arg(QLatin1String(VerifiedServerSection), caFile, nameCheck);
        // The whole section text is compared. A pinned file replaces the trusted one as "ca file"
        // and sets the name check to "no"; with neither, SystemCaFile is used.
        QCOMPARE(*freeTdsServerSection(params, pinned), expected);
    }

    // The fingerprint as openssl prints it or as hex digits only; anything that
    // is not 32 bytes of hex is no fingerprint.
    void sha256FingerprintForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes"); // empty: refused
        const QByteArray digest = QByteArray::fromHex("3fa0129c557b0e41d2886a19c4f723b5900d6eaa315ce847721bc904df66832e");
        QTest::newRow("openssl's colons") << "3F:A0:12:9C:55:7B:0E:41:D2:88:6A:19:C4:F7:23:B5:90:0D:6E:AA:31:5C:E8:47:72:1B:C9:04:DF:66:83:2E" << digest;
        QTest::newRow("bare lower case") << "3fa0129c557b0e41d2886a19c4f723b5900d6eaa315ce847721bc904df66832e" << digest;
        QTest::newRow("blanks") << " 3fa0 129c 557b 0e41 d288 6a19 c4f7 23b5 900d 6eaa 315c e847 721b c904 df66 832e " << digest;
        QTest::newRow("one digit short") << "3fa0129c557b0e41d2886a19c4f723b5900d6eaa315ce847721bc904df66832" << QByteArray();
        QTest::newRow("SHA-1 length") << "3F:A0:12:9C:55:7B:0E:41:D2:88:6A:19:C4:F7:23:B5:90:0D:6E:AA" << QByteArray();
        QTest::newRow("not hex") << "3fa0129c557b0e41d2886a19c4f723b5900d6eaa315ce847721bc904df66832g" << QByteArray();
        QTest::newRow("empty") << "" << QByteArray();
    }
    void sha256FingerprintForms()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        // Colons, blanks and letter case are ignored, and only 64 hex digits pass; a refused text
        // is compared as an empty array.
        QCOMPARE(parseSha256Fingerprint(text).value_or(QByteArray()), bytes);
    }

    // The configuration file has no quoting: a value that would end its line,
    // start a comment or a section is refused, as is a path with outer blanks.
    void valueThatWouldChangeTheConfigurationIsRefused_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("trusted");
        QTest::newRow("line break in server") << "srv\n\tca file = /tmp/evil.pem" << "";
        QTest::newRow("section in server") << "srv]\n[x" << "";
        QTest::newRow("comment in path") << "srv" << "/tmp/a;b.pem";
        QTest::newRow("line break in path") << "srv" << "/tmp/a.pem\ncheck certificate hostname = no";
        QTest::newRow("blank after path") << "srv" << "/tmp/a.pem ";
        QTest::newRow("empty server") << "" << "";
    }
    void valueThatWouldChangeTheConfigurationIsRefused()
    {
        QFETCH(QString, server);
        QFETCH(QString, trusted);
        data::ConnectionParams params = loginParams("u", "p", server);
        params.trustedCertificateFile = trusted;
        // A bad value makes the whole section fail rather than be written with the value altered.
        QVERIFY(!freeTdsServerSection(params));
    }

    void loginCannotAddAttributes()
    {
        // The semicolons stay inside the values: DATABASE and TDS_Version keep the program's
        // settings, and UID reads back whole.
        const auto text = sqlServerConnectionString(loginParams("sa;DATABASE=tempdb", "p;TDS_Version=4.2"));
        QVERIFY(text);
        const QList<Attribute> parsed = parseConnectionString(*text);
        QCOMPARE(valueOf(parsed, "DATABASE"), QStringLiteral("MASTER"));
        QCOMPARE(valueOf(parsed, "TDS_Version"), QStringLiteral("7.4"));
        QCOMPARE(valueOf(parsed, "UID"), QStringLiteral("sa;DATABASE=tempdb"));
    }
};

// Runs the test class without a GUI application object.
QTEST_GUILESS_MAIN(TestConnectionString)
#include "tst_odbc_connection_string.moc"
