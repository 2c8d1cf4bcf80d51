/*
 * Data-driven Qt tests fix the texts of number masks, default value texts, date masks, the mask
 * cache and the CSV form of numbers. Each _data slot adds named rows of input and expected text,
 * and its paired slot fetches one row at a time and compares the result of formatNumber,
 * formatValue or csvNumber. Expected texts use a comma as the decimal mark and a blank between
 * groups.
 */
#include "platform/format/value_format.h"

#include "platform/data/currency.h"

#include <QtTest/QtTest>

using formats::formatNumber;
using formats::formatValue;

class TestValueFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void masks_data();
    void masks();
    void defaults_data();
    void defaults();
    void dateMasks();
    void masksStayRightPastTheCacheOfMasks();
    void csvNumbers_data();
    void csvNumbers();
};

// Parses decimal text into a Currency, so these rows go through the ten-thousandths path of
// formatting rather than a double; the dereference relies on each text here parsing.
static QVariant money(const char* text) {
    return QVariant::fromValue(*Currency::parse(QString::fromLatin1(text)));
}

void TestValueFormat::masks_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");

    // Twelve integer places with blanks between the groups, an empty negative section and a zero
    // section of a dash and three blanks.
    const QString money3 = QStringLiteral("### ### ### ##0.00;;-   ");
    QTest::newRow("grouped by blanks") << money3 << QVariant(1234.5) << "1 234,50";
    QTest::newRow("millions") << money3 << QVariant(1234567.25) << "1 234 567,25";
    // 12.5 leaves the first ten places empty, so the blanks between them are dropped as well.
    QTest::newRow("small value prints no grouping blanks") << money3 << QVariant(12.5) << "12,50";
    QTest::newRow("zero takes the literal zero section") << money3 << QVariant(0.0) << "-   ";
    // 0.004 rounds to 0.00 at the positive section's two decimals, which is what picks the zero
    // section.
    QTest::newRow("rounds to zero -> zero section") << money3 << QVariant(0.004) << "-   ";
    QTest::newRow("negative with empty negative section") << money3 << QVariant(-1234.5) << "-1 234,50";
    QTest::newRow("negative below one") << QStringLiteral("### ### ##0.00") << QVariant(-0.5) << "-0,50";
    QTest::newRow("half rounds away from zero") << money3 << QVariant(0.005) << "0,01";
    // The digit after the cut is 5, so the magnitude 2.25 rounds to 2.3, and the empty negative
    // section adds the leading minus.
    QTest::newRow("negative half away from zero") << QStringLiteral("### ### ##0.0;;-  ") << QVariant(-2.25) << "-2,3";
    // 2.675 has no exact double, but its shortest text is 2.675 and rounding works on that text,
    // so the last 5 rounds up.
    QTest::newRow("decimal text rounds up") << QStringLiteral("### ##0.00") << QVariant(2.675) << "2,68";
    QTest::newRow("currency half away") << QStringLiteral("0.00") << money("12.345") << "12,35";
    QTest::newRow("currency negative half away") << QStringLiteral("0.00") << money("-12.345") << "-12,35";
    QTest::newRow("currency zero blank section") << QStringLiteral("### ### ##0.00;; ") << money("0") << " ";
    QTest::newRow("zero dash two blanks") << QStringLiteral("### ### ##0.00;;-  ") << QVariant(0) << "-  ";
    QTest::newRow("zero blank dash blanks") << QStringLiteral("### ### ##0.00;; -  ") << QVariant(0) << " -  ";
    QTest::newRow("count zero") << QStringLiteral("### ### ##0;;-") << QVariant(0) << "-";
    QTest::newRow("count") << QStringLiteral("### ### ##0;;-") << QVariant(12) << "12";
    // Six places for seven digits: the first place prints the extra digit with its own, 12, and
    // the rest follow one each, so the blank falls after 1234.
    QTest::newRow("more digits than places") << QStringLiteral("### ##0.00") << QVariant(1234567.891) << "1234 567,89";
    // With only # places, zero loses its leading zeros and no place forces a digit, so nothing
    // prints.
    QTest::newRow("hashes only, zero") << QStringLiteral("###") << QVariant(0) << "";
    QTest::newRow("hashes only, overflow") << QStringLiteral("###") << QVariant(12345) << "12345";
    QTest::newRow("comma groups thousands") << QStringLiteral("#,##0.00") << QVariant(1234567.5) << "1 234 567,50";
    // The negative section gets the magnitude; its parentheses take the place of the minus.
    QTest::newRow("negative section") << QStringLiteral("0.00;(0.00)") << QVariant(-5) << "(5,00)";
    QTest::newRow("optional decimals") << QStringLiteral("0.##") << QVariant(1.5) << "1,5";
    QTest::newRow("optional decimals dropped") << QStringLiteral("0.##") << QVariant(2) << "2";
    // The two empty sections count as absent, so zero goes through the positive section and its
    // forced 0.
    QTest::newRow("empty zero section uses positive") << QStringLiteral("### ##0.00;;") << QVariant(0) << "0,00";
    QTest::newRow("quoted literal") << QStringLiteral("'Kwota: '0.00") << QVariant(3) << "Kwota: 3,00";
    QTest::newRow("leading zeros") << QStringLiteral("000") << QVariant(7) << "007";
    // The zero test runs before the sign, so -0.001 takes the zero section and prints no minus.
    QTest::newRow("negative rounding to zero") << QStringLiteral("0.00;;-") << QVariant(-0.001) << "-";
    QTest::newRow("large integer") << QStringLiteral("### ### ### ##0") << QVariant(qlonglong(9876543210)) << "9 876 543 210";
    QTest::newRow("no integer place keeps the integer digits") << QStringLiteral(".00") << QVariant(12.5) << "12,50";
    QTest::newRow("no integer place, grouped") << QStringLiteral(",.00") << money("1234567.891") << "1 234 567,89";
    // No integer place and an all-zero integer: nothing prints before the comma, and the minus
    // comes from the absent negative section.
    QTest::newRow("no integer place, below one") << QStringLiteral(".00") << QVariant(-0.5) << "-,50";
    QTest::newRow("null prints nothing") << QStringLiteral("0.00") << QVariant() << "";
}

void TestValueFormat::masks() {
    QFETCH(QString, mask);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QCOMPARE(formatNumber(value, mask), expected);
}

void TestValueFormat::defaults_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("null") << QVariant() << "";
    QTest::newRow("double") << QVariant(1234.5) << "1234,5";
    QTest::newRow("integer") << QVariant(-7) << "-7";
    QTest::newRow("currency") << money("12.50") << "12,5";
    QTest::newRow("currency whole") << money("3") << "3";
    QTest::newRow("date") << QVariant(QDate(2024, 3, 5)) << "05-03-2024";
    QTest::newRow("midnight date-time") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0))) << "05-03-2024";
    QTest::newRow("date-time") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(13, 4, 5))) << "05-03-2024 13:04:05";
    QTest::newRow("text") << QVariant(QStringLiteral("Łódź")) << "Łódź";
}

void TestValueFormat::defaults() {
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QCOMPARE(formatValue(value), expected);
    // An empty mask must give the same text as no mask.
    QCOMPARE(formatValue(value, QString()), expected);
}

void TestValueFormat::dateMasks() {
    const QDateTime when(QDate(2016, 8, 31), QTime(7, 5, 9));
    QCOMPARE(formatValue(when, QStringLiteral("dd/mm/yyyy")), QStringLiteral("31/08/2016"));
    // In masks mm is the month and nn the minutes; hh prints the 24-hour hour.
    QCOMPARE(formatValue(when, QStringLiteral("hh:nn")), QStringLiteral("07:05"));
}

// Masks made from data are countless; each still formats as its own, before
// and after the cache of parsed masks starts again.
void TestValueFormat::masksStayRightPastTheCacheOfMasks() {
    const QVariant value = money("1234.5");
    const QString first = formatNumber(value, QStringLiteral("#,##0.00"));
    // 2000 distinct masks, far more than the 256 the cache holds, so it is cleared several times
    // inside the loop.
    for (int decimals = 0; decimals < 2000; ++decimals) {
        // The quoted text follows the decimal point, so it lands after the fraction digits; for
        // decimals 2 the mask is 0.000 'zł 2'.
        const QString mask = QStringLiteral("0.") + QString(decimals % 7 + 1, u'0') + QStringLiteral(" 'zł ") +
                             QString::number(decimals) + u'\'';
        QVERIFY(formatNumber(value, mask).endsWith(QStringLiteral("zł ") + QString::number(decimals)));
    }
    // After the clears the first mask is parsed afresh and must give the same text as before.
    QCOMPARE(formatNumber(value, QStringLiteral("#,##0.00")), first);
}

// What a Polish spreadsheet reads as a number: no blank between digits, and a
// decimal point where the comma separates the fields.
void TestValueFormat::csvNumbers_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");
    QTest::newRow("amount") << "5 657,82" << ";" << "5657,82";
    QTest::newRow("millions, negative") << "-1 234 567,50" << ";" << "-1234567,50";
    QTest::newRow("no-break blanks") << QStringLiteral("12\u00A0345,00") << ";" << "12345,00";
    QTest::newRow("comma separator") << "5 657,82" << "," << "5657.82";
    QTest::newRow("whole number") << "42" << ";" << "42";
    QTest::newRow("unit after the amount") << "1 234,50 zł" << ";" << "1234,50 zł";
    // No blank here has a digit on both sides, so all of them stay.
    QTest::newRow("zero printed as a dash") << "-   " << ";" << "-   ";
    // Only blanks between two digits go; the outer ones stay.
    QTest::newRow("blanks around") << " 1 000,00 " << "\t" << " 1000,00 ";
}

void TestValueFormat::csvNumbers() {
    QFETCH(QString, shown);
    QFETCH(QString, separator);
    QFETCH(QString, expected);
    QCOMPARE(formats::csvNumber(shown, separator), expected);
}

QTEST_GUILESS_MAIN(TestValueFormat)
#include "tst_value_format.moc"
