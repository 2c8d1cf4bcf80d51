// Every payroll-list report form on the demo database, through the demo server's
// own procedures, to a PDF whose text is checked; each preview is grabbed to PNG.
#include "reportkit/report_dispatcher.h"
#include "reports/reports_registry.h"
#include "reports/tests/demo_print.h"

#include <QtWidgets/QCheckBox>
#include <functional>

using Setup = std::function<void()>;
// Registers the lambda type with Qt's meta-type system so that QTest::addColumn<Setup> and QFETCH
// can carry one per data row; each lambda fills ReportParams for its row before the form is built.
Q_DECLARE_METATYPE(Setup)

namespace {

const QString MayPayList = QStringLiteral("{E1DC7CDA-4882-5B8B-8F72-159229F42353}");  // unit 1, list 1 of May 2024

// Sets both ends of the period to the same month, which gives a one-month range. A caller that
// needs a longer range overwrites one field afterwards: the reduced-health row sets MiesDo to 12
// after Month(2024, 1), and the title then reads "styczeń - grudzień 2024 r.".
void Month(int year, int month)
{
    ReportParams.RokOd = year;
    ReportParams.MiesOd = uint16_t(month);
    ReportParams.RokDo = year;
    ReportParams.MiesDo = uint16_t(month);
}

}  // namespace

class TestPayrollReportsDemo : public QObject {
    Q_OBJECT

    ReportFixture fx;
    // Receives one PDF per data row, named after the row's data tag, so the row "7 office" writes
    // "7 office.pdf".
    QTemporaryDir dir;

private Q_SLOTS:
    // Registers the reports so FindReportForm can resolve them by number. It then fails the whole
    // run at once if pdftotext is missing, because every row checks the text pulled out of its
    // PDF.
    void initTestCase()
    {
        fx.open();
        RegisterReports();
        QVERIFY2(!PdfToTextMissing(), "pdftotext is not installed (scripts/test installs poppler-utils)");
    }
    void cleanupTestCase() { fx.close(); }
    // Runs before every data row. Besides resetting the fixture and setting CurrentJK to 1, it
    // puts freshly ticked check boxes in place, so a row that unticks some of them cannot affect
    // the next row.
    void init()
    {
        fx.reset();
        CurrentJK = 1;
        // The payment kinds of report 29, all ticked as the summaries window starts.
        for (const auto kind : {summaries_controls::xW, summaries_controls::xS, summaries_controls::xN})
            PlaceSummariesControl(fx.summaries, kind, new QCheckBox)->setChecked(true);
    }

    void printsTheDemoDatabase_data()
    {
        // Each row gives the report number, a setup lambda run just before the form is created,
        // and strings that must all appear in the PDF text. Amounts use a space between thousands
        // and a comma before the decimals, as in "8 937,42".
        QTest::addColumn<int>("number");
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("7 office") << 7 << Setup([] { ReportParams.UIDl = MayPayList; ReportParams.Option = 1; })
                                  << QStringList{"Szczegółowa lista wypłat nr 1/05/2024", "Płace - maj 2024",
                                                 "Pająk Jarosław (25)", "Wynagrodzenie zasadnicze", "8 937,42", "Razem"};
        // Uses the same list as the office row, with Choice1 = 1 in place of Option = 1. Its
        // expected strings include the amount written out in words and a signature line.
        QTest::newRow("7 cash desk")
            << 7 << Setup([] { ReportParams.UIDl = MayPayList; ReportParams.Choice1 = 1; })
            << QStringList{"Do wypłaty w kasie:", "8 937,42",
                           "słownie: osiem tysięcy dziewięćset trzydzieści siedem złotych 42/100", "Sporządził(a)",
                           "Składki pracodawcy", "8 937,42 _______________"};
        // Needs no parameters beyond what init and the fixture reset leave, so its lambda is
        // empty.
        QTest::newRow("20 loans") << 20 << Setup([] {})
                                  << QStringList{"Zestawienie pożyczek", "Świątek Kacper (10)", "Pożyczka mieszkaniowa z ZFŚS",
                                                 "spłacona", "20 000,00", "10 500,00", "9 500,00"};
        QTest::newRow("22 tax threshold") << 22 << Setup([] { ReportParams.RokOd = 2024; })
                                          << QStringList{"Wykaz osób z przekroczonym I progiem podatkowyn", "2024 r.",
                                                         "Kowalczyk Agnieszka (2)", "136 848,00", "16 848,00"};
        QTest::newRow("23 ZUS limit") << 23 << Setup([] { ReportParams.RokOd = 2024; ReportParams.Flag = 1; })
                                      << QStringList{"Wykaz osób z przekroczoną podstawą do ZUS", "tylko listy zatwierdzone"};
        QTest::newRow("25 components") << 25 << Setup([] { ReportParams.Text1 = "W003,N001"; ReportParams.Sortowanie = 1; })
                                       << QStringList{"Osoby z przyznanymi składnikami płac", "Składniki płac: W003,N001",
                                                      "PROD - Produkcja", "Premia regulaminowa",
                                                      "Ekwiwalent za pranie odzieży roboczej"};
        QTest::newRow("25 one component") << 25 << Setup([] { ReportParams.Text1 = "W002"; })
                                          << QStringList{"Dodatek stażowy", "Jędrzejczak Żaneta (7)", "16", "%"};
        QTest::newRow("27 reduced health") << 27 << Setup([] { Month(2024, 1); ReportParams.MiesDo = 12; ReportParams.SP = "06R"; })
                                           << QStringList{"Wykaz osób z obniżoną składką na ubezpieczenie zdrowotne",
                                                          "styczeń - grudzień 2024 r.", "NIP: 677-214-95-38",
                                                          "oddział NFZ: 06R - Małopolski Oddział Wojewódzki NFZ"};
        QTest::newRow("28 cash") << 28 << Setup([] { Month(2024, 5); })
                                 << QStringList{"Specyfikacja gotówki do list płac", "maj 2024 r.", "Kwota wypłaty",
                                                "8 937,42", "200 X 44"};
        // Report 29 counts only the payment kinds still ticked. Unticking S and N leaves W, which
        // the heading reports as "uwzględniono: płace(W)".
        QTest::newRow("29 below the rate")
            << 29 << Setup([] {
                   Month(2024, 1);
                   // SummariesControl returns the box that init placed. That box is new for each
                   // row, so the change lasts for this row only.
                   SummariesControl(summaries_controls::xS)->setChecked(false);
                   SummariesControl(summaries_controls::xN)->setChecked(false);
               })
            // His 14 sick days of January are the employer's sick pay (Labour Code art. 92 § 1),
            // a pay component, and cut his 10 % allowance with the basic pay: 3 146,67 + 314,67
            // + 1 900,64.
            << QStringList{"Wypłaty poniżej stawki (kadry)", "księgowo:", "styczeń 2024 r.", "uwzględniono: płace(W)",
                           "Mączyński Przemysław Łukasz (5)", "5 900,00", "5 361,98"};
        QTest::newRow("54 without FP") << 54 << Setup([] { Month(2024, 5); ReportParams.Option = 6; })
                                       << QStringList{"Wykaz osób bez składek na FP", "maj / 2024 r.",
                                                      "Jędrzejczak Żaneta (7)", "13 752,00"};
        QTest::newRow("59 PIT-11 data") << 59 << Setup([] { ReportParams.RokOd = 2024; })
                                        << QStringList{"Wykaz osób z brakującymi danymi do PIT-11 (rok: 2024)",
                                                       "Sprawdź kody urzędów skarbowych", "Olszewski Sławomir Mateusz (30)", "brak"};
    }
    void printsTheDemoDatabase()
    {
        QFETCH(int, number);
        QFETCH(Setup, setup);
        QFETCH(QStringList, expected);
        // Setup must run before the factory call, so any parameter the factory or the form reads
        // is already in place.
        setup();
        std::unique_ptr<TReportForm> form = (*FindReportForm(number))();
        // Renders a 1000×760 preview and writes the PDF into the temporary directory. The expected
        // strings are checked against that PDF's text.
        PrintDemoReport(fx, *form, number, QSize(1000, 760), dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".pdf")), expected);
    }

    // The whole road: "&Tak" of the summaries window prints the cash-desk list.
    void yesPrintsTheCashDeskList()
    {
        // Covers the same list as the "7 cash desk" row, but goes through the summaries window's
        // button rather than through a factory.
        ReportParams.UIDl = MayPayList;
        fx.clickYes(7);
        // On failure, the message joins the handled errors with '|', so it shows why no preview or
        // more than one preview appeared.
        QVERIFY2(fx.previewed.size() == 1, qPrintable(fx.handledErrors.join(QLatin1Char('|'))));
        QVERIFY(fx.previewed.front().texts(0).contains(QStringLiteral("Szczegółowa lista wypłat nr 1/05/2024")));
        QVERIFY(fx.handledErrors.isEmpty());
    }
};

QTEST_MAIN(TestPayrollReportsDemo)
#include "tst_payroll_reports_demo.moc"
