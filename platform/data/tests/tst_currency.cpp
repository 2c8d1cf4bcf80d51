/*
 * Checks the fixed-point Currency type through QtTest's data-driven slots: each *_data slot builds
 * a table of rows, and the matching slot fetches one row at a time and compares scaled values or
 * formatted strings. The rows fix the parsing rules (four decimals, comma or dot, blanks between
 * digit groups, the full qint64 range), half-to-even rounding of products, half-away rounding of
 * display forms, and the exceptions raised on overflow or on division by a default-constructed
 * value.
 */
#include "platform/data/currency.h"

#include <QtTest/QtTest>

class TestCurrency : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void arithmeticStaysExact();
    void productRoundsHalfToEven_data();
    void productRoundsHalfToEven();
    void displayForms_data();
    void displayForms();
    void overflowRaises();
    void mulDivRoundsOnceAtTheEnd();
};

void TestCurrency::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("scaled");
    // The scaled value holds ten thousand per unit, so 1234 becomes 12340000 and +0.01 becomes
    // 100.
    QTest::newRow("integer") << "1234" << true << qint64(12340000);
    QTest::newRow("comma decimals") << "-1234,5" << true << qint64(-12345000);
    QTest::newRow("dot and blanks") << "1 234.5678" << true << qint64(12345678);
    QTest::newRow("plus sign") << "+0.01" << true << qint64(100);
    // At most four decimals are accepted, and a fifth rejects the text instead of rounding it.
    QTest::newRow("five decimals") << "1,23456" << false << qint64(0);
    QTest::newRow("letters") << "12a" << false << qint64(0);
    QTest::newRow("empty") << "" << false << qint64(0);
    QTest::newRow("two separators") << "1,2,3" << false << qint64(0);
    QTest::newRow("too large") << "99999999999999999999" << false << qint64(0);
    // The limits map onto qint64 exactly: 922337203685477,5807 times 10000 is its maximum, and one
    // step more must fail rather than wrap.
    QTest::newRow("largest") << "922337203685477,5807" << true << std::numeric_limits<qint64>::max();
    QTest::newRow("one above the largest") << "922337203685477,5808" << false << qint64(0);
    // Units at the top with decimals above .5807 still fail, so the range check covers the
    // combined value, not only the integer part.
    QTest::newRow("top units, large decimals") << "922337203685477.9999" << false << qint64(0);
    QTest::newRow("smallest") << "-922337203685477.5808" << true << std::numeric_limits<qint64>::min();
    QTest::newRow("one below the smallest") << "-922337203685477.5809" << false << qint64(0);
}

void TestCurrency::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qint64, scaled);
    const auto value = Currency::parse(text);
    QCOMPARE(value.has_value(), valid);
    if (valid)
        QCOMPARE(value->scaled(), scaled);
}

void TestCurrency::arithmeticStaysExact()
{
    // 0.1 + 0.2 is exactly 0.3 here, unlike in binary floating point.
    QCOMPARE(*Currency::parse("0.1") + *Currency::parse("0.2"), *Currency::parse("0.3"));
    // Multiplying by a plain integer keeps every decimal: 1.005 × 100 is 100.5, stored as 1005000.
    QCOMPARE((*Currency::parse("1.005") * 100).scaled(), qint64(1005000));
    QCOMPARE((*Currency::parse("0.285") * *Currency::parse("100")).scaled(), qint64(285000));
}

void TestCurrency::productRoundsHalfToEven_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("product");
    // 0.0001 × 0.5 is 0.00005, exactly half a step, so it goes to the even neighbour 0.0000, while
    // 0.00015 goes up to 0.0002. 0.00018 is above the tie and rounds up.
    QTest::newRow("tie down to even") << "0.0001" << "0.5" << "0.0000";
    QTest::newRow("tie up to even") << "0.0003" << "0.5" << "0.0002";
    QTest::newRow("above tie") << "0.0003" << "0.6" << "0.0002";
    QTest::newRow("negative tie") << "-0.0003" << "0.5" << "-0.0002";
    QTest::newRow("rate") << "2500" << "0.0976" << "244.0000";
}

void TestCurrency::productRoundsHalfToEven()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, product);
    QCOMPARE((*Currency::parse(a) * *Currency::parse(b)).toPlainString(4), product);
}

void TestCurrency::displayForms_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("plain2");
    QTest::addColumn<QString>("display2");
    QTest::newRow("thousands") << "1234567.5" << "1234567.50" << "1 234 567,50";
    QTest::newRow("negative") << "-1000" << "-1000.00" << "-1 000,00";
    // Display forms round half away from zero, unlike products: 0.005 becomes 0.01 and -0.005
    // becomes -0.01.
    QTest::newRow("rounds half away") << "0.005" << "0.01" << "0,01";
    QTest::newRow("negative rounds away") << "-0.005" << "-0.01" << "-0,01";
    // A value that rounds to zero loses its sign, so -0.0004 shows as 0.00.
    QTest::newRow("tiny negative is zero") << "-0.0004" << "0.00" << "0,00";
    QTest::newRow("small") << "12" << "12.00" << "12,00";
}

void TestCurrency::displayForms()
{
    QFETCH(QString, value);
    QFETCH(QString, plain2);
    QFETCH(QString, display2);
    const Currency c = *Currency::parse(value);
    QCOMPARE(c.toPlainString(2), plain2);
    QCOMPARE(c.toDisplayString(2), display2);
}

void TestCurrency::overflowRaises()
{
    // This is one below the largest scaled value, so adding one unit (10000 scaled) or doubling
    // must raise overflow_error rather than wrap.
    const Currency big = Currency::fromScaled(std::numeric_limits<std::int64_t>::max() - 1);
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, big + Currency::fromUnits(1));
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, big * 2);
    QVERIFY_THROWS_EXCEPTION(std::domain_error, Currency::fromUnits(1) / Currency());
}

void TestCurrency::mulDivRoundsOnceAtTheEnd()
{
    // 0.0001 × 0.5 / 1 is a tie that goes to even; rounding the product first
    // and dividing afterwards would see 0.0000 and 0.0001 differently.
    QCOMPARE(Currency::mulDiv(*Currency::parse("0.0003"), *Currency::parse("0.5"), Currency::fromUnits(1)).toPlainString(4),
             QStringLiteral("0.0002"));
    // 2 / 3 is 0.66666…, rounded once to 0.6667.
    QCOMPARE(Currency::mulDiv(*Currency::parse("2"), *Currency::parse("1"), *Currency::parse("3")).toPlainString(4),
             QStringLiteral("0.6667"));
    // The intermediate product lies far beyond 64 bits; the result does not.
    const Currency large = Currency::fromUnits(800'000'000'000LL);
    // 800 000 000 000 units is 8e15 scaled, so the product is about 6.4e31 scaled, yet mulDiv must
    // return the exact input.
    QCOMPARE(Currency::mulDiv(large, large, large), large);
    QVERIFY_THROWS_EXCEPTION(std::domain_error, Currency::mulDiv(large, large, Currency()));
}

// No application object is created before the slots run.
QTEST_APPLESS_MAIN(TestCurrency)
#include "tst_currency.moc"
