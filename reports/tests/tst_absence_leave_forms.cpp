// The statistical, absence, benefit-card, present/absent and leave forms on rows
// of their own: the page documents' texts, the parameters sent and the
// description lines.
#include "reports/tests/page_rows.h"
#include "reportkit/tests/report_fixture.h"
#include "core/f_dane.h"

#include "core/R27_ImprovedControls.h"
#include "platform/report/tests/text_fit.h"
#include "reports/r_KartaZas.h"
#include "reports/r_ObecniNieob.h"
#include "reports/r_PlanUrlopow.h"
#include "reports/r_PlanowanaZmUrl.h"
#include "reports/r_RezerwyU.h"
#include "reports/r_WykorzystanieUrlopow.h"
#include "reports/r_WykorzystanieUrlopowD.h"
#include "reports/r_Z03.h"
#include "reports/r_Z05.h"
#include "reports/r_Z10.h"
#include "reports/r_ZestAbs.h"
#include "reports/r_ZestAbsD.h"
#include "reports/r_ZestAbsSw.h"
#include "reportkit/report_dispatcher.h"
#include "reports/reports_registry.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/data_source.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>

using data::FieldType;

namespace {

// Fixed uids for two persons; the absence, benefit, present/absent and leave rows below carry them
// as their person key so that rows group by person.
const QString PersonA = QStringLiteral("{00000000-0000-4000-8000-00000000000A}");
const QString PersonB = QStringLiteral("{00000000-0000-4000-8000-00000000000B}");
// Krzysztof Nowak (18) of the demo's unit 1.
const QString Nowak = QStringLiteral("{FEE2EBFF-C355-5EAF-B48E-81E4FF927996}");

// Builds a date-time from the calendar date and a default QTime, the same construction Period
// uses, so dates in answered rows compare equal to the dates the forms send.
QDateTime Day(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime());
}

// Sets both the typed text and the parsed date of the report period, as the summaries window
// would. Texts use dd-MM-yyyy, so "03-02-2025" becomes 3 February 2025.
void Period(const QString& from, const QString& to)
{
    ReportParams.DataOdText = from;
    ReportParams.DataDoText = to;
    // A text that does not match dd-MM-yyyy gives an invalid QDate, and so a date-time without a
    // valid date.
    ReportParams.DataOd = QDateTime(QDate::fromString(from, QStringLiteral("dd-MM-yyyy")), QTime());
    ReportParams.DataDo = QDateTime(QDate::fromString(to, QStringLiteral("dd-MM-yyyy")), QTime());
}

// The texts of the page from the row holding `first` to the page footer.
QList<QStringList> RowsFrom(const report::PageDocument& doc, const QString& first, int page = 0)
{
    // Pages are counted from zero but footers from one, so page 0 ends at the row holding "str.
    // 1".
    return RowsBetween(doc, first, QStringLiteral("str. %1").arg(page + 1), page);
}

bool PageHas(const report::PageDocument& doc, const QString& text, int page = 0)
{
    // True only for a whole text of the page, not for a text that merely contains `text`.
    return doc.texts(page).contains(text);
}

// Column names and types of the rows answered for the absence summaries, in the order Absence lays
// out its values.
const QList<std::pair<const char*, FieldType>> AbsenceColumns{
    {"UIDx", FieldType::Text},   {"Osoba", FieldType::Text},  {"DataOd", FieldType::DateTime},
    {"DataDo", FieldType::DateTime}, {"TypAbsencji", FieldType::Text}, {"KodZus", FieldType::Text},
    {"DniRob", FieldType::Integer}, {"DniKal", FieldType::Integer}, {"DW1", FieldType::Text},
    {"Opis", FieldType::Text},   {"Tak", FieldType::Integer}};

// One absence row in the order of AbsenceColumns: 11 values, with KodZus and DW1 left as empty
// strings. `tak` fills the last column.
QVariantList Absence(const QString& uid, const QString& name, const QDateTime& from, const QDateTime& to,
                     const QString& type, int workDays, int days, const QString& comment = {}, int tak = 0)
{
    return {uid, name, from, to, type, QString(), workDays, days, QString(), comment, tak};
}

// Columns of the leave-balance rows, in the order Leave fills them. PozostaloG has type Unknown,
// so a test can put an integer or a text in it.
const QList<std::pair<const char*, FieldType>> LeaveColumns{
    {"Symbol", FieldType::Text},      {"NazwaS", FieldType::Text},      {"UID", FieldType::Text},
    {"Osoba", FieldType::Text},       {"Stanowisko", FieldType::Text},  {"TypAbsencji", FieldType::Text},
    {"Nazwa", FieldType::Text},       {"Rok", FieldType::Integer},      {"Wymiar", FieldType::Integer},
    {"WymG", FieldType::Text},        {"Wykorzystanie", FieldType::Integer}, {"WykG", FieldType::Text},
    {"Pozostalo", FieldType::Integer}, {"PozG", FieldType::Text},       {"PozostaloG", FieldType::Unknown},
    {"Tak", FieldType::Integer}};

// One leave row for 2025 with an entitlement of 26 days and "208:00". Days used are 26 minus
// `left`, so left 6 gives 20 used. `minutes` goes into PozostaloG as given, which lets a test pass
// a non-integer text.
QVariantList Leave(const QString& uid, const QString& name, const QString& type, int left, const QVariant& minutes)
{
    return {QString(), QString(), uid, name, QStringLiteral("Stolarz"), type, QString(type + QStringLiteral(" nazwa")), 2025,
            26, QStringLiteral("208:00"), 26 - left, QString(), left, QString(), minutes, 0};
}

} // namespace

// Each slot generates one report form against answers the fixture gives in place of the database.
// It then checks the page texts, the parameters sent with each query and the form's description
// lines. m_fx is opened once, reset before every test and closed at the end.
class TestAbsenceLeaveForms : public QObject {
    Q_OBJECT
    ReportFixture m_fx;

    // Puts a line edit under `name` in the fixture's summaries window and gives it `text`, so a
    // form can read the value from that control.
    QLineEdit* Edit(SummariesControlName<QLineEdit> name, const QString& text)
    {
        auto* edit = PlaceSummariesControl(m_fx.summaries, name, new QLineEdit);
        edit->setText(text);
        return edit;
    }
    // A look-up of the summaries window over the absence types, showing `key`.
    widgets::LookupCombo* AbsenceLookup(SummariesControlName<widgets::LookupCombo> name, const QString& key)
    {
        // The look-up's rows come from a query on the shared connection; the data set is owned by
        // the summaries window.
        auto* types = new data::DataSet(SharedConnection(), m_fx.summaries);
        types->setCommandText(QStringLiteral("SELECT Symbol, Napis=Symbol+' - '+Nazwa FROM kdsTypyAbsencji"));
        types->open();
        auto* lookup = PlaceSummariesControl(m_fx.summaries, name,
                                             new widgets::LookupCombo(new widgets::DataSource(types, m_fx.summaries),
                                                                      QStringLiteral("Symbol"), QStringLiteral("Napis")));
        // Clears any selection first, so an empty `key` leaves the look-up with nothing chosen;
        // the reserve test relies on that to get a null @Urlop.
        lookup->setCurrentIndex(-1);
        if (!key.isEmpty())
            lookup->setKeyValue(key);
        return lookup;
    }

private Q_SLOTS:
    // Opens the fixture and registers the report forms once for all tests; PrintReportForm(45) in
    // the leave-balance test goes through that registration.
    void initTestCase()
    {
        m_fx.open();
        RegisterReportForms();
    }
    void cleanupTestCase() { m_fx.close(); }
    // Runs before each test, so answers, sent parameters and report parameters from one test do
    // not carry into the next.
    void init()
    {
        m_fx.reset();
        // Set after the reset so that every test starts from the same CurrentJK.
        CurrentJK = 1;
    }

    // ---- statistical reports -------------------------------------------------------

    void z05PrintsTheDayAsTypedAndTheFigures()
    {
        // Two statistic rows. In the second, Ilosc2 is 0, which the row is expected to print as "-
        // ".
        m_fx.answer(QStringLiteral("pl_Z05"),
                    {{"Lp", FieldType::Integer}, {"Nazwa", FieldType::Text}, {"Ilosc1", FieldType::Integer},
                     {"Ilosc2", FieldType::Integer}, {"NN", FieldType::Integer}},
                    {{1, "Ogółem", 24, 9, 0}, {2, "Specjaliści", 3, 0, 0}});
        // The date is given both in the date control and as typed text. The title is expected to
        // use the text "3-06-2025" as typed, while @Data carries the control's date.
        PlaceSummariesControl(m_fx.summaries, summaries_controls::xDataOd, new TR27_DateTime)->SetDate(QDate(2025, 6, 3));
        ReportParams.DataOdText = QStringLiteral("3-06-2025");
        TrZ05 form;
        const report::PageDocument doc = m_fx.generate(form);
        QVERIFY(PageHas(doc, QStringLiteral("Dane do Z-05 - stan na  3-06-2025")));
        QVERIFY(PageHas(doc, QStringLiteral("REGON:  356941273")));
        QVERIFY(PageHas(doc, QStringLiteral("PKD:  1623Z")));
        // Lp 2, Ilosc1 3 and Ilosc2 0 give "2", "3" and "- ".
        QCOMPARE(RowWith(doc, QStringLiteral("Specjaliści")), (QStringList{"Specjaliści", "2", "3", "- "}));
        // A fixed line of the form with no figure behind it prints only the dash.
        QCOMPARE(RowWith(doc, QStringLiteral("7. Liczba pracujących osób niepełnosprawnych")),
                 (QStringList{"7. Liczba pracujących osób niepełnosprawnych", "- "}));
        QCOMPARE(m_fx.sent(QStringLiteral("pl_Z05"), QStringLiteral("@Data")).toDateTime(), Day(2025, 6, 3));
    }

    void z10PrintsTheSectionsWithTheirHeadsAndMasks()
    {
        // Four sections, typed 1, 2, 4 and 5. A null value in a column is expected to print as "-"
        // or to be left out, as the rows checked below show.
        m_fx.answer(QStringLiteral("pl_Z10"),
                    {{"IlOs", FieldType::Integer}, {"Typ", FieldType::Integer}, {"Dzial", FieldType::Text},
                     {"Lp", FieldType::Integer}, {"Nazwa", FieldType::Text}, {"Ilosc1", FieldType::Integer},
                     {"Ilosc2", FieldType::Float}, {"Ilosc3", FieldType::Integer}, {"Ilosc4", FieldType::Integer},
                     {"Ilosc5", FieldType::Integer}},
                    {{22, 1, "Dział 1", 1, "hałas", 1, 1.0, 0, 0, 7},
                     {22, 2, "Dział 2", 1, "Ogółem", 7, 2.0, 0, 0, QVariant()},
                     {22, 4, "Dział 3", 1, "Posiłki", 7, 7.0, QVariant(), QVariant(), QVariant()},
                     {22, 5, "Dział 4", 1, "Świadczenia", 2, 12.5, QVariant(), QVariant(), QVariant()}});
        ReportParams.RokOd = 2025;
        TrZ10 form;
        // Generating twice from one form object checks that nothing left over from the first run
        // changes the second.
        for (int run = 0; run < 2; ++run) {  // a second generation prints the same
            const report::PageDocument doc = m_fx.generate(form);
            QCOMPARE(doc.pageCount(), 2);
            QVERIFY(PageHas(doc, QStringLiteral("Dane do Z-10 za  2025 r."), 0));
            QVERIFY(PageHas(doc, QStringLiteral("Liczba zatrudnionych według stanu na 31 XII"), 0));
            // The title appears once on page 1, so no page header repeats it there.
            QCOMPARE(doc.texts(0).count(QStringLiteral("Dane do Z-10 za  2025 r.")), 1);  // no page header on page 1
            // Lp, then Ilosc1 to Ilosc5: the float 1.0 prints as "1", the two zeros print as "-",
            // and 7 prints as is.
            QCOMPARE(RowWith(doc, QStringLiteral("hałas")), (QStringList{"hałas", "1", "1", "1", "-", "-", "7"}));
            QVERIFY(PageHas(doc, QStringLiteral("(liczonych tyle razy, na ile czynników szkodliwych są narażeni)")));
            QVERIFY(PageHas(doc, QStringLiteral("w tym przez jeden czynnik")));
            // Section 3 is expected nowhere on page 1.
            QVERIFY(!PageHas(doc, QStringLiteral("Dział 3"), 0));
            // Section 4 on a page of its own, under the repeated name and title.
            QCOMPARE(doc.texts(1).mid(0, 2),
                     (QStringList{"Zakład Stolarski „Dębowy Wiór” Sp. z o.o.", "Dane do Z-10 za  2025 r."}));
            // Lp 1, Ilosc1 7 and Ilosc2 7.0 print as "1", "7" and "7"; the Ilosc2 value 12.5 in
            // the next row prints with a decimal comma, "12,5".
            QCOMPARE(RowWith(doc, QStringLiteral("Posiłki"), 1), (QStringList{"Posiłki", "1", "7", "7"}));
            QCOMPARE(RowWith(doc, QStringLiteral("Świadczenia"), 1), (QStringList{"Świadczenia", "1", "2", "12,5"}));
            // The heading is wider than its column: it takes two lines.
            QVERIFY(PageHas(doc, QStringLiteral("stan w połowie"), 1));
            QVERIFY(PageHas(doc, QStringLiteral("XII"), 1));
        }
        // @Odszk is expected to go out as an empty string, and @Odszk1 as a value that is not
        // null.
        QCOMPARE(m_fx.sent(QStringLiteral("pl_Z10"), QStringLiteral("@Odszk")), QVariant(QString()));
        QVERIFY(!m_fx.sentNull(QStringLiteral("pl_Z10"), QStringLiteral("@Odszk1")));
    }

    void z03PrintsThePeriodAsTyped()
    {
        // A single row of figures; k6, k7 and k9 are zero.
        m_fx.answer(QStringLiteral("pl_Z03"),
                    {{"k2", FieldType::Float}, {"k3", FieldType::Integer}, {"k4", FieldType::Float},
                     {"k5", FieldType::Float}, {"k6", FieldType::Float}, {"k7", FieldType::Float},
                     {"k8", FieldType::Float}, {"k9", FieldType::Float}},
                    {{21.4, 22, 10.3, 512.7, 0.0, 0.0, 70.2, 0.0}});
        // The month and year are given both in the summaries controls and in ReportParams. The
        // period line is expected to read "3/2025".
        Edit(summaries_controls::xMM, QStringLiteral("3"));
        Edit(summaries_controls::xRR, QStringLiteral("2025"));
        ReportParams.RokOd = 2025;
        ReportParams.MiesOd = 3;
        TrZ03 form;
        const report::PageDocument doc = m_fx.generate(form);
        QVERIFY(PageHas(doc, QStringLiteral("za okres od początku roku do końca miesiąca: 3/2025 r.")));
        QCOMPARE(RowWith(doc, QStringLiteral("1. Symbol PKD 2007")), (QStringList{"1. Symbol PKD 2007", "1623Z"}));
        // Float 21.4 prints with a decimal comma as "21,4".
        QVERIFY(RowWith(doc, QStringLiteral("2. Przeciętna liczba zatrudnionych")).contains(QStringLiteral("21,4")));
        QVERIFY(RowWith(doc, QStringLiteral("3. Pracujący w głównym miejscu pracy")).contains(QStringLiteral("22")));
        // The row number printed, "5", comes from the form; 512.7 is k5.
        QCOMPARE(RowWith(doc, QStringLiteral("ogółem")), (QStringList{"ogółem", "5", "512,7"}));
        // A zero amount is expected to print as "-  ", with two spaces, not as "0".
        QCOMPARE(RowWith(doc, QStringLiteral("wypłaty z tytułu udziału w zysku lub nadwyżce")),
                 (QStringList{"wypłaty z tytułu udziału w zysku lub nadwyżce", "6", "-  "}));
        QCOMPARE(m_fx.sent(QStringLiteral("pl_Z03"), QStringLiteral("@Mies")).toInt(), 3);
    }

    // ---- absence summaries --------------------------------------------------------------

    void absencePeriodLine_data()
    {
        // Option 1 asks for absences within the period, option 0 for absences begun in it. The
        // line reads "w dniu" when both dates are equal and gives the period otherwise.
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("expected");
        QTest::newRow("within, one day") << 1 << "03-02-2025" << "w dniu: 03-02-2025";
        QTest::newRow("within, period") << 1 << "28-02-2025" << "w okresie: 03-02-2025 - 28-02-2025";
        QTest::newRow("begun, one day") << 0 << "03-02-2025" << "data początku absencji (data od) z dnia: 03-02-2025";
        QTest::newRow("begun, period")
            << 0 << "28-02-2025" << "daty początku absencji (data od) z okresu: 03-02-2025 - 28-02-2025";
    }
    void absencePeriodLine()
    {
        QFETCH(int, option);
        QFETCH(QString, to);
        QFETCH(QString, expected);
        // No rows are answered, because only the title line and @Typ are checked.
        m_fx.answer(QStringLiteral("plr_ZestAbs"), AbsenceColumns, {});
        Period(QStringLiteral("03-02-2025"), to);
        ReportParams.Option = option;
        TrZestAbs form;
        // The start is fixed at 03-02-2025. With `to` also 03-02-2025, both dates are equal and
        // the one-day wording is expected.
        QVERIFY(m_fx.pageTexts(form).contains(expected));
        // @Typ carries the option unchanged.
        QCOMPARE(m_fx.sent(QStringLiteral("plr_ZestAbs"), QStringLiteral("@Typ")).toInt(), option);
    }

    void absencesTotalPerPersonAndOverall()
    {
        // Two persons: the first has two absences, one of them with a comment, and the second has
        // one absence.
        m_fx.answer(QStringLiteral("plr_ZestAbs"), AbsenceColumns,
                    {Absence(PersonA, "Adamska Ewa (3)", Day(2025, 2, 3), Day(2025, 2, 7), "UW", 5, 5, "wyjazd"),
                     Absence(PersonA, "Adamska Ewa (3)", Day(2025, 2, 17), Day(2025, 2, 18), "CH", 2, 2),
                     Absence(PersonB, "Bąk Jan (4)", Day(2025, 2, 10), Day(2025, 2, 16), "UW", 5, 7)});
        Period(QStringLiteral("01-02-2025"), QStringLiteral("28-02-2025"));
        // With Choice1 set, the comment "wyjazd" is expected on a row of its own under its
        // absence.
        ReportParams.Choice1 = 1;  // "Drukować uwagi"
        ReportParams.Text3 = QStringLiteral("UW,CH");
        TrZestAbs form;
        const report::PageDocument doc = m_fx.generate(form);
        // Each person's total follows that person's rows. Person A has 5+2=7 working and 5+2=7
        // calendar days, and person B has 5 and 7. "Razem" then adds them: 7+5=12 and 7+7=14.
        QCOMPARE(RowsFrom(doc, QStringLiteral("Adamska Ewa (3)")),
                 (QList<QStringList>{{"1", "Adamska Ewa (3)"},
                                     {"03-02-2025", "07-02-2025", "UW", "5", "5"},
                                     {"wyjazd"},
                                     {"17-02-2025", "18-02-2025", "CH", "2", "2"},
                                     {"7", "7"},
                                     {"2", "Bąk Jan (4)"},
                                     {"10-02-2025", "16-02-2025", "UW", "5", "7"},
                                     {"5", "7"},
                                     {"Razem", "12", "14"}}));
        // The description line repeats the typed type list, with the plural wording because there
        // are two types.
        QCOMPARE(form.FilterLine(1), QStringLiteral("typy absencji: UW,CH"));
        QCOMPARE(m_fx.sent(QStringLiteral("plr_ZestAbs"), QStringLiteral("@TypAbsencji")).toString(),
                 QStringLiteral("UW,CH"));
    }

    void absencesOfAPersonHaveNoRazem()
    {
        // One row with Tak set to 1. The note on persons with restricted access is expected with
        // it.
        m_fx.answer(QStringLiteral("plr_ZestAbs"), AbsenceColumns,
                    {Absence(Nowak, "Nowak Krzysztof (18)", Day(2025, 5, 5), Day(2025, 5, 16), "UW", 10, 12, {}, 1)});
        Period(QStringLiteral("01-05-2025"), QStringLiteral("31-05-2025"));
        ReportParams.UIDp = Nowak;
        ReportParams.Text3 = QStringLiteral("UW");
        TrZestAbs form;
        const report::PageDocument doc = m_fx.generate(form);
        // With a single person chosen through UIDp, the form is expected to print no overall
        // "Razem".
        QVERIFY(!PageHas(doc, QStringLiteral("Razem")));
        QVERIFY(PageHas(doc, QStringLiteral("Nie są uwzglednione dane osób, do których drukujący ma ograniczony dostęp")));
        // The person line is expected with two spaces before the number in brackets.
        QCOMPARE(form.FilterLine(1), QStringLiteral("Nowak Krzysztof  (18)"));
        // A single type gives the singular wording plus the type's name.
        QCOMPARE(form.FilterLine(2), QStringLiteral("typ absencji: UW - Urlop wypoczynkowy"));
        QCOMPARE(m_fx.sent(QStringLiteral("plr_ZestAbs"), QStringLiteral("@UIDp")).toString(), Nowak);
    }

    void absencesWithoutAFirstDateSendNull()
    {
        m_fx.answer(QStringLiteral("plr_ZestAbs"), AbsenceColumns, {});
        // DataOdText is not set, so the typed start is taken to be blank, while DataOd still holds
        // a date.
        ReportParams.DataOd = Day(2025, 1, 1);  // what the cleared editor still holds
        ReportParams.DataDoText = QStringLiteral("31-01-2025");
        ReportParams.DataDo = Day(2025, 1, 31);
        TrZestAbs form;
        // The blank start leaves nothing before " - " in the period line.
        QVERIFY(m_fx.pageTexts(form).contains(QStringLiteral("daty początku absencji (data od) z okresu:  - 31-01-2025")));
        // @DataOd is expected to be sent as null, following the blank text rather than the date
        // DataOd still holds.
        QVERIFY(m_fx.sentNull(QStringLiteral("plr_ZestAbs"), QStringLiteral("@DataOd")));
        QCOMPARE(m_fx.sent(QStringLiteral("plr_ZestAbs"), QStringLiteral("@DataDo")).toDateTime(), Day(2025, 1, 31));
    }

    void benefitPeriodLine_data()
    {
        // The four dates are start from, start to, payment from and payment to, as typed texts.
        // `withoutPayment` stands for the "no payment date" option.
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<bool>("withoutPayment");
        QTest::addColumn<QString>("expected");
        // With no dates and the flag set, only the "bez daty wypłaty" wording remains.
        QTest::newRow("nothing, without payment") << QStringList{"", "", "", ""} << true << "bez daty wypłaty";
        // Equal payment dates give "w dniu". Parts are joined with a comma and two spaces.
        QTest::newRow("start period, one payment day")
            << QStringList{"01-01-2025", "31-01-2025", "10-02-2025", "10-02-2025"} << false
            << "daty początku (data od) z okresu: 01-01-2025 - 31-01-2025,  data wypłaty w dniu: 10-02-2025";
        // Once payment dates are given, the expected line shows the payment period and does not
        // contain "bez daty wypłaty", although the flag is set.
        QTest::newRow("payments given, flag too")
            << QStringList{"", "", "01-02-2025", "28-02-2025"} << true << "daty wypaty z okresu: 01-02-2025 - 28-02-2025";
        // A start date with only its upper end gives "do dnia".
        QTest::newRow("only the last start") << QStringList{"", "31-01-2025", "", ""} << false
                                             << "data początku (data od) do dnia: 31-01-2025";
        // A payment date with only its lower end gives "od dnia".
        QTest::newRow("only the first payment") << QStringList{"05-01-2025", "05-01-2025", "01-02-2025", ""} << false
                                                << "data początku (data od) w dniu: 05-01-2025,  data wypłaty od dnia: 01-02-2025";
    }
    void benefitPeriodLine()
    {
        QFETCH(QStringList, dates);
        QFETCH(bool, withoutPayment);
        QFETCH(QString, expected);
        // Calls the line builder directly, with no report generated.
        QCOMPARE(BenefitPeriodLine(dates[0], dates[1], dates[2], dates[3], withoutPayment), expected);
    }

    void benefitsSumDaysAndAmounts()
    {
        // Two benefit rows of one person. The second has no paid days, no payment date and no
        // percentage, and a zero amount.
        m_fx.answer(QStringLiteral("plr_ZestAbsSw"),
                    {{"UIDx", FieldType::Text}, {"Osoba", FieldType::Text}, {"DataOd", FieldType::DateTime},
                     {"DataDo", FieldType::DateTime}, {"TypAbsencji", FieldType::Text}, {"KodZus", FieldType::Text},
                     {"DniKal", FieldType::Integer}, {"WyplZaDni", FieldType::Integer},
                     {"DataWyplaty", FieldType::DateTime}, {"ProcWyp", FieldType::Integer},
                     {"KwotaWypl", FieldType::Currency}, {"Tak", FieldType::Integer}},
                    {{PersonA, "Adamska Ewa (3)", Day(2025, 2, 3), Day(2025, 2, 14), "ZC", "313", 12, 12,
                      Day(2025, 3, 10), 80, Money("1234.5"), 0},
                     {PersonA, "Adamska Ewa (3)", Day(2025, 3, 3), Day(2025, 3, 4), "UB", "121", 2, QVariant(),
                      QVariant(), QVariant(), Money("0"), 0}});
        // Flag 1 is expected to put "bez daty wypłaty" in the description and to send @BezW as
        // true.
        ReportParams.Flag = 1;
        TrZestAbsSw form;
        const report::PageDocument doc = m_fx.generate(form);
        QVERIFY(PageHas(doc, QStringLiteral("bez daty wypłaty")));
        // The amount 1234.5 is expected with a space between thousands and two decimals: "1
        // 234,50".
        QCOMPARE(RowWith(doc, QStringLiteral("ZC")),
                 (QStringList{"03-02-2025", "14-02-2025", "ZC", "313", "12", "12", "10-03-2025", "80", "1 234,50"}));
        // The calendar days 12+2 give 14, and the amounts 1234.5+0 give "1 234,50".
        QCOMPARE(RowWith(doc, QStringLiteral("Razem")), (QStringList{"Razem", "14", "1 234,50"}));
        QCOMPARE(m_fx.sent(QStringLiteral("plr_ZestAbsSw"), QStringLiteral("@BezW")).toBool(), true);
        // No payment period is typed, so @DataWOd is expected to be null.
        QVERIFY(m_fx.sentNull(QStringLiteral("plr_ZestAbsSw"), QStringLiteral("@DataWOd")));
    }

    void dayCountCondition_data()
    {
        // Choices 1 to 6 pair "more", "fewer" and "equal" with working or calendar days. Choice 0,
        // or a day count of 0, gives no condition text.
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("expected");
        QTest::newRow("more working") << 1 << 5 << "powyżej 5 dni rob.";
        QTest::newRow("more calendar") << 2 << 5 << "powyżej 5 dni kalend.";
        QTest::newRow("fewer working") << 3 << 3 << "poniżej 3 dni rob.";
        QTest::newRow("fewer calendar") << 4 << 3 << "poniżej 3 dni kalend.";
        QTest::newRow("equal working") << 5 << 10 << "równe 10 dni rob.";
        QTest::newRow("equal calendar") << 6 << 14 << "równe 14 dni kalend.";
        QTest::newRow("no count") << 1 << 0 << "";
        QTest::newRow("all") << 0 << 5 << "";
    }
    void dayCountCondition()
    {
        QFETCH(int, choice);
        QFETCH(int, days);
        QFETCH(QString, expected);
        // Calls the condition builder directly, with no report generated.
        QCOMPARE(DayCountCondition(choice, days), expected);
    }

    void absencesOfADayWithoutACountSendNoCondition()
    {
        // One absence from 2 to 6 June. The report is asked about 3 June only.
        m_fx.answer(QStringLiteral("plr_ZestAbsD"), AbsenceColumns,
                    {Absence(PersonA, "Adamska Ewa (3)", Day(2025, 6, 2), Day(2025, 6, 6), "UW", 5, 5)});
        Period(QStringLiteral("03-06-2025"), QStringLiteral("03-06-2025"));
        // A condition choice is set but no day count, so @Co and @Dni are both expected to be 0,
        // and lTyt has no caption.
        ReportParams.Choice3 = 1;
        // The ZUS codes typed are expected to appear on the first description line.
        ReportParams.Text4 = QStringLiteral("313,331");
        TrZestAbsD form;
        const report::PageDocument doc = m_fx.generate(form);
        QVERIFY(PageHas(doc, QStringLiteral("Absencje w dniu 03-06-2025")));
        QCOMPARE(form.qRep.findItem(QStringLiteral("lTyt"))->caption, QString());
        QCOMPARE(m_fx.sent(QStringLiteral("plr_ZestAbsD"), QStringLiteral("@Co")).toInt(), 0);
        QCOMPARE(m_fx.sent(QStringLiteral("plr_ZestAbsD"), QStringLiteral("@Dni")).toInt(), 0);
        QCOMPARE(form.FilterLine(1), QStringLiteral("kody absencji wg ZUS: 313,331"));
        // A single row, so "Razem" equals it: 5 working and 5 calendar days.
        QCOMPARE(RowWith(doc, QStringLiteral("Razem")), (QStringList{"Razem", "5", "5"}));
    }

    // ---- benefit card -------------------------------------------------------------------

    void benefitCardNumbersFromTheStartNumber()
    {
        // Columns of the benefit-card rows, in the order used by the rows built below.
        const QList<std::pair<const char*, FieldType>> columns{
            {"Osoba", FieldType::Text},    {"DataOdU", FieldType::DateTime},  {"DataDoU", FieldType::DateTime},
            {"DataUrodzenia", FieldType::DateTime}, {"Pesel", FieldType::Text}, {"Lista", FieldType::Text},
            {"DataWyplaty", FieldType::DateTime}, {"DataOd", FieldType::DateTime}, {"DataDo", FieldType::DateTime},
            {"DniKal", FieldType::Integer}, {"KwotaDzien", FieldType::Currency}, {"KwotaWypl", FieldType::Currency},
            {"KwotaPod", FieldType::Currency}, {"Netto", FieldType::Currency}, {"ProcWyp", FieldType::Text},
            {"Nazwa", FieldType::Text},    {"KodChoroby", FieldType::Text},   {"OkresPodst", FieldType::Text},
            {"KwotaPodst", FieldType::Currency}, {"WyplZaDni", FieldType::Integer}};
        QList<QVariantList> rows;
        // Three payments a week apart. The start of row n is 3+7n, so the rows start on 3, 10 and
        // 17 February. Only the first row has the long benefit name.
        for (int n = 0; n < 3; ++n)
            rows.append({"Nowak Krzysztof", Day(2018, 5, 1), QVariant(), Day(1980, 3, 2), "80030212345", "02/2025 nr 1",
                         Day(2025, 3, 10), Day(2025, 2, 3 + 7 * n), Day(2025, 2, 7 + 7 * n), 5, Money("150.2"),
                         Money("600.8"), Money("0"), Money("600.8"), "80%",
                         n ? "Zasiłek chorobowy" : "Choroba - wynagrodzenie, pobyt w szpitalu", "", "01/2024 - 12/2024",
                         Money("4506"), 5});
        m_fx.answer(QStringLiteral("plr_SwiadczZus"), columns, rows);
        ReportParams.UIDp = Nowak;
        // Option 5 is expected to be the number of the first row: the 3 February row prints "5",
        // and the 17 February row, the third, prints "7".
        ReportParams.Option = 5;
        Period(QStringLiteral("01-01-2025"), QStringLiteral("31-03-2025"));
        TrKartaZas form;
        const report::PageDocument doc = m_fx.generate(form);
        const QStringList first = RowWith(doc, QStringLiteral("03-02-2025"));
        // A row begins with the number, the payroll list and the payment date.
        QCOMPARE(first.mid(0, 3), (QStringList{"5", "02/2025 nr 1", "10-03-2025"}));
        QVERIFY(first.contains(QStringLiteral("600,80")));
        QCOMPARE(RowWith(doc, QStringLiteral("17-02-2025")).first(), QStringLiteral("7"));
        QVERIFY(PageHas(doc, QStringLiteral("Nowak Krzysztof")));
        QVERIFY(PageHas(doc, QStringLiteral("80030212345")));
        // A long benefit name goes on in a second line of a taller row.
        const QString texts = doc.allTexts().join(u'|');
        // "|" joins all texts of the document, so "|Choroba - wynagrodzenie,|pobyt w szpitalu|"
        // shows the long name split into exactly two texts.
        QVERIFY2(texts.contains(QStringLiteral("|Choroba - wynagrodzenie,|pobyt w szpitalu|")), qPrintable(texts));
        // The check expects report_test::cutTexts to report nothing; any texts it does report are
        // printed as the failure message.
        QVERIFY2(report_test::cutTexts(doc).isEmpty(), qPrintable(report_test::cutTexts(doc).join(u'\n')));
        // No comment typed: no title band between the headings and the rows.
        QCOMPARE(form.qRep.findItem(QStringLiteral("lUwagi"))->caption, QString());
        // The card is for the person chosen by UIDp; no absence type is chosen, so @TypAbsencji is
        // expected to be null.
        QCOMPARE(m_fx.sent(QStringLiteral("plr_SwiadczZus"), QStringLiteral("@UID")).toString(), Nowak);
        QVERIFY(m_fx.sentNull(QStringLiteral("plr_SwiadczZus"), QStringLiteral("@TypAbsencji")));
        // A second generation numbers from the start again.
        QCOMPARE(RowWith(m_fx.generate(form), QStringLiteral("03-02-2025")).first(), QStringLiteral("5"));
    }

    // ---- present and absent persons -------------------------------------------------------

    void presentAbsentTitle_data()
    {
        // Choice1 picks the group of persons (0, 1 or 2) and Choice4 picks present (1) or absent
        // (0). The title wording follows both.
        QTest::addColumn<int>("persons");
        QTest::addColumn<int>("present");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all present") << 0 << 1 << "Wykaz osób obecnych w dniu 03-06-2025";
        QTest::newRow("employees absent") << 1 << 0 << "Wykaz pracowników nieobecnych w dniu 03-06-2025";
        QTest::newRow("others absent") << 2 << 0 << "Wykaz osób (pozostali) nieobecnych w dniu 03-06-2025";
    }
    void presentAbsentTitle()
    {
        QFETCH(int, persons);
        QFETCH(int, present);
        QFETCH(QString, expected);
        // Person A has two rows with different positions, under the same unit.
        m_fx.answer(QStringLiteral("plr_ZestObNieob"),
                    {{"Symbol", FieldType::Text}, {"SymbolN", FieldType::Text}, {"UID", FieldType::Text},
                     {"Osoba", FieldType::Text}, {"Stanowisko", FieldType::Text}, {"Tak", FieldType::Integer}},
                    {{"PROD", "PROD - Produkcja", PersonA, "Adamska Ewa (3)", "Stolarz", 0},
                     {"PROD", "PROD - Produkcja", PersonA, "Adamska Ewa (3)", "Lakiernik", 0},
                     {"HAND", "HAND - Dział handlowy", PersonB, "Bąk Jan (4)", "Przedstawiciel handlowy", 0}});
        Period(QStringLiteral("03-06-2025"), QStringLiteral("03-06-2025"));
        ReportParams.Choice1 = persons;
        ReportParams.Choice4 = present;
        // With Sortowanie 1, the rows are expected under unit headings, numbered per person and
        // not per row.
        ReportParams.Sortowanie = 1;
        TrObecniNieob form;
        const report::PageDocument doc = m_fx.generate(form);
        QVERIFY(PageHas(doc, expected));
        // Person A's second row is expected to show only its position, "Lakiernik", with no new
        // number or name. Person B is numbered 2 under the next unit.
        QCOMPARE(RowsFrom(doc, QStringLiteral("PROD - Produkcja")),
                 (QList<QStringList>{{"PROD - Produkcja"},
                                     {"1", "Adamska Ewa (3)", "Stolarz"},
                                     {"Lakiernik"},
                                     {"HAND - Dział handlowy"},
                                     {"2", "Bąk Jan (4)", "Przedstawiciel handlowy"}}));
        // The title band is expected to be 1 high.
        QCOMPARE(form.qRep.titleBand().height, 1.);
        // @Typ carries Choice4, the present/absent choice, not Choice1.
        QCOMPARE(m_fx.sent(QStringLiteral("plr_ZestObNieob"), QStringLiteral("@Typ")).toInt(), present);
    }

    // ---- leave balances -------------------------------------------------------------------

    void leaveBalanceFootersForTwoOrMoreRows()
    {
        // Person A has three leave rows and person B has one. The last argument is the remaining
        // time in minutes.
        m_fx.answer(QStringLiteral("plr_NiewykUrlopow"), LeaveColumns,
                    {Leave(PersonA, "Adamska Ewa (3)", "UW", 1, 480), Leave(PersonA, "Adamska Ewa (3)", "UŻ", 0, 0),
                     Leave(PersonA, "Adamska Ewa (3)", "OP", 0, 240), Leave(PersonB, "Bąk Jan (4)", "UW", 5, 2400)});
        ReportParams.RokOd = 2025;
        ReportParams.Flag = 1;
        TrWykorzystanieUrlopow form;
        // The date for "stan na dzień" comes from the injected `today`, so the result does not
        // depend on when the test runs.
        form.today = [] { return QDate(2025, 6, 3); };
        const report::PageDocument doc = m_fx.generate(form);
        QVERIFY(PageHas(doc, QStringLiteral("stan na dzień  03-06-2025")));
        // Flag 1 adds the "tylko wymiary zaległe" line, with a leading space.
        QCOMPARE(form.FilterLine(1), QStringLiteral(" tylko wymiary zaległe"));
        // Adamska's three rows end with her footer (480 + 0 + 240 minutes), Bąk's one row without one.
        const QList<QStringList> footers = [&] {
            QList<QStringList> found;
            for (const QStringList& row : PageRows(doc))
                if (row.contains(QStringLiteral("do wykorzystania ")))
                    found << row;
            return found;
        }();
        // Only person A has two or more rows, so only person A gets a footer: remaining days
        // 1+0+0=1, and minutes 480+0+240=720, which is 12:00.
        QCOMPARE(footers, (QList<QStringList>{{"do wykorzystania ", "1", "12:00"}}));
        // The overall footer adds person B's 5 days and 2400 minutes: 1+5=6 days, and
        // 720+2400=3120 minutes, which is 52:00.
        QCOMPARE(RowWith(doc, QStringLiteral("do wykorzystania ogółem")),
                 (QStringList{"do wykorzystania ogółem", "6", "52:00"}));
    }

    void leaveOnADayShowsTheSymbolsAndArrears()
    {
        // Two rows for person A, with 6 and 4 days left. Used days are 26-6=20 and 26-4=22.
        m_fx.answer(QStringLiteral("plr_NiewykUrlopowD"), LeaveColumns,
                    {Leave(PersonA, "Adamska Ewa (3)", "UW", 6, 2880), Leave(PersonA, "Adamska Ewa (3)", "UŻ", 4, 1920)});
        ReportParams.DataOd = Day(2025, 6, 30);
        ReportParams.DataOdText = QStringLiteral("30-06-2025");
        ReportParams.Text3 = QStringLiteral("UW");
        ReportParams.Text4 = QStringLiteral("UŻ");
        ReportParams.Flag = 1;
        // The payroll list "1" is expected as the first description line, ahead of the arrears
        // line.
        ReportParams.Listy = QStringLiteral("1");
        TrWykorzystanieUrlopowD form;
        const report::PageDocument doc = m_fx.generate(form);
        QVERIFY(PageHas(doc, QStringLiteral("Stan niewykorzystania urlopów")));
        QVERIFY(PageHas(doc, QStringLiteral("stan na dzień  30-06-2025")));
        // The person's row is followed by the leave rows, and then by both footers. The days add
        // up as 6+4=10, and the minutes as 2880+1920=4800, which is 80:00.
        QCOMPARE(RowsFrom(doc, QStringLiteral("Adamska Ewa (3)")),
                 (QList<QStringList>{{"1", "Adamska Ewa (3)", "Stolarz"},
                                     {"UW", "2025", "26", "208:00", "20", "6"},
                                     {"UŻ", "2025", "26", "208:00", "22", "4"},
                                     {"do wykorzystania ", "10", "80:00"},
                                     {"do wykorzystania ogółem", "10", "80:00"}}));
        QCOMPARE(form.FilterLine(1), QStringLiteral("listy płac: 1"));
        QCOMPARE(form.FilterLine(2), QStringLiteral(" tylko urlopy zaległe"));
        // Flag 1 is sent as @TylkoZal 1. Text3 goes out as @Urlop.
        QCOMPARE(m_fx.sent(QStringLiteral("plr_NiewykUrlopowD"), QStringLiteral("@TylkoZal")).toInt(), 1);
        QCOMPARE(m_fx.sent(QStringLiteral("plr_NiewykUrlopowD"), QStringLiteral("@Urlop")).toString(), QStringLiteral("UW"));
    }

    void leaveBalanceRefusesANonIntegerTime()
    {
        // The minutes column holds the text "8:00" instead of a number.
        m_fx.answer(QStringLiteral("plr_NiewykUrlopowD"), LeaveColumns,
                    {Leave(PersonA, "Adamska Ewa (3)", "UW", 1, QStringLiteral("8:00"))});
        // The summaries window and PrintReportForm both carry the report number 45, and the print
        // goes through the dispatcher, as a user's print would.
        m_fx.summaries->number = 45;
        ReportParams.DataOd = Day(2025, 6, 3);
        ReportParams.Text3 = QStringLiteral("UW");
        PrintReportForm(45);
        // The failing value stops the print, so nothing is previewed and the fixture collects
        // exactly one error message.
        QVERIFY(m_fx.previewed.isEmpty());  // no partial report
        QCOMPARE(m_fx.handledErrors, QStringList{"'8:00' is not a valid integer value"});
        // Text4 is not set here, and @UrlopZ is expected as an empty string rather than a null.
        QCOMPARE(m_fx.sent(QStringLiteral("plr_NiewykUrlopowD"), QStringLiteral("@UrlopZ")), QVariant(QString()));
        QVERIFY(!m_fx.sentNull(QStringLiteral("plr_NiewykUrlopowD"), QStringLiteral("@UrlopZ")));
    }

    void leavePlanHeadsTheFourYears()
    {
        // Four year columns, R1 to R4. Nulls in the earlier years leave those cells without a
        // number.
        m_fx.answer(QStringLiteral("plr_PlanUrlopow"),
                    {{"Symbol", FieldType::Text}, {"NazwaS", FieldType::Text}, {"UID", FieldType::Text},
                     {"NrEto", FieldType::Integer}, {"Osoba", FieldType::Text}, {"TypAbsencji", FieldType::Text},
                     {"Nazwa", FieldType::Text}, {"R1", FieldType::Integer}, {"R2", FieldType::Integer},
                     {"R3", FieldType::Integer}, {"R4", FieldType::Integer}, {"Tak", FieldType::Integer}},
                    {{"ADM", "ADM - Administracja", PersonA, 3, "Adamska Ewa", "UW", "Urlop wypoczynkowy", QVariant(),
                      QVariant(), 4, 26, 0},
                     {"PROD", "PROD - Produkcja", PersonB, 4, "Bąk Jan", "UW", "Urlop wypoczynkowy", QVariant(),
                      QVariant(), QVariant(), 20, 0}});
        // The plan year 2022 is expected to head the columns 2019 to 2022: the year itself and the
        // three before it.
        ReportParams.RokOd = 2022;
        ReportParams.UIDp = PersonA;
        TrPlanUrlopow form;
        form.today = [] { return QDate(2022, 1, 10); };
        const report::PageDocument doc = m_fx.generate(form);
        QVERIFY(PageHas(doc, QStringLiteral("Plan urlopów na 2022 r.")));
        // The first two texts of the heading row are skipped; the years follow them.
        QCOMPARE(RowWith(doc, QStringLiteral("2019")).mid(2), (QStringList{"2019", "2020", "2021", "2022"}));
        QVERIFY(!PageHas(doc, QStringLiteral("ADM - Administracja")));  // sort by name: no group headings
        // The rows are expected to be numbered across unit groups: the second person is 2,
        // followed by NrEto 4, the type and 20 from R4.
        QCOMPARE(RowWith(doc, QStringLiteral("20")), (QStringList{"2", "4", "UW", "20"}));  // numbers run on across groups
        // The kind's name stays left of the first year's rule, whole.
        QVERIFY2(report_test::cutTexts(doc).isEmpty(), qPrintable(report_test::cutTexts(doc).join(u'\n')));
        // Pion1's left edge is measured inside the band, so it is shifted by the left of the page
        // body to compare with the text's page rectangle.
        const report::Item* rule = form.qRep.findItem(QStringLiteral("Pion1"));
        int kinds = 0;
        for (const report::Primitive& p : doc.pages.front().primitives)
            if (QString(p.text).replace(u'\n', u' ') == QStringLiteral("Urlop wypoczynkowy")) {
                ++kinds;
                QVERIFY(p.rect.right() < rule->geometry.left() + form.qRep.page.bodyRect().left());
            }
        // One text of the kind's name is expected for each of the two rows.
        QCOMPARE(kinds, 2);
        QCOMPARE(m_fx.sent(QStringLiteral("plr_PlanUrlopow"), QStringLiteral("@UIDp")).toString(), PersonA);
        // UIDp is set and other choices are not, yet the form is expected to write no description
        // line.
        QCOMPARE(form.DescriptionLinesWritten(), 0);
    }

    void plannedChangeWithoutCalendarVersion()
    {
        // Two planned changes. Only the second has a Zw date, and it is expected as the row's last
        // cell.
        m_fx.answer(QStringLiteral("plr_ZmWymUrlP"),
                    {{"UID", FieldType::Text}, {"NrEto", FieldType::Integer}, {"Osoba", FieldType::Text},
                     {"WymiarN", FieldType::Integer}, {"DataZ", FieldType::DateTime}, {"Wymiar", FieldType::Integer},
                     {"Zw", FieldType::DateTime}},
                    {{PersonA, 3, "Adamska Ewa", 20, Day(2025, 4, 14), 26, QVariant()},
                     {PersonB, 4, "Bąk Jan", 20, Day(2025, 9, 1), 26, Day(2025, 12, 31)}});
        ReportParams.RokOd = 2025;
        // The `*` typed in the unit is expected to go out as the SQL wildcard `%`, so "PR*" is
        // sent as "PR%". The description line shows it as typed.
        ReportParams.Jedn = QStringLiteral("PR*");
        TrPlanowanaZmUrl form;
        const report::PageDocument doc = m_fx.generate(form);
        QVERIFY(PageHas(doc, QStringLiteral(" w roku 2025")));
        QCOMPARE(RowWith(doc, QStringLiteral("Bąk Jan")),
                 (QStringList{"2", "4", "Bąk Jan", "20", "01-09-2025", "26", "31-12-2025"}));
        QCOMPARE(form.FilterLine(1), QStringLiteral("jednostka: PR*"));
        QCOMPARE(form.DescriptionLinesWritten(), 1);
        // No calendar version is chosen, so @WersjaKal is expected to be null.
        QVERIFY(m_fx.sentNull(QStringLiteral("plr_ZmWymUrlP"), QStringLiteral("@WersjaKal")));
        QCOMPARE(m_fx.sent(QStringLiteral("plr_ZmWymUrlP"), QStringLiteral("@Jedn")).toString(), QStringLiteral("PR%"));
    }

    // ---- leave reserves -------------------------------------------------------------------

    void reserveTitleAndLeaveLines_data()
    {
        // `year` 0 stands for all years, so the title has no year. An empty `annual` leaves the
        // annual-leave look-up with nothing chosen, and the first description line then describes
        // on-demand leave.
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("annual");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("line1");
        QTest::newRow("all years, both") << 0 << "UW" << "Rezerwy na urlopy - stan na dzień:  31-12-2025"
                                         << "UW - Urlop wypoczynkowy";
        QTest::newRow("one year, on demand only") << 2025 << ""
                                                  << "Rezerwy na urlopy za 2025 rok - stan na dzień:  31-12-2025"
                                                  << "UŻ - Urlop na żądanie";
    }
    void reserveTitleAndLeaveLines()
    {
        QFETCH(int, year);
        QFETCH(QString, annual);
        QFETCH(QString, title);
        QFETCH(QString, line1);
        // Two rows under the same cost centre, both with Tak set to 2.
        m_fx.answer(QStringLiteral("plr_RezerwyU"),
                    {{"Komorka", FieldType::Text}, {"NazwaK", FieldType::Text}, {"UID", FieldType::Text},
                     {"Osoba", FieldType::Text}, {"Procent", FieldType::Integer}, {"GodzT", FieldType::Integer},
                     {"Stawka", FieldType::Currency}, {"KwotaU", FieldType::Currency}, {"SklPrac", FieldType::Currency},
                     {"KwotaP", FieldType::Currency}, {"Tak", FieldType::Integer}},
                    {{"501", "Koszty wydziałowe produkcji", PersonA, "Adamska Ewa (3)", 100, 40, Money("40"),
                      Money("1600"), Money("20.48"), Money("1927.68"), 2},
                     {"501", "Koszty wydziałowe produkcji", PersonB, "Bąk Jan (4)", 100, 0, Money("35"), Money("0"),
                      Money("20.48"), Money("0"), 2}});
        // The two look-ups fill xTypU and xTypZ in the summaries window. Only `annual` varies
        // between the two cases.
        AbsenceLookup(summaries_controls::xTypU, annual);
        AbsenceLookup(summaries_controls::xTypZ, QStringLiteral("UŻ"));
        // The checked xZatw box is expected to be sent as @TylkoKwoty true.
        PlaceSummariesControl(m_fx.summaries, summaries_controls::xZatw, new QCheckBox)->setChecked(true);
        ReportParams.RokOd = year;
        ReportParams.DataDoText = QStringLiteral("31-12-2025");
        ReportParams.DataDo = Day(2025, 12, 31);
        TrRezerwyU form;
        const report::PageDocument doc = m_fx.generate(form);
        QVERIFY(PageHas(doc, title));
        QCOMPARE(form.FilterLine(1), line1);
        // The title band is expected to hold one description line per chosen leave type, plus 4.
        // One type gives one line height plus 4, and two types give two line heights plus 4.
        QCOMPARE(form.qRep.titleBand().height, DescriptionLineHeightTimes(annual.isEmpty() ? 1 : 2) + 4);
        // @Urlop is expected to be null exactly when no annual-leave type is chosen.
        QCOMPARE(m_fx.sentNull(QStringLiteral("plr_RezerwyU"), QStringLiteral("@Urlop")), annual.isEmpty());
        QCOMPARE(m_fx.sent(QStringLiteral("plr_RezerwyU"), QStringLiteral("@UrlopZ")).toString(), QStringLiteral("UŻ"));
        QCOMPARE(m_fx.sent(QStringLiteral("plr_RezerwyU"), QStringLiteral("@TylkoKwoty")).toBool(), true);
        QVERIFY(PageHas(doc, QStringLiteral("501 - Koszty wydziałowe produkcji")));
        // The row reads cost centre, person, Procent 100, GodzT 0, Stawka 35 and SklPrac "20,48".
        // The zero amounts KwotaU and KwotaP are not among its texts.
        QCOMPARE(RowWith(doc, QStringLiteral("Bąk Jan (4)")), (QStringList{"501", "Bąk Jan (4)", "100", "0", "35", "20,48"}));
        // With Tak at 2, the restricted-access note is expected to be absent.
        QVERIFY(!PageHas(doc, QStringLiteral("Nie są uwzglednione dane osób, do których drukujący ma ograniczony dostęp")));
    }

private:
    // The expected height of `lines` description lines, in the form's line-height units.
    static qreal DescriptionLineHeightTimes(int lines) { return TReportForm::DescriptionLineHeight * lines; }
};

// Expands to the main function that runs every test slot of TestAbsenceLeaveForms.
QTEST_MAIN(TestAbsenceLeaveForms)
#include "tst_absence_leave_forms.moc"
