// The backend-independent parts: connection strings, parameter markers,
// value conversions and the text of field values.

#include "platform/data/backend.h"
#include "platform/data/parameters.h"
#include "platform/data/row_store.h"

#include <QtTest/QTest>

using namespace data;

class TestDataCore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row is a password holding a separator, quotes, surrounding blanks or nothing at all.
    // Writing and then reading the connection string must return it unchanged, along with the
    // other fields.
    void connectionStringRoundTripsAwkwardValues_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("plain") << "tajne";
        QTest::newRow("semicolon") << "a;b";
        QTest::newRow("quotes") << "it's \"x\"";
        QTest::newRow("blanks around") << " x ";
        QTest::newRow("empty") << "";
    }
    void connectionStringRoundTripsAwkwardValues()
    {
        QFETCH(QString, password);
        ConnectionParams params;
        params.server = QStringLiteral("(WBUDOWANY)");
        params.user = QStringLiteral("ADAM");
        params.password = password;
        params.database = QStringLiteral("KADRY_DEMO");
        const ConnectionParams back = ConnectionParams::fromConnectionString(params.toConnectionString());
        QCOMPARE(back.password, password);
        QCOMPARE(back.user, params.user);
        QCOMPARE(back.database, params.database);
        QCOMPARE(back.server, params.server);
    }

    // The writer emits every key in a fixed order, each followed by a semicolon. The provider,
    // security and trusted-connection keys appear even though these params set none of them.
    void writesTheLoginsConnectionString()
    {
        ConnectionParams params;
        params.server = QStringLiteral("SRV1");
        params.user = QStringLiteral("JAN");
        params.password = QStringLiteral("x");
        params.database = QStringLiteral("MASTER");
        params.language = QStringLiteral("Polish");
        params.applicationName = QStringLiteral("R27-MOVITZ");
        QCOMPARE(params.toConnectionString(),
                 QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;Data Source=SRV1;User ID=JAN;Password=x;"
                                "Initial Catalog=MASTER;Trusted Connection=False;Current Language=Polish;"
                                "Application Name=R27-MOVITZ;"));
    }

    // Reading the same string back maps Data Source, User ID, Password, Initial Catalog, Current
    // Language and Application Name onto their fields.
    void readsTheLoginsConnectionString()
    {
        const ConnectionParams p = ConnectionParams::fromConnectionString(QStringLiteral(
            "Provider=SQLOLEDB.1;Persist Security Info=True;Data Source=SRV1;User ID=JAN;Password=x;"
            "Initial Catalog=MASTER;Trusted Connection=False;Current Language=Polish;Application Name=R27-MOVITZ;"));
        QCOMPARE(p.server, QStringLiteral("SRV1"));
        QCOMPARE(p.user, QStringLiteral("JAN"));
        QCOMPARE(p.password, QStringLiteral("x"));
        QCOMPARE(p.database, QStringLiteral("MASTER"));
        QCOMPARE(p.language, QStringLiteral("Polish"));
        QCOMPARE(p.applicationName, QStringLiteral("R27-MOVITZ"));
    }

    // Only the bracketed name counts. Case and surrounding blanks are ignored, but missing
    // brackets, extra characters, an instance name or an empty string do not match.
    void embeddedServerIsChosenByItsNameOnly_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("embedded");
        QTest::newRow("as listed") << "(WBUDOWANY)" << true;
        QTest::newRow("lower case, spaces around") << "  (wbudowany) " << true;
        QTest::newRow("without brackets") << "WBUDOWANY" << false;
        QTest::newRow("longer name") << "(WBUDOWANY)1" << false;
        QTest::newRow("SQL Server instance") << "SRV1\\SQLEXPRESS" << false;
        QTest::newRow("empty") << "" << false;
    }

    void embeddedServerIsChosenByItsNameOnly()
    {
        QFETCH(QString, server);
        // QTEST compares with the current row's embedded column directly, so that column needs no
        // QFETCH.
        QTEST(isEmbeddedServerName(server), "embedded");
    }

    void sqlMarkersBecomeParameters()
    {
        Parameters params;
        params.add(QStringLiteral("wJK"), FieldType::SmallInt).setValue(3);
        params.parseFromSql(QStringLiteral(
            "SELECT * FROM t -- :notme\nWHERE JK=:wJK AND a=':x' AND [b:c]=1 AND d=:wData AND e=:WJK /* :y */ AND f::int"));
        QCOMPARE(params.count(), 2);
        QCOMPARE(params.at(0).name, QStringLiteral("wJK"));
        QCOMPARE(params.at(0).type, FieldType::SmallInt); // kept across the new text
        QCOMPARE(params.at(0).value.toInt(), 3);
        QCOMPARE(params.at(1).name, QStringLiteral("wData"));
        QVERIFY(params.at(1).isNull());
    }

    void parametersMatchWithoutCaseAndReturnValueIsNotSent()
    {
        Parameters params;
        // Lookup ignores case and a leading @, so @jk sets @JK and JK finds it. @RETURN_VALUE is
        // left out of toSend, which leaves one parameter, and an unknown name throws DataSetError.
        params.add(QStringLiteral("@RETURN_VALUE"), FieldType::Integer);
        params.add(QStringLiteral("@JK"), FieldType::SmallInt);
        params.setValue(QStringLiteral("@jk"), 5);
        QCOMPARE(params.byName(QStringLiteral("JK")).value.toInt(), 5);
        QCOMPARE(params.toSend().size(), 1);
        QVERIFY_THROWS_EXCEPTION(DataSetError, params.byName(QStringLiteral("@Uz")));
    }

    void conversions_data()
    {
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("expected");
        // Text dates are read as day-month-year, as ISO with milliseconds (.5 is 500 ms), or as
        // compact yyyyMMdd.
        QTest::newRow("dmy date") << QVariant("05-03-2021") << int(FieldType::DateTime)
                                  << QVariant(QDateTime(QDate(2021, 3, 5), QTime(0, 0)));
        QTest::newRow("iso date-time") << QVariant("2021-03-05 08:09:10.5") << int(FieldType::DateTime)
                                       << QVariant(QDateTime(QDate(2021, 3, 5), QTime(8, 9, 10, 500)));
        QTest::newRow("sql date literal") << QVariant("20210305") << int(FieldType::DateTime)
                                          << QVariant(QDateTime(QDate(2021, 3, 5), QTime(0, 0)));
        // GUID text is normalised to upper case inside braces.
        QTest::newRow("guid") << QVariant("0a1b2c3d-0000-0000-0000-00000000abcd") << int(FieldType::Guid)
                              << QVariant("{0A1B2C3D-0000-0000-0000-00000000ABCD}");
        QTest::newRow("amount text") << QVariant("1 234,5") << int(FieldType::Currency)
                                     << QVariant::fromValue(Currency::fromScaled(12345000));
        // As a double, 0.1 + 0.2 is 0.30000000000000004, yet it must convert to exactly 3000
        // scaled, that is 0.3.
        QTest::newRow("amount float") << QVariant(0.1 + 0.2) << int(FieldType::Currency)
                                      << QVariant::fromValue(Currency::fromScaled(3000));
        QTest::newRow("bool text") << QVariant("True") << int(FieldType::Boolean) << QVariant(true);
        // An invalid QVariant passes through as null, whatever the target type.
        QTest::newRow("null stays null") << QVariant() << int(FieldType::Integer) << QVariant();
    }
    void conversions()
    {
        QFETCH(QVariant, input);
        QFETCH(int, type);
        QFETCH(QVariant, expected);
        const QVariant got = convert::toType(input, FieldType(type));
        // Currency values are compared after unwrapping, so the check rests on Currency's own
        // equality.
        if (expected.metaType() == QMetaType::fromType<Currency>())
            QCOMPARE(got.value<Currency>(), expected.value<Currency>());
        else
            QCOMPARE(got, expected);
    }

    void badValuesRaiseConversionErrors_data()
    {
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<int>("type");
        // Each row is text that still fails: a day that does not exist, a word for a number, a
        // GUID that is too short and an amount with five decimals. Each must throw ConversionError
        // rather than return null.
        QTest::newRow("31 February") << QVariant("31-02-2022") << int(FieldType::DateTime);
        QTest::newRow("word as number") << QVariant("abc") << int(FieldType::Integer);
        QTest::newRow("short guid") << QVariant("{1234}") << int(FieldType::Guid);
        QTest::newRow("five decimals") << QVariant("1,23456") << int(FieldType::Currency);
    }
    void badValuesRaiseConversionErrors()
    {
        QFETCH(QVariant, input);
        QFETCH(int, type);
        QVERIFY_THROWS_EXCEPTION(ConversionError, convert::toType(input, FieldType(type)));
    }

    void storedDateTimesSortAndParse()
    {
        const QDateTime when(QDate(2022, 12, 31), QTime(23, 59, 58, 7));
        // Storage text is yyyy-MM-dd HH:mm:ss.zzz with the year padded to four digits, so 753
        // becomes 0753 and string order follows time order.
        const QString text = convert::storageDateTimeText(when);
        QCOMPARE(text, QStringLiteral("2022-12-31 23:59:58.007"));
        QCOMPARE(convert::storageDateTimeText(QDateTime(QDate(753, 1, 2), QTime(3, 4, 5))), QStringLiteral("0753-01-02 03:04:05.000"));
        // An invalid QDateTime yields a null string.
        QCOMPARE(convert::storageDateTimeText(QDateTime()), QString());
        std::int64_t key = 0;
        const QByteArray utf8 = text.toUtf8();
        // parseIsoDateTimeKey reads a byte range given by pointer and length into a 64-bit key,
        // and dateTimeFromKey restores the same moment, milliseconds included. A month of 13 or
        // text that is not a date makes it return false.
        QVERIFY(parseIsoDateTimeKey(utf8.constData(), std::size_t(utf8.size()), &key));
        QCOMPARE(dateTimeFromKey(key), when);
        QVERIFY(!parseIsoDateTimeKey("2022-13-01", 10, &key));
        QVERIFY(!parseIsoDateTimeKey("kowalski", 8, &key));
    }

    void rowStoreKeepsEachKindOfValue_data()
    {
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariant>("stored");
        const QDateTime when(QDate(2021, 3, 5), QTime(8, 9, 10, 500));
        // With FieldType::Unknown the cell kind follows the QVariant's own type. Booleans and
        // unsigned shorts widen to a qlonglong Int, a QDate becomes a DateTime at midnight, and
        // the other values come back as they went in.
        QTest::newRow("null") << QVariant() << int(Cell::Null) << QVariant();
        QTest::newRow("bool") << QVariant(true) << int(Cell::Int) << QVariant(qlonglong(1));
        QTest::newRow("unsigned short") << QVariant::fromValue(ushort(65535)) << int(Cell::Int) << QVariant(qlonglong(65535));
        QTest::newRow("long long") << QVariant(qlonglong(-5000000000)) << int(Cell::Int) << QVariant(qlonglong(-5000000000));
        QTest::newRow("double") << QVariant(0.25) << int(Cell::Float) << QVariant(0.25);
        QTest::newRow("amount") << QVariant::fromValue(Currency::fromScaled(12345)) << int(Cell::Money)
                                << QVariant::fromValue(Currency::fromScaled(12345));
        QTest::newRow("date") << QVariant(when.date()) << int(Cell::DateTime) << QVariant(QDateTime(when.date(), QTime(0, 0)));
        QTest::newRow("date-time") << QVariant(when) << int(Cell::DateTime) << QVariant(when);
        // The two bytes start with a zero, so a Bytes cell must keep its length rather than stop
        // at a terminator.
        QTest::newRow("bytes") << QVariant(QByteArray("\x00\x01", 2)) << int(Cell::Bytes) << QVariant(QByteArray("\x00\x01", 2));
        QTest::newRow("text") << QVariant(QStringLiteral("żółw")) << int(Cell::Text) << QVariant(QStringLiteral("żółw"));
    }
    void rowStoreKeepsEachKindOfValue()
    {
        QFETCH(QVariant, input);
        QFETCH(int, kind);
        QFETCH(QVariant, stored);
        // One column and one appended row: appendRow returns the row index, and row() turns that
        // index into the row's cells.
        RowStore store(1);
        Cell& cell = store.row(store.appendRow())[0];
        store.setValue(cell, input, FieldType::Unknown);
        QCOMPARE(int(cell.kind), kind);
        const QVariant back = store.value(cell, FieldType::Unknown);
        if (stored.metaType() == QMetaType::fromType<Currency>())
            QCOMPARE(back.value<Currency>(), stored.value<Currency>());
        else
            QCOMPARE(back, stored);
    }

    void rowStoreKeepsLongAndShortTexts()
    {
        RowStore store(2);
        // 600 000 non-ASCII characters sit in the middle row between short texts. The long value
        // must read back whole, and the short texts after it must not be disturbed.
        const QString big(600000, u'ł');
        for (int i = 0; i < 3; ++i) {
            Cell* row = store.row(store.appendRow());
            store.setText(row[0], QStringLiteral("wiersz %1").arg(i));
            store.setText(row[1], i == 1 ? big : QStringLiteral("krótki"));
        }
        // cell(row, column) addresses the same cells that row() returned while filling.
        QCOMPARE(store.text(store.cell(1, 1)), big);
        QCOMPARE(store.text(store.cell(2, 0)), QStringLiteral("wiersz 2"));
        QCOMPARE(store.text(store.cell(2, 1)), QStringLiteral("krótki"));
        // setText marks the cell's kind as Text.
        QVERIFY(store.cell(0, 0).kind == Cell::Text);
    }
};

// A QCoreApplication without GUI support is created before the slots run.
QTEST_GUILESS_MAIN(TestDataCore)
#include "tst_data_core.moc"
