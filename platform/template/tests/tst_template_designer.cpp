/*
 * Drives the template designer and the print preview through their widgets as a user would, using
 * a small list template written fresh into a temporary folder before each test. Each test loads
 * that file into a TemplateReport and binds twelve rows to the data set DS. It then edits,
 * previews, exports or closes windows, and checks the laid-out texts, the files written and the
 * notes logged. The temporary folder lives as long as the test object, so files one test leaves
 * behind are seen by the tests that run after it in slot order.
 */
#include "platform/report/preview_widget.h"
#include "platform/report/row_source.h"
#include "platform/template/template_designer.h"
#include "platform/template/template_preview.h"
#include "platform/template/template_report.h"
#include "platform/widgets/tests/user_actions.h"
#include "template_fixtures.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

using namespace templates;

namespace {

// The template has one page with three parts: a title showing the variable Tytul, a data band over
// DS with the memos Osoba and Kwota, and a page footer with page numbers. The tests look up Osoba
// and Kwota by name in the designer's structure tree. The overflow test rewrites Kwota's exact
// Text attribute with QByteArray::replace, so if that attribute changes here, the replace silently
// does nothing.
const QByteArray ListTemplate =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><TfrxReport Version=\"6.9\"><Datasets><item DataSet=\"DS\" DataSetName=\"DS\"/></Datasets>"
    "<Variables><item Name=\"Tytul\" Value=\"'Lista płac'\"/></Variables>"
    "<TfrxReportPage Name=\"Page1\" PaperWidth=\"210\" PaperHeight=\"100\">"
    "<TfrxReportTitle Name=\"ReportTitle1\" Height=\"30\"><TfrxMemoView Name=\"Naglowek\" Width=\"400\" Height=\"24\" Font.Height=\"-19\" Font.Style=\"1\" Text=\"[Tytul]\"/></TfrxReportTitle>"
    "<TfrxMasterData Name=\"MasterData1\" Top=\"60\" Height=\"22\" DataSetName=\"DS\">"
    "<TfrxMemoView Name=\"Osoba\" Width=\"300\" Height=\"20\" Frame.Typ=\"15\" Text=\"Osoba: \"/>"
    "<TfrxMemoView Name=\"Kwota\" Left=\"300\" Width=\"120\" Height=\"20\" Frame.Typ=\"15\" HAlign=\"haRight\" Text=\"[DS.&#34;Kwota&#34;]\" DisplayFormat.Kind=\"fkNumeric\" DisplayFormat.FormatStr=\"%2.2n\"/>"
    "</TfrxMasterData>"
    "<TfrxPageFooter Name=\"PageFooter1\" Top=\"200\" Height=\"20\"><TfrxMemoView Name=\"Strona\" Width=\"700\" Height=\"18\" HAlign=\"haRight\" Text=\"Strona [Page#] z [TotalPages#]\"/></TfrxPageFooter>"
    "</TfrxReportPage></TfrxReport>";

// Builds twelve rows of Nazwisko and Kwota. Amounts are scaled by 10 000, as the fixed context's
// Kwota of 12345678 = 1234,5678 shows. Row 1 therefore holds 1234500000, which is 123450,0000 and
// prints as "123 450,00". Each later row adds 1000 scaled, which is 0,1.
report::MemoryRowSource people() {
    report::MemoryRowSource rows({QStringLiteral("Nazwisko"), QStringLiteral("Kwota")});
    for (int i = 0; i < 12; ++i)
        rows.appendRow(QVariantList{QStringLiteral("Nowak %1").arg(i + 1), QVariant::fromValue(Currency::fromScaled(1234500000LL + i * 1000))});
    return rows;
}

// Walks the whole tree in display order and returns the first item whose first-column text starts
// with the prefix. It returns null when nothing matches, and callers QVERIFY that before clicking.
QTreeWidgetItem* itemNamed(QTreeWidget* tree, const QString& prefix) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0).startsWith(prefix))
            return *it;
    return nullptr;
}

void clickItem(QTreeWidget* tree, QTreeWidgetItem* item) {
    // The tree scrolls first because visualItemRect only lies inside the viewport for a visible
    // item. A click at the centre of an item scrolled out of view would land elsewhere.
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

}  // namespace

class TstTemplateDesigner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest calls init before every test function, so each test starts from ListTemplate again
    // even after an earlier test overwrote the file.
    void init();
    void designerEditsInsertsPreviewsAndSaves();
    void previewPagesAndExports_data();
    void previewPagesAndExports();
    void modalPreviewAndDesignerReturnWhenClosed();
    void amountOverflowIsToldAndTheTemplateCanBeMended();

private:
    void writeTemplate(const QByteArray& text);

    // One temporary folder serves the whole run: files written by one test stay there for the
    // tests that follow.
    QTemporaryDir m_folder;
    QString m_path;
};

void TstTemplateDesigner::init() {
    m_path = m_folder.filePath(QStringLiteral("Lista.fr3"));
    writeTemplate(ListTemplate);
}

void TstTemplateDesigner::writeTemplate(const QByteArray& text) {
    QFile file(m_path);
    // QVERIFY inside a helper returns from the helper only. A failed open is recorded as a
    // failure, but init or the calling test goes on running.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

void TstTemplateDesigner::designerEditsInsertsPreviewsAndSaves() {
    TemplateReport report;
    QCOMPARE(report.loadFromFile(m_path), TemplateReport::LoadState::Loaded);
    report::MemoryRowSource rows = people();
    report.setDataSet(QStringLiteral("DS"), &rows);
    TemplateDesigner designer(report);
    designer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&designer));
    // The designer lays the report out as soon as it is shown, so the title memo already shows the
    // value of Tytul rather than the bracketed name.
    QVERIFY(designer.previewDocument().allTexts().contains(QStringLiteral("Lista płac")));

    // The memo chosen in the tree, its text edited in the property table.
    QTreeWidgetItem* memo = itemNamed(designer.structure(), QStringLiteral("Osoba"));
    QVERIFY(memo);
    clickItem(designer.structure(), memo);
    QCOMPARE(designer.selectedNode()->attribute(u"Name"), QStringLiteral("Osoba"));
    QTableWidget* properties = designer.properties();
    const QList<QTableWidgetItem*> text = properties->findItems(QStringLiteral("Text"), Qt::MatchExactly);
    QCOMPARE(text.size(), 1);
    // Setting the value cell writes the attribute to the selected node at once. The preview texts
    // read on the next line change without any further call.
    properties->item(text.front()->row(), 1)->setText(QStringLiteral("Pracownik: "));
    QVERIFY2(designer.previewDocument().allTexts().contains(QStringLiteral("Pracownik: ")), qPrintable(designer.previewDocument().allTexts().join(u'|')));
    // A property the memo did not have, added in the last row.
    const int added = properties->rowCount() - 1;
    // The table ends with an empty row for a new property. Filling in its name and value adds the
    // attribute to the node and appends another empty row, which the row count then checks.
    properties->item(added, 0)->setText(QStringLiteral("Font.Style"));
    properties->item(added, 1)->setText(QStringLiteral("1"));
    QCOMPARE(designer.selectedNode()->attribute(u"Font.Style"), QStringLiteral("1"));
    QCOMPARE(properties->rowCount(), added + 2);

    // A column of the bound data set inserted into the chosen text.
    QTreeWidgetItem* column = itemNamed(designer.fields(), QStringLiteral("Nazwisko"));
    QVERIFY(column);
    clickItem(designer.fields(), column);
    // The insert button adds a reference to the column chosen in the fields tree to the end of the
    // selected memo's Text. The reference is written as DS."Nazwisko", and the preview then prints
    // row 1's value.
    QTest::mouseClick(user::button(&designer, QStringLiteral("Wstaw do tekstu")), Qt::LeftButton);
    QCOMPARE(designer.selectedNode()->attribute(u"Text"), QStringLiteral("Pracownik: [DS.\"Nazwisko\"]"));
    const QStringList texts = designer.previewDocument().allTexts();
    QVERIFY2(texts.contains(QStringLiteral("Pracownik: Nowak 1")), qPrintable(texts.join(u'|')));
    // This is row 1's Kwota, 1234500000 scaled, printed with the memo's %2.2n format: a blank
    // between thousands and a decimal comma.
    QVERIFY(texts.contains(QStringLiteral("123 450,00")));
    // The twelve rows do not fit on one page, so the preview has two, and its > and < buttons move
    // between them.
    QCOMPARE(designer.preview()->pageCount(), 2);
    QTest::mouseClick(user::button(&designer, QStringLiteral(">")), Qt::LeftButton);
    QCOMPARE(designer.preview()->pageNumber(), 2);
    QTest::mouseClick(user::button(&designer, QStringLiteral("<")), Qt::LeftButton);
    QCOMPARE(designer.preview()->pageNumber(), 1);
    saveSnapshot(&designer, QStringLiteral("template-designer"));

    // Saving writes back to the same path. In the reloaded model, the data band is the second band
    // of page 1 and Osoba is its first object.
    QTest::mouseClick(user::button(&designer, QStringLiteral("Zapisz")), Qt::LeftButton);
    QVERIFY(designer.saved());
    QVERIFY(user::shows(&designer, QStringLiteral("Zapisano: ") + QDir::toNativeSeparators(m_path)));
    const Template reloaded = Template::fromFile(m_path);
    QCOMPARE(reloaded.pages.at(0).bands.at(1).objects.at(0).text, QStringLiteral("Pracownik: [DS.\"Nazwisko\"]"));
    // No backup or temporary file is left beside the template. This holds only while this test
    // runs before previewPagesAndExports, which writes eksport into the same folder.
    QCOMPARE(QDir(m_folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("Lista.fr3")});
}

// Each row names an export by its extension and gives bytes the exported file must start with
// (PDF, xlsx) or must contain somewhere (text, CSV).
void TstTemplateDesigner::previewPagesAndExports_data() {
    QTest::addColumn<QString>("filter");  // its extension
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("PDF") << "pdf" << QByteArray("%PDF");
    QTest::newRow("RTF") << "rtf" << QByteArray("{\\rtf");
    QTest::newRow("text") << "txt" << QByteArray("Lista p\xB3" "ac");
    QTest::newRow("Excel") << "xlsx" << QByteArray("PK");
    QTest::newRow("CSV") << "csv" << QByteArray("Lista p\xB3" "ac");
}

void TstTemplateDesigner::previewPagesAndExports() {
    QFETCH(QString, filter);
    QFETCH(QByteArray, start);
    TemplateReport report;
    report.loadFromFile(m_path);
    report::MemoryRowSource rows = people();
    report.setDataSet(QStringLiteral("DS"), &rows);
    report::ReportPrinter printer;
    // The dialog offers the formats from templateExportFilters. The test picks from that same list
    // by extension, so a format missing from it fails at the check on chosen.
    printer.exportFilters = templateExportFilters();
    printer.setDocument(report.prepare());
    QCOMPARE(printer.pageCount(), 2);
    TemplatePreviewDialog dialog(printer);
    dialog.show();
    // pageText shows the footer memo, whose [Page#] and [TotalPages#] are filled in for each page.
    QCOMPARE(dialog.pageText(), QStringLiteral("Strona 1 z 2"));
    QTest::mouseClick(user::button(&dialog, QStringLiteral(">")), Qt::LeftButton);
    QCOMPARE(dialog.pageText(), QStringLiteral("Strona 2 z 2"));
    // The |< button returns to page 1 before the PDF row takes its snapshot.
    QTest::mouseClick(user::button(&dialog, QStringLiteral("|<")), Qt::LeftButton);
    if (filter == QLatin1String("pdf"))
        saveSnapshot(&dialog, QStringLiteral("template-preview"));

    const QString path = m_folder.filePath(QStringLiteral("eksport"));
    // This replaces the file dialog, so every export goes to eksport in the test folder whatever
    // the format's extension.
    dialog.chooseExportFile = [&](const report::ExportFilter&) { return path; };
    const auto chosen = std::find_if(printer.exportFilters.begin(), printer.exportFilters.end(),
                                     [&filter](const report::ExportFilter& offered) { return offered.extension == filter; });
    QVERIFY(chosen != printer.exportFilters.end());
    dialog.exportAs(*chosen);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const bool binary = filter == QLatin1String("xlsx") || filter == QLatin1String("pdf");
    // The start is checked for xlsx and PDF, which are binary. Text and CSV exports are searched
    // anywhere for the title; on failure, the first 40 bytes are printed.
    QVERIFY2(binary ? bytes.startsWith(start) : bytes.contains(start), bytes.left(40).constData());
    if (filter == QLatin1String("csv"))
        QVERIFY(bytes.contains(";123450,00")); // an amount as a spreadsheet reads it, without thousands blanks
}

// showPreview and design both run modal loops. A zero-delay timer queued just before each call
// fires inside that loop. It finds the visible top-level window whose title starts with the given
// text and clicks its Zamknij button, so the call returns.
void TstTemplateDesigner::modalPreviewAndDesignerReturnWhenClosed() {
    TemplateReport report;
    report.loadFromFile(m_path);
    report::MemoryRowSource rows = people();
    report.setDataSet(QStringLiteral("DS"), &rows);
    auto closeWhenShown = [](const QString& titleStart) {
        QTimer::singleShot(0, [titleStart] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->windowTitle().startsWith(titleStart) && w->isVisible())
                    QTest::mouseClick(user::button(w, QStringLiteral("Zamknij")), Qt::LeftButton);
        });
    };
    closeWhenShown(QStringLiteral("Podgląd wydruku"));
    report.showPreview();
    closeWhenShown(QStringLiteral("Edycja wydruku"));
    // The designer, closed by Zamknij without saving, makes design() return false.
    QVERIFY(!report.design());
}

// An amount beyond the range of amounts in a memo's expression: the designer still
// opens and lays the page out, the note names the expression, the memo stays
// empty, and the expression mended in the designer prints the amount.
void TstTemplateDesigner::amountOverflowIsToldAndTheTemplateCanBeMended() {
    // Multiplying by 10^14 takes row 1's scaled 1234500000 to about 1,2 * 10^23, far past the
    // largest qint64 (about 9,2 * 10^18).
    QByteArray overflowing = ListTemplate;
    overflowing.replace("Text=\"[DS.&#34;Kwota&#34;]\"", "Text=\"[&lt;DS.&#34;Kwota&#34;&gt; * 100000000000000]\"");
    writeTemplate(overflowing);

    TemplateReport report;
    QCOMPARE(report.loadFromFile(m_path), TemplateReport::LoadState::Loaded);
    report::MemoryRowSource rows = people();
    report.setDataSet(QStringLiteral("DS"), &rows);
    QStringList notes;
    report.log = [&notes](const QString& note) { notes << note; };
    TemplateDesigner designer(report);
    designer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&designer));

    // The note quotes the expression with the XML entities of the file decoded, as the designer
    // shows it.
    const QString overflow = QStringLiteral("Wynik wyrażenia \"<DS.\"Kwota\"> * 100000000000000\" przekracza zakres kwot; "
                                            "pole pozostaje puste.");
    QVERIFY2(notes.contains(overflow), qPrintable(notes.join(u'|')));
    // This pattern matches any text shaped like an amount printed with %2.2n. None may appear
    // while Kwota overflows, because the memo stays empty.
    const QRegularExpression amount(QStringLiteral("^[0-9 ]+,[0-9]{2}$"));
    QStringList texts = designer.previewDocument().allTexts();
    QVERIFY(texts.contains(QStringLiteral("Lista płac")));
    QVERIFY2(texts.filter(amount).isEmpty(), qPrintable(texts.join(u'|')));

    QTreeWidgetItem* memo = itemNamed(designer.structure(), QStringLiteral("Kwota"));
    QVERIFY(memo);
    clickItem(designer.structure(), memo);
    QTableWidget* properties = designer.properties();
    const QList<QTableWidgetItem*> text = properties->findItems(QStringLiteral("Text"), Qt::MatchExactly);
    QCOMPARE(text.size(), 1);
    // The mended expression multiplies by 100 only. Row 1 gives 123450 * 100 = 12345000, printed
    // as "12 345 000,00" with the memo's format.
    properties->item(text.front()->row(), 1)->setText(QStringLiteral("[<DS.\"Kwota\"> * 100]"));
    texts = designer.previewDocument().allTexts();
    QVERIFY2(texts.contains(QStringLiteral("12 345 000,00")), qPrintable(texts.join(u'|')));
}

QTEST_MAIN(TstTemplateDesigner)
#include "tst_template_designer.moc"
