// Conversions at the ODBC boundary and the statement texts sent to the driver.

#include "platform/data/odbc/statement_text.h"
#include "platform/data/odbc/values.h"
#include "requests.h"

#include <QtTest/QtTest>

using namespace data;
using namespace data::odbc;
using namespace odbc_test;

class TestValues : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives the driver's text and the expected value scaled by 10^4 (Currency::scaled). A
    // row with ok=false only checks that nothing is returned.
    void decimalTextToCurrency_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<qint64>("scaled"); // -1 with ok=false
        QTest::addColumn<bool>("ok");
        QTest::newRow("money") << QByteArray("1234.5600") << qint64(12345600) << true;
        // Scaled 1 negated gives -1: a real result here, not the filler used for failing rows.
        QTest::newRow("negative") << QByteArray("-0.0001") << qint64(-1) << true;
        QTest::newRow("integer") << QByteArray("42") << qint64(420000) << true;
        QTest::newRow("leading point") << QByteArray(".5") << qint64(5000) << true;
        // This is int64 max, the largest text accepted. The final 7 passes because (max-7)/10
        // equals the 922337203685477580 accumulated so far.
        QTest::newRow("largest money") << QByteArray("922337203685477.5807") << qint64(9223372036854775807LL) << true;
        // With a final 8, (max-8)/10 is 922337203685477579, below the accumulated value, so
        // parsing gives nothing.
        QTest::newRow("beyond range") << QByteArray("922337203685477.5808") << qint64(-1) << false;
        // Four decimals give 10000, and a fifth decimal of 5 adds one, giving 10001.
        QTest::newRow("sixth decimal rounds half up") << QByteArray("1.00005") << qint64(10001) << true;
        // Only the fifth decimal is read; the 9 after the 4 cannot round up.
        QTest::newRow("below half") << QByteArray("1.000049") << qint64(10000) << true;
        // The magnitude is rounded, 25000+1, before the sign applies, so the half goes away from
        // zero.
        QTest::newRow("negative rounds away") << QByteArray("-2.50005") << qint64(-25001) << true;
        // Eighteen significant digits, more than a double holds exactly, so this checks the pure
        // integer accumulation.
        QTest::newRow("exact beyond float") << QByteArray("12345678901234.5678") << qint64(123456789012345678LL) << true;
        // 'E' is neither a digit nor the point, so exponent notation is refused.
        QTest::newRow("exponent") << QByteArray("1E+2") << qint64(-1) << false;
        QTest::newRow("empty") << QByteArray("") << qint64(-1) << false;
        QTest::newRow("two points") << QByteArray("1.2.3") << qint64(-1) << false;
    }
    void decimalTextToCurrency()
    {
        QFETCH(QByteArray, text);
        QFETCH(qint64, scaled);
        QFETCH(bool, ok);
        const std::optional<Currency> value = currencyFromDecimalText(text);
        QCOMPARE(value.has_value(), ok);
        if (ok)
            QCOMPARE(value->scaled(), scaled);
    }

    // Each row pairs an ODBC type code with the server's type name; only for character codes may
    // the name change the result.
    void columnTypes_data()
    {
        QTest::addColumn<int>("sqlType");
        QTest::addColumn<QString>("typeName");
        QTest::addColumn<FieldType>("expected");
        QTest::newRow("bit") << int(SQL_BIT) << "bit" << FieldType::Boolean;
        QTest::newRow("money as decimal") << int(SQL_DECIMAL) << "money" << FieldType::Currency;
        QTest::newRow("numeric") << int(SQL_NUMERIC) << "numeric" << FieldType::Currency;
        QTest::newRow("datetime") << int(SQL_TYPE_TIMESTAMP) << "datetime" << FieldType::DateTime;
        QTest::newRow("date") << int(SQL_TYPE_DATE) << "date" << FieldType::DateTime;
        QTest::newRow("guid") << int(SQL_GUID) << "uniqueidentifier" << FieldType::Guid;
        QTest::newRow("nvarchar") << int(SQL_WVARCHAR) << "nvarchar" << FieldType::Text;
        // A character column named money, here in upper case, still comes out as Currency.
        QTest::newRow("money reported as text") << int(SQL_VARCHAR) << "MONEY" << FieldType::Currency;
        QTest::newRow("unknown text type") << int(SQL_VARCHAR) << "whatever" << FieldType::Text;
        QTest::newRow("smallint") << int(SQL_SMALLINT) << "smallint" << FieldType::SmallInt;
        QTest::newRow("bigint") << int(SQL_BIGINT) << "bigint" << FieldType::BigInt;
        QTest::newRow("float") << int(SQL_FLOAT) << "float" << FieldType::Float;
        QTest::newRow("image") << int(SQL_LONGVARBINARY) << "image" << FieldType::Binary;
    }
    void columnTypes()
    {
        QFETCH(int, sqlType);
        QFETCH(QString, typeName);
        QFETCH(FieldType, expected);
        QCOMPARE(fieldTypeOf(SQLSMALLINT(sqlType), typeName), expected);
    }

    void guidIsBracedUpperCase()
    {
        // Lower-case hex without braces parses; guidText then adds the braces and upper-cases.
        const std::optional<SQLGUID> guid = guidFromText(QStringLiteral("6f9619ff-8b86-d011-b42d-00c04fc964ff"));
        QVERIFY(guid);
        QCOMPARE(guid->Data1, SQLUINTEGER(0x6F9619FF));
        QCOMPARE(guidText(*guid), QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}"));
        QVERIFY(!guidFromText(QStringLiteral("not a guid")));
        // The nil GUID is accepted even though QUuid's null value also marks a failed parse.
        QVERIFY(guidFromText(QStringLiteral("{00000000-0000-0000-0000-000000000000}")));
    }

    void timestampsKeepMilliseconds()
    {
        // 997 ms checks that milliseconds survive; ODBC's fraction is in nanoseconds, hence
        // 997000000.
        const QDateTime value(QDate(2023, 12, 31), QTime(23, 59, 59, 997));
        const SQL_TIMESTAMP_STRUCT ts = odbcTimestamp(value);
        QCOMPARE(ts.fraction, SQLUINTEGER(997000000));
        QCOMPARE(dateTimeFromOdbc(ts), value);
        const SQL_DATE_STRUCT date{2024, 2, 29};
        // A date-only struct maps to midnight, and 29 February 2024 covers a leap day.
        QCOMPARE(dateTimeFromOdbc(date), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    }

    // Expected buffers assume a little-endian host, since integers are copied in native byte
    // order.
    void parameterBindings_data()
    {
        QTest::addColumn<Parameter>("parameter");
        QTest::addColumn<int>("cType");
        QTest::addColumn<int>("sqlType");
        QTest::addColumn<QByteArray>("buffer");
        QTest::newRow("currency as exact text") << param("a", QVariant::fromValue(Currency::fromScaled(-12345)))
                                                << int(SQL_C_CHAR) << int(SQL_DECIMAL) << QByteArray("-1.2345");
        // Declared SmallInt binds as a 4-byte SQL_C_SLONG while telling the server SMALLINT; the
        // text "7" becomes the integer 7.
        QTest::newRow("declared smallint from text") << param("@JK", QStringLiteral("7"), FieldType::SmallInt)
                                                     << int(SQL_C_SLONG) << int(SQL_SMALLINT)
                                                     << QByteArray::fromHex("07000000");
        // U+017C is one UTF-16 unit, stored as the little-endian bytes 7c 01 with no terminator.
        QTest::newRow("text as UTF-16") << param("s", QStringLiteral("ż")) << int(SQL_C_WCHAR) << int(SQL_WVARCHAR)
                                        << QByteArray::fromHex("7c01");
        QTest::newRow("bool") << param("b", true) << int(SQL_C_BIT) << int(SQL_BIT) << QByteArray::fromHex("01");
        // Only the last Data4 byte is 1, so the expected bytes hold whatever the byte order of
        // Data1 to Data3.
        QTest::newRow("guid text declared") << param("@UID", QStringLiteral("{00000000-0000-0000-0000-000000000001}"), FieldType::Guid)
                                            << int(SQL_C_GUID) << int(SQL_GUID)
                                            << QByteArray::fromHex("00000000000000000000000000000001");
    }
    void parameterBindings()
    {
        QFETCH(Parameter, parameter);
        QFETCH(int, cType);
        QFETCH(int, sqlType);
        QFETCH(QByteArray, buffer);
        const ParameterBinding b = bindingFor(parameter);
        QCOMPARE(int(b.cType), cType);
        QCOMPARE(int(b.sqlType), sqlType);
        QCOMPARE(b.buffer, buffer);
        // For a non-null value, the indicator equals the buffer's byte length.
        QCOMPARE(b.indicator, SQLLEN(buffer.size()));
    }

    void nullBindsWithItsDeclaredType()
    {
        // A NULL still carries the SQL type of its declared type, here a timestamp.
        const ParameterBinding b = bindingFor(param("@Od", QVariant(), FieldType::DateTime));
        QCOMPARE(b.indicator, SQLLEN(SQL_NULL_DATA));
        QCOMPARE(int(b.sqlType), int(SQL_TYPE_TIMESTAMP));
    }

    void unconvertibleValueIsAConversionError()
    {
        // "abc" declared Integer must throw during conversion; "xyz" declared Guid throws once
        // guidFromText fails.
        QVERIFY_THROWS_EXCEPTION(ConversionError, bindingFor(param("@JK", QStringLiteral("abc"), FieldType::Integer)));
        QVERIFY_THROWS_EXCEPTION(ConversionError, bindingFor(param("@UID", QStringLiteral("xyz"), FieldType::Guid)));
    }

    // order gives, for each ? in the output, the index into the parameter list passed to
    // withOdbcMarkers, or -1 for a name not in it.
    void markers_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QList<int>>("order");
        const QList<int> none;
        QTest::newRow("colon markers") << "SELECT * FROM T WHERE JK=:wJK AND Rok=:rok"
                                       << "SELECT * FROM T WHERE JK=? AND Rok=?" << QList<int>{0, 1};
        // Names match without regard to case, and each occurrence gets its own ?, giving ROK→1,
        // wjk→0, rok→1.
        QTest::newRow("repeated and case") << "SELECT :ROK, :wjk, :rok" << "SELECT ?, ?, ?" << QList<int>{1, 0, 1};
        // @wJK is replaced because wJK is in the list; @x is not, so it stays.
        QTest::newRow("at parameter") << "EXEC p @x = @wJK" << "EXEC p @x = ?" << QList<int>{0};
        QTest::newRow("local variable kept") << "DECLARE @n int; SET @n = :rok" << "DECLARE @n int; SET @n = ?"
                                             << QList<int>{1};
        // Markers inside string literals, including N'' and a doubled quote, are left alone.
        QTest::newRow("string literal") << "SELECT ':wJK', N'@wJK', 'it''s :rok'"
                                        << "SELECT ':wJK', N'@wJK', 'it''s :rok'" << none;
        QTest::newRow("identifiers") << "SELECT [a:wJK], \"b:rok\"" << "SELECT [a:wJK], \"b:rok\"" << none;
        QTest::newRow("comments") << "SELECT 1 -- :wJK\n/* :rok /* nested :wJK */ :rok */ + :rok"
                                  << "SELECT 1 -- :wJK\n/* :rok /* nested :wJK */ :rok */ + ?" << QList<int>{1};
        QTest::newRow("system variable and scope") << "SELECT @@ROWCOUNT, x::y" << "SELECT @@ROWCOUNT, x::y" << none;
        // A colon marker whose name is not in the list is still replaced, with index -1.
        QTest::newRow("unknown colon marker is null") << "SELECT :other" << "SELECT ?" << QList<int>{-1};
        QTest::newRow("posting") << "UPDATE [T] SET [A]=:p0 WHERE [K]=:p1" << "UPDATE [T] SET [A]=? WHERE [K]=?"
                                 << QList<int>{-1, -1};
    }
    void markers()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QFETCH(QList<int>, order);
        // The list holds ":wJK" and "rok" at indices 0 and 1, so a prefix on a listed name does
        // not affect matching.
        const PreparedText text = withOdbcMarkers(sql, {param(":wJK"), param("rok")});
        QCOMPARE(text.sql, expected);
        QCOMPARE(text.markers, order);
    }

    void procedureCallsByName()
    {
        // The ";1" suffix is expected to disappear while "p;2" below keeps its suffix, and UID
        // gains a leading @.
        const auto call = procedureCall(QStringLiteral("dbo.pl_WykazZlecen;1"), {param("@JK"), param("@Uz"), param("UID")});
        QVERIFY(call);
        QCOMPARE(call->sql, QStringLiteral("EXEC dbo.pl_WykazZlecen @JK=?,@Uz=?,@UID=?"));
        QCOMPARE(call->markers, (QList<int>{0, 1, 2}));
        QCOMPARE(procedureCall(QStringLiteral("p;2"), {})->sql, QStringLiteral("EXEC p;2"));
        QCOMPARE(procedureCall(QStringLiteral("[dbo].[Płace]"), {})->sql, QStringLiteral("EXEC [dbo].[Płace]"));
    }

    void procedureCallRefusesWhatIsNotAName()
    {
        // Trailing statement text, a parameter name carrying "=1;--" and an empty name each give
        // no call.
        QVERIFY(!procedureCall(QStringLiteral("p; DROP TABLE x"), {}));
        QVERIFY(!procedureCall(QStringLiteral("p"), {param("@a=1;--")}));
        QVERIFY(!procedureCall(QString(), {}));
    }
};

QTEST_GUILESS_MAIN(TestValues)
#include "tst_odbc_values.moc"
