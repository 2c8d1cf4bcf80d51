/*
 * Tests the PIT-40 computation from its parts to whole returns: the year's reducing amount, the
 * rounding to whole zloty, the tax by brackets, full returns, the recomputation of a single stage,
 * the refusal when a year has no scale, and the incomes of each row. The helpers build scales from
 * decimal strings and fill a Pit40Return by column name through the member pointers of
 * Pit40ReturnFields. The same lookup reads the results back. Each data-driven slot has a _data
 * table that it reads with QFETCH. Amounts are compared as the plain strings of Currency values.
 */
#include "declarations/pit40_tax.h"

#include <QtTest/QtTest>

namespace {

// The result of Currency::parse is dereferenced without a check, so every literal in the tables
// must be a valid amount.
Currency money(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

// Builds a scale where the lower rate applies up to the limit and 32 % applies above it. The
// arrays are sized for five brackets, with one limit fewer than rates, and the unused slots stay
// default.
Pit40TaxScale twoBracketScale(const char* relief, const char* limit, const char* lowerRate)
{
    Pit40TaxScale scale;
    scale.yearlyRelief = money(relief);
    scale.bracketCount = 2;
    // Only the first limit matters here, because limit i closes bracket i and two brackets need
    // one limit.
    scale.upperLimits = {money(limit), {}, {}, {}};
    scale.ratesPercent = {money(lowerRate), money("32"), {}, {}, {}};
    return scale;
}

// The scale used before 2022: 18 % up to 85 528, then 32 %, with the relief 556.02.
Pit40TaxScale twoBrackets() { return twoBracketScale("556.02", "85528", "18"); }

// From 2022: 12 % up to 120 000, 32 % above, the relief 3 600.
Pit40TaxScale scaleOf(int year) { return year >= 2022 ? twoBracketScale("3600", "120000", "12") : twoBrackets(); }

// Has no relief and round limits, so the tax of each bracket's part can be read off directly.
Pit40TaxScale fiveBrackets()
{
    Pit40TaxScale scale;
    scale.bracketCount = 5;
    scale.upperLimits = {money("1000"), money("2000"), money("3000"), money("4000")};
    scale.ratesPercent = {money("10"), money("20"), money("30"), money("40"), money("50")};
    return scale;
}

// Typed amounts of a return, by column name.
using Amounts = QList<QPair<QString, QString>>;

// Looks up the name in the Pit40ReturnFields table and returns the member through its pointer. An
// unknown name stops the run with qFatal, so a mistyped column in a table cannot pass silently.
Currency& field(Pit40Return& r, const QString& name)
{
    for (const Pit40ReturnField& f : Pit40ReturnFields())
        if (name == QLatin1String(f.name))
            return r.*f.member;
    qFatal("no such field %s", qPrintable(name));
}

// Starts from a default return, so columns that are not typed keep their default. If a name
// repeats, the later value wins.
Pit40Return returnOf(const Amounts& typed)
{
    Pit40Return r;
    for (const auto& [name, value] : typed)
        field(r, name) = money(value.toLatin1().constData());
    return r;
}

} // namespace

// Tests the free functions of the PIT-40 tax. It has no fixture, and each slot builds its own
// return and scale.
class TestPit40Tax : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row passes the relief 556.02 as the scale's value. In 2016 and from 2022 that value
    // comes back at any base. For 2017 the expected values lie on the line from 1188 at 6 600 to
    // 556.02 at 11 000. For example, 8 000 gives 1188 − 631.98·1400/4400 = 986.9155. Above 85 528
    // the value falls to 0 at 127 000, so 106 264 gives 556.02·20736/41472 = 278.01.
    void reducingAmountFollowsTheYear_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("expected");
        QTest::newRow("2016 takes the scale's relief") << 2016 << "50000" << "556.02";
        QTest::newRow("2017 at 6600") << 2017 << "6600" << "1188";
        QTest::newRow("2017 at 8000") << 2017 << "8000" << "986.9155";
        QTest::newRow("2017 at 11000") << 2017 << "11000" << "556.02";
        QTest::newRow("2017 at 85529") << 2017 << "85529" << "556.0066";
        QTest::newRow("2017 at 106264") << 2017 << "106264" << "278.01";
        QTest::newRow("2017 at 126999") << 2017 << "126999" << "0.0134";
        QTest::newRow("2017 at 127000") << 2017 << "127000" << "0";
        // The line gives 1188 − 631.98·33/4400 = 1183.26015, a tie at four decimals, which is
        // expected as the even 1183.2602.
        QTest::newRow("2017 tie at four decimals goes to even") << 2017 << "6633" << "1183.2602";
        QTest::newRow("2018 at 6600") << 2018 << "6600" << "1440";
        QTest::newRow("2018 at 8000") << 2018 << "8000" << "1440";
        QTest::newRow("2018 at 11000") << 2018 << "11000" << "909.612";
        QTest::newRow("2018 at 13000") << 2018 << "13000" << "556.02";
        QTest::newRow("2018 at 85529") << 2018 << "85529" << "556.0066";
        QTest::newRow("2018 at 106264") << 2018 << "106264" << "278.01";
        QTest::newRow("2018 at 127000") << 2018 << "127000" << "0";
        QTest::newRow("2019 at 8000") << 2019 << "8000" << "1420";
        QTest::newRow("2019 at 10000") << 2019 << "10000" << "1071.32";
        QTest::newRow("2019 at 13000") << 2019 << "13000" << "548.30";
        QTest::newRow("2019 at 106264") << 2019 << "106264" << "274.15";
        QTest::newRow("2020 at 10000") << 2020 << "10000" << "1026.048";
        QTest::newRow("2021 at 13000") << 2021 << "13000" << "525.12";
        QTest::newRow("2021 at 106264") << 2021 << "106264" << "262.56";
        QTest::newRow("2021 at 127000") << 2021 << "127000" << "0";
        QTest::newRow("2022 takes the scale's relief at a low base") << 2022 << "5000" << "556.02";
        QTest::newRow("2025 takes the scale's relief at a high base") << 2025 << "200000" << "556.02";
    }
    // Both sides go through Currency and toPlainString, so values are compared in the same format
    // rather than as typed text.
    void reducingAmountFollowsTheYear()
    {
        QFETCH(int, year);
        QFETCH(QString, base);
        QFETCH(QString, expected);
        const Currency relief = Pit40ReducingAmount(year, money(base.toLatin1().constData()), money("556.02"));
        QCOMPARE(relief.toPlainString(), money(expected.toLatin1().constData()).toPlainString());
    }

    // Unlike the four-decimal tie above, exactly 50 grosze goes up whether the zloty is odd or
    // even. Anything below 50 grosze, even 49.99, goes down.
    void wholeZlotyRoundingFollowsTheTaxOrdinance_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("expected");
        QTest::newRow("below 50 grosze down") << "1234.4999" << "1234";
        QTest::newRow("exactly 50 grosze up, odd") << "1234.50" << "1235";
        QTest::newRow("exactly 50 grosze up, even") << "1235.50" << "1236";
        QTest::newRow("whole stays") << "1234" << "1234";
    }
    void wholeZlotyRoundingFollowsTheTaxOrdinance()
    {
        QFETCH(QString, amount);
        QFETCH(QString, expected);
        QCOMPARE(RoundToWholeZlotyByTaxOrdinance(money(amount.toLatin1().constData())).toPlainString(),
                 money(expected.toLatin1().constData()).toPlainString());
    }

    // 500.55 × 50 % is 250.275 and shows as 250.28 inside the total 1250.28.
    void bracketsAreRoundedEachOnItsOwn()
    {
        // 4500.55 is not a whole base, but the brackets must still round each part:
        // 500.55×50% + 1000×40% + 1000×30% + 1000×20% + 1000×10%.
        QCOMPARE(Pit40BracketTax(money("4500.55"), fiveBrackets()).toPlainString(), QString("1250.2800"));
        // A base equal to a limit stays in the lower bracket.
        QCOMPARE(Pit40BracketTax(money("85528"), twoBrackets()).toPlainString(), QString("15395.0400"));
        // One zloty above the limit adds 0.32: 85 528 × 18 % = 15 395.04, plus 1 × 32 %.
        QCOMPARE(Pit40BracketTax(money("85529"), twoBrackets()).toPlainString(), QString("15395.3600"));
    }

    // Each row gives the typed columns and the expected results, and scaleOf(year) supplies the
    // scale. In the first row, P1 50 000 less K1 1 335 and SklSpol 6 855 gives the base 41 810. At
    // 18 %, 7 525.80 less the reducing amount 556.02 is 6 969.78. Less the health contribution 3
    // 500, that is 3 469.78, or 3 470 due. Less the advances 3 000, 470 is left to pay.
    void workedReturns_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<Amounts>("typed");
        QTest::addColumn<Amounts>("expected");

        QTest::newRow("employee owes the difference")
            << 2018
            << Amounts{{"P1", "50000"}, {"K1", "1335"}, {"SklSpol", "6855"}, {"Z1", "3000"}, {"SklZdr", "3500"}}
            << Amounts{{"P8", "50000"}, {"K8", "1335"}, {"Z8", "3000"}, {"dochPoOdl", "41810"},
                       {"pod", "6969.78"}, {"SklZdr_odl", "3500"}, {"podN", "3470"},
                       {"DoZaplaty", "470"}, {"Nadplata", "0"}};
        // The base is 100 000: 15 395.04 + 14 472 × 32 % = 20 026.08. Less the 2017 reducing
        // amount at that base (361.9922), that is 19 664.0878. Less 7 000 gives 12 664, and 15 000
        // of advances overpay by 2 336.
        QTest::newRow("second bracket with overpayment")
            << 2017
            << Amounts{{"P1", "100000"}, {"Z1", "15000"}, {"SklZdr", "7000"}}
            << Amounts{{"dochPoOdl", "100000"}, {"pod", "19664.0878"}, {"podN", "12664"},
                       {"DoZaplaty", "0"}, {"Nadplata", "2336"}};
        // 1234.50 rounds up to 1235, whose tax 222.30 stays under the 2018 reducing amount 1440,
        // so the tax is floored at 0.
        QTest::newRow("base at ,50 goes up")
            << 2018 << Amounts{{"P1", "1234.50"}, {"Z1", "100"}}
            << Amounts{{"dochPoOdl", "1235"}, {"pod", "0"}, {"podN", "0"}, {"Nadplata", "100"}};
        QTest::newRow("negative base")
            << 2017 << Amounts{{"P1", "1000"}, {"SklSpol", "2000"}}
            << Amounts{{"dochPoOdl", "0"}, {"pod", "0"}, {"podN", "0"}, {"DoZaplaty", "0"}};
        // The incomes P6, P6b and P10 sum to 3 500 and the costs K6 and K7 to 1 100, so the base
        // is 2 400. The Pz columns only total into Pz8.
        QTest::newRow("author's rights and other sources counted once")
            << 2018
            << Amounts{{"P6", "1000"}, {"P6b", "2000"}, {"K6", "1000"}, {"P10", "500"}, {"K7", "100"},
                       {"Pz1", "10"}, {"Pz3", "20"}, {"Pz7", "30"}}
            << Amounts{{"P8", "3500"}, {"K8", "1100"}, {"Pz8", "60"}, {"dochPoOdl", "2400"}};
        QTest::newRow("other sources income reaches the tax")
            << 2017 << Amounts{{"P10", "20000"}, {"K7", "0"}}
            << Amounts{{"P8", "20000"}, {"dochPoOdl", "20000"}, {"pod", "3043.98"}, {"podN", "3044"},
                       {"DoZaplaty", "3044"}};
        // The deductible health contribution is capped at pod plus dolP (3 043.98 + 10), so podN
        // comes to 0.
        QTest::newRow("health contribution cut to the tax")
            << 2018 << Amounts{{"P1", "20000"}, {"dolP", "10"}, {"SklZdr", "5000"}}
            << Amounts{{"pod", "3043.98"}, {"SklZdr_odl", "3053.98"}, {"podN", "0"}};
        QTest::newRow("tax due equal to advances")
            << 2018 << Amounts{{"P1", "20000"}, {"SklZdr", "1043.98"}, {"Z1", "2000"}}
            << Amounts{{"podN", "2000"}, {"DoZaplaty", "0"}, {"Nadplata", "0"}};
        // 3 043.98 − 43.48 = 3 000.50, which rounds up to 3 001.
        QTest::newRow("tax due rounds ,50 up")
            << 2018 << Amounts{{"P1", "20000"}, {"SklZdr", "43.48"}}
            << Amounts{{"podN", "3001"}};
        // 50 000 × 17.75 % = 8 875, less 548.30 is 8 326.70, although the scale row says 18 %.
        QTest::newRow("2019 taxes the first bracket at 17,75 % whatever its scale row says")
            << 2019 << Amounts{{"P1", "50000"}}
            << Amounts{{"dochPoOdl", "50000"}, {"pod", "8326.70"}, {"podN", "8327"}};
        // 83 290 × 18 % = 14 992.20, less the 2021 reducing amount 525.12, is 14 467.08. Less the
        // health contribution 7 765, due is 6 702, and the 9 000 of advances overpay by 2 298.
        QTest::newRow("2021 still deducts the health contribution")
            << 2021 << Amounts{{"P1", "100000"}, {"K1", "3000"}, {"SklSpol", "13710"}, {"SklZdr", "7765"}, {"Z1", "9000"}}
            << Amounts{{"dochPoOdl", "83290"}, {"pod", "14467.08"}, {"SklZdr_odl", "7765"}, {"podN", "6702"},
                       {"Nadplata", "2298"}};
        QTest::newRow("2023 deducts the relief and no health contribution")
            << 2023 << Amounts{{"P1", "100000"}, {"K1", "3000"}, {"SklSpol", "13710"}, {"SklZdr", "7765"}, {"Z1", "9000"}}
            << Amounts{{"dochPoOdl", "83290"}, {"pod", "6394.80"}, {"SklZdr_odl", "0"}, {"podN", "6395"},
                       {"DoZaplaty", "0"}, {"Nadplata", "2605"}};
        // 120 000 × 12 % + 30 000 × 32 % = 24 000, less the relief 3 600, is 20 400. No health
        // contribution is deducted, and 20 000 of advances leave 400 to pay.
        QTest::newRow("2022 above the first bracket")
            << 2022 << Amounts{{"P1", "150000"}, {"SklZdr", "5000"}, {"Z1", "20000"}}
            << Amounts{{"dochPoOdl", "150000"}, {"pod", "20400"}, {"SklZdr_odl", "0"}, {"podN", "20400"},
                       {"DoZaplaty", "400"}, {"Nadplata", "0"}};
    }
    // An empty message means the computation ran. Only the listed columns are checked, each
    // prefixed with its name so that a failure shows which column differs.
    void workedReturns()
    {
        QFETCH(int, year);
        QFETCH(Amounts, typed);
        QFETCH(Amounts, expected);
        Pit40Return row = returnOf(typed);
        QCOMPARE(ComputePit40Tax(row, year, scaleOf(year), Pit40Stage::Full), QString());
        for (const auto& [name, value] : expected)
            QCOMPARE(name + "=" + field(row, name).toPlainString(),
                     name + "=" + money(value.toLatin1().constData()).toPlainString());
    }

    // A full stage first fills every result, and the copy `before` keeps them. Each later stage is
    // checked against that copy after the inputs change.
    void aStageRecomputesOnlyItsRow()
    {
        Pit40Return row = returnOf({{"P1", "50000"}, {"K1", "1335"}, {"Z1", "3000"}, {"SklZdr", "3500"}});
        ComputePit40Tax(row, 2018, twoBrackets(), Pit40Stage::Full);
        const Pit40Return before = row;

        // P1 changes too, to show that the Advances stage does not recompute the totals or the
        // tax.
        row.P1 = money("90000");
        row.Z2 = money("100");
        ComputePit40Tax(row, 2018, twoBrackets(), Pit40Stage::Advances);
        QCOMPARE(row.P8, before.P8);
        QCOMPARE(row.pod, before.pod);
        // Z8 becomes Z1 3 000 plus Z2 100, and what is left to pay is the unchanged podN less that
        // sum.
        QCOMPARE(row.Z8, money("3100"));
        QCOMPARE(row.DoZaplaty, before.podN - money("3100"));

        row.dolP = money("100");
        ComputePit40Tax(row, 2018, twoBrackets(), Pit40Stage::HealthAndDue);
        QCOMPARE(row.pod, before.pod);
        QCOMPARE(row.dochPoOdl, before.dochPoOdl);
        // dolP 100 raises podN by exactly 100, while pod and the base stay.
        QCOMPARE(row.podN, before.podN + money("100"));

        // P1 is now 90 000, yet P8 and dochPoOdl keep their first values after BaseAndTax.
        ComputePit40Tax(row, 2018, twoBrackets(), Pit40Stage::BaseAndTax);
        QCOMPARE(row.P8, before.P8); // the totals belong to the full stage only
        QCOMPARE(row.dochPoOdl, before.dochPoOdl);
    }

    // Passing std::nullopt for the scale returns a message that starts with CRLF and names the
    // year. No result field is written.
    void aYearWithoutScaleRefusesTheComputation()
    {
        Pit40Return row = returnOf({{"P1", "50000"}, {"Z1", "3000"}});
        const QString message = ComputePit40Tax(row, 2031, std::nullopt, Pit40Stage::Full);
        QVERIFY(message.startsWith("\r\n"));
        QVERIFY(message.contains("2031"));
        QCOMPARE(row.P8, Currency());
        QCOMPARE(row.DoZaplaty, Currency());
    }

    // Row 1 is 100 + 50 − 10 − 5 = 135, row 6 is 40 + 60 − 20 = 80, row 7 is 30 − 5 = 25, and row
    // 8 is their sum, 240.
    void rowIncomesOfSectionF()
    {
        const Pit40Return row = returnOf({{"P1", "100"}, {"P1a", "50"}, {"K1", "10"}, {"K1a", "5"},
                                          {"P6", "40"}, {"P6b", "60"}, {"K6", "20"}, {"P10", "30"}, {"K7", "5"}});
        QCOMPARE(Pit40RowIncome(row, 1), money("135"));
        QCOMPARE(Pit40RowIncome(row, 6), money("80"));
        QCOMPARE(Pit40RowIncome(row, 7), money("25"));
        QCOMPARE(Pit40RowIncome(row, 8), money("240"));
    }
};

// The tests need no widgets, so they run under a GUI-less application.
QTEST_GUILESS_MAIN(TestPit40Tax)
#include "tst_pit40_tax.moc"
