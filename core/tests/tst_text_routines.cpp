/*
 * Table-driven Qt tests for the core text helpers: turning a typed search mask into an SQL LIKE
 * pattern, removing separators from identifiers, formatting dates, converting CP1250 bytes to
 * UTF-8, naming months and searching a person by number or mask. Each _data slot fills rows that
 * its partner slot reads with QFETCH and compares against the helper's result. The person search
 * test passes a fake look-up that records every key and value it is asked for. That way the test
 * checks the order and number of attempts as well as the identifier found.
 */
#include "core/text_routines.h"

#include "core/person_list.h"

#include <QtTest/QtTest>

class TestTextRoutines : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void likePatternOfMask_data();
    void likePatternOfMask();
    void stripDashesAndSpaces_data();
    void stripDashesAndSpaces();
    void dateTexts_data();
    void dateTexts();
    void cp1250ToUtf8_data();
    void cp1250ToUtf8();
    void everyTableLetterConverts();
    void monthName_data();
    void monthName();
    void personSearchTriesNumberOrMask_data();
    void personSearchTriesNumberOrMask();
};

void TestTextRoutines::likePatternOfMask_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("pattern");
    // A * becomes % and a ? becomes _, while % and _ already in the mask are kept as typed (next
    // row), so they still act as LIKE wildcards.
    QTest::newRow("any run and one letter") << "Kow*ski?" << "Kow%ski_";
    QTest::newRow("LIKE signs stay") << "50%_a" << "50%_a";
    QTest::newRow("no wildcards") << "Nowak" << "Nowak";
    QTest::newRow("empty") << "" << "";
}

void TestTextRoutines::likePatternOfMask()
{
    QFETCH(QString, mask);
    QFETCH(QString, pattern);
    QCOMPARE(LikePatternOfMask(mask), pattern);
}

void TestTextRoutines::stripDashesAndSpaces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("digits");
    // Dashes and whitespace are removed wherever they sit, inside or around the text; a text of
    // separators only gives an empty string.
    QTest::newRow("NIP with dashes and blanks") << "  123-456 78-90 " << "1234567890";
    QTest::newRow("tabs around") << "\t85010112345\t" << "85010112345";
    QTest::newRow("already digits") << "012345678" << "012345678";
    QTest::newRow("only separators") << " - - " << "";
    QTest::newRow("empty") << "" << "";
}

void TestTextRoutines::stripDashesAndSpaces()
{
    QFETCH(QString, text);
    QFETCH(QString, digits);
    QCOMPARE(StripDashesAndSpaces(text), digits);
}

void TestTextRoutines::dateTexts_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("dmy");
    QTest::newRow("5 March 2021") << QDate(2021, 3, 5) << "20210305" << "05-03-2021";
    QTest::newRow("1 January 2021") << QDate(2021, 1, 1) << "20210101" << "01-01-2021";
    // Years are not zero-padded: year 999 gives the seven-character "9990101" and "01-01-999", so
    // the text length follows the year.
    QTest::newRow("three-digit year") << QDate(999, 1, 1) << "9990101" << "01-01-999";
    QTest::newRow("last day of a year") << QDate(2024, 12, 31) << "20241231" << "31-12-2024";
    // An invalid date and a year before 1 both give empty texts in both formats rather than a
    // signed or meaningless year.
    QTest::newRow("invalid") << QDate() << "" << "";
    QTest::newRow("year before 1") << QDate(-5, 1, 1) << "" << "";
}

void TestTextRoutines::dateTexts()
{
    QFETCH(QDate, date);
    QFETCH(QString, sql);
    QFETCH(QString, dmy);
    QCOMPARE(DateToSqlText(date), sql);
    QCOMPARE(DateToDmyText(date), dmy);
}

void TestTextRoutines::cp1250ToUtf8_data()
{
    QTest::addColumn<QByteArray>("cp1250");
    QTest::addColumn<QByteArray>("utf8");
    QTest::newRow("ascii passes") << QByteArray("Kowalski Jan 12-345") << QByteArray("Kowalski Jan 12-345");
    QTest::newRow("polish word") << QByteArray("\xA3\xF3\x64\x9F") << QByteArray("Łódź");
    // A byte the conversion does not list is copied through as the same single byte rather than
    // converted.
    QTest::newRow("e acute stays a byte") << QByteArray("caf\xE9") << QByteArray("caf\xE9");
    QTest::newRow("umlauts") << QByteArray("M\xFCller \xC4") << QByteArray("Müller Ä");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestTextRoutines::cp1250ToUtf8()
{
    QFETCH(QByteArray, cp1250);
    QFETCH(QByteArray, utf8);
    QCOMPARE(Cp1250ToUtf8(cp1250), utf8);
}

void TestTextRoutines::everyTableLetterConverts()
{
    // The 22 bytes must come out as the 22 letters in the same order; reading the result back with
    // QString::fromUtf8 makes any wrong byte sequence show up as a different character.
    const QByteArray letters("\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\xC4\xE4\xDC\xFC");
    QCOMPARE(QString::fromUtf8(Cp1250ToUtf8(letters)), QStringLiteral("ĄĆĘŁŃÓŚŹŻąćęłńóśźżÄäÜü"));
}

void TestTextRoutines::monthName_data()
{
    QTest::addColumn<unsigned>("month");
    QTest::addColumn<QString>("name");
    // Months 0 and 13 bound the range 1 to 12; outside it the name is empty.
    QTest::newRow("0") << 0u << "";
    QTest::newRow("1") << 1u << "styczeń";
    QTest::newRow("2") << 2u << "luty";
    QTest::newRow("3") << 3u << "marzec";
    QTest::newRow("4") << 4u << "kwiecień";
    QTest::newRow("5") << 5u << "maj";
    QTest::newRow("6") << 6u << "czerwiec";
    QTest::newRow("7") << 7u << "lipiec";
    QTest::newRow("8") << 8u << "sierpień";
    QTest::newRow("9") << 9u << "wrzesień";
    QTest::newRow("10") << 10u << "październik";
    QTest::newRow("11") << 11u << "listopad";
    QTest::newRow("12") << 12u << "grudzień";
    QTest::newRow("13") << 13u << "";
}

void TestTextRoutines::monthName()
{
    QFETCH(unsigned, month);
    QFETCH(QString, name);
    QCOMPARE(MonthName(month), name);
}

void TestTextRoutines::personSearchTriesNumberOrMask_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("known"); // the one look-up that finds "UID1"
    QTest::addColumn<QStringList>("lookUps");
    QTest::addColumn<QString>("uid");
    QTest::newRow("personal number") << "12" << "nr 12" << QStringList{"nr 12"} << "UID1";
    // 0 is not taken as a personal number, so the text is tried as a mask as typed and then with %
    // appended; nothing finds, so both look-ups are made and the result is empty.
    QTest::newRow("number 0 is a mask") << "0" << "" << QStringList{"mask 0", "mask 0%"} << "";
    // A negative number also goes the mask way; here only the second look-up, with % appended,
    // finds.
    QTest::newRow("negative number is a mask") << "-3" << "mask -3%" << QStringList{"mask -3", "mask -3%"} << "UID1";
    // The first look-up finds, so no second one with % appended is made.
    QTest::newRow("mask found as typed") << "Kow*" << "mask Kow%" << QStringList{"mask Kow%"} << "UID1";
    QTest::newRow("mask found with % appended") << "Nowak" << "mask Nowak%" << QStringList{"mask Nowak", "mask Nowak%"}
                                                << "UID1";
    QTest::newRow("nobody") << "Zet?" << "" << QStringList{"mask Zet_", "mask Zet_%"} << "";
}

void TestTextRoutines::personSearchTriesNumberOrMask()
{
    QFETCH(QString, text);
    QFETCH(QString, known);
    QFETCH(QStringList, lookUps);
    QFETCH(QString, uid);
    QStringList made;
    // The lambda stands in for the database look-up: it logs each attempt as "nr ..." or "mask
    // ..." and answers "UID1" only for the row's known text, so made holds the exact order of
    // attempts.
    const QString found = SearchPersonByNumberOrMask(text, [&](PersonSearchKey key, const QVariant& value) {
        made << (key == PersonSearchKey::Number ? QStringLiteral("nr ") : QStringLiteral("mask ")) + value.toString();
        return made.last() == known ? QStringLiteral("UID1") : QString();
    });
    QCOMPARE(made, lookUps);
    QCOMPARE(found, uid);
}

QTEST_GUILESS_MAIN(TestTextRoutines)
#include "tst_text_routines.moc"
