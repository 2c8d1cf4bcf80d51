#include "platform/data/odbc/connection_string.h"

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
        QVERIFY(!quotedValue(QString::fromLatin1("nul\0l", 5)));
        QCOMPARE(*quotedValue(QStringLiteral("a}b")), QStringLiteral("a}b"));     // no ";": plain
        QCOMPARE(*quotedValue(QStringLiteral("a;b}")), QStringLiteral("{a;b}}}"));
    }

    void sqlServerLoginHasTheProgramsParameters()
    {
        const auto text = sqlServerConnectionString(loginParams("KADRY", "tajne"));
        QVERIFY(text);
        const QList<Attribute> parsed = parseConnectionString(*text);
        const QList<Attribute> expected{
            {"DRIVER", "FreeTDS"}, {"SERVER", "srv"}, {"UID", "KADRY"}, {"PWD", "tajne"},
            {"DATABASE", "MASTER"}, {"Language", "Polish"}, {"APP", "R27-MOVITZ"},
            {"TDS_Version", "7.4"}, {"ClientCharset", "UTF-8"}, {"Encryption", "require"},
        };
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
        QCOMPARE(valueOf(parseConnectionString(*sqlServerConnectionString(params)), "Encryption"), encryption);
    }

    void serverNameForms_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::newRow("host") << "kadry-sql" << "kadry-sql" << "";
        QTest::newRow("named instance") << "KADRY\\SQLEXPRESS" << "KADRY\\SQLEXPRESS" << "";
        QTest::newRow("port after comma") << "10.0.0.5,1533" << "10.0.0.5" << "1533";
        QTest::newRow("blanks trimmed") << "  host , 1433 " << "host" << "1433";
    }
    void serverNameForms()
    {
        QFETCH(QString, server);
        QFETCH(QString, host);
        QFETCH(QString, port);
        const QList<Attribute> parsed = parseConnectionString(*sqlServerConnectionString(loginParams("u", "p", server)));
        QCOMPARE(valueOf(parsed, "SERVER"), host);
        QCOMPARE(valueOf(parsed, "Port"), port);
    }

    void loginCannotAddAttributes()
    {
        const auto text = sqlServerConnectionString(loginParams("sa;DATABASE=tempdb", "p;TDS_Version=4.2"));
        QVERIFY(text);
        const QList<Attribute> parsed = parseConnectionString(*text);
        QCOMPARE(valueOf(parsed, "DATABASE"), QStringLiteral("MASTER"));
        QCOMPARE(valueOf(parsed, "TDS_Version"), QStringLiteral("7.4"));
        QCOMPARE(valueOf(parsed, "UID"), QStringLiteral("sa;DATABASE=tempdb"));
    }
};

QTEST_GUILESS_MAIN(TestConnectionString)
#include "tst_odbc_connection_string.moc"
