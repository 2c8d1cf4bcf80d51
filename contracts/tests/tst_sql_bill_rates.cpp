// The rates of a bill read from the demo work database, with a few rows of the
// test's own: which PPK row decides, rates by the bill's year and month, the law
// of each day on bills and lists alike, what a missing source does, and values
// that only ever travel as parameters.
#include "contracts/bill_computation.h"
#include "contracts/bill_recomputation.h"
#include "contracts/sql_bill_rates.h"
#include "core/tests/demo_server_fixture.h"

#include <QtTest/QtTest>

using namespace bill;

namespace {

const QString Urbanczyk = QStringLiteral("{B4E3A22C-FC56-54CC-8BE7-A8E1BADDB543}"); // unit 1, PPK 2 % from April 2021
const QString Zak = QStringLiteral("{4DA58C07-D435-5D3F-B672-95841E3E44AD}");       // unit 1, author's contracts
const QString Mazur = QStringLiteral("{158650B1-A4E5-5B59-9EFD-8FD2B389FD8F}");     // unit 2, born 2002-12-18
const QString Wojcik = QStringLiteral("{A938B7BF-4350-5635-905D-FAAFCE885AC8}");    // unit 1, born 1980
const QString Nowak = QStringLiteral("{029ADAB5-F0E6-52F8-B959-8D4B5D587E76}");     // born 1978, no PPK
// Keys of a bill asked about: after and before every other bill of its day.
const QString Last = QStringLiteral("{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}");
const QString First = QStringLiteral("{00000000-0000-0000-0000-000000000000}");

Currency money(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

} // namespace

class TestSqlBillRates : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    data::Connection connection;
    std::unique_ptr<SqlBillRates> rates;

    void execute(const QString& sql) { connection.executeText(sql); }

    std::unique_ptr<BillComputation> billOf(const QString& person, int jk, const QDate& date)
    {
        BillContext context;
        context.jk = jk;
        context.person = person;
        auto computation = std::make_unique<BillComputation>(*rates, context);
        computation->Bill.DataRach = date;
        computation->Bill.Kwota = money("1000");
        return computation;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(MakeDemoServer(dir.path(), {}, RecomputeEveryBill), workdb::DemoServerOutcome::Created);
        workdb::registerStandInProcedures();
        ConnectToDemoServer(connection, dir.path(), QStringLiteral("KADRY_DEMO"));
        rates = std::make_unique<SqlBillRates>(&connection);
        // Magdalena Żak saves 3 % in PPK with an employer's rate of her own.
        execute(QStringLiteral("INSERT INTO kdtPPK (UID_tblPracownicy, DataOd, PPK, PPKz) VALUES ('%1', '2023-01-01 00:00:00.000', 3, 2.5)")
                    .arg(Zak));
        execute(QStringLiteral("INSERT INTO kdtPracownicy_Par (UID_tblPracownicy, Typ, DataOd, DataDo) "
                               "VALUES ('%1', 8, '2023-01-01 00:00:00.000', '2023-12-31 00:00:00.000')").arg(Wojcik));
        execute(QStringLiteral("INSERT INTO kdtListy_wykaz (UID, JK, Rok, Miesiac, DataWyplaty, DataZatw) VALUES "
                               "('{00000000-0000-0000-0000-0000000000A1}', 2, 2022, 12, '2023-01-10 00:00:00.000', '2023-01-09 00:00:00.000'), "
                               "('{00000000-0000-0000-0000-0000000000A2}', 2, 2023, 2, '2023-03-10 00:00:00.000', '2023-03-09 00:00:00.000'), "
                               "('{00000000-0000-0000-0000-0000000000A3}', 2, 2023, 3, '2023-03-31 00:00:00.000', '2023-03-30 00:00:00.000'), "
                               "('{00000000-0000-0000-0000-0000000000A4}', 2, 2023, 3, '2023-04-10 00:00:00.000', NULL)"));
        execute(QStringLiteral("INSERT INTO kdtListy_pozycje (UID, UID_kdtListy_wykaz, UID_tblPracownicy, PodstawaPod, "
                               "Zwoln26, NadwZal) VALUES "
                               "('{00000000-0000-0000-0000-0000000000B1}', '{00000000-0000-0000-0000-0000000000A1}', '%1', 1000, 1000, 5), "
                               "('{00000000-0000-0000-0000-0000000000B2}', '{00000000-0000-0000-0000-0000000000A2}', '%1', 2000, 2000, 10), "
                               "('{00000000-0000-0000-0000-0000000000B3}', '{00000000-0000-0000-0000-0000000000A3}', '%1', 3000, 3000, 20), "
                               "('{00000000-0000-0000-0000-0000000000B4}', '{00000000-0000-0000-0000-0000000000A4}', '%1', 4000, 4000, 40)")
                    .arg(Mazur));
    }

    void ppkRowOfThePersonDecides_data()
    {
        QTest::addColumn<QString>("person");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("ppk");
        QTest::addColumn<QString>("personRate");
        QTest::addColumn<QString>("employerRate");
        QTest::newRow("person's rate, the unit fills the empty one") << Urbanczyk << QDate(2023, 4, 28) << true << "2" << "1.5";
        QTest::newRow("person's own rates win") << Zak << QDate(2023, 4, 28) << true << "3" << "2.5";
        QTest::newRow("before the person's row: none") << Urbanczyk << QDate(2021, 3, 15) << false << "0" << "0";
        QTest::newRow("no person row: none, whatever the unit offers") << Wojcik << QDate(2023, 4, 28) << false << "0" << "0";
    }
    void ppkRowOfThePersonDecides()
    {
        QFETCH(QString, person);
        QFETCH(QDate, date);
        QFETCH(bool, ppk);
        QFETCH(QString, personRate);
        QFETCH(QString, employerRate);
        const auto bill = billOf(person, 1, date);
        bill->RowChanged({});
        QCOMPARE(bill->Boxes.tPPK, ppk);
        QCOMPARE(bill->PpkRate(), *Currency::parse(personRate));
        QCOMPARE(bill->PpkEmployerRate(), *Currency::parse(employerRate));
    }

    void ratesOfTheBillsYearAndMonth()
    {
        QCOMPARE(rates->insuranceRates(1, 2022, 3)->SklZdr_p, money("7.75"));
        QCOMPARE(rates->insuranceRates(1, 2022, 4)->SklZdr_p, Currency());
        QCOMPARE(rates->insuranceRates(1, 2023, 6)->SklWy, money("1.67"));
        QCOMPARE(rates->insuranceRates(2, 2023, 6)->SklWy, money("0.93"));
        QVERIFY(!rates->insuranceRates(1, 2016, 12));
        QCOMPARE(rates->taxTable(2021)->Pr1, money("17"));
        QCOMPARE(rates->taxTable(2023)->Pr1, money("12"));
        QVERIFY(!rates->taxTable(2015));
    }

    void missingSourcesStopTheBill_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QStringList>("named");
        QTest::newRow("year without a tax table") << QDate(2015, 5, 10)
                                                  << QStringList{"Brak tabeli podatkowej na rok 2015."};
        QTest::newRow("neither table nor rates") << QDate(2015, 12, 10)
                                                 << QStringList{"Brak tabeli podatkowej na rok 2015.",
                                                                "Brak stawek składek ubezpieczeniowych na grudzień 2015."};
    }
    void missingSourcesStopTheBill()
    {
        QFETCH(QDate, date);
        QFETCH(QStringList, named);
        const auto bill = billOf(Wojcik, 1, date);
        bill->Editing = true;
        QVERIFY_THROWS_EXCEPTION(EBillDataMissing, bill->RowChanged({}));
        for (const QString& text : named)
            QVERIFY2(bill->MissingData().contains(text), qPrintable(bill->MissingData()));
        QVERIFY_THROWS_EXCEPTION(EBillDataMissing, bill->CheckCanSave());
    }

    void authorsCosts()
    {
        // Her bill of 31 March 2023 (6 000; a specific task of a person who is not the
        // payer's employee carries no contribution, social-insurance act art. 6 ust. 1)
        // takes 50 % of 6 000.
        QCOMPARE(rates->authorCostsUsed(QDate(2023, 12, 31), Zak, QStringLiteral("ZA"), QStringLiteral("A")), money("3000.00"));
        QCOMPARE(rates->authorCostsUsed(QDate(2023, 3, 31), Zak, QStringLiteral("ZA"), QStringLiteral("A")), Currency());
        QCOMPARE(rates->authorCostsUsed(QDate(2024, 1, 31), Zak, QStringLiteral("ZA"), QStringLiteral("A")), Currency());
        QCOMPARE(rates->authorCostsOther(Zak, 2023), money("20000"));
        QCOMPARE(rates->authorCostsOther(Zak, 2022), Currency());
        QCOMPARE(*rates->contractTypeTaxType(QStringLiteral("D")), QStringLiteral("A"));
    }

    // A post of employment that runs on the day, both ends included.
    void employmentOnTheDate()
    {
        const QString leftIn2024 = QStringLiteral("{AD55303A-593A-514D-9110-2DED9ACB8BAD}"); // 2023-06-01 to 2024-05-01
        QVERIFY(rates->employedOn(Wojcik, QDate(2023, 6, 30)));
        QVERIFY(!rates->employedOn(Zak, QDate(2023, 3, 31)));
        QVERIFY(!rates->employedOn(leftIn2024, QDate(2023, 5, 31)));
        QVERIFY(rates->employedOn(leftIn2024, QDate(2023, 6, 1)));
        QVERIFY(rates->employedOn(leftIn2024, QDate(2024, 5, 1)));
        QVERIFY(!rates->employedOn(leftIn2024, QDate(2024, 5, 2)));
    }

    void exemptionOfPersonsUnder26()
    {
        QVERIFY(rates->under26Eligible(Mazur, QDate(2023, 6, 30)));
        QVERIFY(!rates->under26Eligible(Mazur, QDate(2029, 1, 1)));
        QVERIFY(!rates->under26Eligible(Wojcik, QDate(2022, 6, 30)));
        QVERIFY(rates->under26Eligible(Wojcik, QDate(2023, 6, 30)));
        // The 26th birthday itself is exempt.
        QVERIFY(rates->under26Eligible(Mazur, QDate(2028, 12, 18)));
        QVERIFY(!rates->under26Eligible(Mazur, QDate(2028, 12, 19)));
        // Approved lists paid in the year before the date, and his bill of 30 June
        // 2023 (3 000) on no list, unless it is the bill asked about.
        QCOMPARE(rates->exemptionUsed(Mazur, QDate(2023, 12, 31), Last), money("9000"));
        QCOMPARE(rates->exemptionUsed(Mazur, QDate(2023, 6, 30), QStringLiteral("{6A1B2C3D-4E5F-5A61-9B72-8C93D0E1F203}")),
                 money("6000"));
        QCOMPARE(rates->exemptionUsed(Mazur, QDate(2023, 3, 20), Last), money("3000"));
        QCOMPARE(rates->exemptionUsed(Mazur, QDate(2022, 12, 31), Last), Currency());
    }

    // A bill of 9 000 with the sickness contribution on 10 April 2023 counts for the
    // later bills of the month in its unit, and so does the demo's bill of 28 April
    // (2 000, with the sickness contribution his insurance record ticks; its key
    // sorts before the added one's).
    void sicknessBaseOfEarlierBillsOfTheMonth()
    {
        const QString earlier = QStringLiteral("{6A1B2C3D-4E5F-5A61-9B72-8C93D0E1F2C1}");
        execute(QStringLiteral("INSERT INTO kdtRachunki (UID, UID_kdtZlecenia, DataRach, Kwota, SklCh) VALUES "
                               "('%1', '{5E0C1B2A-7D11-5A0E-8C31-0B1D2E3F4A52}', '2023-04-10 00:00:00.000', 9000, 220.50)")
                    .arg(earlier));
        QCOMPARE(rates->sicknessBaseBefore(1, Urbanczyk, QDate(2023, 4, 28), Last), money("11000"));
        QCOMPARE(rates->sicknessBaseBefore(2, Urbanczyk, QDate(2023, 4, 28), Last), Currency());
        QCOMPARE(rates->sicknessBaseBefore(1, Urbanczyk, QDate(2023, 4, 5), Last), Currency());
        QCOMPARE(rates->sicknessBaseBefore(1, Urbanczyk, QDate(2023, 5, 2), Last), Currency());
        QCOMPARE(rates->sicknessBaseBefore(1, Urbanczyk, QDate(2023, 4, 10), Last), money("9000"));
        QCOMPARE(rates->sicknessBaseBefore(1, Urbanczyk, QDate(2023, 4, 10), First), Currency());
        QCOMPARE(rates->sicknessBaseBefore(1, Urbanczyk, QDate(2023, 4, 28), earlier), money("2000"));
        execute(QStringLiteral("DELETE FROM kdtRachunki WHERE UID = '%1'").arg(earlier));
    }

    // The law by the day, as written here from the acts, against what a bill and a
    // payroll list paid on the day reckon with: the first rate, the monthly relief and
    // costs, the exemption's yearly limit ("-": none), the monthly sickness cap of a
    // contractor, the yearly pension-base limit and the monthly revenues that bound
    // the middle-class relief ("-": none); the deductible health rate follows the year.
    void lawOfTheDay_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("relief");
        QTest::addColumn<QString>("costs");
        QTest::addColumn<QString>("exemption");
        QTest::addColumn<QString>("sicknessCap");
        QTest::addColumn<QString>("pensionLimit");
        QTest::addColumn<QString>("middleClass");
        QTest::newRow("2019-01-01") << QDate(2019, 1, 1) << "18" << "46.33" << "111.25" << "-" << "11912.50" << "142950" << "-";
        QTest::newRow("2019-07-31") << QDate(2019, 7, 31) << "18" << "46.33" << "111.25" << "-" << "11912.50" << "142950" << "-";
        QTest::newRow("2019-08-01") << QDate(2019, 8, 1) << "18" << "46.33" << "111.25" << "35636.67" << "11912.50" << "142950" << "-";
        QTest::newRow("2019-09-30") << QDate(2019, 9, 30) << "18" << "46.33" << "111.25" << "35636.67" << "11912.50" << "142950" << "-";
        QTest::newRow("2019-10-01") << QDate(2019, 10, 1) << "17" << "43.76" << "250" << "35636.67" << "11912.50" << "142950" << "-";
        QTest::newRow("2019-10-31") << QDate(2019, 10, 31) << "17" << "43.76" << "250" << "35636.67" << "11912.50" << "142950" << "-";
        QTest::newRow("2020-01-01") << QDate(2020, 1, 1) << "17" << "43.76" << "250" << "85528" << "13067.50" << "156810" << "-";
        QTest::newRow("2021-01-01") << QDate(2021, 1, 1) << "17" << "43.76" << "250" << "85528" << "13147.50" << "157770" << "-";
        QTest::newRow("2022-01-01") << QDate(2022, 1, 1) << "17" << "425" << "250" << "85528" << "14805" << "177660" << "5701 8549 11141";
        QTest::newRow("2022-06-30") << QDate(2022, 6, 30) << "17" << "425" << "250" << "85528" << "14805" << "177660" << "5701 8549 11141";
        QTest::newRow("2022-07-01") << QDate(2022, 7, 1) << "12" << "300" << "250" << "85528" << "14805" << "177660" << "-";
        QTest::newRow("2022-07-31") << QDate(2022, 7, 31) << "12" << "300" << "250" << "85528" << "14805" << "177660" << "-";
        QTest::newRow("2023-01-01") << QDate(2023, 1, 1) << "12" << "300" << "250" << "85528" << "17337.50" << "208050" << "-";
        QTest::newRow("2024-01-01") << QDate(2024, 1, 1) << "12" << "300" << "250" << "85528" << "19560" << "234720" << "-";
        QTest::newRow("2025-01-01") << QDate(2025, 1, 1) << "12" << "300" << "250" << "85528" << "21682.50" << "260190" << "-";
        QTest::newRow("2026-01-01") << QDate(2026, 1, 1) << "12" << "300" << "250" << "85528" << "23550" << "282600" << "-";
    }
    static QString middleClassBounds(const QString& bounds)
    {
        QStringList amounts;
        for (const QString& bound : bounds.split(u' '))
            amounts << Currency::parse(bound)->toPlainString(2);
        return amounts.join(u' ');
    }
    void lawOfTheDay()
    {
        QFETCH(QDate, day);
        QFETCH(QString, rate);
        QFETCH(QString, relief);
        QFETCH(QString, costs);
        QFETCH(QString, exemption);
        QFETCH(QString, sicknessCap);
        QFETCH(QString, pensionLimit);
        QFETCH(QString, middleClass);
        auto amount = [](const QString& text) { return Currency::parse(text)->toPlainString(2); };
        auto optional = [](const std::optional<Currency>& value) { return value ? value->toPlainString(2) : QStringLiteral("-"); };
        auto nullable = [](data::DataSet& row, const char* name) {
            const data::Field field = row.field(QLatin1String(name));
            return field.isNull() ? QStringLiteral("-") : field.asCurrency().toPlainString(2);
        };

        // A bill of 10 000 without contributions or costs, with the relief: its
        // advance is the rate of 10 000 less the relief.
        BillContext context;
        context.jk = 1;
        context.person = Nowak;
        context.taxType = QStringLiteral("UST");
        BillComputation bill(*rates, context);
        bill.Editing = true;
        bill.Bill.DataRach = day;
        bill.Bill.Kwota = money("10000");
        bill.RowChanged({});
        // A contract's advance takes the relief only from 2022 (art. 41 ust. 1 of the
        // income-tax act as in force in each year).
        const QString billRelief = day < QDate(2022, 1, 1) ? QStringLiteral("0") : relief;
        QCOMPARE(bill.Bill.Ulga.toPlainString(2), amount(billRelief));
        QCOMPARE(bill.Bill.ZalPod, *Currency::parse(rate) * 100 - *Currency::parse(billRelief));
        const LawOfDay law = rates->lawOfDay(day);
        QCOMPARE(optional(law.exemptionLimit26), exemption == u'-' ? exemption : amount(exemption));
        QCOMPARE(optional(law.sicknessBaseCap), amount(sicknessCap));
        // The health contribution's deductible part: 7,75 % of its base until 2021 (PIT
        // act art. 27b ust. 2 as then in force), none from 2022.
        QCOMPARE(optional(law.healthDeductible), day < QDate(2022, 1, 1) ? QStringLiteral("7.75") : QStringLiteral("-"));

        // A payroll list paid on the day.
        execute(QStringLiteral("INSERT INTO kdtListy_wykaz (UID, JK, Rok, Miesiac, DataWyplaty) VALUES "
                               "('{00000000-0000-0000-0000-0000000000C1}', 1, %1, %2, '%3 00:00:00.000')")
                    .arg(day.year()).arg(day.month()).arg(day.toString(Qt::ISODate)));
        execute(QStringLiteral("INSERT INTO kdtListy_pozycje (UID, UID_kdtListy_wykaz, UID_tblPracownicy) VALUES "
                               "('{00000000-0000-0000-0000-0000000000D1}', '{00000000-0000-0000-0000-0000000000C1}', '%1')")
                    .arg(Nowak));
        data::DataSet list(&connection);
        list.setCommandText(QStringLiteral(
            "SELECT d.Pr1, d.UlgaMies, d.Koszt1, l.LimitZwoln26, l.LimitChor, z.Kwota AS LimitZus, l.UKSOd, l.UKSProg, l.UKSDo "
            "FROM kdvListyDochod d JOIN kdtListy_wykaz w ON w.UID = '{00000000-0000-0000-0000-0000000000C1}' "
            "LEFT JOIN kdvPrawoOkresy l ON l.Od <= '%1' AND (l.Do IS NULL OR l.Do > '%1') "
            "LEFT JOIN kdsLimitZus z ON z.Rok = %2 WHERE d.UID = '{00000000-0000-0000-0000-0000000000D1}'")
                                .arg(day.toString(Qt::ISODate)).arg(day.year()));
        list.open();
        const QString listFigures = QStringList{nullable(list, "Pr1"), nullable(list, "UlgaMies"), nullable(list, "Koszt1"),
                                                nullable(list, "LimitZwoln26"), nullable(list, "LimitChor"),
                                                nullable(list, "LimitZus"), nullable(list, "UKSOd"),
                                                nullable(list, "UKSProg"), nullable(list, "UKSDo")}.join(u' ');
        list.close();
        execute(QStringLiteral("DELETE FROM kdtListy_wykaz WHERE UID = '{00000000-0000-0000-0000-0000000000C1}'"));
        const QString lawFigures = QStringList{amount(rate), amount(relief), amount(costs),
                                               exemption == u'-' ? exemption : amount(exemption), amount(sicknessCap),
                                               amount(pensionLimit)}.join(u' ')
                                  + u' ' + (middleClass == u'-' ? QStringLiteral("- - -") : middleClassBounds(middleClass));
        QCOMPARE(listFigures, lawFigures);
    }

    void earlierListsOfTheYear()
    {
        const ListTotals before = rates->listTotalsBefore(2, Mazur, 2023, 3);
        QCOMPARE(before.NadwZal, money("10"));
        const ListTotals month = rates->listTotalsOfMonth(2, Mazur, QDate(2023, 3, 31));
        QCOMPARE(month.PodstawaPod, money("3000"));
        QCOMPARE(month.NadwZal, money("20"));
        QCOMPARE(rates->listTotalsOfMonth(2, Mazur, QDate(2023, 3, 30)).PodstawaPod, Currency());
    }

    void valuesTravelAsParameters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("a quote") << "'";
        QTest::newRow("an injection") << "x' OR '1'='1";
    }
    void valuesTravelAsParameters()
    {
        QFETCH(QString, text);
        QVERIFY(!rates->contractTypeTaxType(text));
        QCOMPARE(rates->authorLimitYear(text), QString());
        QVERIFY(!rates->under26Eligible(text, QDate(2023, 1, 1)));
        QCOMPARE(rates->taxExemption(text).from, QDate());
        execute(QStringLiteral("INSERT INTO kdsTypyZlecen (Symbol, Nazwa, TypPodatku) VALUES ('''', 'Apostrof', 'U')"));
        QCOMPARE(*rates->contractTypeTaxType(QStringLiteral("'")), QStringLiteral("U"));
        execute(QStringLiteral("DELETE FROM kdsTypyZlecen WHERE Symbol = ''''"));
    }

    void cleanupTestCase() { connection.close(); }
};

QTEST_MAIN(TestSqlBillRates)
#include "tst_sql_bill_rates.moc"
