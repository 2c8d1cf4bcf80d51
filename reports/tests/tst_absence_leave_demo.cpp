// The statistical, absence, benefit, leave and overtime forms on the demo
// database, through the demo server's own procedures, each to a PDF whose text
// is checked, each preview grabbed to PNG; and the planned-change report's
// writing run, committed whole or not at all.
#include "core/R27_ImprovedControls.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/data_source.h"
#include "reports/leave_balance_form.h"
#include "reports/r_PlanUrlopow.h"
#include "reports/r_PlanowanaZmUrl.h"
#include "reportkit/report_dispatcher.h"
#include "reports/reports_registry.h"
#include "reports/tests/demo_print.h"
#include "core/f_dane.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <functional>

using Setup = std::function<void(QWidget* summaries)>;
// Registering Setup lets a QTest data column hold a function that prepares the summaries window.
Q_DECLARE_METATYPE(Setup)

namespace {

// Krzysztof Nowak (18) and Grzegorz Żmuda of the joinery.
const QString Nowak = QStringLiteral("{FEE2EBFF-C355-5EAF-B48E-81E4FF927996}");
// Przemysław Mączyński (5) of the warehouse, who took two hours off before the
// overtime he made them up with.
const QString Maczynski = QStringLiteral("{7C542492-9F81-5937-AF45-D95664BD7FDF}");

// Places a lookup of absence types under a summaries control name and selects the given symbol,
// for a form that reads its leave type from the window.
void LeaveLookup(QWidget* summaries, SummariesControlName<widgets::LookupCombo> name, const QString& key)
{
    // The data set and its source are parented to the summaries window, so they live exactly as
    // long as it does.
    auto* types = new data::DataSet(SharedConnection(), summaries);
    // The key is Symbol; the text shown is "symbol - name".
    types->setCommandText(QStringLiteral("SELECT Symbol, Napis=Symbol+' - '+Nazwa FROM kdsTypyAbsencji"));
    types->open();
    auto* lookup = PlaceSummariesControl(summaries, name,
                                         new widgets::LookupCombo(new widgets::DataSource(types, summaries),
                                                                  QStringLiteral("Symbol"), QStringLiteral("Napis")));
    lookup->setKeyValue(key);
}

} // namespace

class TestAbsenceLeaveDemo : public QObject {
    Q_OBJECT

    ReportFixture fx;
    // Every row's PDF is written here and removed together with the test object.
    QTemporaryDir dir;

    // The planned change dates of the unit's persons, by UID.
    QMap<QString, QDate> PlannedDates()
    {
        // Only unit 1 is read, the unit that init makes current.
        data::DataSet dates(SharedConnection());
        dates.setCommandText(QStringLiteral("SELECT UID, DataZmWymiaru FROM tblPracownicy WHERE JK = 1"));
        dates.open();
        QMap<QString, QDate> result;
        for (dates.first(); !dates.eof(); dates.next())
            result.insert(dates.field(QStringLiteral("UID")).asString(),
                          dates.field(QStringLiteral("DataZmWymiaru")).asDateTime().date());
        return result;
    }

private Q_SLOTS:
    // If pdftotext is missing, the whole test fails here at once instead of failing separately in
    // every row.
    void initTestCase()
    {
        fx.open();
        RegisterReportForms();
        QVERIFY2(!PdfToTextMissing(), "pdftotext is not installed (scripts/test installs poppler-utils)");
    }
    void cleanupTestCase() { fx.close(); }
    void init()
    {
        fx.reset();
        // Set after the reset so that every form and query works on unit 1.
        CurrentJK = 1;
    }

    // Each row gives a report number, a setup run on the summaries window before the form is made,
    // and the texts its PDF must contain.
    void printsTheDemoDatabase_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QStringList>("expected");
        // Z-05 reads its day from a placed control and prints it from DataOdText, so both get the
        // same day.
        QTest::newRow("56 Z-05") << 56 << Setup([](QWidget* s) {
            PlaceSummariesControl(s, summaries_controls::xDataOd, new TR27_DateTime)->SetDate(QDate(2025, 6, 3));
            ReportParams.DataOdText = QStringLiteral("03-06-2025");
        }) << QStringList{"Dane do Z-05 - stan na 03-06-2025", "Robotnicy przemysłowi i rzemieślnicy", "REGON: 356941273"};
        QTest::newRow("57 Z-10") << 57 << Setup([](QWidget*) { ReportParams.RokOd = 2024; ReportParams.Text1 = "S001"; })
                                 << QStringList{"Dane do Z-10 za 2024 r.", "Sprawozdanie o warunkach pracy", "w tym: hałas",
                                                "Napoje"};
        // Z-03 gets its month and year both as window fields and as ReportParams.
        QTest::newRow("58 Z-03") << 58 << Setup([](QWidget* s) {
            PlaceSummariesControl(s, summaries_controls::xMM, new QLineEdit(QStringLiteral("12")));
            PlaceSummariesControl(s, summaries_controls::xRR, new QLineEdit(QStringLiteral("2024")));
            ReportParams.RokOd = 2024;
            ReportParams.MiesOd = 12;
        }) << QStringList{"za okres od początku roku do końca miesiąca: 12/2024 r.", "1. Symbol PKD 2007 1623Z"};
        QTest::newRow("15 absences") << 15 << Setup([](QWidget*) {
            SetReportPeriod(QDate(2025, 1, 1), QDate(2025, 6, 30));
            ReportParams.Option = 1;
            ReportParams.Choice1 = 1;
        }) << QStringList{"Zestawienie absencji", "w okresie: 01-01-2025 - 30-06-2025", "Razem",
                          "zwolnienie lekarskie e-ZLA, bez przerwy w pracy"};
        QTest::newRow("16 benefits") << 16 << Setup([](QWidget*) { SetReportPeriod(QDate(2024, 1, 1), QDate(2025, 6, 30)); })
                                     << QStringList{"Zestawienie świadczeń i przerw w pracy", "ZO 312", "Razem"};
        QTest::newRow("60 absences of a day") << 60 << Setup([](QWidget*) {
            SetReportPeriod(QDate(2025, 6, 3), QDate(2025, 6, 3));
            ReportParams.Choice3 = 6;
            ReportParams.Option = 1;
        }) << QStringList{"Absencje w dniu 03-06-2025", "równe 1 dni kalend.", "Razem"};
        QTest::newRow("10 benefit card") << 10 << Setup([](QWidget* s) {
            PlaceSummariesControl(s, summaries_controls::xUwagi, new QLineEdit(QStringLiteral("karta nr 2")));
            ReportParams.UIDp = QStringLiteral("{3D72446E-0D3E-5C72-9A7D-9266E70FB7B9}");
            ReportParams.Option = 1;
            SetReportPeriod(QDate(2024, 1, 1), QDate(2025, 12, 31));
        }) << QStringList{"KARTA ZASIŁKOWA", "karta nr 2", "Zasiłek opiekuńczy", "80%"};
        QTest::newRow("42 absent") << 42 << Setup([](QWidget*) {
            SetReportPeriod(QDate(2025, 6, 3), QDate(2025, 6, 3));
            ReportParams.Choice1 = 1;
            ReportParams.Sortowanie = 1;
        }) << QStringList{"Wykaz pracowników nieobecnych w dniu 03-06-2025"};
        QTest::newRow("30 leave balances") << 30 << Setup([](QWidget*) { ReportParams.RokOd = 2025; })
                                           << QStringList{"Stan niewykorzystania wymiarów absencji", "stan na dzień 03-06-2025",
                                                          "Urlop wypoczynkowy", "do wykorzystania ogółem"};
        QTest::newRow("45 leave on a day") << 45 << Setup([](QWidget*) {
            SetReportPeriod(QDate(2025, 6, 30), QDate(2025, 6, 30));
            ReportParams.Text3 = QStringLiteral("UW");
            ReportParams.Text4 = QStringLiteral("UŻ");
            ReportParams.Sortowanie = 1;
        }) << QStringList{"Stan niewykorzystania urlopów", "stan na dzień 30-06-2025", "do wykorzystania ",
                          "PROD - Produkcja"};
        QTest::newRow("31 leave plan") << 31 << Setup([](QWidget*) { ReportParams.RokOd = 2025; })
                                       << QStringList{"Plan urlopów na 2025 r.", "2022 2023 2024 2025",
                                                      "Planowany termin wykorzystania"};
        QTest::newRow("46 planned change") << 46 << Setup([](QWidget*) { ReportParams.RokOd = 2026; })
                                           << QStringList{"Planowana zmiana wymiarów nominalnych urlopów wypoczynkowych",
                                                          "w roku 2026"};
        // Report 44 takes its leave types from the window's lookups rather than from ReportParams.
        QTest::newRow("44 reserves") << 44 << Setup([](QWidget* s) {
            LeaveLookup(s, summaries_controls::xTypU, QStringLiteral("UW"));
            LeaveLookup(s, summaries_controls::xTypZ, QStringLiteral("UŻ"));
            ReportParams.DataDo = QDateTime(QDate(2025, 6, 30), QTime());
            ReportParams.DataDoText = QStringLiteral("30-06-2025");
        }) << QStringList{"Rezerwy na urlopy - stan na dzień: 30-06-2025", "UW - Urlop wypoczynkowy",
                          "501 - Koszty wydziałowe produkcji"};
        QTest::newRow("43 detailed") << 43 << Setup([](QWidget*) { SetReportPeriod(QDate(2025, 3, 1), QDate(2025, 3, 31)); })
                                     << QStringList{"Rozliczenie nadgodzin w okresie: 01-03-2025 - 31-03-2025",
                                                    "nadgodziny ->", "odbiór ->"};
        // A month in which the time off (13-11) comes before the overtime it is set against
        // (15-11); the expected lines check that the two are still paired and totalled.
        QTest::newRow("43 detailed: time off before its overtime") << 43 << Setup([](QWidget*) {
            SetReportPeriod(QDate(2024, 11, 1), QDate(2024, 11, 30));
            ReportParams.UIDp = Maczynski;
        }) << QStringList{"Mączyński Przemysław Łukasz (5)", "nadgodziny -> 15-11-2024 N50 2:00", "Brak nadg. 2:00",
                          "odbiór -> 13-11-2024 2:00 odbiór na wniosek pracownika", "4:00 razem - 4:00"};
        // Through the catalogue, Option 1 with Choice2 = 1 selects TrNadgRozlSB1.
        QTest::newRow("43 general B") << 43 << Setup([](QWidget*) {
            SetReportPeriod(QDate(2025, 3, 1), QDate(2025, 3, 31));
            ReportParams.Option = 1;
            ReportParams.Choice2 = 1;
        }) << QStringList{"nieuwzględnia odbioru godzin bez wcześniejszych nadgodzin", "nadgodziny 50%"};
        // Option 3 selects the short S2 form.
        QTest::newRow("43 short") << 43 << Setup([](QWidget*) {
            SetReportPeriod(QDate(2025, 1, 1), QDate(2025, 6, 30));
            ReportParams.Option = 3;
        }) << QStringList{"Nadgodziny do odbioru z okresu: 01-01-2025 - 30-06-2025", "N50"};
        QTest::newRow("18 overtime list") << 18 << Setup([](QWidget*) { SetReportPeriod(QDate(2025, 1, 1), QDate(2025, 6, 30)); })
                                          << QStringList{"Wykaz nadgodzin w okresie: 01-01-2025 - 30-06-2025", "Razem",
                                                         "pracownik(1)"};
    }
    void printsTheDemoDatabase()
    {
        QFETCH(int, number);
        QFETCH(Setup, setup);
        QFETCH(QStringList, expected);
        // Setup must run before the factory, because the factory reads ReportParams and the
        // window's controls when it is called.
        setup(fx.summaries);
        std::unique_ptr<TReportForm> form = (*FindReportForm(number))();
        // Fixes "today" at 03-06-2025 so that row 30's "stan na dzień 03-06-2025" does not depend
        // on the clock.
        if (auto* balances = dynamic_cast<TLeaveBalanceForm*>(form.get()))
            balances->today = [] { return QDate(2025, 6, 3); };
        if (auto* plan = dynamic_cast<TrPlanUrlopow*>(form.get()))
            plan->today = [] { return QDate(2025, 6, 3); };
        // Each PDF is named after its data tag, so rows do not overwrite one another's files.
        PrintDemoReport(fx, *form, number, QSize(1100, 800), dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".pdf")), expected);
        // Requires rows of data, so that a pass cannot rest on headings and titles alone.
        QVERIFY(form->qZest->recordCount() > 0);
    }

    void leaveTimeTextsComeFromTheDatabase()
    {
        data::DataSet time(SharedConnection());
        // The expected text shows 720 formatted as "12:00", i.e. 720 minutes as hours and minutes.
        time.setCommandText(QStringLiteral("SELECT Czas=dbo.pl_czasM(720)"));
        time.open();
        QCOMPARE(time.field(QStringLiteral("Czas")).asString(), QStringLiteral("12:00"));
    }

    void plannedChangeFailingMidwayChangesNothing()
    {
        ReportParams.RokOd = 2026;
        TrPlanowanaZmUrl printOnly;
        fx.generate(printOnly);
        QVERIFY(printOnly.qZest->recordCount() >= 2);
        // One person already has a date: the run fills the others' first and
        // fails on hers, which it was to overwrite.
        printOnly.qZest->first();
        const QString recorded = printOnly.qZest->field(QStringLiteral("UID")).asString();
        // The update gives the first row's person a date, and the SQLite trigger then aborts any
        // later update of a date that is already set.
        fx.execute(QStringLiteral("UPDATE tblPracownicy SET DataZmWymiaru = '2026-01-02 00:00:00.000' WHERE UID = '") +
                   recorded + QStringLiteral("';"
                   "CREATE TRIGGER test_blokada BEFORE UPDATE OF DataZmWymiaru ON tblPracownicy "
                   "WHEN OLD.DataZmWymiaru IS NOT NULL BEGIN SELECT RAISE(ABORT, 'zapis zablokowany'); END;"));
        // Taken after that update, so the comparison covers only the writing run.
        const QMap<QString, QDate> before = PlannedDates();
        // Option 2 is the writing run; it goes through PrintReportForm so that its error is
        // handled as in use, with no preview and exactly one recorded error.
        ReportParams.Option = 2;
        fx.summaries->number = 46;
        PrintReportForm(46);
        // The trigger is dropped before the checks, because a failing QCOMPARE returns from the
        // function and would otherwise leave it in place.
        fx.execute(QStringLiteral("DROP TRIGGER test_blokada;"));
        QVERIFY(fx.previewed.isEmpty());
        QCOMPARE(fx.handledErrors.size(), 1);
        QCOMPARE(PlannedDates(), before);
        // The connection is usable again: no transaction was left open.
        TrPlanowanaZmUrl again;
        // A print-only run that returns the same row count shows that the connection still answers
        // after the failed writing run.
        ReportParams.Option = 0;
        fx.generate(again);
        QCOMPARE(again.qZest->recordCount(), printOnly.qZest->recordCount());
    }
    void plannedChangeWritingRunCommits()
    {
        ReportParams.RokOd = 2026;
        ReportParams.Option = 2;  // "Zapisać w kartotece pracownika - zawsze"
        TrPlanowanaZmUrl form;
        fx.generate(form);
        QVERIFY(form.qZest->recordCount() > 0);
        const QMap<QString, QDate> after = PlannedDates();
        // Each row's DataZ must now be the planned date stored for that person.
        for (form.qZest->first(); !form.qZest->eof(); form.qZest->next()) {
            const QString uid = form.qZest->field(QStringLiteral("UID")).asString();
            QCOMPARE(after.value(uid), form.qZest->field(QStringLiteral("DataZ")).asDateTime().date());
        }
    }

};

// QTEST_MAIN creates the application and runs each private slot, the data slots feeding their
// rows.
QTEST_MAIN(TestAbsenceLeaveDemo)
#include "tst_absence_leave_demo.moc"
