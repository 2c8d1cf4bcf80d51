/*
 * Checks the bill's rounding and share helpers on Currency amounts. A data table gives each row a
 * helper name, one or two operands as text and the expected result. helpers() parses the operands,
 * picks the helper by its name and compares the result with the parsed expectation. A separate
 * case checks that a share whose intermediate product passes 64 bits still comes out exact.
 */
#include "contracts/bill_arithmetic.h"

#include <QtTest/QtTest>

using namespace bill;

namespace {

// Turns a literal into Currency and dereferences the parse result directly, so only literals that
// parse are passed.
Currency money(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

} // namespace

class TestBillArithmetic : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void helpers_data();
    void helpers();
    void shareBeyond64BitsStaysExact();
};

// The second operand is empty for helpers that take one amount. Example: pct 333.33 at 9.76 % is
// 32.533…, kept as 32.53. Pct 0.05 at 10 % is 0.005, a half grosz, which goes up to 0.01.
void TestBillArithmetic::helpers_data()
{
    QTest::addColumn<QString>("helper");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("expected");
    QTest::newRow("typed amount cut") << "trunc2" << "1234.567" << "" << "1234.56";
    QTest::newRow("negative cut toward zero") << "trunc2" << "-1.239" << "" << "-1.23";
    QTest::newRow("whole half up") << "whole" << "2.5" << "" << "3.00";
    QTest::newRow("whole below half") << "whole" << "2.4999" << "" << "2.00";
    QTest::newRow("whole negative half away") << "whole" << "-2.5" << "" << "-3.00";
    QTest::newRow("pct pension") << "pct" << "1000.00" << "9.76" << "97.60";
    QTest::newRow("pct to the grosz") << "pct" << "333.33" << "9.76" << "32.53";
    QTest::newRow("pct half grosz up") << "pct" << "0.05" << "10" << "0.01";
    QTest::newRow("pct negative half grosz away") << "pct" << "-0.05" << "10" << "-0.01";
    QTest::newRow("tenth up") << "tenth" << "123.45" << "" << "123.50";
    QTest::newRow("tenth down") << "tenth" << "123.44" << "" << "123.40";
    QTest::newRow("tenth negative half away") << "tenth" << "-123.45" << "" << "-123.50";
    // The third argument is zero here, and the expected result is the first amount unchanged,
    // 3000.00.
    QTest::newRow("share of nothing") << "lessShare0" << "3000.00" << "300.00" << "3000.00";
    // Counts of grosze past 32 bits: the largest amount a bill's edit takes.
    QTest::newRow("pct just past 32-bit grosze") << "pct" << "42949673.00" << "50" << "21474836.50";
    QTest::newRow("pct of the largest amount") << "pct" << "99999999.99" << "50" << "50000000.00";
    QTest::newRow("pct of the smallest amount") << "pct" << "-99999999.99" << "50" << "-50000000.00";
    QTest::newRow("pct whole of the largest") << "pct" << "99999999.99" << "100" << "99999999.99";
    QTest::newRow("whole of the largest") << "whole" << "99999999.99" << "" << "100000000.00";
    QTest::newRow("whole past 32 bits") << "whole" << "3000000000.4999" << "" << "3000000000.00";
    QTest::newRow("tenth of the largest") << "tenth" << "99999999.94" << "" << "99999999.90";
    QTest::newRow("tenth past 32-bit tenths") << "tenth" << "-300000000.05" << "" << "-300000000.10";
}

void TestBillArithmetic::helpers()
{
    QFETCH(QString, helper);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, expected);
    const Currency x = *Currency::parse(a);
    Currency result;
    // Any name not matched above falls through to LessShare with a zero third argument.
    if (helper == QLatin1String("trunc2"))
        result = Trunc2(x);
    else if (helper == QLatin1String("whole"))
        result = Whole(x);
    else if (helper == QLatin1String("pct"))
        result = Pct(x, *Currency::parse(b));
    else if (helper == QLatin1String("tenth"))
        result = Tenth(x);
    else
        result = LessShare(x, *Currency::parse(b), Currency());
    // Both sides are printed to four places, so digits a helper leaves past the grosz fail the
    // test. For example, 2.4999 must come back as 2.0000.
    QCOMPARE(result.toPlainString(4), Currency::parse(expected)->toPlainString(4));
}

void TestBillArithmetic::shareBeyond64BitsStaysExact()
{
    // A share whose product passes 64 bits is still exact: 1e12 − 1e12 × 1e12 / 1e12.
    const Currency big = money("1000000000000");
    QCOMPARE(LessShare(big, big, big), Currency());
}

QTEST_APPLESS_MAIN(TestBillArithmetic)
#include "tst_bill_arithmetic.moc"
