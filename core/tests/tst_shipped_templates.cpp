// The templates shipped with the program, laid out over fixture data sets of the
// names and columns that the template runner binds for their report numbers:
// the employer data `frxPar`, the contract and its bill `frxZlec` (501 and 532),
// the contract list `frxZlecWyk` (511) and the bill list `frxZlecWRach` (512).

#include "core/templates_folder.h"
#include "core/tests/snapshot.h"
#include "platform/report/report_printer.h"
#include "platform/report/tests/text_fit.h"
#include "platform/report/row_source.h"
#include "platform/template/template_designer.h"
#include "platform/template/template_preview.h"
#include "platform/template/template_report.h"
#include "platform/widgets/tests/user_actions.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QToolButton>

using report::MemoryRowSource;
using templates::TemplateReport;

namespace {

// Parses the decimal text into a Currency and wraps it in a QVariant. The parse result is
// dereferenced directly, so each literal passed in must parse.
QVariant money(const char* amount) { return QVariant::fromValue(*Currency::parse(QString::fromLatin1(amount))); }
// Dates are bound as QDateTime values at midnight.
QVariant day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

// A one-row data set for frxPar holding the employer's name, address parts, tax numbers, version
// text and print date, which the templates' headers print.
MemoryRowSource employer()
{
    return MemoryRowSource({"NazwaFirmy", "Ulica", "NrDomu", "NrLokalu", "Kod", "Miasto", "NIP", "Regon", "Wersja", "DataWydruku"},
                           {{"Przedsiębiorstwo Usługowe \"Wisła\" Sp. z o.o.", "ul. Długa", "12", "3", "31-147", "Kraków",
                             "676-10-22-333", "350123456", "R27-Movitz v.1.0.0.1 / DB v.7.2", day(2024, 3, 15)}});
}

// The column order of frxZlec rows. contractRow must give its 27 values in exactly this order.
const QStringList ContractColumns = {"UIDr", "NrZlec", "Rok", "DataZlec", "Tresc", "DataOd", "DataDo", "Kwota",
                                     "Imie", "Nazwisko", "Ulica", "NrDomu", "NrLokalu", "Kod", "Miasto", "Pesel",
                                     "DataRach", "KwotaRach", "SklEm", "SklRe", "SklCh", "Koszt", "SklZdr", "ZalPod",
                                     "ZalPodPobrana", "PPK", "DoWyplaty"};

QVariantList contractRow(const QVariant& billUid, const QString& surname)
{
    // A null billUid means no bill, and every bill column from DataRach on is then a null
    // QVariant. With those values Zlecenie.fr3 prints the contract page alone.
    const bool bill = !billUid.isNull();
    return {billUid, 17, 2024, day(2024, 2, 1), "przeprowadzenie szkoleń BHP dla pracowników", day(2024, 2, 5), day(2024, 2, 29),
            money("3200"), "Łucja", surname, "ul. Żółkiewskiego", "7", "", "30-001", "Kraków", "85010112345",
            bill ? day(2024, 2, 29) : QVariant(), bill ? money("3200") : QVariant(), bill ? money("312.32") : QVariant(),
            bill ? money("48") : QVariant(), bill ? money("78.40") : QVariant(), bill ? money("552.26") : QVariant(),
            bill ? money("249.01") : QVariant(), bill ? money("209") : QVariant(), bill ? money("209") : QVariant(),
            bill ? money("64") : QVariant(), bill ? money("2239.27") : QVariant()};
}

// Joins all page texts with '|', so a test can look for a label and its value side by side as
// "label|value".
QString allTexts(const report::PageDocument& document) { return document.allTexts().join(u'|'); }

} // namespace

class TstShippedTemplates : public QObject {
    Q_OBJECT
    QTemporaryDir folder;

    // On failure, QCOMPARE returns only from this helper. The calling test carries on and reports
    // its own later failures.
    void load(TemplateReport& report, const QString& name)
    {
        QCOMPARE(report.loadFromFile(QDir(folder.path()).filePath(name)), TemplateReport::LoadState::Loaded);
    }

private Q_SLOTS:
    // Installing must give one entry per shipped name, so any template that fails to install fails
    // the run before any test function.
    void initTestCase() { QCOMPARE(InstallShippedTemplates(folder.path()).size(), ShippedTemplateNames().size()); }

    void everyShippedTemplateLoads()
    {
        // Each of these named templates must be among the shipped ones. QVERIFY2 prints the name
        // that is missing.
        const QStringList shipped = ShippedTemplateNames();
        for (const char* name : {"RachunekZL.fr3", "WRzlecenie.fr3", "WUzlecenie.fr3", "Zlecenie.fr3"})
            QVERIFY2(shipped.contains(QLatin1String(name)), name);
        for (const char* name : {"ZusERP7.fr3", "ZusRp7.fr3", "ZusZ3.fr3"})
            QVERIFY2(shipped.contains(QLatin1String(name)), name);
        for (const char* name : {"Pit_11.fr3", "Pit_40.fr3"})
            QVERIFY2(shipped.contains(QLatin1String(name)), name);
        // Every shipped template must load and carry no script.
        for (const QString& name : ShippedTemplateNames()) {
            TemplateReport report;
            QCOMPARE(report.loadFromFile(QDir(folder.path()).filePath(name)), TemplateReport::LoadState::Loaded);
            QVERIFY(!report.model().hasScript);
        }
    }

    // 501: the contract alone, or the contract with its bill on a second page.
    void contractPrintsItsBillOnlyWhenOneIsBound_data()
    {
        // A null QVariant leaves the bill unbound, while a bill UID string adds the bill page and
        // turns one page into two.
        QTest::addColumn<QVariant>("billUid");
        QTest::addColumn<int>("pages");
        QTest::newRow("contract alone") << QVariant() << 1;
        QTest::newRow("contract with its bill") << QVariant("{3F2504E0-4F89-11D3-9A0C-0305E82C3301}") << 2;
    }
    void contractPrintsItsBillOnlyWhenOneIsBound()
    {
        QFETCH(QVariant, billUid);
        QFETCH(int, pages);
        TemplateReport report;
        load(report, "Zlecenie.fr3");
        report.clearVariables();
        MemoryRowSource par = employer();
        MemoryRowSource contract(ContractColumns, {contractRow(billUid, "Wiśniewska")});
        report.setDataSet("frxPar", &par);
        report.setDataSet("frxZlec", &contract);
        // par and contract are passed by address and stay alive until after prepare.
        const report::PageDocument document = report.prepare();
        QCOMPARE(int(document.pages.size()), pages);
        const QString contractPage = document.texts(0).join(u'|');
        // "Strona 1 z " stops before the page count, so the same check holds for both the one-page
        // and the two-page row.
        for (const char* expected : {"Przedsiębiorstwo Usługowe \"Wisła\" Sp. z o.o.", "ul. Długa 12/3, 31-147 Kraków",
                                     "Kraków, dnia 15-03-2024", "UMOWA ZLECENIE nr 17/2024",
                                     "zawarta w dniu 01-02-2024 w miejscowości Kraków pomiędzy:",
                                     "Zleceniodawca zleca, a Zleceniobiorca przyjmuje do wykonania: przeprowadzenie szkoleń BHP dla pracowników.",
                                     "Zlecenie zostanie wykonane w okresie od 05-02-2024 do 29-02-2024.",
                                     "Strona 1 z " })
            QVERIFY2(contractPage.contains(QString::fromUtf8(expected)), qPrintable(contractPage));
        // The person's flat number is empty, and the expected text has no slash after the house
        // number. The '|' shows that the PESEL value is a separate text from its label.
        QVERIFY2(contractPage.contains("Łucja Wiśniewska, zamieszkałą/zamieszkałym: ul. Żółkiewskiego 7, 30-001 Kraków, PESEL|85010112345"),
                 qPrintable(contractPage));
        // The bound 3200 prints with a space between thousands and two decimals, as 3 200,00.
        QVERIFY(contractPage.contains("wynagrodzenie w kwocie 3 200,00 zł brutto"));
        if (pages == 2) {
            const QString billPage = document.texts(1).join(u'|');
            // The expected payout 2 239,27 matches the bound DoWyplaty and also 3200 − 312.32 − 48
            // − 78.40 − 249.01 − 209 − 64. The other checked values are the bound KwotaRach,
            // ZalPod and PPK.
            for (const char* expected : {"RACHUNEK z dnia 29-02-2024", "do umowy zlecenia nr 17/2024 z dnia 01-02-2024",
                                         "Wynagrodzenie brutto|3 200,00", "Zaliczka na podatek dochodowy|209,00",
                                         "Wpłata do PPK|64,00", "Do wypłaty|2 239,27", "Strona 2 z 2"})
                QVERIFY2(billPage.contains(QString::fromUtf8(expected)), qPrintable(billPage));
        }
        // Only the two-page case is snapshot, because snapshotPreviewAndDesigner pages forward to
        // a second page and expects "Strona 2 z 2".
        if (pages == 2)
            snapshotPreviewAndDesigner(report);
    }

    // 532: the bills of a payroll list, one a page.
    void billsOfAListPrintOneAPage()
    {
        TemplateReport report;
        load(report, "RachunekZL.fr3");
        MemoryRowSource par = employer();
        // Two rows bound to frxZlec in RachunekZL.fr3 give two pages, one bill each, and the
        // footer of the second page counts both pages.
        MemoryRowSource bills(ContractColumns, {contractRow("{1}", "Nowak"), contractRow("{2}", "Zając")});
        report.setDataSet("frxPar", &par);
        report.setDataSet("frxZlec", &bills);
        const report::PageDocument document = report.prepare();
        QCOMPARE(int(document.pages.size()), 2);
        QVERIFY(document.texts(0).join(u'|').contains("Łucja Nowak"));
        QVERIFY(document.texts(1).join(u'|').contains("Łucja Zając"));
        QVERIFY(document.texts(1).join(u'|').contains("Strona 2 z 2"));
    }

    // 511 and 512: lists with a row per contract or bill and the sums at the end.
    void listsPrintARowEachAndTheirSums_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("dataSet");
        QTest::addColumn<QStringList>("expected");
        // The first row's amount is 1000.50 and the 59 others are 1000.49, so the sum is 1000.50 +
        // 59 × 1000.49 = 60 029,41. Row 60 has NrZlec 17 + 59 = 76.
        QTest::newRow("contracts") << "WUzlecenie.fr3" << "frxZlecWyk"
                                   << QStringList{"WYKAZ UMÓW ZLECEŃ", "1|17/2024|01-02-2024|Nowak Jan|szkolenie BHP|05-02-2024 - 29-02-2024|1 000,50",
                                                  "60|76/2024", "Razem (60 poz.)|60 029,41"};
        QTest::newRow("bills") << "WRzlecenie.fr3" << "frxZlecWRach"
                               << QStringList{"WYKAZ RACHUNKÓW DO UMÓW ZLECEŃ", "1|17/2024|29-02-2024|Nowak Jan|1 000,50|137,17|172,67|75,00|615,66",
                                              "Razem (60 poz.)|60 029,41|8 230,20|10 360,20|4 500,00|36 939,60"};
    }
    void listsPrintARowEachAndTheirSums()
    {
        QFETCH(QString, file);
        QFETCH(QString, dataSet);
        QFETCH(QStringList, expected);
        TemplateReport report;
        load(report, file);
        MemoryRowSource par = employer();
        MemoryRowSource rows({"NrZlec", "Rok", "DataZlec", "DataRach", "Osoba", "Tresc", "DataOd", "DataDo", "Kwota", "KwotaRach",
                              "SklSpol", "Koszt", "ZalPod", "DoWyplaty"});
        // The first row differs in name and amount so it can be picked out. Sixty rows fill more
        // than one page, so the sums are found across pages.
        for (int i = 0; i < 60; ++i)
            rows.appendRow({17 + i, 2024, day(2024, 2, 1), day(2024, 2, 29), i ? QString("Osoba %1").arg(i) : QString("Nowak Jan"),
                            "szkolenie BHP", day(2024, 2, 5), day(2024, 2, 29), money(i ? "1000.49" : "1000.50"),
                            money(i ? "1000.49" : "1000.50"), money("137.17"), money("172.67"), money("75"), money("615.66")});
        report.setDataSet("frxPar", &par);
        report.setDataSet(dataSet, &rows);
        const report::PageDocument document = report.prepare();
        QVERIFY(document.pages.size() >= 2);
        const QString texts = allTexts(document);
        for (const QString& text : expected)
            QVERIFY2(texts.contains(text), qPrintable(text + "  <-  " + texts.left(3000)));
        report::ReportPrinter printer;
        printer.setDocument(document);
        templates::TemplatePreviewDialog preview(printer);
        preview.resize(1000, 1100);
        preview.show();
        // The snapshot is named from the file name up to its first dot, so "WUzlecenie.fr3" gives
        // "shipped-WUzlecenie".
        SaveSnapshot(&preview, "shipped-" + file.section('.', 0, 0));
    }

    // A long name and contents go on in further lines of a taller row: nothing
    // is cut, and the rows below move down.
    void listsPrintLongTextsWhole_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("dataSet");
        QTest::addColumn<QStringList>("whole");
        // These texts are long enough to need wrapping in their list columns.
        const QString name = QStringLiteral("Wierzbicka-Żółtowska Małgorzata Aleksandra");
        const QString contents = QStringLiteral("przeprowadzenie szkoleń okresowych BHP dla pracowników "
                                                "administracyjno-biurowych oddziału w Krakowie");
        QTest::newRow("contracts") << "WUzlecenie.fr3" << "frxZlecWyk" << QStringList{name, contents, "Nowak Jan"};
        QTest::newRow("bills") << "WRzlecenie.fr3" << "frxZlecWRach" << QStringList{name, "Nowak Jan"};
    }
    void listsPrintLongTextsWhole()
    {
        QFETCH(QString, file);
        QFETCH(QString, dataSet);
        QFETCH(QStringList, whole);
        TemplateReport report;
        load(report, file);
        MemoryRowSource par = employer();
        MemoryRowSource rows({"NrZlec", "Rok", "DataZlec", "DataRach", "Osoba", "Tresc", "DataOd", "DataDo", "Kwota", "KwotaRach",
                              "SklSpol", "Koszt", "ZalPod", "DoWyplaty"});
        // The seven-digit amount prints as 1 234 567,89 and checks that the money columns fit
        // their widest value.
        rows.appendRow({1017, 2024, day(2024, 2, 1), day(2024, 2, 29), whole[0], whole.value(1, "szkolenie"), day(2024, 2, 5),
                        day(2024, 2, 29), money("1234567.89"), money("1234567.89"), money("137.17"), money("172.67"),
                        money("75"), money("615.66")});
        // A short second row follows the tall one, so the check also sees whether the rows below
        // still print whole.
        rows.appendRow({18, 2024, day(2024, 2, 1), day(2024, 2, 29), "Nowak Jan", "szkolenie", day(2024, 2, 5), day(2024, 2, 29),
                        money("10"), money("10"), money("1"), money("1"), money("1"), money("7")});
        report.setDataSet("frxPar", &par);
        report.setDataSet(dataSet, &rows);
        const report::PageDocument document = report.prepare();
        // A wrapped text prints a line a text; the words between are what counts.
        const QString texts = allTexts(document).remove(u'|').remove(u' ');
        // Each expected text has its spaces removed in the same way before the search.
        for (const QString& text : whole)
            QVERIFY2(texts.contains(QString(text).remove(u' ')), qPrintable(text + "  <-  " + allTexts(document)));
        // cutTexts lists the texts the layout did not fit, and any entry means something was
        // clipped.
        const QStringList cut = report_test::cutTexts(document);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        report::ReportPrinter printer;
        printer.setDocument(document);
        templates::TemplatePreviewDialog preview(printer);
        preview.resize(1000, 1100);
        preview.show();
        SaveSnapshot(&preview, "shipped-long-" + file.section('.', 0, 0));
    }

private:
    // Shows the prepared two-page contract in the preview and pages to the bill with the ">"
    // button. It then opens the template in the designer and saves a snapshot at each step.
    void snapshotPreviewAndDesigner(TemplateReport& report)
    {
        report::ReportPrinter printer;
        printer.exportFilters = templates::templateExportFilters();
        printer.setDocument(report.prepare());
        templates::TemplatePreviewDialog preview(printer);
        preview.resize(1000, 1100);
        preview.show();
        SaveSnapshot(&preview, "shipped-zlecenie-preview");
        QTest::mouseClick(user::button(&preview, QStringLiteral(">")), Qt::LeftButton);
        // After one click on ">", the page label reads the second of two pages.
        QCOMPARE(preview.pageText(), QString("Strona 2 z 2"));
        SaveSnapshot(&preview, "shipped-zlecenie-bill");
        templates::TemplateDesigner designer(report);
        designer.resize(1400, 900);
        designer.show();
        // The designer is snapshot only after it is exposed, so the image shows it drawn.
        QVERIFY(QTest::qWaitForWindowExposed(&designer));
        SaveSnapshot(&designer, "shipped-zlecenie-designer");
    }
};

QTEST_MAIN(TstShippedTemplates)
#include "tst_shipped_templates.moc"
