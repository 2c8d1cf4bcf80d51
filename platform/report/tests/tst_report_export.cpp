/*
 * Exercises the report exporters and the saved-report loader against generated and hand-built page
 * documents. initTestCase generates one multi-page document into m_doc, and the read-back tests
 * write it to a file in the temporary directory m_dir. They then parse that file back (CSV, text,
 * HTML, XLSX through unzip, RTF, PDF through pdftotext) and compare it with the rows or texts the
 * document yields itself. Builder functions make single-page fixtures whose CSV and XLSX cells are
 * checked one by one. Data-driven tests cover failed writes, file permissions, filter order and
 * extensions, damaged or out-of-limits saved files, and bounded output for extreme numbers.
 */
#include "platform/report/report_export.h"
#include "platform/format/value_format.h"
#include "platform/report/report_generator.h"
#include "platform/files/tests/file_fixtures.h"
#include "report_fixture.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QStringDecoder>
#include <QtCore/QTemporaryDir>
#include <QtCore/QXmlStreamReader>
#include <QtTest/QtTest>

using namespace report;

// Registering PageDocument lets csvTotalsStandUnderTheirAmounts pass whole documents through a
// QTest data column and read them back with QFETCH.
Q_DECLARE_METATYPE(report::PageDocument)

class TestReportExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs each private slot as a test, initTestCase once before all others, and each slot
    // ending in _data supplies the rows for the slot of the same name without that suffix.
    void initTestCase();
    void csvReadsBack();
    void csvKeepsTextsUnderTheirItems();
    void csvTotalsStandUnderTheirAmounts_data();
    void csvTotalsStandUnderTheirAmounts();
    void textReadsBack();
    void htmlReadsBack();
    void xlsxReadsBack();
    void xlsxCellTypesAndFormats_data();
    void xlsxCellTypesAndFormats();
    void xlsxStoresRowNumbersAndAmountsAsNumbers();
    void wrappedTextsExportWhole();
    void rtfReadsBack();
    void pdfReadsBack();
    void pngHasThePageSize();
    void savedReportLoadsBackIdentical();
    void damagedReportIsRefused_data();
    void damagedReportIsRefused();
    void csvQuotesWhereNeeded_data();
    void csvQuotesWhereNeeded();
    void failedWriteLeavesTheOldFile_data();
    void failedWriteLeavesTheOldFile();
    void everyFileIsItsOwnersOnly_data();
    void everyFileIsItsOwnersOnly();
    void filtersKeepOneOrder();
    void typedExtensionNamesTheFilter_data();
    void typedExtensionNamesTheFilter();
    void untrustedNumbersStayBounded_data();
    void untrustedNumbersStayBounded();
    void outOfLimitsDocumentSavesAndLoadsBack();
    void damagedFilesAreRefusedOrBounded_data();
    void damagedFilesAreRefusedOrBounded();

private:
    // Every file the tests write lands in the temporary directory, which QTemporaryDir removes
    // when the test object is destroyed.
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Texts of the document row by row, cells left to right, multi-line texts on one line.
    QList<QStringList> documentRows() const;
    // The same as a CSV file holds them: amounts without the blanks between their digits.
    QList<QStringList> csvRows() const;
    // Each text of the document occurs in the haystack, in reading order.
    void verifyInOrder(const QString& haystack, bool normaliseBlanks = false) const;

    // Created with the test object; initTestCase verifies that it is valid before any test writes
    // into it.
    QTemporaryDir m_dir;
    // Generated once in initTestCase and only read by the tests afterwards, so every read-back
    // test sees the same pages.
    PageDocument m_doc;
};

namespace {

// The CSV and text exports are read as Windows-1250, so Polish letters are compared only after
// decoding; a wrong code page shows up as a mismatch.
QString decode1250(const QByteArray& bytes) {
    QStringDecoder decoder("windows-1250");
    return decoder.decode(bytes);
}

// The open result is not checked, so a file that cannot be opened reads as an empty array, which
// the callers' comparisons then reject.
QByteArray readAll(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Puts a multi-line text on one line, with each line break replaced by a blank: "pierwsza
// linia\ndruga linia" becomes "pierwsza linia druga linia".
QString oneLine(QString s) {
    return s.replace(u'\n', u' ');
}

// Splits one CSV line on sep and honours double quotes: inside quotes the separator is plain text
// and a doubled quote yields one quote. A quote outside quotes starts a quoted run anywhere in the
// field. Trace: "a;""b""";c gives the fields a;"b" and c.
QStringList parseCsvLine(const QString& line, QChar sep) {
    QStringList fields;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            // A pair of quotes inside a quoted run is one escaped quote; i steps over the second
            // quote so that it does not close the run.
            if (c == u'"' && i + 1 < line.size() && line.at(i + 1) == u'"') {
                current += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                current += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == sep) {
            fields << current;
            current.clear();
        } else {
            current += c;
        }
    }
    // The last field is pushed after the loop, so an empty line gives one empty field and a
    // trailing separator gives a trailing empty field.
    fields << current;
    return fields;
}

// Runs the external unzip tool with -p, which prints one archive entry to standard output. If the
// tool is missing or the entry is absent, the result is empty and the XML readers below find
// nothing.
QByteArray unzipEntry(const QString& archive, const QString& entry) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, entry});
    unzip.waitForFinished();
    return unzip.readAllStandardOutput();
}

constexpr int ReportFile = -1;  // the report file itself, not an export

// Dispatches a format code taken from addFormatRows: ReportFile saves the document itself, and any
// other code is cast back to ExportFormat for exportDocument.
void writeAs(int format, const PageDocument& doc, const QString& path) {
    if (format == ReportFile)
        doc.saveToFile(path);
    else
        exportDocument(doc, ExportFormat(format), path);
}

// One data row for the saved report plus one row for each standard export filter, named by its
// extension. This runs the write and permission tests for the report file and every export format
// alike.
void addFormatRows() {
    QTest::addColumn<int>("format");
    QTest::newRow("report file") << ReportFile;
    for (const ExportFilter& filter : standardExportFilters())
        QTest::newRow(qPrintable(filter.extension)) << int(filter.format);
}

// A text of a page-document fixture.
Primitive textAt(qreal left, qreal top, qreal width, const QString& text, QVariant value = {},
                 Qt::Alignment alignment = Qt::AlignLeft) {
    // Every fixture text is 15 units high. AlignTop is always added to the horizontal alignment
    // before it is stored as quint16. value carries the typed value behind the printed text, for
    // example 4200.0 behind "4 200,00".
    Primitive p;
    p.rect = QRectF(left, top, width, 15);
    p.text = text;
    p.value = value;
    p.alignment = quint16(alignment | Qt::AlignTop);
    return p;
}

// A pay list as the reports print it: a centred title, headings, two detail
// lines with four items, a totals line and a line with one amount.
PageDocument payListDocument() {
    PageDocument doc;
    // A4 portrait, converted from millimetres with unitsFromMm like the other fixtures.
    doc.pageSize = QSizeF(unitsFromMm(210), unitsFromMm(297));
    doc.fonts.push_back(FontSpec{});
    const Qt::Alignment right = Qt::AlignRight;
    // The totals start at 265 and 365 with width 105, five units left of the amount columns at 270
    // and 370. The total's value 7948.879999999998 carries a binary remainder while its text
    // prints 7 948,88. The last caption starts at 70, in the name column.
    doc.pages.push_back(Page{{
        textAt(0, 20, 700, QStringLiteral("Lista płac"), {}, Qt::AlignHCenter),
        textAt(40, 50, 30, QStringLiteral("Lp")), textAt(70, 50, 200, QStringLiteral("Nazwisko i imię")),
        textAt(270, 50, 100, QStringLiteral("Brutto"), {}, right), textAt(370, 50, 100, QStringLiteral("Netto"), {}, right),
        textAt(40, 70, 30, QStringLiteral("1"), 1), textAt(70, 70, 200, QStringLiteral("Kowalski Jan")),
        textAt(270, 70, 100, QStringLiteral("4 200,00"), 4200.0, right), textAt(370, 70, 100, QStringLiteral("3 050,12"), 3050.12, right),
        textAt(40, 90, 30, QStringLiteral("2"), 2), textAt(70, 90, 200, QStringLiteral("Nowak Anna")),
        textAt(270, 90, 100, QStringLiteral("3 748,88"), 3748.88, right), textAt(370, 90, 100, QStringLiteral("2 949,88"), 2949.88, right),
        textAt(40, 110, 230, QStringLiteral("Razem:")),
        textAt(265, 110, 105, QStringLiteral("7 948,88"), 7948.879999999998, right),
        textAt(365, 110, 105, QStringLiteral("6 000,00"), 6000.0, right),
        textAt(70, 130, 200, QStringLiteral("Do wypłaty:")),
        textAt(370, 130, 100, QStringLiteral("6 000,00"), 6000.0, right),
    }});
    return doc;
}

// A list of chosen components: detail lines whose later amounts are empty, and
// a total line that prints every column's sum under a caption spanning the
// number and the name.
PageDocument chosenComponentsDocument() {
    PageDocument doc;
    // A4 landscape: 297 by 210 millimetres.
    doc.pageSize = QSizeF(unitsFromMm(297), unitsFromMm(210));
    doc.fonts.push_back(FontSpec{});
    const Qt::Alignment right = Qt::AlignRight;
    // The detail lines end at 410, but the total line adds amounts at 410, 510 and 610. Its
    // caption spans 0 to 310, over the number, registry and name columns, so the expected CSV line
    // has the caption, two empty fields and then four amounts.
    doc.pages.push_back(Page{{
        textAt(0, 50, 40, QStringLiteral("Lp")), textAt(40, 50, 70, QStringLiteral("Nr ewid.")),
        textAt(110, 50, 200, QStringLiteral("Nazwisko i imię")), textAt(310, 50, 100, QStringLiteral("Płaca zasadnicza"), {}, right),
        textAt(0, 70, 40, QStringLiteral("1"), 1), textAt(40, 70, 70, QStringLiteral("7")),
        textAt(110, 70, 200, QStringLiteral("Kowalski Jan")), textAt(310, 70, 100, QStringLiteral("4 200,00"), 4200.0, right),
        textAt(0, 90, 40, QStringLiteral("2"), 2), textAt(40, 90, 70, QStringLiteral("9")),
        textAt(110, 90, 200, QStringLiteral("Nowak Anna")), textAt(310, 90, 100, QStringLiteral("3 748,88"), 3748.88, right),
        textAt(0, 110, 310, QStringLiteral("Razem (2 poz.)"), {}, right),
        textAt(310, 110, 100, QStringLiteral("7 948,88"), 7948.88, right),
        textAt(410, 110, 100, QStringLiteral("0,00"), 0.0, right), textAt(510, 110, 100, QStringLiteral("0,00"), 0.0, right),
        textAt(610, 110, 100, QStringLiteral("0,00"), 0.0, right),
    }});
    return doc;
}

// A payslip: components under four headings, then a block of two captions and
// two amounts a line, the block's second caption over the components' names.
PageDocument payslipDocument() {
    PageDocument doc;
    doc.pageSize = QSizeF(unitsFromMm(210), unitsFromMm(297));
    doc.fonts.push_back(FontSpec{});
    const Qt::Alignment right = Qt::AlignRight;
    // The block below the components puts its captions at 0 and 350 and its amounts at 210 and
    // 560. None of these line up with the four heading columns; the expected rows for this fixture
    // show where each text lands.
    doc.pages.push_back(Page{{
        textAt(0, 50, 40, QStringLiteral("Lp")), textAt(40, 50, 120, QStringLiteral("Składnik")),
        textAt(160, 50, 380, QStringLiteral("Nazwa składnika")), textAt(540, 50, 140, QStringLiteral("Kwota"), {}, right),
        textAt(0, 70, 40, QStringLiteral("1"), 1), textAt(40, 70, 120, QStringLiteral("W001")),
        textAt(160, 70, 380, QStringLiteral("Płaca zasadnicza")), textAt(540, 70, 140, QStringLiteral("4 200,00"), 4200.0, right),
        textAt(0, 90, 210, QStringLiteral("Brutto")), textAt(210, 90, 120, QStringLiteral("4 200,00"), 4200.0, right),
        textAt(350, 90, 210, QStringLiteral("Netto")), textAt(560, 90, 120, QStringLiteral("3 050,12"), 3050.12, right),
        textAt(0, 110, 330, QStringLiteral("Dni absencji: 0")), textAt(350, 110, 210, QStringLiteral("DO WYPŁATY")),
        textAt(560, 110, 120, QStringLiteral("3 050,12"), 3050.12, right),
    }});
    return doc;
}

// Benefits by person: a heading of two lines, the second's first items
// between the first's, a person's line, the benefit's line under the second
// heading and the person's sums under the days and the amount.
PageDocument benefitsDocument() {
    PageDocument doc;
    doc.pageSize = QSizeF(unitsFromMm(210), unitsFromMm(297));
    doc.fonts.push_back(FontSpec{});
    const Qt::Alignment right = Qt::AlignRight;
    // The second heading line's first items, at 250 and 312, lie between the first line's name (30
    // to 250) and "Typ" (370). They therefore add two columns that the first heading line leaves
    // empty.
    doc.pages.push_back(Page{{
        textAt(0, 50, 25, QStringLiteral("Lp")), textAt(30, 50, 220, QStringLiteral("Nazwisko i imię")),
        textAt(370, 50, 30, QStringLiteral("Typ")), textAt(405, 50, 35, QStringLiteral("Dni")),
        textAt(445, 50, 75, QStringLiteral("Kwota"), {}, right),
        textAt(250, 70, 60, QStringLiteral("Data od")), textAt(312, 70, 56, QStringLiteral("Data do")),
        textAt(370, 70, 30, QStringLiteral("abs.")), textAt(405, 70, 35, QStringLiteral("kal.")),
        textAt(445, 70, 75, QStringLiteral("wypłaty"), {}, right),
        textAt(0, 90, 25, QStringLiteral("1"), 1), textAt(30, 90, 330, QStringLiteral("Kowalski Jan (7)")),
        textAt(250, 110, 60, QStringLiteral("10-11-2026")), textAt(312, 110, 56, QStringLiteral("14-11-2026")),
        textAt(370, 110, 30, QStringLiteral("CH")), textAt(405, 110, 35, QStringLiteral("5"), 5, right),
        textAt(445, 110, 75, QStringLiteral("1 166,10"), 1166.1, right),
        textAt(405, 130, 35, QStringLiteral("5"), 5, right), textAt(445, 130, 75, QStringLiteral("1 166,10"), 1166.1, right),
    }});
    return doc;
}

// A one-page document with a text, a line and a frame, in A4.
PageDocument smallDocument() {
    // primitives[0] is the text, [1] the line and [2] the frame; untrustedNumbersStayBounded and
    // outOfLimitsDocumentSavesAndLoadsBack rely on these indices.
    PageDocument doc;
    doc.title = QStringLiteral("Mały");
    doc.pageSize = QSizeF(unitsFromMm(210), unitsFromMm(297));
    doc.fonts.push_back(FontSpec{});
    Primitive text;
    text.rect = QRectF(40, 40, 200, 16);
    text.text = QStringLiteral("Kowalski Jan");
    text.value = 12.5;
    Primitive line;
    line.kind = PrimitiveKind::Line;
    line.rect = QRectF(QPointF(40, 60), QPointF(700, 60));
    Primitive frame;
    frame.kind = PrimitiveKind::Rect;
    frame.rect = QRectF(30, 30, 300, 40);
    doc.pages.push_back(Page{{text, line, frame}});
    return doc;
}

}  // namespace

// The title band adds two labels on top of the fixture's pay rows. One holds quotes, a semicolon
// and a comma, which CSV must quote. The other is an auto-stretching two-line memo. At least two
// pages are required so that the page-separator counts in the text, RTF and PDF tests compare more
// than zero.
void TestReportExport::initTestCase() {
    installFontSubstitutions();
    QVERIFY(m_dir.isValid());
    fixture::GroupedReport r(fixture::payRows(2, 2, 15));
    Band& title = r.report.titleBand();
    title.height = 40;
    title.addLabel(QStringLiteral("lCytat"), {0, 0, 400, 16}, QStringLiteral("Tekst \"z cudzysłowem\"; i średnikiem, przecinek"));
    Item& memo = title.addLabel(QStringLiteral("lMemo"), {420, 0, 200, 16}, QStringLiteral("pierwsza linia\ndruga linia"));
    memo.autoStretch = true;
    m_doc = generate(r.report);
    QVERIFY(m_doc.pageCount() >= 2);
}

// Rows come from textRows for each page, in page order, with every cell's text put on one line.
QList<QStringList> TestReportExport::documentRows() const {
    QList<QStringList> rows;
    for (const Page& page : m_doc.pages)
        for (const TextRow& row : textRows(page)) {
            QStringList cells;
            for (const Primitive* p : row.cells)
                cells << oneLine(p->text);
            rows << cells;
        }
    return rows;
}

QList<QStringList> TestReportExport::csvRows() const {
    // The pattern removes a blank only when a digit stands on both sides, so "4 200,00" becomes
    // "4200,00" while "Lista płac" keeps its blank. It is applied only to cells whose value is
    // numeric, so a plain text with digits and blanks stays as printed.
    static const QRegularExpression groupBlank(QStringLiteral("(?<=\\d) (?=\\d)"));
    QList<QStringList> rows;
    for (const Page& page : m_doc.pages)
        for (const TextRow& row : textRows(page)) {
            QStringList cells;
            for (const Primitive* p : row.cells)
                cells << (formats::isNumeric(p->value) ? oneLine(p->text).remove(groupBlank) : oneLine(p->text));
            rows << cells;
        }
    return rows;
}

// Each text must be found at or after the end of the previous match, which checks reading order
// without requiring texts to be adjacent. With normaliseBlanks both sides have their whitespace
// collapsed; otherwise only the needle is trimmed. Blank texts are skipped. A failing QVERIFY2
// returns from this helper only, but the calling test is already marked failed.
void TestReportExport::verifyInOrder(const QString& haystack, bool normaliseBlanks) const {
    const QString text = normaliseBlanks ? haystack.simplified() : haystack;
    qsizetype from = 0;
    for (const QString& needle : m_doc.allTexts()) {
        const QString wanted = normaliseBlanks ? needle.simplified() : needle.trimmed();
        if (wanted.isEmpty())
            continue;
        const qsizetype at = text.indexOf(wanted, from);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("missing after %1: %2").arg(from).arg(wanted)));
        from = at + wanted.size();
    }
}

// The export must use CRLF line ends and Windows-1250 bytes. It must give back, row by row, the
// same texts as csvRows, with amounts stripped of their group blanks.
void TestReportExport::csvReadsBack() {
    writeCsv(m_doc, path(QStringLiteral("r.csv")));
    const QByteArray bytes = readAll(path(QStringLiteral("r.csv")));
    QVERIFY(bytes.contains("\r\n"));
    QVERIFY(bytes.contains("\xaf\xf3\xb3kiewski"));  // "Żółkiewski" in Windows-1250
    QStringList lines = decode1250(bytes).split(QStringLiteral("\r\n"));
    // Splitting leaves an empty last piece only when the file ends with CRLF; takeLast both checks
    // that and drops the piece before parsing.
    QCOMPARE(lines.takeLast(), QString());
    // Every text comes back, row by row, in its order from the left.
    QList<QStringList> read;
    for (const QString& line : lines) {
        QStringList fields = parseCsvLine(line, u';');
        // Exported lines hold empty fields for the columns a row does not fill (see
        // csvKeepsTextsUnderTheirItems), so empty fields are dropped before comparing with the
        // document's rows.
        fields.removeAll(QString());
        read << fields;
    }
    QCOMPARE(read, csvRows());
    QVERIFY(read != documentRows()); // the fixture's sums print thousands
}

// The exact lines show how cells are placed in columns. The total caption opens its line, followed
// by an empty name field. The closing caption starts in the name column, so its line begins with
// an empty field. Amounts keep the decimal comma but lose their group blank. The final empty
// string stands for the trailing CRLF.
void TestReportExport::csvKeepsTextsUnderTheirItems() {
    writeCsv(payListDocument(), path(QStringLiteral("lista.csv")));
    const QStringList lines = decode1250(readAll(path(QStringLiteral("lista.csv")))).split(QStringLiteral("\r\n"));
    QCOMPARE(lines, (QStringList{
                        QStringLiteral("Lista płac"),
                        QStringLiteral("Lp;Nazwisko i imię;Brutto;Netto"),
                        QStringLiteral("1;Kowalski Jan;4200,00;3050,12"),
                        QStringLiteral("2;Nowak Anna;3748,88;2949,88"),
                        QStringLiteral("Razem:;;7948,88;6000,00"),
                        QStringLiteral(";Do wypłaty:;;6000,00"),
                        QString(),
                    }));
}

// Each row pairs a fixture whose texts do not line up with its headings with the exact CSV lines
// expected, including the empty last piece left by the final CRLF.
void TestReportExport::csvTotalsStandUnderTheirAmounts_data() {
    QTest::addColumn<PageDocument>("document");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("total line fuller than the detail lines") << chosenComponentsDocument() << QStringList{
        QStringLiteral("Lp;Nr ewid.;Nazwisko i imię;Płaca zasadnicza"),
        QStringLiteral("1;7;Kowalski Jan;4200,00"),
        QStringLiteral("2;9;Nowak Anna;3748,88"),
        QStringLiteral("Razem (2 poz.);;;7948,88;0,00;0,00;0,00"),
        QString(),
    };
    // The heading line gets an empty fourth field: that column only holds the block's second
    // captions, "Netto" and "DO WYPŁATY".
    QTest::newRow("captions and amounts under a wide column") << payslipDocument() << QStringList{
        QStringLiteral("Lp;Składnik;Nazwa składnika;;Kwota"),
        QStringLiteral("1;W001;Płaca zasadnicza;;4200,00"),
        QStringLiteral("Brutto;;4200,00;Netto;3050,12"),
        QStringLiteral("Dni absencji: 0;;;DO WYPŁATY;3050,12"),
        QString(),
    };
    // The person's line ends after the name, with no trailing empty fields, while the benefit line
    // and the sums line start with empty fields for the columns they skip.
    QTest::newRow("detail line between the heading's items") << benefitsDocument() << QStringList{
        QStringLiteral("Lp;Nazwisko i imię;;;Typ;Dni;Kwota"),
        QStringLiteral(";;Data od;Data do;abs.;kal.;wypłaty"),
        QStringLiteral("1;Kowalski Jan (7)"),
        QStringLiteral(";;10-11-2026;14-11-2026;CH;5;1166,10"),
        QStringLiteral(";;;;;5;1166,10"),
        QString(),
    };
}

void TestReportExport::csvTotalsStandUnderTheirAmounts() {
    QFETCH(PageDocument, document);
    QFETCH(QStringList, expected);
    writeCsv(document, path(QStringLiteral("sumy.csv")));
    QCOMPARE(decode1250(readAll(path(QStringLiteral("sumy.csv")))).split(QStringLiteral("\r\n")), expected);
}

// Pages are separated by form feeds, one fewer than the page count. The pattern rejects a line
// feed that follows any character other than a carriage return, so line breaks inside the file are
// CRLF. All texts must then appear in reading order.
void TestReportExport::textReadsBack() {
    writeText(m_doc, path(QStringLiteral("r.txt")));
    const QString text = decode1250(readAll(path(QStringLiteral("r.txt"))));
    QCOMPARE(text.count(u'\f'), m_doc.pageCount() - 1);
    QVERIFY(!text.contains(QRegularExpression(QStringLiteral("[^\\r]\\n"))));
    verifyInOrder(text);
}

// One element with class "page" per page. The text of each div of class "t" is turned back into
// plain text. Unlike CSV, the HTML must keep one div per non-empty text primitive, in page and
// primitive order, without merging rows.
void TestReportExport::htmlReadsBack() {
    writeHtml(m_doc, path(QStringLiteral("r.html")));
    const QString html = QString::fromUtf8(readAll(path(QStringLiteral("r.html"))));
    QCOMPARE(html.count(QStringLiteral("class=\"page\"")), m_doc.pageCount());
    QStringList read;
    // The non-greedy group stops at the first closing div, so each match holds exactly one text.
    static const QRegularExpression div(QStringLiteral("<div class=\"t\" style=\"[^\"]*\">(.*?)</div>"));
    for (auto it = div.globalMatch(html); it.hasNext();) {
        QString t = it.next().captured(1);
        // &amp; is replaced last, so an escaped "&amp;lt;" comes back as the text "&lt;" and not
        // as "<".
        t.replace(QStringLiteral("<br>"), QStringLiteral("\n")).replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        read << t;
    }
    QStringList expected;
    for (const Page& page : m_doc.pages)
        for (const Primitive& p : page.primitives)
            if (p.kind == PrimitiveKind::Text && !p.text.isEmpty())
                expected << p.text;
    QCOMPARE(read, expected);
}

// Shared strings are collected in file order, so their positions are the indices that text cells
// hold. Each row element in the first sheet opens a new list. Each value is either a shared-string
// text or, for a number, "#" followed by four decimals, so a number can never equal a text and
// small binary differences vanish.
void TestReportExport::xlsxReadsBack() {
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty(),
             "unzip is not installed (scripts/test installs it)");
    writeXlsx(m_doc, path(QStringLiteral("r.xlsx")));
    QStringList shared;
    QXmlStreamReader strings(unzipEntry(path(QStringLiteral("r.xlsx")), QStringLiteral("xl/sharedStrings.xml")));
    while (!strings.atEnd())
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == u"t")
            shared << strings.readElementText();
    QXmlStreamReader sheet(unzipEntry(path(QStringLiteral("r.xlsx")), QStringLiteral("xl/worksheets/sheet1.xml")));
    QList<QStringList> read;
    QString type;
    int numbers = 0;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement())
            continue;
        if (sheet.name() == u"row") {
            read << QStringList();
        } else if (sheet.name() == u"c") {
            // The cell's type attribute is remembered until its value element is read; a cell
            // without one counts as a number.
            type = sheet.attributes().value(QStringLiteral("t")).toString();
        } else if (sheet.name() == u"v") {
            const QString v = sheet.readElementText();
            if (type == u"s") {
                // QList::value gives an empty string for an index out of range, so a wrong index
                // shows up as a mismatch rather than a crash.
                read.last() << shared.value(v.toInt());
            } else {
                read.last() << QStringLiteral("#") + QString::number(v.toDouble(), 'f', 4);
                ++numbers;
            }
        }
    }
    QList<QStringList> expected;
    for (const Page& page : m_doc.pages)
        for (const TextRow& row : textRows(page)) {
            QStringList cells;
            for (const Primitive* p : row.cells) {
                // A cell counts as a number only when its value is numeric and its printed text
                // has a digit. For example, "4 200,00" with 4200.0 is expected as "#4200.0000".
                const bool number = formats::isNumeric(p->value) && p->text.contains(QRegularExpression(QStringLiteral("\\d")));
                cells << (number ? QStringLiteral("#") + QString::number(formats::toDouble(p->value), 'f', 4) : oneLine(p->text));
            }
            expected << cells;
        }
    QCOMPARE(read, expected);
    // Asking for more than 60 number cells keeps the test from passing with an export that writes
    // every amount as text.
    QVERIFY2(numbers > 60, "amounts and numbers are written as numbers");
}

namespace {

// The cells of the first worksheet by reference ("C5"): the value, the type
// attribute and the number format of the cell's style.
struct XlsxCell {
    // For a text cell this is the shared string itself; for a number it is the raw text of the
    // value element.
    QString value;
    // Empty for a number cell and "s" for a shared-string text.
    QString type;
    QString format;
};

// From the styles, numFmt entries map a format id to its code, with id 0 pre-set to "General". The
// xf entries within cellXfs give each style index its format id, in order. A cell's s attribute
// then picks its style (0 when absent). For example, s="1" takes the second xf's numFmtId and
// looks up that id's code.
std::map<QString, XlsxCell> xlsxCells(const QString& file) {
    std::map<int, QString> formatCodes{{0, QStringLiteral("General")}};
    QList<int> styleFormats;
    QXmlStreamReader styles(unzipEntry(file, QStringLiteral("xl/styles.xml")));
    bool inCellStyles = false;
    while (!styles.atEnd()) {
        styles.readNext();
        // The end-element check comes before the start-element filter, so leaving cellXfs clears
        // the flag and the xf entries of other lists are not taken as cell styles.
        if (styles.isEndElement() && styles.name() == u"cellXfs")
            inCellStyles = false;
        if (!styles.isStartElement())
            continue;
        const QXmlStreamAttributes a = styles.attributes();
        if (styles.name() == u"numFmt")
            formatCodes[a.value(QStringLiteral("numFmtId")).toInt()] = a.value(QStringLiteral("formatCode")).toString();
        else if (styles.name() == u"cellXfs")
            inCellStyles = true;
        else if (inCellStyles && styles.name() == u"xf")
            styleFormats << a.value(QStringLiteral("numFmtId")).toInt();
    }
    QStringList shared;
    QXmlStreamReader strings(unzipEntry(file, QStringLiteral("xl/sharedStrings.xml")));
    while (!strings.atEnd())
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == u"t")
            shared << strings.readElementText();
    std::map<QString, XlsxCell> cells;
    QXmlStreamReader sheet(unzipEntry(file, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString reference;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement())
            continue;
        if (sheet.name() == u"c") {
            reference = sheet.attributes().value(QStringLiteral("r")).toString();
            // The cell is created at its c element; the following v element finds it again through
            // the reference kept from that c.
            XlsxCell& cell = cells[reference];
            cell.type = sheet.attributes().value(QStringLiteral("t")).toString();
            const int style = sheet.attributes().value(QStringLiteral("s")).toInt();
            // A style index beyond the list gives format id 0, "General". An id with no numFmt
            // entry gets an empty code, because operator[] inserts an empty string.
            cell.format = formatCodes[styleFormats.value(style)];
        } else if (sheet.name() == u"v") {
            XlsxCell& cell = cells[reference];
            cell.value = sheet.readElementText();
            if (cell.type == u"s")
                cell.value = shared.value(cell.value.toInt());
        }
    }
    return cells;
}

}  // namespace

// References point into the sheet built from the document in xlsxCellTypesAndFormats. Column A
// holds the number, B the name, C the amounts and D the day texts, and sheet row n is the
// document's nth text row. Day texts are expected as day serial numbers with a dd-mm-yyyy format,
// while a text that names no valid day stays a shared string.
void TestReportExport::xlsxCellTypesAndFormats_data() {
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("type");  // "" a number, "s" a text
    QTest::addColumn<QString>("format");
    QTest::newRow("heading") << "B1" << "Nazwisko i imię" << "s" << "General";
    QTest::newRow("count") << "A2" << "1" << "" << "#,##0";
    QTest::newRow("amount") << "C2" << "4200" << "" << "#,##0.00";
    // The value is 7948.879999999998, yet the cell must hold "7948.88": the digits the amount
    // prints, not the full binary value.
    QTest::newRow("total with a binary remainder") << "C4" << "7948.88" << "" << "#,##0.00";
    QTest::newRow("amount with a decimal point") << "C5" << "-125.25" << "" << "#,##0.00";
    QTest::newRow("amount with a point and a binary remainder") << "C6" << "81032.24" << "" << "#,##0.00";
    QTest::newRow("points grouping thousands") << "C7" << "1234567" << "" << "#,##0";
    // Both grouping styles must yield the plain amount. "1,234.5" and "-1.234,06" come back as
    // 1234.5 and -1234.06, each with a format showing as many decimals as were printed.
    QTest::newRow("commas grouping, point the decimal mark") << "C8" << "1234.5" << "" << "#,##0.0";
    QTest::newRow("points grouping, comma the decimal mark") << "C9" << "-1234.06" << "" << "#,##0.00";
    QTest::newRow("date") << "D2" << "45688" << "" << "dd-mm-yyyy";
    QTest::newRow("day of a leap year") << "D3" << "45351" << "" << "dd-mm-yyyy";
    QTest::newRow("text that is no date") << "B3" << "31-02-2024" << "s" << "General";
}

// Rows below the second detail line carry only an amount at 270, so they become sheet rows 4 to 9
// with just a C cell each.
void TestReportExport::xlsxCellTypesAndFormats() {
    QFETCH(QString, reference);
    QFETCH(QString, value);
    QFETCH(QString, type);
    QFETCH(QString, format);
    PageDocument doc;
    doc.pageSize = QSizeF(unitsFromMm(210), unitsFromMm(297));
    doc.fonts.push_back(FontSpec{});
    const Qt::Alignment right = Qt::AlignRight;
    doc.pages.push_back(Page{{
        textAt(40, 50, 30, QStringLiteral("Lp")), textAt(70, 50, 200, QStringLiteral("Nazwisko i imię")),
        textAt(270, 50, 100, QStringLiteral("Brutto"), {}, right), textAt(370, 50, 100, QStringLiteral("Data")),
        textAt(40, 70, 30, QStringLiteral("1"), 1), textAt(70, 70, 200, QStringLiteral("Kowalski Jan")),
        textAt(270, 70, 100, QStringLiteral("4 200,00"), 4200.0, right), textAt(370, 70, 100, QStringLiteral("31-01-2025")),
        textAt(40, 90, 30, QStringLiteral("2"), 2), textAt(70, 90, 200, QStringLiteral("31-02-2024")),
        textAt(270, 90, 100, QStringLiteral("3 748,88"), 3748.88, right), textAt(370, 90, 100, QStringLiteral("29-02-2024")),
        textAt(270, 110, 100, QStringLiteral("7 948,88"), 7948.879999999998, right),
        textAt(270, 130, 100, QStringLiteral("-125.25"), -125.25, right),
        textAt(270, 150, 100, QStringLiteral("81032.24"), 81032.24000000001, right),
        textAt(270, 170, 100, QStringLiteral("1.234.567"), 1234567.0, right),
        textAt(270, 190, 100, QStringLiteral("1,234.5"), 1234.5, right),
        textAt(270, 210, 100, QStringLiteral("-1.234,06"), -1234.06, right),
    }});
    const QString file = path(QStringLiteral("typy.xlsx"));
    writeXlsx(doc, file);
    const std::map<QString, XlsxCell> cells = xlsxCells(file);
    QVERIFY2(cells.count(reference), qPrintable(reference));
    const XlsxCell& cell = cells.at(reference);
    // A number cell holds the printed amount's decimal text exactly.
    QCOMPARE(cell.value, value);
    QCOMPARE(cell.type, type);
    QCOMPARE(cell.format, format);
}

// A heading wrapped in its narrow column prints on two lines, and the CSV and
// XLSX cells hold it whole.
void TestReportExport::wrappedTextsExportWhole() {
    Report report;
    Band& title = report.titleBand();
    title.height = 40;
    title.addLabel(QStringLiteral("lLp"), {0, 0, 30, 16}, QStringLiteral("Lp"));
    Item& heading = title.addLabel(QStringLiteral("lRodzaj"), {40, 0, 60, 16}, QStringLiteral("Umowy cywilnoprawne"));
    heading.wordWrap = true;
    heading.autoStretch = true;
    const PageDocument doc = generate(report);
    QCOMPARE(doc.allTexts(), (QStringList{QStringLiteral("Lp"), QStringLiteral("Umowy"), QStringLiteral("cywilnoprawne")}));
    const QString csv = path(QStringLiteral("naglowek.csv"));
    writeCsv(doc, csv);
    QCOMPARE(decode1250(readAll(csv)), QStringLiteral("Lp;Umowy cywilnoprawne\r\n"));
    const QString xlsx = path(QStringLiteral("naglowek.xlsx"));
    writeXlsx(doc, xlsx);
    QCOMPARE(xlsxCells(xlsx)[QStringLiteral("B1")].value, QStringLiteral("Umowy cywilnoprawne"));
}

// A list whose "Lp" is a label the report numbers as it prints each row (as the
// printed forms do), and amounts whose binary form has no short decimal text.
void TestReportExport::xlsxStoresRowNumbersAndAmountsAsNumbers() {
    // The amounts the numbers written below must read back as exactly; several of them have no
    // short exact binary form.
    const QList<double> amounts{532.44, 0.1, 1234567.89, -15.07};
    MemoryRowSource rows(QStringList{QStringLiteral("Kwota")});
    // fromScaled takes ten-thousandths: 5324400 gives 532.44, 1000 gives 0.1 and -150700 gives
    // -15.07, matching the list above.
    for (qint64 tenThousandths : {5324400LL, 1000LL, 12345678900LL, -150700LL})
        rows.appendRow({QVariant::fromValue(Currency::fromScaled(tenThousandths))});
    Report report;
    report.setData(&rows);
    Band& detail = report.detail();
    detail.height = 18;
    Item& lp = detail.addLabel(QStringLiteral("lLp"), {0, 0, 40, 16}, {});
    lp.numberCaption = true;
    int number = 0;
    // The handler holds lp and number by reference, so the report must be generated while they
    // live. Each detail row gets the next count, 1 to 4, as its caption.
    detail.beforePrint = [&lp, &number](Band&, bool&) { lp.caption = QString::number(++number); };
    detail.addField(QStringLiteral("fKwota"), {100, 0, 150, 16}, QStringLiteral("Kwota"), fixture::MoneyMask).alignment =
        Qt::AlignRight;
    const QString file = path(QStringLiteral("lp.xlsx"));
    writeXlsx(generate(report), file);

    const std::map<QString, XlsxCell> cells = xlsxCells(file);
    // There is no heading band, so sheet row n + 1 holds detail row n, and both its cells must be
    // number cells.
    for (int row = 0; row < amounts.size(); ++row) {
        const XlsxCell& lpCell = cells.at(QStringLiteral("A%1").arg(row + 1));
        QCOMPARE(lpCell.type, QString());
        QCOMPARE(lpCell.value, QString::number(row + 1));
        const XlsxCell& amountCell = cells.at(QStringLiteral("B%1").arg(row + 1));
        QCOMPARE(amountCell.type, QString());
        QCOMPARE(amountCell.format, QStringLiteral("#,##0.00"));
        bool ok = false;
        const double stored = amountCell.value.toDouble(&ok);
        // The comparison is exact. "0.1" parses to the same double as the literal 0.1, but a text
        // carrying extra binary digits would not.
        QVERIFY2(ok && stored == amounts[row], qPrintable(amountCell.value));  // reads back as the very amount
    }
}

// There must be one \page fewer than the number of pages. The font table is removed first so that
// its names do not end up in the text. The rest is decoded into rows separated by carriage returns
// and cells separated by tabs, then compared with documentRows.
void TestReportExport::rtfReadsBack() {
    writeRtf(m_doc, path(QStringLiteral("r.rtf")));
    QString rtf = QString::fromLatin1(readAll(path(QStringLiteral("r.rtf"))));
    QVERIFY(rtf.startsWith(QStringLiteral("{\\rtf1")));
    QCOMPARE(rtf.count(QStringLiteral("\\page")), m_doc.pageCount() - 1);
    rtf.remove(QRegularExpression(QStringLiteral("\\{\\\\fonttbl[^}]*\\}\\}")));
    // Decode: \uN? letters, escapes, tabs, line and paragraph ends; drop other control words.
    QString plain;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const QChar c = rtf.at(i);
        // Group braces and the file's own line breaks carry no text.
        if (c == u'{' || c == u'}' || c == u'\n')
            continue;
        if (c != u'\\') {
            plain += c;
            continue;
        }
        const QChar next = rtf.at(i + 1);
        if (next == u'\\' || next == u'{' || next == u'}') {
            plain += next;
            ++i;
            continue;
        }
        static const QRegularExpression word(QStringLiteral("\\\\([a-z]+)(-?\\d+)? ?"));
        const auto m = word.match(rtf, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        QVERIFY(m.hasMatch());
        const QString name = m.captured(1);
        if (name == u"u") {
            plain += QChar(char16_t(m.captured(2).toInt()));
            // capturedEnd lies on the substitute character after the number and its optional
            // blank, so the loop's ++i steps past that character.
            i = m.capturedEnd() - 1 + 1;  // skip the substitute "?"
            continue;
        }
        if (name == u"tab")
            plain += u'\t';
        else if (name == u"par")
            plain += u'\r';
        else if (name == u"line")
            plain += u' ';
        // Leaves i on the last character of the control word and its blank, so ++i continues with
        // the first character after them.
        i = m.capturedEnd() - 1;
    }
    QList<QStringList> read;
    // Empty rows and empty cells are skipped, so only the texts themselves are compared.
    for (const QString& row : plain.split(u'\r', Qt::SkipEmptyParts))
        read << row.split(u'\t', Qt::SkipEmptyParts);
    QCOMPARE(read, documentRows());
}

void TestReportExport::pdfReadsBack() {
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext is not installed (scripts/test installs poppler-utils)");
    writePdf(m_doc, path(QStringLiteral("r.pdf")));
    QProcess pdftotext;
    // -layout keeps the page layout, and "-" makes pdftotext print to standard output. The test
    // expects one form feed per page, the last page included.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path(QStringLiteral("r.pdf")), QStringLiteral("-")});
    QVERIFY(pdftotext.waitForFinished());
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    QCOMPARE(text.count(u'\f'), m_doc.pageCount());
    // Blanks are normalised because layout mode pads texts with runs of blanks.
    verifyInOrder(text, true);
    const QString dir = QProcessEnvironment::systemEnvironment().value(QStringLiteral("R27_SNAP_DIR"));
    // Only when the snapshot directory variable is set and pdftoppm exists, the first page is
    // rendered as a PNG at 80 dpi into that directory. This does not affect the verdict.
    if (!dir.isEmpty() && !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-f"),
                                                       QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), path(QStringLiteral("r.pdf")),
                                                       QDir(dir).filePath(QStringLiteral("report_pdf"))});
}

void TestReportExport::pngHasThePageSize() {
    // Renders page index 0 at a zoom of 50, so each side is half the page size in units: a
    // 1000-unit width gives a 500-pixel image.
    writePng(m_doc, 0, path(QStringLiteral("r.png")), 50);
    const QImage image(path(QStringLiteral("r.png")));
    QCOMPARE(image.size(), (m_doc.pageSize * 0.5).toSize());
}

void TestReportExport::savedReportLoadsBackIdentical() {
    m_doc.saveToFile(path(QStringLiteral("r.QRP")));
    const PageDocument loaded = PageDocument::loadFromFile(path(QStringLiteral("r.QRP")));
    // Both the document's equality operator and its list of texts must agree after loading.
    QVERIFY(loaded == m_doc);
    QCOMPARE(loaded.allTexts(), m_doc.allTexts());
}

void TestReportExport::damagedReportIsRefused_data() {
    QTest::addColumn<QString>("damage");
    QTest::newRow("empty") << "empty";
    QTest::newRow("magic only") << "magic";
    QTest::newRow("truncated by half") << "half";
    QTest::newRow("last byte missing") << "last";
    QTest::newRow("one byte changed") << "flip";
    QTest::newRow("foreign file") << "foreign";
}

// Each case damages a valid saved file (or uses this source file as a foreign one), writes it, and
// requires loadFromFile to throw ReportFileError. The flipped byte sits two thirds into the file
// and is XORed with 0x5a.
void TestReportExport::damagedReportIsRefused() {
    QFETCH(QString, damage);
    m_doc.saveToFile(path(QStringLiteral("good.QRP")));
    QByteArray bytes = readAll(path(QStringLiteral("good.QRP")));
    if (damage == u"empty")
        bytes.clear();
    else if (damage == u"magic")
        bytes.truncate(11);
    else if (damage == u"half")
        bytes.truncate(bytes.size() / 2);
    else if (damage == u"last")
        bytes.chop(1);
    else if (damage == u"flip")
        bytes[bytes.size() * 2 / 3] = char(bytes[bytes.size() * 2 / 3] ^ 0x5a);
    else
        bytes = readAll(QFINDTESTDATA("tst_report_export.cpp"));
    const QString damaged = path(QStringLiteral("bad.QRP"));
    QFile file(damaged);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    QVERIFY_THROWS_EXCEPTION(ReportFileError, PageDocument::loadFromFile(damaged));
}

void TestReportExport::csvQuotesWhereNeeded_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    // Only a value holding the separator, a quote or a line break is quoted, and its quotes are
    // doubled. A comma is left alone because the separator is the semicolon.
    QTest::newRow("plain") << "Kowalski" << "Kowalski";
    QTest::newRow("separator") << "a;b" << "\"a;b\"";
    QTest::newRow("quote") << "a\"b" << "\"a\"\"b\"";
    QTest::newRow("line break") << "a\nb" << "\"a\nb\"";
    QTest::newRow("comma is not the separator") << "1,50" << "1,50";
}

void TestReportExport::csvQuotesWhereNeeded() {
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QCOMPARE(csvField(value, u';'), expected);
}

void TestReportExport::failedWriteLeavesTheOldFile_data() {
    addFormatRows();
}

// Writes the small document to "cel" and the full one elsewhere to learn the full size, which must
// exceed the old file by over 200 bytes. The limit lies between the two sizes, so rewriting "cel"
// with the full document cannot finish and must throw. The old bytes must remain, and no other
// file matching "cel*", hidden ones included, may be left behind.
void TestReportExport::failedWriteLeavesTheOldFile() {
    QFETCH(int, format);
    const QString target = path(QStringLiteral("cel"));
    writeAs(format, smallDocument(), target);
    const QByteArray before = readAll(target);
    QVERIFY(!before.isEmpty());
    writeAs(format, m_doc, path(QStringLiteral("pelny")));
    const qint64 full = QFileInfo(path(QStringLiteral("pelny"))).size();
    QVERIFY(full > before.size() + 200);
    {
        // The limit lives only in this block, so it is gone before the target is read back.
        FileSizeLimit diskFull(before.size() + (full - before.size()) / 2);
        QVERIFY_THROWS_EXCEPTION(ReportFileError, writeAs(format, m_doc, target));
    }
    QCOMPARE(readAll(target), before);
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("cel*")}, QDir::Files | QDir::Hidden), QStringList{QStringLiteral("cel")});
}

void TestReportExport::everyFileIsItsOwnersOnly_data() {
    addFormatRows();
}

// A report's rows are persons' data: a new file and one replacing a file that
// others could read are both readable by their owner alone.
void TestReportExport::everyFileIsItsOwnersOnly() {
    QFETCH(int, format);
    const QFileDevice::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                            | QFile::WriteOther | QFile::ExeOther;
    const QString fresh = path(QStringLiteral("nowy"));
    writeAs(format, smallDocument(), fresh);
    QCOMPARE(QFileInfo(fresh).permissions() & others, QFileDevice::Permissions());
    QVERIFY(QFileInfo(fresh).permissions().testFlags(QFile::ReadOwner | QFile::WriteOwner));
    const QString shared = path(QStringLiteral("wspolny"));
    QVERIFY(QFile(shared).open(QIODevice::WriteOnly));
    QVERIFY(QFile::setPermissions(shared, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    writeAs(format, smallDocument(), shared);
    QCOMPARE(QFileInfo(shared).permissions() & others, QFileDevice::Permissions());
}

// Every list of file kinds, whatever kinds it offers, keeps the same order.
void TestReportExport::filtersKeepOneOrder() {
    QStringList standard;
    for (const ExportFilter& filter : standardExportFilters())
        standard << filter.extension;
    QCOMPARE(standard, (QStringList{"txt", "csv", "html", "xlsx", "rtf", "pdf"}));
    QStringList some;
    for (const ExportFilter& filter : exportFilters({ExportFormat::Pdf, ExportFormat::Rtf, ExportFormat::Text,
                                                     ExportFormat::Excel, ExportFormat::Csv}))
        some << filter.extension;
    QCOMPARE(some, (QStringList{"txt", "csv", "xlsx", "rtf", "pdf"}));
}

void TestReportExport::typedExtensionNamesTheFilter_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("extension");  // of the filter named, "" none
    QTest::newRow("csv") << "r408.csv" << "csv";
    QTest::newRow("upper case") << "R408.RTF" << "rtf";
    QTest::newRow("folder with a dot") << "/tmp/a.pdf/r408" << "";
    QTest::newRow("kind not offered") << "r408.html" << "";
    QTest::newRow("no extension") << "r408" << "";
    QTest::newRow("other extension") << "r408.doc" << "";
}

// Only the four offered kinds can match. The typed name's extension selects a filter regardless of
// case. A dot in a folder name, a kind not offered, a missing extension or an unknown one gives no
// filter.
void TestReportExport::typedExtensionNamesTheFilter() {
    QFETCH(QString, file);
    QFETCH(QString, extension);
    const std::vector<ExportFilter> offered = exportFilters({ExportFormat::Text, ExportFormat::Csv, ExportFormat::Rtf,
                                                              ExportFormat::Pdf});
    const ExportFilter* named = filterNamedBy(offered, file);
    QCOMPARE(named ? named->extension : QString(), extension);
}

// A document made in memory is trusted more than a file, but its numbers
// still never become sizes or integers unchecked.
void TestReportExport::untrustedNumbersStayBounded_data() {
    QTest::addColumn<QString>("damage");
    QTest::newRow("text far away") << "far";
    QTest::newRow("not a number") << "nan";
    QTest::newRow("huge page") << "huge page";
    QTest::newRow("tiny page") << "tiny page";
    QTest::newRow("absurd font") << "font";
    QTest::newRow("huge pen") << "pen";
}

void TestReportExport::untrustedNumbersStayBounded() {
    QFETCH(QString, damage);
    PageDocument doc = smallDocument();
    Primitive& text = doc.pages[0].primitives[0];
    // Each case damages one number of the small document: the text's position, size or
    // coordinates, the page size, the font size, or the line's pen width.
    if (damage == u"far")
        text.rect = QRectF(1e12, 3e11, 1e13, 16);
    else if (damage == u"nan")
        text.rect = QRectF(qQNaN(), qQNaN(), 100, qQNaN());
    else if (damage == u"huge page")
        doc.pageSize = QSizeF(1e9, 1e9);
    else if (damage == u"tiny page")
        doc.pageSize = QSizeF(0.001, 5000);
    else if (damage == u"font")
        doc.fonts[0].pointSize = 1e7;
    else
        doc.pages[0].primitives[1].penWidth = 1e9;

    // 64 Mi pixels: a square page of 8192 by 8192 pixels reaches exactly this cap, at every zoom
    // tried.
    constexpr qint64 MaxPixels = 64 * 1024 * 1024;
    for (const int zoom : {20, 100, 1000}) {
        const QSize size = renderedPageSize(doc, zoom);
        QVERIFY2(qint64(size.width()) * size.height() <= MaxPixels, qPrintable(QStringLiteral("%1").arg(zoom)));
    }
    const QImage page = renderPage(doc, 0, 100);
    QVERIFY(!page.isNull());
    // Even damaged, every export must finish and stay under 1 MiB.
    for (const ExportFilter& filter : standardExportFilters()) {
        const QString file = path(QStringLiteral("obcy.") + filter.extension);
        exportDocument(doc, filter.format, file);
        QVERIFY2(QFileInfo(file).size() < 1024 * 1024, qPrintable(filter.extension));
    }
}

// What lies outside the limits is saved clamped, so that the file loads again.
void TestReportExport::outOfLimitsDocumentSavesAndLoadsBack() {
    // Each damaged number is saved clamped. The text starting at 700 keeps its left edge, top 40
    // and bottom 56, but its right edge becomes the page width. The non-numeric value is dropped.
    // Pen width and font size fall to their maxima. The image twice MaxImageSide wide is stored
    // MaxImageSide wide.
    PageDocument doc = smallDocument();
    doc.pages[0].primitives[0].rect = QRectF(700, 40, 300, 16);  // beyond the right edge
    doc.pages[0].primitives[1].penWidth = 500;
    doc.fonts[0].pointSize = 900;
    doc.pages[0].primitives[0].value = QStringLiteral("nie liczba");
    QImage wide(limits::MaxImageSide * 2, 4, QImage::Format_RGB32);
    wide.fill(Qt::darkBlue);
    doc.images.push_back(wide);
    Primitive image;
    image.kind = PrimitiveKind::Image;
    image.rect = QRectF(40, 300, 700, 2);
    // The primitive refers to doc.images by index, here the wide image just pushed.
    image.image = 0;
    doc.pages[0].primitives.push_back(image);
    const QString file = path(QStringLiteral("poza.QRP"));
    doc.saveToFile(file);
    const PageDocument loaded = PageDocument::loadFromFile(file);
    QCOMPARE(loaded.pages[0].primitives[0].rect, QRectF(QPointF(700, 40), QPointF(doc.pageSize.width(), 56)));
    QCOMPARE(loaded.pages[0].primitives[0].text, QStringLiteral("Kowalski Jan"));
    QCOMPARE(loaded.pages[0].primitives[0].value, QVariant());
    QCOMPARE(loaded.pages[0].primitives[1].penWidth, limits::MaxPenWidth);
    QCOMPARE(loaded.fonts[0].pointSize, limits::MaxFontPoints);
    QCOMPARE(loaded.images[0].width(), limits::MaxImageSide);
}

// Files found by fuzzing the loader and made by hand with damaged numbers.
void TestReportExport::damagedFilesAreRefusedOrBounded_data() {
    QTest::addColumn<QString>("file");
    // Corpus files are listed by name so that the data rows keep a stable order; fewer than five
    // files fails the data function.
    const QDir corpus(QFINDTESTDATA("data/damaged"));
    const QStringList files = corpus.entryList({QStringLiteral("*.QRP")}, QDir::Files, QDir::Name);
    QVERIFY(files.size() >= 5);
    for (const QString& name : files)
        QTest::newRow(qPrintable(name)) << corpus.filePath(name);
}

// A refused file must not be "sound" and must carry the fixed message. A loaded file must be
// "sound" or a fuzzing find, and "sound" must hold its single text. Up to three pages must render,
// and each export must stay under 1 MiB plus 100 times the input's size.
void TestReportExport::damagedFilesAreRefusedOrBounded() {
    QFETCH(QString, file);
    // "sound" is the hand-made file without damage, the other hand-made files
    // exceed a limit each; what fuzzing found may also load within the limits.
    const QString name = QFileInfo(file).baseName();
    const bool sound = name == u"sound";
    const bool foundByFuzzing = name.startsWith(u"fuzz_");
    PageDocument doc;
    try {
        doc = PageDocument::loadFromFile(file);
    } catch (const ReportFileError& refused) {
        QVERIFY(!sound);
        QCOMPARE(refused.message(), QStringLiteral("Zbiór nie jest zapisanym raportem albo jest uszkodzony."));
        return;
    }
    QVERIFY2(sound || foundByFuzzing, "a file beyond the limits was loaded");
    if (sound)
        QCOMPARE(doc.allTexts(), QStringList{QStringLiteral("Kowalski Jan")});
    const qint64 fileSize = QFileInfo(file).size();
    for (int page = 0; page < std::min(doc.pageCount(), 3); ++page)
        QVERIFY(!renderPage(doc, page, 100).isNull());
    for (const ExportFilter& filter : standardExportFilters()) {
        const QString out = path(QStringLiteral("z_korpusu.") + filter.extension);
        exportDocument(doc, filter.format, out);
        QVERIFY2(QFileInfo(out).size() < 1024 * 1024 + 100 * fileSize, qPrintable(filter.extension));
    }
}

// The test class is declared in this source file, so the moc output for its Q_OBJECT is included
// at the end.
QTEST_MAIN(TestReportExport)
#include "tst_report_export.moc"
