/*
 * Checks the process-wide settings the program sets up. InitGlobals resets the shared globals and
 * switches the default locale to Polish. The Format* helpers write dates, times, amounts and
 * integers with fixed conventions whatever the default locale is. RoundCurrency turns a Currency
 * into an int, rounding half away from zero, and throws EIntOverflow outside the 32-bit range.
 * Delay waits on a tick clock that ScopedTickClock can swap for a ManualTickClock. The tests share
 * global state, since InitGlobals and QLocale::setDefault change what later tests see.
 */
#include "core/delay.h"
#include "core/errors.h"
#include "core/formats.h"
#include "core/globals.h"
#include "core/round_currency.h"

#include <QtCore/QLocale>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QtTest>

class TestProcessSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initGlobalsGivesFirstValues();
    void formatsIgnoreTheDefaultLocale_data();
    void formatsIgnoreTheDefaultLocale();
    void numericPatternsWriteAsTheLocaleWould();
    void qtControlsUsePolishConventions();

    void roundCurrency_data();
    void roundCurrency();
    void roundCurrencyBeyond32BitsOverflows_data();
    void roundCurrencyBeyond32BitsOverflows();
    void groszeRoundExactly_data();
    void groszeRoundExactly();

    void delayKeepsEventsFlowingForTheWholePause();
    void delayOfNothingReturnsAtOnce();
};

void TestProcessSettings::initGlobalsGivesFirstValues()
{
    // The temporary directory is handed to InitGlobals as the program folder, so TemplatesFolder
    // can be compared with a known path. The variable is unset afterwards so it does not carry
    // into later tests.
    QTemporaryDir program;
    qputenv("R27_PROGRAM_DIR", program.path().toUtf8());
    // Every global gets a value that differs from its initial one first, so each comparison below
    // proves that InitGlobals reset it.
    CurrentJK = 5;
    CurrentDatabase = "KADRY";
    LoginName = "JAN";
    RestrictedLogin = "JAN";
    PickerCaller = "fZlecenia";
    ReportNumber = 501;
    CsvOperation = 215;
    WaitCaption = "Czekaj";

    InitGlobals();

    QCOMPARE(CurrentJK, -1);
    QVERIFY(CurrentDatabase.isEmpty());
    QVERIFY(LoginName.isEmpty());
    QVERIFY(RestrictedLogin.isEmpty());
    QVERIFY(PickerCaller.isEmpty());
    QCOMPARE(ReportNumber, 0);
    QCOMPARE(CsvOperation, 0);
    // The templates folder is the program folder plus a fixed subpath, and it keeps its trailing
    // slash.
    QCOMPARE(TemplatesFolder, program.path() + QStringLiteral("/Wzorce/Movit/"));
    QCOMPARE(WaitCaption, QStringLiteral("..."));
    qunsetenv("R27_PROGRAM_DIR");

    // The version must be exactly four dot-separated parts, each one or more digits. An empty part
    // fails the regex because of its "+".
    const QStringList version = ProgramFileVersion().split('.');
    QCOMPARE(version.size(), 4);
    for (const QString& number : version)
        QVERIFY(QRegularExpression("^\\d+$").match(number).hasMatch());
}

void TestProcessSettings::formatsIgnoreTheDefaultLocale_data()
{
    // Formatted under a German default: "." thousands, "," decimals, "dd.MM.yy" dates.
    InitGlobals();
    // QtTest runs the _data function before the rows, so every value below is formatted here under
    // the German default. The test function only confirms that default is still in force.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QTest::addColumn<QString>("formatted");
    QTest::addColumn<QString>("expected");
    const QDate date(2021, 3, 5);
    const QTime time(14, 3, 9);
    // The expected texts use Polish conventions: "-" in dates, spaces between thousands, a comma
    // before decimals and Polish month names. None of these come from the German default.
    QTest::newRow("date") << FormatDate(date) << "05-03-2021";
    QTest::newRow("long date") << FormatLongDate(date) << "5 marzec 2021";
    QTest::newRow("time") << FormatTime(time) << "14:03:09";
    QTest::newRow("date and time") << FormatDateTime(QDateTime(date, time)) << "05-03-2021 14:03:09";
    QTest::newRow("pattern with month") << FormatDateTimeText("MMMM yyyy", QDateTime(QDate(2020, 10, 1), {}))
                                        << "październik 2020";
    QTest::newRow("amount") << FormatCurrency(*Currency::parse("1234567.5")) << "1 234 567,50";
    QTest::newRow("negative amount, 4 decimals") << FormatCurrency(*Currency::parse("-1000.1234"), 4)
                                                 << "-1 000,1234";
    // At two decimals, -0.005 rounds away from zero to -0,01 rather than to zero.
    QTest::newRow("amount rounds half away") << FormatCurrency(*Currency::parse("-0.005")) << "-0,01";
    QTest::newRow("small amount") << FormatCurrency(*Currency::parse("12.3")) << "12,30";
    QTest::newRow("whole amount") << FormatCurrency(*Currency::parse("999999"), 0) << "999 999";
    QTest::newRow("integer") << FormatInteger(1234567) << "1 234 567";
    QTest::newRow("negative integer") << FormatInteger(-1000) << "-1 000";
    // The smallest qint64 has no positive counterpart, so negating it before grouping the digits
    // would overflow. This row pins the full digit string.
    QTest::newRow("smallest integer") << FormatInteger(std::numeric_limits<qint64>::min())
                                      << "-9 223 372 036 854 775 808";
    // An invalid date formats to an empty string.
    QTest::newRow("invalid date") << FormatDate(QDate()) << "";
}

void TestProcessSettings::formatsIgnoreTheDefaultLocale()
{
    // Confirms that the German default set in the _data function survived, so the rows really were
    // formatted under a foreign locale.
    QCOMPARE(QLocale().language(), QLocale::German);
    QFETCH(QString, formatted);
    QFETCH(QString, expected);
    QCOMPARE(formatted, expected);
}

// Numeric patterns take a quicker road than the locale's formatter: the same texts.
void TestProcessSettings::numericPatternsWriteAsTheLocaleWould()
{
    const QStringList patterns{"dd-MM-yyyy", "d.M.yy", "HH:mm:ss", "dd-MM-yyyy HH:mm:ss", "h:m:s", "yyyy/MM/dd",
                               "yy-MM-dd hh:mm", "dd MMM yyyy", "dddd", "H:mm AP", "'dnia' dd"};
    // The years 999 and 1000 sit on the four-digit boundary, and 9999 is the largest four-digit
    // year.
    const QList<QDateTime> values{QDateTime(QDate(2021, 3, 5), QTime(14, 3, 9)), QDateTime(QDate(1999, 12, 31), QTime(0, 0)),
                                  QDateTime(QDate(2000, 1, 1), QTime(9, 7, 5)), QDateTime(QDate(999, 6, 1), QTime(1, 2, 3)),
                                  QDateTime(QDate(1000, 10, 10), QTime(23, 59, 59)), QDateTime(QDate(9999, 1, 9), QTime(12, 0))};
    for (const QString& pattern : patterns)
        for (const QDateTime& value : values)
            QCOMPARE(FormatDateTimeText(pattern, value), QLocale::c().toString(value, pattern));
    // The short date as ASCII bytes too, for writers that make no text of it.
    for (const QDateTime& value : values) {
        char text[16];
        // The returned end pointer, not a terminator, gives the length of the written text.
        const char* end = FormatDateAsAscii(value.date(), text, text + sizeof text);
        // A year below 1000 has fewer than four digits, and for it FormatDateAsAscii returns
        // nullptr instead of writing the date.
        QCOMPARE(end != nullptr, value.date().year() >= 1000);
        if (end)
            QCOMPARE(QString::fromLatin1(text, end - text), FormatDate(value.date()));
        QCOMPARE(FormatDateAsAscii(value.date(), text, text + 9), nullptr); // no room for the year's last digit
    }
    char text[16];
    // An invalid date also gives nullptr, which matches FormatDate's empty text for it.
    QCOMPARE(FormatDateAsAscii(QDate(), text, text + sizeof text), nullptr);
}

void TestProcessSettings::qtControlsUsePolishConventions()
{
    // An English default is set before InitGlobals, to show that InitGlobals replaces the default
    // with Polish rather than keeping the one it finds.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    InitGlobals();
    QCOMPARE(QLocale().language(), QLocale::Polish);
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
    const FormatSettings& formats = ProcessFormats();
    // currencyDecimals is 4, even though FormatCurrency without a count writes two decimals, as
    // the amount rows above show.
    QCOMPARE(formats.currencyDecimals, 4);
    QCOMPARE(formats.dateSeparator, QChar('-'));
    QCOMPARE(formats.timeSeparator, QChar(':'));
}

void TestProcessSettings::roundCurrency_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("rounded");
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. Anything below half, even by
    // 0.0001 as in 2.4999, goes toward zero.
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("half") << "0.5" << 1;
    QTest::newRow("minus half") << "-0.5" << -1;
    QTest::newRow("2.5") << "2.5" << 3;
    QTest::newRow("2.4999") << "2.4999" << 2;
    QTest::newRow("2.5001") << "2.5001" << 3;
    QTest::newRow("-2.5") << "-2.5" << -3;
    QTest::newRow("-2.4") << "-2.4" << -2;
    QTest::newRow("-2.5001") << "-2.5001" << -3;
    QTest::newRow("1234.5678") << "1234.5678" << 1235;
    QTest::newRow("smallest fraction") << "0.0001" << 0;
    // The extremes keep their fraction below half, so the result lands exactly on INT_MAX or
    // INT_MIN without throwing.
    QTest::newRow("largest 32-bit") << "2147483647.4999" << 2147483647;
    QTest::newRow("smallest 32-bit") << "-2147483648.4999" << std::numeric_limits<int>::min();
}

void TestProcessSettings::roundCurrency()
{
    QFETCH(QString, amount);
    QFETCH(int, rounded);
    QCOMPARE(RoundCurrency(*Currency::parse(amount)), rounded);
}

void TestProcessSettings::roundCurrencyBeyond32BitsOverflows_data()
{
    QTest::addColumn<QString>("amount");
    // Half past either limit rounds out of range. For example, 2147483647.5 would become
    // 2147483648, one above INT_MAX, so EIntOverflow is thrown.
    QTest::newRow("rounds up past the top") << "2147483647.5";
    QTest::newRow("rounds down past the bottom") << "-2147483648.5";
    QTest::newRow("far beyond") << "900000000000000";
}

void TestProcessSettings::roundCurrencyBeyond32BitsOverflows()
{
    QFETCH(QString, amount);
    QVERIFY_THROWS_EXCEPTION(EIntOverflow, RoundCurrency(*Currency::parse(amount)));
}

// Amounts scaled by 100 to whole grosze, where binary floating point goes wrong.
void TestProcessSettings::groszeRoundExactly_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("grosze");
    // As doubles, these values sit just below the half; 1.005, for example, is stored as 1.00499…,
    // so double arithmetic would give 100. The expected 101 needs the product to stay exactly
    // 100.5 before rounding half away from zero.
    QTest::newRow("0.285 x 100") << "0.285" << 29;
    QTest::newRow("1.005 x 100") << "1.005" << 101;
    QTest::newRow("-1.005 x 100") << "-1.005" << -101;
    QTest::newRow("2.675 x 100") << "2.675" << 268;
}

void TestProcessSettings::groszeRoundExactly()
{
    QFETCH(QString, amount);
    QFETCH(int, grosze);
    QCOMPARE(RoundCurrency(*Currency::parse(amount) * 100), grosze);
}

void TestProcessSettings::delayKeepsEventsFlowingForTheWholePause()
{
    // The manual clock stands in for the real one while useIt lives. Starting it at 1000 shows
    // that Delay measures its pause from the current tick.
    ManualTickClock clock;
    ScopedTickClock useIt(clock);
    clock.advance(1000);
    int fired = 0;
    // A zero-delay timer fires only if Delay processes events during its pause, so fired == 1
    // proves that it does.
    QTimer::singleShot(0, this, [&fired] { ++fired; });

    Delay(2000);

    QCOMPARE(fired, 1);
    // 1000 + 2000 = 3000, so Delay advanced the clock by exactly the requested pause.
    QCOMPARE(clock.ticks(), qint64(3000));
}

void TestProcessSettings::delayOfNothingReturnsAtOnce()
{
    ManualTickClock clock;
    ScopedTickClock useIt(clock);
    // Zero and negative pauses neither wait nor advance the clock, so ticks stay at 0.
    Delay(0);
    Delay(-5);
    QCOMPARE(clock.ticks(), qint64(0));
}

QTEST_GUILESS_MAIN(TestProcessSettings)
#include "tst_process_settings.moc"
