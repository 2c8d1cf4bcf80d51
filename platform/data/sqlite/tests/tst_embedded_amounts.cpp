// Amounts on the embedded server: exact sums, products and comparisons, and a row
// whose amount the server computed is edited and saved.

#include "platform/data/command.h"
#include "platform/data/dataset.h"
#include "platform/data/tests/amount_cases.h"
#include "server_fixture.h"

#include <QtTest/QTest>

using data::DataSet;

// Every test function gets a fresh server and connection from init, with amount_cases::createTable
// run on them; the edit test reads its source row, ID 4, from #Kwoty.
class TestEmbeddedAmounts : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<fixture::Server> server;
    std::unique_ptr<data::Connection> connection;

    // Runs a statement whose result is not read.
    void command(const QString& sql)
    {
        data::Command cmd(connection.get());
        cmd.setCommandText(sql);
        cmd.execute();
    }

    // Opens the query and answers its first field as an integer; used with COUNT(*) to test how
    // many rows meet a condition.
    int count(const QString& sql)
    {
        DataSet ds(connection.get());
        ds.setCommandText(sql);
        ds.open();
        return ds.field(0).asInteger();
    }

private Q_SLOTS:
    void init()
    {
        server = std::make_unique<fixture::Server>();
        connection = std::make_unique<data::Connection>();
        server->open(*connection);
        amount_cases::createTable(*connection);
    }
    void cleanup()
    {
        // The connection is released before the server it was opened on.
        connection.reset();
        server.reset();
    }

    void answersAsSqlServer_data() { amount_cases::addRows(); }
    void answersAsSqlServer() { amount_cases::check(*connection); }

    void amountComputedByTheServerIsEditedAndSaved_data()
    {
        // Each row gives the server-side expression stored into Kwota, the field then edited, and
        // a condition exactly one row must meet after posting. An edited amount must be stored as
        // 7.5, while editing Opis must leave the server's amount as it was, e.g. 0.1 + 0.2 stays
        // exactly 0.3.
        QTest::addColumn<QString>("computation");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");
        QTest::newRow("sum of literals, amount edited") << "0.1 + 0.2" << "Kwota" << "Kwota = 7.5";
        QTest::newRow("sum of literals, other field edited") << "0.1 + 0.2" << "Opis" << "Kwota = 0.3";
        QTest::newRow("amount times rate, amount edited") << "Kwota * Stawka" << "Kwota" << "Kwota = 7.5";
        QTest::newRow("amount times rate, other field edited") << "Kwota * Stawka" << "Opis" << "Kwota = 120.4931";
        QTest::newRow("quotient, amount edited") << "Kwota / 7" << "Kwota" << "Kwota = 7.5";
    }

    void amountComputedByTheServerIsEditedAndSaved()
    {
        QFETCH(QString, computation);
        QFETCH(QString, field);
        QFETCH(QString, stored);
        command(QStringLiteral("CREATE TABLE Wyplaty (ID int PRIMARY KEY, Kwota money, Stawka decimal(12,6), Opis varchar(20))"));
        command(QStringLiteral("INSERT INTO Wyplaty SELECT ID, Kwota, Stawka, Opis FROM #Kwoty WHERE ID = 4"));
        // Kwota of the copied row is replaced by the server's own result of the expression.
        command(QStringLiteral("UPDATE Wyplaty SET Kwota = ") + computation);
        DataSet ds(connection.get());
        ds.setCommandText(QStringLiteral("SELECT ID, Kwota, Opis FROM Wyplaty"));
        ds.open();
        // Even a computed amount in a money column must come back typed as Currency, which the
        // edit and post below rely on.
        QCOMPARE(ds.field(QStringLiteral("Kwota")).type(), data::FieldType::Currency);
        ds.edit();
        // The amount is parsed from "7,5" with a decimal comma, giving 7.5.
        const QVariant value = field == u"Opis" ? QVariant(QStringLiteral("zmiana")) : QVariant::fromValue(Currency::parse(u"7,5"_qs).value());
        ds.field(field).setValue(value);
        ds.post();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Wyplaty WHERE ") + stored), 1);
        // When Opis was edited, its new text must have been saved too.
        if (field == u"Opis")
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Wyplaty WHERE Opis = 'zmiana'")), 1);
    }

    // A posted amount is stored to its column's scale, as SQL Server converts it.
    void postedAmountTakesTheColumnsScale_data()
    {
        // Amounts are entered with a decimal comma; `stored` is the condition the saved row must
        // meet in the two-decimal column.
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("stored");
        QTest::newRow("rounded down") << "1,2345" << "Grosze = 1.23";
        QTest::newRow("half away from zero") << "0,125" << "Grosze = 0.13";
        QTest::newRow("negative half away from zero") << "-0,125" << "Grosze = -0.13";
        QTest::newRow("kept") << "10,5" << "Grosze = 10.5";
    }

    void postedAmountTakesTheColumnsScale()
    {
        QFETCH(QString, entered);
        QFETCH(QString, stored);
        command(QStringLiteral("CREATE TABLE Kwoty2 (ID int PRIMARY KEY, Grosze decimal(10,2))"));
        DataSet ds(connection.get());
        ds.setCommandText(QStringLiteral("SELECT ID, Grosze FROM Kwoty2"));
        // Naming the table and its key lets the data set write appended and edited rows back.
        ds.setUpdateTable(QStringLiteral("Kwoty2"));
        ds.setKeyFields(QStringLiteral("ID"));
        ds.open();
        ds.append();
        ds.field(QStringLiteral("ID")).setValue(1);
        ds.field(QStringLiteral("Grosze")).setValue(QVariant::fromValue(Currency::parse(entered).value()));
        ds.post();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Kwoty2 WHERE ") + stored), 1);
        // The second post changes the key as well, so row 1 must turn into row 2 with the same
        // rounded amount.
        ds.edit();
        ds.field(QStringLiteral("Grosze")).setValue(QVariant::fromValue(Currency::parse(entered).value()));
        ds.field(QStringLiteral("ID")).setValue(2);
        ds.post();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Kwoty2 WHERE ID = 2 AND ") + stored), 1);
    }

    // An amount of more than 15 significant digits, which the server's REAL cannot give
    // back, is refused with SQL Server's overflow error (8115) rather than kept as
    // another amount; 15 digits are kept exactly.
    void amountBeyondFifteenDigitsIsRefused_data()
    {
        // Every row writes 100000000000.0001, sixteen significant digits, to a money or decimal
        // column, as a literal, a text, a cast or a bound value.
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("bound"); // the amount bound as :v, empty for none
        QTest::newRow("money literal") << "INSERT INTO Duze (K) VALUES (100000000000.0001)" << "";
        QTest::newRow("decimal literal") << "INSERT INTO Duze (D) VALUES (100000000000.0001)" << "";
        QTest::newRow("money text") << "INSERT INTO Duze (K) VALUES ('100000000000.0001')" << "";
        QTest::newRow("literal as money") << "INSERT INTO Duze (K) SELECT CAST(100000000000.0001 AS money)" << "";
        QTest::newRow("text as decimal") << "INSERT INTO Duze (D) SELECT CAST('100000000000.0001' AS decimal(19,4))" << "";
        QTest::newRow("bound money") << "INSERT INTO Duze (K) VALUES (:v)" << "100000000000,0001";
    }

    void amountBeyondFifteenDigitsIsRefused()
    {
        QFETCH(QString, write);
        QFETCH(QString, bound);
        command(QStringLiteral("CREATE TABLE Duze (K money, D decimal(19,4))"));
        data::Command insert(connection.get());
        insert.setCommandText(write);
        // Only the bound case sets :v, parsed from text with a decimal comma.
        if (!bound.isEmpty())
            insert.param(QStringLiteral("v")).setValue(QVariant::fromValue(Currency::parse(bound).value()));
        try {
            insert.execute();
            // Reaching here means the server stored the amount, which fails the test.
            QFAIL("the amount was taken");
        } catch (const data::DatabaseError& error) {
            QCOMPARE(error.records().constFirst().nativeError, 8115);
        }
        // The refused write leaves the table empty; then 10000000000.0001, fifteen significant
        // digits, must be stored and found again exactly in both columns.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Duze")), 0);
        command(QStringLiteral("INSERT INTO Duze (K, D) VALUES (10000000000.0001, 10000000000.0001)"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Duze WHERE K = 10000000000.0001 AND D = 10000000000.0001")), 1);
    }
};

// Runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(TestEmbeddedAmounts)
#include "tst_embedded_amounts.moc"
