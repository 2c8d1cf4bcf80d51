// Every person-list form on the demo database, through the demo server's own
// procedures, to a PDF whose text is checked; each preview is grabbed to PNG.
#include "reports/r_Dzieci.h"
#include "reportkit/report_dispatcher.h"
#include "reports/reports_registry.h"
#include "reports/tests/demo_print.h"

#include <functional>

using Setup = std::function<void()>;
// Registering the std::function type lets QTest carry each row's setup lambda in a data column;
// addColumn<Setup> needs it.
Q_DECLARE_METATYPE(Setup)

namespace {

// Sets a one-day period in June 2025: both ends get the same date and the same dd-MM-yyyy text.
// Day(3), for example, gives DataOdText and DataDoText "03-06-2025", which is the date the "49
// present" title expects.
void Day(int day)
{
    ReportParams.DataOd = QDateTime(QDate(2025, 6, day), QTime());
    ReportParams.DataOdText = ReportParams.DataOd.toString(QStringLiteral("dd-MM-yyyy"));
    ReportParams.DataDo = ReportParams.DataOd;
    ReportParams.DataDoText = ReportParams.DataOdText;
}


}  // namespace

// Each data row picks a form by its registered number, changes ReportParams through its setup
// lambda, prints the form to a PDF and checks that the expected strings appear in the PDF's text.
class TestPersonListsDemo : public QObject {
    Q_OBJECT

    ReportFixture fx;
    // Holds one PDF per data row. QTemporaryDir deletes itself with the test object, so no output
    // stays behind.
    QTemporaryDir dir;

private Q_SLOTS:
    // Runs once. It opens the fixture, registers the forms so FindReportForm can resolve numbers,
    // and stops the run early when pdftotext is absent, because every row reads its PDF back
    // through it.
    void initTestCase()
    {
        fx.open();
        RegisterReportForms();
        QVERIFY2(!PdfToTextMissing(), "pdftotext is not installed (scripts/test installs poppler-utils)");
    }
    void cleanupTestCase() { fx.close(); }
    // Runs before every row. Each row starts from the fixture's reset state with CurrentJK 1, so
    // no row sees what an earlier row's setup left behind.
    void init()
    {
        fx.reset();
        CurrentJK = 1;
    }

    // Each row holds a form number, a setup run after init, and strings that must occur in the PDF
    // text. Rows share a number (26, 33) when different Option/Choice flags reach different
    // layouts of the same form. Spacing inside the expected strings is matched exactly as written.
    void printsTheDemoDatabase_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QStringList>("expected");
        // The 3rd of June 2025 is a Tuesday. Most rows use it as their one-day period.
        const Setup tuesday = [] { Day(3); };
        QTest::newRow("49 present") << 49 << tuesday << QStringList{"Wykaz  osób obecnych w dniu  03-06-2025",
                                                                   "Dąbrowski Mateusz (11)", "05:51", "14:07"};
        QTest::newRow("50 absent") << 50 << tuesday << QStringList{"Mączyński Przemysław Łukasz (5)", "Sołtys Michał (21)"};
        QTest::newRow("51 late") << 51 << tuesday << QStringList{"Szczęsny Wojciech (16)", "0:25", "06:00"};
        // This row spans a working week, 2–6 June, so the title prints both ends instead of a
        // single day.
        QTest::newRow("52 faulty") << 52 << Setup([] { SetReportPeriod(QDate(2025, 6, 2), QDate(2025, 6, 6)); })
                                   << QStringList{"Wykaz kart błędnych  w okresie od: 02-06-2025 do: 06-06-2025",
                                                  "karta nieprzypisana do osoby", "D112"};
        QTest::newRow("53 another clock") << 53 << tuesday << QStringList{"Nowak Krzysztof (18)", "D118"};
        QTest::newRow("26 plain") << 26 << tuesday << QStringList{"Zestawienie osób", "Wójcik Jarosław Rafał (1)",
                                                                 "Dyrektor zarządzający"};
        // Switching on Choice2 and Choice3 gives the seniority heading instead of the plain list.
        QTest::newRow("26 seniority") << 26 << Setup([] { Day(3); ReportParams.Choice2 = 1; ReportParams.Choice3 = 1; })
                                      << QStringList{"Staż pracy w zakładzie", "Jędrzejczak Żaneta (7)"};
        QTest::newRow("26 rates") << 26 << Setup([] { Day(3); ReportParams.Choice4 = 1; })
                                  << QStringList{"P  ł  a  c  e", "Wójcik Jarosław Rafał (1)"};
        QTest::newRow("26 seniority and rates")
            << 26 << Setup([] { Day(3); ReportParams.Choice2 = 1; ReportParams.Choice4 = 1; })
            << QStringList{"pracodawcy", "Kowalczyk Agnieszka (2)"};
        QTest::newRow("26 sickness") << 26
                                     << Setup([] { Day(3); ReportParams.Option = 1; ReportParams.Choice2 = 1;
                                                   ReportParams.Choice3 = 1; ReportParams.Choice4 = 1; })
                                     << QStringList{"Chor. w roku", "za godz.", "Bąk Łukasz (20)"};
        QTest::newRow("33 one contract type") << 33 << Setup([] { Day(3); ReportParams.Text3 = "UN"; })
                                              << QStringList{"typ umowy: UN - Umowa o pracę na czas nieokreślony",
                                                             "Wójcik Jarosław Rafał (1)"};
        QTest::newRow("33 all types") << 33 << Setup([] { Day(3); ReportParams.Option = 1; ReportParams.Sortowanie = 1; })
                                      << QStringList{"Typ umowy", "HAND - Dział handlowy", "Umowa o pracę na czas określony"};
        QTest::newRow("34 seniority") << 34 << Setup([] { Day(3); ReportParams.Choice1 = 1; ReportParams.RokOd = -1;
                                                          ReportParams.MiesOd = 13; ReportParams.RokDo = -1;
                                                          ReportParams.MiesDo = 13; })
                                      << QStringList{"Staż pracy pracowników", "Ilość osób ogółem:  24", "Jędrzejczak Żaneta (7)"};
        QTest::newRow("48 age") << 48 << Setup([] { Day(3); ReportParams.Choice1 = 1; ReportParams.Text5 = "20,30,40,50,60";
                                                    ReportParams.Sortowanie = 1; })
                                << QStringList{"Wiek pracowników", ">=   <30", "Liczba osób", "Średni wiek", "ADM - Administracja"};
        // This row sets no date and sends the examination kinds as one comma-separated Text3.
        QTest::newRow("32 examinations") << 32 << Setup([] { ReportParams.Text3 = "OKR,SAN"; })
                                         << QStringList{"Wykaz osób bez żadnych badań okresowych", "badania: ",
                                                        "Szczęsny Wojciech (16)"};
        QTest::newRow("38 relatives") << 38 << Setup([] { ReportParams.Sortowanie = 1; })
                                      << QStringList{"Wykaz osób spokrewnionych", "Ogółem liczba osób spokrewnionych"};
        // The contract-end period spans two years, and the title shows both ends in dd-MM-yyyy.
        QTest::newRow("40 contract ends")
            << 40 << Setup([] { SetReportPeriod(QDate(2025, 1, 1), QDate(2026, 12, 31)); })
            << QStringList{"Umowy kończące się  od 01-01-2025  do 31-12-2026", "Krawczyk Aleksandra Zofia (12)"};
        QTest::newRow("39 average employment") << 39 << Setup([] { SetReportPeriod(QDate(2025, 1, 1), QDate(2025, 6, 30)); })
                                               << QStringList{"Średnia ilość etatów", "Produkcja", "Ogółem"};
        // Selects a single person by UIDp. The expected name is the one the demo data holds for
        // that UID.
        QTest::newRow("55 data sheet")
            << 55 << Setup([] { ReportParams.UIDp = QStringLiteral("{FEE2EBFF-C355-5EAF-B48E-81E4FF927996}"); })
            << QStringList{"Nowak Krzysztof (18)", "Wyksztalcenie w toku", "Stanowiska w zakładzie"};
    }
    // Setup runs after init, so the row's changes override the reset state. FindReportForm's
    // result is dereferenced and then called to build a fresh form. For the relatives form, today
    // is pinned to 3 June 2025 so its output does not depend on the day the test runs.
    void printsTheDemoDatabase()
    {
        QFETCH(int, number);
        QFETCH(Setup, setup);
        QFETCH(QStringList, expected);
        setup();
        std::unique_ptr<TReportForm> form = (*FindReportForm(number))();
        if (auto* relatives = dynamic_cast<TrDzieci*>(form.get()))
            relatives->today = [] { return QDate(2025, 6, 3); };
        // The PDF is named after the data tag. Rows that share a form number therefore write
        // separate files instead of overwriting one another.
        PrintDemoReport(fx, *form, number, QSize(1000, 760), dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".pdf")), expected);
    }
};

QTEST_MAIN(TestPersonListsDemo)
#include "tst_person_lists_demo.moc"
