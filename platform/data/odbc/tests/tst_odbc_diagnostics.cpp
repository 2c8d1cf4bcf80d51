/*
 * Tests how ODBC diagnostics become provider errors. hresultFor maps a call kind, an SQLSTATE and
 * a native error to a provider error number. providerErrors converts a failing call's diagnostic
 * records into provider error records, and strippedMessage removes leading bracketed tags from
 * message text. The table cases fix the number for single records, and the other slots check how
 * records of one call share a number and which record decides it.
 */
#include "platform/data/odbc/diagnostics.h"

#include <QtTest/QtTest>

using namespace data::odbc;
namespace hr = data::hresult;

// Registering CallKind as a metatype lets QTest::addColumn and QFETCH carry the enum in the data
// table.
Q_DECLARE_METATYPE(data::odbc::CallKind)

class TestDiagnostics : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One SQLSTATE can map to different numbers depending on the native error or the call kind.
    // For example, "42000" with 201 gives MissingParameter while 170 gives CommandError, and
    // "HYT00" gives TimeoutExpired on a statement but Unspecified on a connect.
    void hresultOfRecord_data()
    {
        QTest::addColumn<CallKind>("kind");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("native");
        QTest::addColumn<quint32>("expected");
        const CallKind s = CallKind::Statement;
        const CallKind c = CallKind::Connect;
        QTest::newRow("duplicate key") << s << "23000" << 2627 << quint32(hr::CommandError);
        QTest::newRow("duplicate index") << s << "23000" << 2601 << quint32(hr::CommandError);
        QTest::newRow("foreign key") << s << "23000" << 547 << quint32(hr::CommandError);
        QTest::newRow("null column") << s << "23000" << 515 << quint32(hr::CommandError);
        QTest::newRow("syntax") << s << "42000" << 170 << quint32(hr::CommandError);
        QTest::newRow("keyword") << s << "42000" << 156 << quint32(hr::CommandError);
        QTest::newRow("column count") << s << "21S01" << 213 << quint32(hr::CommandError);
        QTest::newRow("identity insert") << s << "23000" << 8101 << quint32(hr::CommandError);
        QTest::newRow("raiserror") << s << "42000" << 50000 << quint32(hr::CommandError);
        QTest::newRow("no such table") << s << "42S02" << 208 << quint32(hr::CommandError);
        QTest::newRow("date text") << s << "22007" << 241 << quint32(hr::DateConversion);
        QTest::newRow("date out of range") << s << "22008" << 242 << quint32(hr::DateConversion);
        QTest::newRow("varchar to int") << s << "22018" << 245 << quint32(hr::DateConversion);
        QTest::newRow("driver cast") << s << "22018" << 0 << quint32(hr::CastValue);
        // Overflow and truncation on a statement map to Canceled, not to CommandError like the
        // constraint errors above.
        QTest::newRow("numeric overflow") << s << "22003" << 8115 << quint32(hr::Canceled);
        QTest::newRow("truncation") << s << "22001" << 8152 << quint32(hr::Canceled);
        QTest::newRow("missing parameter") << s << "42000" << 201 << quint32(hr::MissingParameter);
        QTest::newRow("count field") << s << "07002" << 0 << quint32(hr::MissingParameter);
        QTest::newRow("time-out") << s << "HYT00" << 0 << quint32(hresult::TimeoutExpired);
        QTest::newRow("cancelled") << s << "HY008" << 0 << quint32(hresult::Cancelled);
        QTest::newRow("link lost") << s << "08S01" << 20004 << quint32(hr::Unspecified);
        QTest::newRow("deadlock") << s << "40001" << 1205 << quint32(hr::Unspecified);
        QTest::newRow("login refused") << c << "28000" << 18456 << quint32(hr::LoginFailed);
        QTest::newRow("password expired") << c << "42000" << 18488 << quint32(hr::LoginFailed);
        QTest::newRow("no server") << c << "08001" << 0 << quint32(hr::Unspecified);
        QTest::newRow("login time-out") << c << "HYT00" << 0 << quint32(hr::Unspecified);
        QTest::newRow("no driver") << c << "IM002" << 0 << quint32(hresult::ProviderNotFound);
    }
    void hresultOfRecord()
    {
        QFETCH(CallKind, kind);
        QFETCH(QString, state);
        QFETCH(int, native);
        QFETCH(quint32, expected);
        QCOMPARE(hresultFor(kind, state, native), expected);
    }

    // The error handler may read any record of a failing call: each carries the call's number.
    void everyRecordCarriesTheCallsNumber()
    {
        // The 01000 records before and after the 2627 violation come back with CommandError too,
        // so their number is not taken from their own informational state.
        const DiagnosticList records{
            {"01000", 5701, "[FreeTDS][SQL Server]Changed database context to 'Kadry'."},
            {"23000", 2627, "[FreeTDS][SQL Server]Violation of PRIMARY KEY constraint 'PK_X'."},
            {"01000", 3621, "[FreeTDS][SQL Server]The statement has been terminated."},
        };
        const data::ProviderErrorList errors = providerErrors(CallKind::Statement, records);
        QCOMPARE(errors.size(), 3);
        for (const data::ProviderErrorRecord& e : errors)
            QCOMPARE(e.number, hr::CommandError);
        QCOMPARE(errors[1].nativeError, 2627);
        QCOMPARE(errors[1].description, QStringLiteral("Violation of PRIMARY KEY constraint 'PK_X'."));
        QCOMPARE(errors[1].sqlState, QStringLiteral("23000"));
        QCOMPARE(errors[2].nativeError, 3621);
        // The source is a fixed provider name, and the record's bracketed driver tags do not carry
        // over into it.
        QCOMPARE(errors[0].source, QStringLiteral("Microsoft OLE DB Provider for SQL Server"));
    }

    void overflowNumbersTheTerminationToo()
    {
        // The 3621 termination record takes Canceled from the 22003 overflow before it, where
        // after a constraint violation it took CommandError.
        const auto errors = providerErrors(CallKind::Statement, {{"22003", 8115, "Arithmetic overflow"},
                                                                  {"01000", 3621, "The statement has been terminated."}});
        QCOMPARE(errors[1].number, hr::Canceled);
    }

    // FreeTDS lists "Unable to connect" before the server's refusal.
    void refusedLoginWinsWhereverItStands()
    {
        // On a connect, the 28000 refusal sets the number even when listed second. errors[0] has
        // state 08001, which the "no server" table row maps to Unspecified, yet it comes back as
        // LoginFailed.
        const auto errors = providerErrors(CallKind::Connect,
                                           {{"08001", 0, "[FreeTDS][SQL Server]Unable to connect to data source"},
                                            {"28000", 18456, "[FreeTDS][SQL Server]Login failed for user 'JAN'."}});
        QCOMPARE(errors[0].number, hr::LoginFailed);
        QCOMPARE(errors[1].description, QStringLiteral("Login failed for user 'JAN'."));
    }

    void driverLibraryMissingIsProviderNotFound()
    {
        // The only record has state 01000, yet the result is ProviderNotFound, the same as "IM002"
        // in the table.
        const auto errors = providerErrors(
            CallKind::Connect, {{"01000", 0, "[unixODBC][Driver Manager]Can't open lib 'FreeTDS' : file not found"}});
        QCOMPARE(errors[0].number, hresult::ProviderNotFound);
    }

    // A lost link reads as the provider's connection failure (80004005, 0).
    void clientLibraryNumbersOfConnectionStatesBecomeZero()
    {
        // Native 20004 on 08S01 does not survive: the record comes back as Unspecified with native
        // error 0.
        const auto errors = providerErrors(CallKind::Statement,
                                           {{"08S01", 20004, "[FreeTDS][SQL Server]Read from the server failed"}});
        QCOMPARE(errors[0].number, hr::Unspecified);
        QCOMPARE(errors[0].nativeError, 0);
    }

    // Only a leading run of bracketed tags is removed. "Plain [text]" does not start with a
    // bracket and stays as it is, and "[broken" has no closing bracket, so it is left whole.
    void prefixesStripped_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        QTest::newRow("freetds") << "[FreeTDS][SQL Server]Invalid object name 'X'." << "Invalid object name 'X'.";
        QTest::newRow("driver manager") << "[unixODBC][Driver Manager]Data source name not found"
                                        << "Data source name not found";
        QTest::newRow("none") << "Plain [text]" << "Plain [text]";
        QTest::newRow("unclosed") << "[broken" << "[broken";
    }
    void prefixesStripped()
    {
        QFETCH(QString, message);
        QFETCH(QString, expected);
        QCOMPARE(strippedMessage(message), expected);
    }
};

// The moc include supplies the Q_OBJECT code for a class declared in this .cpp file, and
// QTEST_GUILESS_MAIN runs the slots without a GUI application.
QTEST_GUILESS_MAIN(TestDiagnostics)
#include "tst_odbc_diagnostics.moc"
