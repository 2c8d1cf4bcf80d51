// Against a real SQL Server, when R27_TEST_MSSQL names one:
//
//   R27_TEST_MSSQL="server;login;password"
//
// The server as typed in the login window ("host", "host\instance" or
// "host,port"); the login needs no rights beyond connecting (it uses tempdb's
// temporary tables and procedures only). Everything after the second ";" is the
// password, which may itself hold ";". Skipped when the variable is not set.

#include "platform/data/dataset.h"
#include "platform/data/odbc/diagnostics.h"
#include "platform/data/odbc/odbc_backend.h"
#include "platform/data/tests/amount_cases.h"
#include "platform/data/tests/concurrent_edit_cases.h"
#include "platform/data/tests/exact_answer_cases.h"
#include "platform/data/tests/forward_read_cases.h"
#include "platform/data/tests/identity_post_cases.h"
#include "platform/data/tests/identity_rule_cases.h"
#include "platform/data/tests/sql_server_answers.h"
#include "platform/data/tests/value_type_answers.h"
#include "platform/data/tests/strict_answers.h"
#include "platform/data/tests/typing_answers.h"
#include "platform/data/tests/statement_cases.h"
#include "requests.h"

#include <QtCore/QElapsedTimer>
#include <QtTest/QtTest>

using namespace data;
using namespace odbc_test;

namespace {

// Reads R27_TEST_MSSQL as "server;login;password" and splits it at the first two semicolons only.
// For example, "host;sa;pa;ss" gives first 4 and second 7, so the server is "host", the login "sa"
// and the password "pa;ss". With fewer than two semicolons, an unset variable included, second
// stays -1 and no parameters come back, and initTestCase then skips the whole class.
std::optional<ConnectionParams> configuredServer()
{
    const QString setting = qEnvironmentVariable("R27_TEST_MSSQL");
    const qsizetype first = setting.indexOf(u';');
    const qsizetype second = first < 0 ? -1 : setting.indexOf(u';', first + 1);
    if (second < 0)
        return std::nullopt;
    ConnectionParams p;
    p.server = setting.left(first);
    p.user = setting.mid(first + 1, second - first - 1);
    p.password = setting.mid(second + 1);
    // Every session starts in MASTER; initTestCase checks that the server really put the session
    // there.
    p.database = QStringLiteral("MASTER");
    p.language = QStringLiteral("Polish");
    p.applicationName = QStringLiteral("R27-MOVITZ");
    p.timeoutSeconds = 90;
    return p;
}

} // namespace

class TestSqlServer : public QObject {
    Q_OBJECT
private:
    // The one session shared by the tests, run in declaration order. #R27Test belongs to this
    // session alone, so every test that reads or writes it must use this connection. Later tests
    // also rely on rows that earlier ones left: ids 1 and 2.
    Connection m_connection;
    // Copied into each extra Connection, for tests that need a fresh session or a second user on
    // the same server and login.
    ConnectionParams m_params;
    // A "##" global temporary table. Unlike #R27Test, other sessions can see it, which lets the
    // two-user edit cases reach the same rows from a second connection.
    const QString EditTable = QStringLiteral("##R27Edycje");

    // Runs plain SQL with ":name" parameters on the shared session. The statement timeout defaults
    // to 30 seconds.
    ExecuteResult run(const QString& sql, QList<Parameter> parameters = {}, int timeout = 30)
    {
        return m_connection.execute(textRequest(sql, std::move(parameters), timeout));
    }
    // Runs a request that is expected to fail and returns the provider's error records. An empty
    // list means nothing was thrown; the callers' isEmpty or size checks then report that as a
    // failure.
    ProviderErrorList failure(const Request& request)
    {
        try {
            m_connection.execute(request);
        } catch (const DatabaseError& error) {
            return error.records();
        }
        return {};
    }
    // Runs a case of the shared tables (check() of the case's namespace) on a
    // connection of its own, so that it sees nothing an earlier case left.
    template <class Case>
    void checkOnItsOwnConnection(const Case& shared) const
    {
        Connection connection;
        connection.setParams(m_params);
        connection.open();
        check(connection, shared);
    }

    // Decodes one cell with the type the column was described with, so a money column gives
    // Currency and a datetime column gives a QDateTime.
    static QVariant at(const ResultSet& set, int row, int column)
    {
        return set.rows.value(set.rows.cell(row, column), set.columns[column].type);
    }

private Q_SLOTS:
    // Runs once before every other slot, so a skip here skips every test. The session language,
    // the date setting and the temporary tables created here stay in force for all later tests on
    // m_connection.
    void initTestCase()
    {
        const auto params = configuredServer();
        if (!params)
            QSKIP("R27_TEST_MSSQL is not set (\"server;login;password\"): no SQL Server to test against");
        m_params = *params;
        odbc::registerSqlServer();
        m_connection.setParams(m_params);
        m_connection.open();
        QVERIFY(m_connection.connected());
        QCOMPARE(m_connection.currentDatabase().toUpper(), QStringLiteral("MASTER"));
        run(QStringLiteral("Set LANGUAGE polski"));
        // Column order matters: temporaryTableLivesAcrossStatements inserts by position and reads
        // columns 1 to 7 back by index.
        run(QStringLiteral("CREATE TABLE #R27Test (id int PRIMARY KEY, name nvarchar(40), pay money, "
                           "rate decimal(18,6), uid uniqueidentifier, at datetime, day date, flag bit)"));
        // Created once on the shared session before any test runs; the amount and edit slots below
        // only fill and check these tables.
        amount_cases::createTable(m_connection);
        edit_cases::createTable(m_connection, EditTable);
    }

    // The embedded server's amount cases, answered by the server they imitate.
    void amountsAnswerAsOnTheEmbeddedServer_data() { amount_cases::addRows(); }
    void amountsAnswerAsOnTheEmbeddedServer() { amount_cases::check(m_connection); }

    void dateFormatAndServerTime()
    {
        // SET DATEFORMAT and the SELECT go as one batch. The SET yields no result set, so exactly
        // one set is expected.
        const ExecuteResult result = run(QStringLiteral("SET DATEFORMAT dmy SELECT CURRENT_TIMESTAMP AS DataSQL"));
        QCOMPARE(result.resultSets.size(), std::size_t(1));
        const ResultSet& set = result.resultSets[0];
        QCOMPARE(set.columns[0].name, QStringLiteral("DataSQL"));
        QCOMPARE(set.columns[0].type, FieldType::DateTime);
        QVERIFY(at(set, 0, 0).toDateTime().isValid());
        // The session keeps the date format: "31-12-2024" is read day first.
        const ExecuteResult parsed = run(QStringLiteral("SELECT CAST('31-12-2024' AS datetime)"));
        QCOMPARE(at(parsed.resultSets[0], 0, 0).toDateTime().date(), QDate(2024, 12, 31));
    }

    void temporaryTableLivesAcrossStatements()
    {
        // INT64's maximum as a Currency scaled by four decimals, which is 922337203685477.5807,
        // the largest money value. It must come back without loss.
        const Currency pay = Currency::fromScaled(9223372036854775807LL);
        // Markers are bound by name; "uid" is sent as text with an explicit Guid type.
        run(QStringLiteral("INSERT INTO #R27Test VALUES (:id, :name, :pay, :rate, :uid, :at, :day, :flag)"),
            {param("id", 1), param("name", QStringLiteral("Zażółć gęślą jaźń")), param("pay", QVariant::fromValue(pay)),
             param("rate", QVariant::fromValue(Currency::fromScaled(-12345))),
             param("uid", QStringLiteral("{6f9619ff-8b86-d011-b42d-00c04fc964ff}"), FieldType::Guid),
             param("at", QDateTime(QDate(2024, 2, 29), QTime(13, 14, 15, 997))), param("day", QDate(2024, 3, 1)),
             param("flag", true)});
        // Row 2 gets only its key, so the loop below must find every other column NULL. Later
        // tests update, count and edit this row.
        run(QStringLiteral("INSERT INTO #R27Test (id) VALUES (2)"));
        const ExecuteResult result = run(QStringLiteral("SELECT * FROM #R27Test ORDER BY id"));
        const ResultSet& set = result.resultSets.at(0);
        QCOMPARE(set.rows.rowCount(), 2);
        QCOMPARE(at(set, 0, 1).toString(), QStringLiteral("Zażółć gęślą jaźń"));
        QCOMPARE(at(set, 0, 2).value<Currency>(), pay);
        QCOMPARE(at(set, 0, 3).value<Currency>(), Currency::fromScaled(-12345));
        // Bound in lower case, the GUID comes back braced and in upper case.
        QCOMPARE(at(set, 0, 4).toString(), QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}"));
        // A millisecond part of .997 survives exactly, since datetime's 1/300-second steps include
        // it.
        QCOMPARE(at(set, 0, 5).toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(13, 14, 15, 997)));
        QCOMPARE(at(set, 0, 6).toDateTime().date(), QDate(2024, 3, 1));
        QCOMPARE(at(set, 0, 7).toBool(), true);
        for (int c = 1; c < set.columns.size(); ++c)
            QVERIFY(at(set, 1, c).isNull());
    }

    void batchGivesEveryResultSet()
    {
        // The UPDATE changes a row but yields no result set, so only the two SELECTs count: two
        // sets, the second with the columns b and c, holding 2 and 3.
        const ExecuteResult result = run(QStringLiteral("UPDATE #R27Test SET flag = 0 WHERE id = 2; "
                                                        "SELECT 1 AS a; SELECT 2 AS b, 3 AS c"));
        QCOMPARE(result.resultSets.size(), std::size_t(2));
        QCOMPARE(result.resultSets[1].columns.size(), 2);
        QCOMPARE(at(result.resultSets[1], 0, 1).toInt(), 3);
    }

    void procedureWithNamedParameters()
    {
        // The parameters are declared in the order @JK, @Uz, @Od, and the call passes them in
        // another order, so they must be matched by name. @Od defaults to NULL.
        run(QStringLiteral("CREATE PROCEDURE #r27_proc @JK smallint, @Uz varchar(20), @Od datetime = NULL "
                           "AS SELECT @JK AS JK, @Uz AS Uz, CASE WHEN @Od IS NULL THEN 1 ELSE 0 END AS OdNull, "
                           "(SELECT COUNT(*) FROM #R27Test) AS Wierszy"));
        Request call;
        call.kind = Request::Kind::Procedure;
        call.text = QStringLiteral("#r27_proc;1");
        // @Od is sent as a typed NULL datetime, so OdNull comes back 1.
        call.parameters = {param("@Uz", QStringLiteral("JAN"), FieldType::Text), param("@Od", QVariant(), FieldType::DateTime),
                           param("@JK", 7, FieldType::SmallInt)};
        const ExecuteResult result = m_connection.execute(call);
        const ResultSet& set = result.resultSets.at(0);
        QCOMPARE(at(set, 0, 0).toInt(), 7);
        QCOMPARE(at(set, 0, 1).toString(), QStringLiteral("JAN"));
        QCOMPARE(at(set, 0, 2).toInt(), 1);
        QVERIFY(at(set, 0, 3).toInt() >= 1); // sees the caller's temporary table

        // @JK has no default, so a call that leaves it out must fail with MissingParameter; the
        // test also pins the server's native number.
        call.parameters = {param("@Uz", QStringLiteral("JAN"))};
        const ProviderErrorList errors = failure(call);
        QVERIFY(!errors.isEmpty());
        QCOMPARE(errors.first().number, hresult::MissingParameter);
        QCOMPARE(errors.first().nativeError, 201);
    }

    void duplicateKeyIs80040E14With2627()
    {
        // Id 1 was inserted by temporaryTableLivesAcrossStatements, so this insert breaks the
        // primary key. The server follows the constraint record with another one, and the session
        // must stay connected afterwards.
        const ProviderErrorList errors = failure(textRequest(QStringLiteral("INSERT INTO #R27Test (id) VALUES (1)")));
        QVERIFY(errors.size() >= 2);
        QCOMPARE(errors[0].number, hresult::CommandError);
        QCOMPARE(errors[0].nativeError, 2627);
        QVERIFY2(errors[0].description.startsWith(QLatin1String("Violation of PRIMARY KEY constraint")),
                 qPrintable(errors[0].description));
        QCOMPARE(errors[1].nativeError, 3621);
        QVERIFY(m_connection.connected());
    }

    void dataSetPostsToTheTemporaryTable()
    {
        // setUpdateTable tells the data set where to write. Id 2 is the key-only row from earlier,
        // and 1234500 scaled is 123.45.
        DataSet set(&m_connection);
        set.setCommandText(QStringLiteral("SELECT id, name, pay FROM #R27Test WHERE id = :id"));
        set.setUpdateTable(QStringLiteral("#R27Test"));
        set.param(QStringLiteral("id")).setValue(2);
        set.open();
        set.edit();
        set.field(QStringLiteral("name")).setValue(QStringLiteral("Łukasz"));
        set.field(QStringLiteral("pay")).setValue(Currency::fromScaled(1234500));
        set.post();
        const ExecuteResult check = run(QStringLiteral("SELECT name, pay FROM #R27Test WHERE id = 2"));
        QCOMPARE(at(check.resultSets[0], 0, 0).toString(), QStringLiteral("Łukasz"));
        QCOMPARE(at(check.resultSets[0], 0, 1).value<Currency>(), Currency::fromScaled(1234500));
    }

    void newRowOfAnIdentityTableIsNumberedByTheServer_data() { identity_post_cases::addRows(); }
    // A fresh session for every data row, as in checkOnItsOwnConnection, but with
    // identity_post_cases::check called by name.
    void newRowOfAnIdentityTableIsNumberedByTheServer()
    {
        Connection connection;
        connection.setParams(m_params);
        connection.open();
        identity_post_cases::check(connection);
    }

    void statementTimeoutStopsALongStatement()
    {
        QElapsedTimer clock;
        clock.start();
        // A one-second timeout against a twenty-second wait. An elapsed time under 15 seconds
        // shows the statement was stopped rather than left to finish, and the session must stay
        // usable.
        const ProviderErrorList errors = failure(textRequest(QStringLiteral("WAITFOR DELAY '00:00:20'"), {}, 1));
        QVERIFY(!errors.isEmpty());
        QCOMPARE(errors.first().number, odbc::hresult::TimeoutExpired);
        QVERIFY(clock.elapsed() < 15000);
        QVERIFY(m_connection.connected());
    }

    // The answers the embedded server is held to (tst_embedded_answers), from the real one.
    void answersAsSqlServer_data() { case_rows::addRows(answers::cases); }
    // Each _data slot adds one row per shared case. The test slot looks up the current row's case
    // and runs it on a fresh session.
    void answersAsSqlServer() { checkOnItsOwnConnection(case_rows::caseOfRow(answers::cases)); }

    void valueTypesAsSqlServer_data() { case_rows::addRows(answers::valueTypeCases); }
    void valueTypesAsSqlServer() { checkOnItsOwnConnection(case_rows::caseOfRow(answers::valueTypeCases)); }

    // The embedded server's batch cases (tst_embedded_answers), from the real one.
    void batchesAsSqlServer_data() { case_rows::addRows(statement_cases::cases); }
    void batchesAsSqlServer() { checkOnItsOwnConnection(case_rows::caseOfRow(statement_cases::cases)); }

    // What the embedded server refuses and reckons as SQL Server (tst_embedded_strict), from the real one.
    void strictAnswersAsSqlServer_data() { case_rows::addRows(strict_answers::cases); }
    void strictAnswersAsSqlServer() { checkOnItsOwnConnection(case_rows::caseOfRow(strict_answers::cases)); }

    // What the embedded server answers exactly or refuses (tst_embedded_strict), from the real one.
    void floatsAsSqlServer_data() { case_rows::addRows(typing_answers::floatCases); }
    void floatsAsSqlServer() { checkOnItsOwnConnection(case_rows::caseOfRow(typing_answers::floatCases)); }

    void decimalsAsTextAsSqlServer_data() { case_rows::addRows(typing_answers::decimalTextCases); }
    void decimalsAsTextAsSqlServer()
    {
        checkOnItsOwnConnection(case_rows::caseOfRow(typing_answers::decimalTextCases));
    }

    void unionsAsSqlServer_data() { case_rows::addRows(typing_answers::unionCases); }
    void unionsAsSqlServer() { checkOnItsOwnConnection(case_rows::caseOfRow(typing_answers::unionCases)); }

    void refusesAndAnswersAsSqlServer_data() { case_rows::addRows(typing_answers::refusedOrAnsweredCases); }
    void refusesAndAnswersAsSqlServer()
    {
        checkOnItsOwnConnection(case_rows::caseOfRow(typing_answers::refusedOrAnsweredCases));
    }

    void subqueryValuesAsSqlServer_data() { case_rows::addRows(typing_answers::subqueryCases); }
    void subqueryValuesAsSqlServer() { checkOnItsOwnConnection(case_rows::caseOfRow(typing_answers::subqueryCases)); }

    void exactAnswersAsSqlServer_data() { case_rows::addRows(exact_answers::cases); }
    void exactAnswersAsSqlServer() { checkOnItsOwnConnection(case_rows::caseOfRow(exact_answers::cases)); }

    void amountsExactOrRefused_data() { case_rows::addRows(exact_answers::refusableCases); }
    void amountsExactOrRefused() { checkOnItsOwnConnection(case_rows::caseOfRow(exact_answers::refusableCases)); }

    // Identities and keys (tst_embedded_identity), from the real one.
    void identityRulesAsSqlServer_data() { case_rows::addRows(identity_rule_cases::cases); }
    void identityRulesAsSqlServer() { checkOnItsOwnConnection(case_rows::caseOfRow(identity_rule_cases::cases)); }

    void strictBoundValuesAsSqlServer_data() { case_rows::addRows(strict_answers::boundCases); }
    void strictBoundValuesAsSqlServer() { checkOnItsOwnConnection(case_rows::caseOfRow(strict_answers::boundCases)); }

    void strictComparedWithBoundValues_data() { case_rows::addRows(strict_answers::comparedCases); }
    void strictComparedWithBoundValues()
    {
        Connection connection;
        connection.setParams(m_params);
        connection.open();
        // Like checkOnItsOwnConnection, but calls strict_answers::check by name on a fresh
        // session.
        strict_answers::check(connection, case_rows::caseOfRow(strict_answers::comparedCases));
    }

    // A forward-only read gives what a data set gives, rows streamed from the server.
    void forwardReadsAsADataSet_data() { case_rows::addRows(forward_cases::textCases); }
    void forwardReadsAsADataSet() { checkOnItsOwnConnection(case_rows::caseOfRow(forward_cases::textCases)); }

    void forwardReadsAProcedureAsADataSet()
    {
        Connection connection;
        connection.setParams(m_params);
        connection.open();
        // Payments sets up #Wyplaty. The procedure is called with @Od = 2, so only rows from N 2
        // upward come back.
        const forward_cases::Case procedure = {
            "temporary procedure", forward_cases::Payments, "#R27Wyplaty;1", true, {{QStringLiteral("@Od"), 2}}};
        // The procedure changes rows before selecting them. SET NOCOUNT ON stops the server from
        // reporting that row count ahead of the rows.
        connection.executeText(QStringLiteral(
            "CREATE PROCEDURE #R27Wyplaty @Od int AS SET NOCOUNT ON "
            "UPDATE #Wyplaty SET Opis = Opis WHERE N >= @Od SELECT * FROM #Wyplaty WHERE N >= @Od ORDER BY N"));
        forward_cases::check(connection, procedure);
    }

    // An error raised after the rows comes at the end of the read, once its rows are
    // read; the connection is free again afterwards.
    void forwardReadFailsAfterItsRows()
    {
        Connection connection;
        connection.setParams(m_params);
        connection.open();
        connection.executeText(QString::fromUtf8(forward_cases::Payments));
        DataSet failing(&connection);
        // RAISERROR follows the SELECT in the same batch, so all of the rows arrive before the
        // error.
        failing.setCommandText(QStringLiteral("SELECT N FROM #Wyplaty ORDER BY N RAISERROR('Przerwano odczyt', 16, 1)"));
        data::ForwardReader reader(failing);
        QStringList read;
        reader.open();
        try {
            while (reader.next())
                read << reader.row().field(QStringLiteral("N")).asString();
            // Reached only if next() runs out without throwing.
            QFAIL("the read should have failed");
        } catch (const data::DatabaseError& error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains(QStringLiteral("Przerwano odczyt")), error.what());
        }
        QCOMPARE(read, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
        // Closing the reader and then running another statement on the same session shows the
        // connection is free again after the error.
        reader.close();
        connection.executeText(QStringLiteral("UPDATE #Wyplaty SET Opis = Opis"));
    }

    // One statement at a time: the driver refuses what runs beside an open read.
    void oneStatementAtATime_data() { forward_cases::addOneStatementRows(); }
    void oneStatementAtATime()
    {
        Connection connection;
        connection.setParams(m_params);
        connection.open();
        connection.executeText(QString::fromUtf8(forward_cases::Payments));
        forward_cases::checkOneStatementAtATime(connection, QStringLiteral("SELECT N FROM #Wyplaty ORDER BY N"),
                                                QStringLiteral("SELECT Osoba FROM #Wyplaty"));
    }

    // Two users save the same row, each on a connection of its own.
    void secondSaveOfARowIsRefused_data() { edit_cases::addRows(); }
    void secondSaveOfARowIsRefused()
    {
        // The second user's session. Only the "##" table is visible to both sessions.
        Connection other;
        other.setParams(m_params);
        other.open();
        edit_cases::check(m_connection, other, EditTable);
    }
    void saveAfterOwnSaveIsRefusedWhenTheOtherSaved_data() { edit_cases::addSecondSaveRows(); }
    void saveAfterOwnSaveIsRefusedWhenTheOtherSaved()
    {
        Connection other;
        other.setParams(m_params);
        other.open();
        edit_cases::checkSecondSave(m_connection, other, EditTable);
    }

    void wrongPasswordIsLoginFailed()
    {
        ConnectionParams wrong = m_params;
        // The added ";" and "}" have meaning in ODBC connection strings. The error is a login
        // failure only if the whole password reaches the server as one value.
        wrong.password += QStringLiteral("-wrong;}");
        Connection other;
        other.setParams(wrong);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, other.open());
        // errors() still holds the failure records after open() has thrown.
        QCOMPARE(other.errors().first().number, hresult::LoginFailed);
    }
};

QTEST_GUILESS_MAIN(TestSqlServer)
#include "tst_odbc_mssql.moc"
