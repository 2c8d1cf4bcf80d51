/*
 * Lays hand-built and real report templates out into page documents and checks what comes out:
 * texts, positions, colours, shapes, barcodes and page breaks. Small templates are assembled from
 * string helpers (templateWith, page, band, memo). They are bound to the Fixture's rows, then
 * prepared into a report::PageDocument, whose primitives are searched by kind or text. Barcodes
 * are compared module by module with images zint makes of the same value. Wrapped texts are
 * compared with what report's own wrapping helpers predict. The last test lays out every real
 * template from template_fixtures.h with three dummy rows per data set. It then checks that each
 * band's promised texts appear and stay on the paper.
 */
#include "platform/report/page_renderer.h"
#include "platform/report/report_model.h"
#include "platform/report/forward_rows.h"
#include "platform/report/row_source.h"
#include "platform/report/text_wrap.h"
#include "platform/template/template_report.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <memory>
#include <zint.h>

using namespace templates;

namespace {

// Group footers print over the row before the break: a template takes only rows
// that can go back, never a forward read's.
template <typename Rows>
concept TemplateTakes = requires(TemplateReport& layout, Rows* rows) { layout.setDataSet(QString(), rows); };
// If setDataSet ever accepts ForwardRows, this file stops compiling.
static_assert(!TemplateTakes<report::ForwardRows>);
static_assert(TemplateTakes<report::MemoryRowSource>);

// Parses a decimal amount written with a point. The text must parse, because the optional result
// is dereferenced without a check.
Currency amount(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

// Ten people in two departments, and three people for a page each.
struct Fixture {
    // The columns are Dzial, Nazwisko, Kwota and Pusta; Pusta is null in every row. The report is
    // given the addresses of these row sources, so a Fixture must stay alive until prepare has
    // returned.
    report::MemoryRowSource people{{QStringLiteral("Dzial"), QStringLiteral("Nazwisko"), QStringLiteral("Kwota"), QStringLiteral("Pusta")}};
    report::MemoryRowSource persons{{QStringLiteral("Imie")}};

    // Rows 0-5 are A1..A6 in department A, and rows 6-9 are B1..B4 in B (number i - 5). A's
    // amounts sum to 23,10 and B's to 100,10, the group totals the grouped list expects.
    Fixture() {
        const char* amounts[] = {"1.10", "2.20", "3.30", "4.40", "5.50", "6.60", "10.01", "20.02", "30.03", "40.04"};
        for (int i = 0; i < 10; ++i) {
            const QString department = i < 6 ? QStringLiteral("A") : QStringLiteral("B");
            people.appendRow(QVariantList{department, QString(department + QString::number(i < 6 ? i + 1 : i - 5)), QVariant::fromValue(amount(amounts[i])), QVariant()});
        }
        for (const char* name : {"Anna", "Piotr", "Zofia"})
            persons.appendRow(QVariantList{QString::fromUtf8(name)});
    }

    void bind(TemplateReport& report) {
        report.setDataSet(QStringLiteral("DS"), &people);
        report.setDataSet(QStringLiteral("Osoby"), &persons);
    }
};

// Every template declares both data sets, DS and Osoby. The variables and pages are spliced in
// unchanged.
QByteArray templateWith(const QByteArray& variables, const QByteArray& pages) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TfrxReport Version=\"6.9\">"
           "<Datasets><item DataSet=\"DS\" DataSetName=\"DS\"/><item DataSet=\"Osoby\" DataSetName=\"Osoby\"/></Datasets>"
           "<Variables>" + variables + "</Variables>" + pages + "</TfrxReport>";
}

// Every memo is 300 wide and 18 high. Text and extra are inserted raw, so quotes and angle
// brackets in them must already be XML entities.
QByteArray memo(const char* name, const char* left, const char* top, const char* text, const char* extra = "") {
    return QByteArray("<TfrxMemoView Name=\"") + name + "\" Left=\"" + left + "\" Top=\"" + top +
           "\" Width=\"300\" Height=\"18\" Text=\"" + text + "\" " + extra + "/>";
}

// The bands are written out of print order, footer first; the expected pages show they print by
// kind and Top all the same. The page is 100 x 60 mm with no margins, so the ten rows with their
// group bands run onto a second page.
const QByteArray GroupedList =
    QByteArray("<TfrxReportPage Name=\"Page1\" PaperWidth=\"100\" PaperHeight=\"60\" LeftMargin=\"0\" RightMargin=\"0\" TopMargin=\"0\" BottomMargin=\"0\">") +
    "<TfrxPageFooter Name=\"PageFooter1\" Top=\"300\" Height=\"20\">" + memo("Str", "0", "0", "Strona [Page#] z [TotalPages#]") + "</TfrxPageFooter>" +
    "<TfrxGroupFooter Name=\"GroupFooter1\" Top=\"200\" Height=\"20\">" +
    memo("Razem", "0", "0", "Razem [DS.&#34;Dzial&#34;]: [SUM(&#60;DS.&#34;Kwota&#34;&#62;,MasterData1)]", "DisplayFormat.Kind=\"fkNumeric\" DisplayFormat.FormatStr=\"%2.2n\"") +
    "</TfrxGroupFooter>" +
    "<TfrxMasterData Name=\"MasterData1\" Top=\"150\" Height=\"20\" DataSetName=\"DS\">" + memo("Wiersz", "0", "0", "[DS.&#34;Nazwisko&#34;] [DS.&#34;Kwota&#34;]") + "</TfrxMasterData>" +
    "<TfrxGroupHeader Name=\"GroupHeader1\" Top=\"100\" Height=\"20\" Condition=\"DS.&#34;Dzial&#34;\">" + memo("Dzial", "0", "0", "Dział [DS.&#34;Dzial&#34;]") + "</TfrxGroupHeader>" +
    "</TfrxReportPage>";

// A page bound to Osoby prints once per row, showing its title each time.
const QByteArray PagePerRow =
    QByteArray("<TfrxReportPage Name=\"Page1\" DataSetName=\"Osoby\">") +
    "<TfrxReportTitle Name=\"Title\" Top=\"0\" Height=\"20\">" + memo("Osoba", "0", "0", "Osoba: [Osoby.&#34;Imie&#34;]") + "</TfrxReportTitle></TfrxReportPage>";

const QByteArray TwoPages =
    QByteArray("<TfrxReportPage Name=\"Strona1\"><TfrxReportTitle Name=\"T1\" Height=\"20\">") + memo("M1", "0", "0", "Pierwsza") +
    "</TfrxReportTitle></TfrxReportPage><TfrxReportPage Name=\"Strona2\"><TfrxReportTitle Name=\"T2\" Height=\"20\">" + memo("M2", "0", "0", "Druga") +
    "</TfrxReportTitle></TfrxReportPage>";

// A second page that prints only when its data band has a row passing the filter.
QByteArray pageIfNotEmpty(const char* filter) {
    // The filter is an expression written in XML entities. Strona2 prints only if at least one DS
    // row passes it; otherwise not even its page header appears.
    return QByteArray("<TfrxReportPage Name=\"Strona1\"><TfrxReportTitle Name=\"T1\" Height=\"20\">") + memo("M1", "0", "0", "Pierwsza") +
           "</TfrxReportTitle></TfrxReportPage><TfrxReportPage Name=\"Strona2\" PrintIfEmpty=\"False\">"
           "<TfrxPageHeader Name=\"PH\" Height=\"20\">" + memo("M2", "0", "0", "Nagłówek") + "</TfrxPageHeader>"
           "<TfrxMasterData Name=\"MD\" Top=\"40\" Height=\"20\" DataSetName=\"DS\" Filter=\"" + filter + "\">" +
           memo("M3", "0", "0", "[DS.&#34;Nazwisko&#34;]") + "</TfrxMasterData></TfrxReportPage>";
}

// One memo per case: plain text, a date with a display format, an integer, a fraction and a null
// field in brackets. Then an amount with an inline format, a variable read from the file, and a
// date with an inline month-name format.
const QByteArray Variables =
    QByteArray("<TfrxReportPage Name=\"Page1\"><TfrxReportTitle Name=\"T\" Height=\"200\">") +
    memo("V1", "0", "0", "[Tekst]") + memo("V2", "0", "20", "[Data]", "DisplayFormat.Kind=\"fkDateTime\" DisplayFormat.FormatStr=\"dd.mm.yyyy\"") +
    memo("V3", "0", "40", "[Liczba]") + memo("V4", "0", "60", "[Ulamek]") + memo("V5", "0", "80", "([DS.&#34;Pusta&#34;])") +
    memo("V6", "0", "100", "[Kwota #n%2.2n]") + memo("V7", "0", "120", "([Stara])") + memo("V8", "0", "140", "[Data #dd mmmm yyyy]") +
    "</TfrxReportTitle></TfrxReportPage>";

// Page2 holds only a data band over Osoby, which the subreport in Page1's title prints in place,
// before the summary. AllowHTMLTags makes the summary's <b> tags print as formatting, not as text.
const QByteArray Subreport =
    QByteArray("<TfrxReportPage Name=\"Page1\"><TfrxReportTitle Name=\"T\" Height=\"40\">") + memo("Przed", "0", "0", "Przed") +
    "<TfrxSubreport Name=\"Sub\" Left=\"20\" Top=\"20\" Width=\"300\" Height=\"20\" Page=\"Page2\"/></TfrxReportTitle>" +
    "<TfrxReportSummary Name=\"RS\" Top=\"300\" Height=\"20\">" + memo("Po", "0", "0", "&#60;b&#62;Po&#60;/b&#62; wszystkim", "AllowHTMLTags=\"True\"") +
    "</TfrxReportSummary></TfrxReportPage><TfrxReportPage Name=\"Page2\"><TfrxMasterData Name=\"MD2\" Height=\"20\" DataSetName=\"Osoby\">" +
    memo("Imie", "0", "0", "[Osoby.&#34;Imie&#34;]") + "</TfrxMasterData></TfrxReportPage>";

// A page of the size with no margins, holding the bands.
QByteArray page(const char* name, const QByteArray& bands, const char* height = "60") {
    // The height defaults to 60 mm and the width is always 100 mm.
    return QByteArray("<TfrxReportPage Name=\"") + name + "\" PaperWidth=\"100\" PaperHeight=\"" + height +
           "\" LeftMargin=\"0\" RightMargin=\"0\" TopMargin=\"0\" BottomMargin=\"0\">" + bands + "</TfrxReportPage>";
}

QByteArray band(const char* tag, const char* name, const char* top, const char* height, const QByteArray& objects, const char* extra = "") {
    return QByteArray("<") + tag + " Name=\"" + name + "\" Top=\"" + top + "\" Height=\"" + height + "\" " + extra + ">" + objects + "</" + tag + ">";
}

// Builds the model from bytes without a file, sets the variables, binds a fresh Fixture and
// prepares the document. The Fixture lives only until prepare returns; the document returned does
// not need it.
report::PageDocument laidOut(const QByteArray& file, const QHash<QString, QVariant>& variables = {}) {
    TemplateReport report;
    report.model() = Template::fromBytes(file);
    for (auto it = variables.begin(); it != variables.end(); ++it)
        report.setVariable(it.key(), it.value());
    Fixture fixture;
    fixture.bind(report);
    return report.prepare();
}

QStringList pageTexts(const report::PageDocument& doc) {
    QStringList texts;
    for (int page = 0; page < doc.pageCount(); ++page)
        texts << doc.texts(page).join(u'|');
    return texts;
}

// Returns the first text primitive equal to text, or null. The pointer points into
// page.primitives, so it is valid only as long as the page is.
const report::Primitive* textPrimitive(const report::Page& page, const QString& text) {
    for (const report::Primitive& p : page.primitives)
        if (p.kind == report::PrimitiveKind::Text && p.text == text)
            return &p;
    return nullptr;
}

// The dark modules of a barcode in an image: the area of its dark pixels cut
// into the symbol's columns and rows, each sampled at its centre.
QString modules(const QImage& image, int columns, int rows) {
    // The union of 1x1 rects is the bounding box of all dark pixels. This drops quiet zones,
    // margins and page position before the grid is laid over it.
    QRect dark;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                dark |= QRect(x, y, 1, 1);
    QString pattern;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Each module is sampled at its centre. With a box 380 wide and 95 columns, column 0
            // is read at left + int(0.5 * 380 / 95) = left + 2.
            const int x = dark.left() + int((column + 0.5) * dark.width() / columns);
            const int y = dark.top() + int((row + 0.5) * dark.height() / rows);
            pattern += qGray(image.pixel(x, y)) < 128 ? u'#' : u'.';
        }
        pattern += u'\n';
    }
    return pattern;
}

struct ZintSymbol {
    // The symbol is created on construction and freed with ZBarcode_Delete when the struct goes.
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol{ZBarcode_Create(), ZBarcode_Delete};
    QImage image;

    ZintSymbol(int symbology, const QByteArray& value) {
        symbol->symbology = symbology;
        symbol->input_mode = UNICODE_MODE;
        symbol->show_hrt = 0;
        symbol->scale = 4;
        // Results below ZINT_ERROR (warnings) still give a bitmap. The bitmap is RGB888, three
        // bytes per pixel, and is owned by the symbol, so the QImage built over it is copied.
        if (ZBarcode_Encode_and_Buffer(symbol.get(), reinterpret_cast<const unsigned char*>(value.constData()), int(value.size()), 0) < ZINT_ERROR)
            image = QImage(symbol->bitmap, symbol->bitmap_width, symbol->bitmap_height, 3 * symbol->bitmap_width, QImage::Format_RGB888).copy();
    }
};

}  // namespace

class TstTemplateLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pagesAndTexts_data();
    void pagesAndTexts();
    void positionsInLayoutUnits();
    void scriptNotRunAndNotedOnce();
    void nestedRowCountsStop();
    void highlight_data();
    void highlight();
    void shapes_data();
    void shapes();
    void overlayBeneathTheData_data();
    void overlayBeneathTheData();
    void tableCells_data();
    void tableCells();
    void subreportInFooter_data();
    void subreportInFooter();
    void barcodeOfTheValue_data();
    void barcodeOfTheValue();
    void barcodeValueItCannotEncode();
    void keepTogether_data();
    void keepTogether();
    void autoWidth();
    void wrappedTextsFollowTheWrappingRules();
    void everyRealTemplateRenders_data();
    void everyRealTemplateRenders();
};

void TstTemplateLayout::pagesAndTexts_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("hiddenPages");
    QTest::addColumn<QStringList>("pages");
    // Row amounts have no format and print as stored, for example 1,1. The totals use the memo's
    // %2.2n, for example 23,10. Department B's header and first row still fit on page 1.
    QTest::newRow("groups with totals across a page break")
        << templateWith({}, GroupedList) << QStringList()
        << QStringList{"Dział A|A1 1,1|A2 2,2|A3 3,3|A4 4,4|A5 5,5|A6 6,6|Razem A: 23,10|Dział B|B1 10,01|Strona 1 z 2",
                       "B2 20,02|B3 30,03|B4 40,04|Razem B: 100,10|Strona 2 z 2"};
    // With ReprintOnNewPage, the header of the group that runs across the break repeats at the top
    // of page 2, and only there.
    QTest::newRow("group header reprinted on the next page, once")
        << templateWith({}, QByteArray(GroupedList).replace("Condition=", "ReprintOnNewPage=\"True\" Condition=")) << QStringList()
        << QStringList{"Dział A|A1 1,1|A2 2,2|A3 3,3|A4 4,4|A5 5,5|A6 6,6|Razem A: 23,10|Dział B|B1 10,01|Strona 1 z 2",
                       "Dział B|B2 20,02|B3 30,03|B4 40,04|Razem B: 100,10|Strona 2 z 2"};
    QTest::newRow("a page per row of the page data set")
        << templateWith({}, PagePerRow) << QStringList() << QStringList{"Osoba: Anna", "Osoba: Piotr", "Osoba: Zofia"};
    QTest::newRow("a subreport prints its page in place")
        << templateWith({}, Subreport) << QStringList() << QStringList{"Przed|Anna|Piotr|Zofia|Po wszystkim"};
    QTest::newRow("both pages") << templateWith({}, TwoPages) << QStringList() << QStringList{"Pierwsza", "Druga"};
    QTest::newRow("a hidden page") << templateWith({}, TwoPages) << QStringList{"Strona2"} << QStringList{"Pierwsza"};
    QTest::newRow("a page not printed empty, with a row")
        << templateWith({}, pageIfNotEmpty("&#60;DS.&#34;Nazwisko&#34;&#62; = 'B2'")) << QStringList() << QStringList{"Pierwsza", "Nagłówek|B2"};
    QTest::newRow("a page not printed empty, without one")
        << templateWith({}, pageIfNotEmpty("&#60;DS.&#34;Nazwisko&#34;&#62; = 'X'")) << QStringList() << QStringList{"Pierwsza"};
    // Stara is read from the file's Variables, but clearVariables removes it, so V7 prints ().
    // Data prints with dd.mm.yyyy and Kwota 1234,5 with %2.2n.
    QTest::newRow("variables of each kind, null and formats")
        << templateWith("<item Name=\"Stara\" Value=\"'z pliku'\"/>", Variables) << QStringList()
        << QStringList{"O'Brien|31.12.2026|42|2,5|()|1 234,50|()|31 grudnia 2026"};
}

void TstTemplateLayout::pagesAndTexts() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, hiddenPages);
    QFETCH(QStringList, pages);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("t.fr3"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file);
    out.close();

    TemplateReport report;
    QCOMPARE(report.loadFromFile(path), TemplateReport::LoadState::Loaded);
    // hasVariable reports the variables read from the file before clearVariables drops them; only
    // the Variables row has one.
    QVERIFY(report.hasVariable(QStringLiteral("Stara")) == file.contains("Stara"));
    report.clearVariables();
    report.setVariable(QStringLiteral("Tekst"), QStringLiteral("O'Brien"));
    report.setVariable(QStringLiteral("Data"), QDateTime(QDate(2026, 12, 31), QTime(10, 0)));
    report.setVariable(QStringLiteral("Liczba"), 42);
    report.setVariable(QStringLiteral("Ulamek"), 2.5);
    report.setVariable(QStringLiteral("Kwota"), QVariant::fromValue(amount("1234.5")));
    // setPageVisible returns whether a page of that name exists.
    for (const QString& page : hiddenPages)
        QVERIFY(report.setPageVisible(page, false));
    Fixture fixture;
    fixture.bind(report);
    const report::PageDocument doc = report.prepare();
    QStringList texts;
    for (int page = 0; page < doc.pageCount(); ++page)
        texts << doc.texts(page).join(u'|');
    QCOMPARE(texts, pages);
}

// A page without PaperWidth or PaperHeight is A4. The text rect starts at the margins in mm
// (converted with unitsFromMm) plus the memo's place; Left 37,8 is read with a decimal comma.
// Inner gaps of 2 across and 1 down give 300 - 4 = 296 by 18 - 2 = 16. Frame.Typ 15 draws four
// border lines.
void TstTemplateLayout::positionsInLayoutUnits() {
    TemplateReport report;
    report.model() = Template::fromBytes(templateWith({}, QByteArray("<TfrxReportPage Name=\"P\" LeftMargin=\"10\" TopMargin=\"20\">"
                                                                   "<TfrxReportTitle Name=\"T\" Height=\"30\">") +
                                                          memo("M", "37,8", "5", "x", "Frame.Typ=\"15\" HAlign=\"haRight\"") +
                                                          "</TfrxReportTitle></TfrxReportPage>"));
    const report::PageDocument doc = report.prepare();
    QCOMPARE(doc.pageCount(), 1);
    QCOMPARE(doc.pageSize, QSizeF(report::unitsFromMm(210), report::unitsFromMm(297)));
    const auto& primitives = doc.pages.at(0).primitives;
    const auto text = std::find_if(primitives.begin(), primitives.end(), [](auto& p) { return p.kind == report::PrimitiveKind::Text; });
    QVERIFY(text != primitives.end());
    QCOMPARE(text->rect, QRectF(report::unitsFromMm(10) + 37.8 + 2, report::unitsFromMm(20) + 5 + 1, 296, 16));
    QCOMPARE(text->alignment & Qt::AlignHorizontal_Mask, quint16(Qt::AlignRight));
    QCOMPARE(std::count_if(primitives.begin(), primitives.end(), [](auto& p) { return p.kind == report::PrimitiveKind::Line; }), 4);
}

// A master and a detail band of 100000 rows each would make 10^10 rows. maxRows 1000 stops the
// layout with a single note. Both bands have height 0, so one page holds everything printed.
void TstTemplateLayout::nestedRowCountsStop() {
    QStringList notes;
    const Template model = Template::fromBytes("<TfrxReport><TfrxReportPage Name=\"P\">"
                                               "<TfrxMasterData Name=\"M\" Top=\"10\" Height=\"0\" RowCount=\"100000\"/>"
                                               "<TfrxDetailData Name=\"D\" Top=\"20\" Height=\"0\" RowCount=\"100000\"/>"
                                               "</TfrxReportPage></TfrxReport>");
    // LayoutInput runs layoutTemplate directly, without a TemplateReport, with the row limit and
    // the log set on it.
    LayoutInput input;
    input.model = &model;
    input.maxRows = 1000;
    input.log = [&](const QString& note) { notes << note; };
    QCOMPARE(layoutTemplate(input).pageCount(), 1);
    QCOMPARE(notes.filter(QStringLiteral("przerwano po 1000 wierszach")).size(), 1);
}

void TstTemplateLayout::highlight_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QRgb>("color");
    // Highlight.Font.Color 255 is expected as qRgb(255, 0, 0) when Value > 40 holds; otherwise the
    // text stays black. With Highlight.Visible False, the memo disappears while the condition
    // holds, and no colour is checked.
    QTest::newRow("condition false") << 7 << "" << QStringList{"7"} << qRgb(0, 0, 0);
    QTest::newRow("condition true") << 42 << "" << QStringList{"42"} << qRgb(255, 0, 0);
    QTest::newRow("hidden while true") << 42 << "Highlight.Visible=\"False\"" << QStringList() << QRgb(0);
}

void TstTemplateLayout::highlight() {
    QFETCH(int, number);
    QFETCH(QString, extra);
    QFETCH(QStringList, texts);
    QFETCH(QRgb, color);
    TemplateReport report;
    report.model() = Template::fromBytes(("<TfrxReport><TfrxReportPage Name=\"P\"><TfrxReportTitle Name=\"T\" Height=\"60\">"
                                          "<TfrxMemoView Name=\"M\" Width=\"80\" Height=\"20\" Text=\"[Liczba]\" Highlight.Condition=\"Value &#62; 40\" "
                                          "Highlight.Font.Color=\"255\" " + extra + "/></TfrxReportTitle></TfrxReportPage></TfrxReport>").toUtf8());
    report.setVariable(QStringLiteral("Liczba"), number);
    const report::PageDocument doc = report.prepare();
    QCOMPARE(doc.allTexts(), texts);
    if (!texts.isEmpty())
        QCOMPARE(doc.pages.at(0).primitives.at(0).color, color);
}

void TstTemplateLayout::shapes_data() {
    QTest::addColumn<QString>("shape");
    QTest::addColumn<int>("kind");
    // A shape without Shape becomes a plain Rect primitive. The other shapes are drawn into an
    // Image primitive of the shape's 80 x 40 size.
    QTest::newRow("rectangle") << "" << int(report::PrimitiveKind::Rect);
    QTest::newRow("ellipse") << "skEllipse" << int(report::PrimitiveKind::Image);
    QTest::newRow("rounded") << "skRoundRectangle" << int(report::PrimitiveKind::Image);
    QTest::newRow("triangle") << "skTriangle" << int(report::PrimitiveKind::Image);
}

void TstTemplateLayout::shapes() {
    QFETCH(QString, shape);
    QFETCH(int, kind);
    TemplateReport report;
    report.model() = Template::fromBytes(("<TfrxReport><TfrxReportPage Name=\"P\"><TfrxReportTitle Name=\"T\" Height=\"60\">"
                                          "<TfrxShapeView Name=\"S\" Left=\"10\" Width=\"80\" Height=\"40\" Shape=\"" + shape +
                                          "\"/></TfrxReportTitle></TfrxReportPage></TfrxReport>").toUtf8());
    const report::PageDocument doc = report.prepare();
    QCOMPARE(doc.pages.at(0).primitives.size(), std::size_t(1));
    QCOMPARE(int(doc.pages.at(0).primitives.at(0).kind), kind);
    QCOMPARE(doc.pages.at(0).primitives.at(0).rect.size(), QSizeF(80, 40));
}

// The script is never run. The title prints despite OnBeforePrint, and the unknown function Fn
// gives empty text, leaving the two blanks before ok. The script is noted once, and Fn is noted
// once although it is called twice.
void TstTemplateLayout::scriptNotRunAndNotedOnce() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("s.fr3"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("<TfrxReport ScriptText.Text=\"procedure A;&#13;&#10;begin ShowMessage('x'); end;&#13;&#10;begin&#13;&#10;end.\">"
              "<TfrxReportPage Name=\"P\"><TfrxReportTitle Name=\"T\" Height=\"20\" OnBeforePrint=\"A\">"
              "<TfrxMemoView Name=\"M\" Width=\"100\" Height=\"18\" Text=\"[Fn(1)] [Fn(2)] ok\"/></TfrxReportTitle></TfrxReportPage></TfrxReport>");
    out.close();
    TemplateReport report;
    QStringList notes;
    report.log = [&](const QString& note) { notes << note; };
    QCOMPARE(report.loadFromFile(path), TemplateReport::LoadState::Loaded);
    const report::PageDocument doc = report.prepare();
    QCOMPARE(doc.allTexts(), QStringList{QStringLiteral("  ok")});
    QCOMPARE(notes.filter(QStringLiteral("skrypt")).size(), 1);
    QCOMPARE(notes.filter(QStringLiteral("Fn")).size(), 1);
}

// The overlay is painted beneath what the page shows, or over it with PrintOnTop.
void TstTemplateLayout::overlayBeneathTheData_data() {
    QTest::addColumn<QByteArray>("extra");
    QTest::addColumn<bool>("onTop");
    QTest::newRow("beneath") << QByteArray() << false;
    QTest::newRow("on top") << QByteArray("PrintOnTop=\"True\"") << true;
}

// The test takes the order of primitives as paint order, so a later index is painted on top. Both
// the text KOPIA and the fill of Tlo must come after the data text only when PrintOnTop is set.
void TstTemplateLayout::overlayBeneathTheData() {
    QFETCH(QByteArray, extra);
    QFETCH(bool, onTop);
    const QByteArray file = templateWith({}, page("P", band("TfrxOverlay", "O", "0", "200",
                                                                "<TfrxShapeView Name=\"Tlo\" Width=\"300\" Height=\"200\" Fill.BackColor=\"12632256\"/>" +
                                                                memo("Znak", "0", "0", "KOPIA"), extra.constData()) +
                                                           band("TfrxReportTitle", "T", "0", "20", memo("Kwota", "0", "0", "1 234,50"))));
    const report::PageDocument doc = laidOut(file);
    QCOMPARE(doc.pageCount(), 1);
    const auto& primitives = doc.pages[0].primitives;
    // Gives the index of a text in the page's vector by pointer difference; it is used only after
    // both texts are verified as present.
    const auto index = [&](const QString& text) { return textPrimitive(doc.pages[0], text) - primitives.data(); };
    QVERIFY(textPrimitive(doc.pages[0], QStringLiteral("KOPIA")) && textPrimitive(doc.pages[0], QStringLiteral("1 234,50")));
    QCOMPARE(index(QStringLiteral("KOPIA")) > index(QStringLiteral("1 234,50")), onTop);
    const auto fill = std::find_if(primitives.begin(), primitives.end(), [](auto& p) { return p.kind == report::PrimitiveKind::Rect; });
    QVERIFY(fill != primitives.end());
    QCOMPARE(fill - primitives.begin() > index(QStringLiteral("1 234,50")), onTop);
}

namespace {

// Three columns (50, 60, 70) and three rows of 20: "AB" spans two columns of
// the first row, "F" two rows of the last column.
const QByteArray Table =
    "<TfrxTableObject Name=\"Tab\" Left=\"10\" Top=\"5\">"
    "<TfrxTableColumn Name=\"C1\" Width=\"50\"/><TfrxTableColumn Name=\"C2\" Width=\"60\"/><TfrxTableColumn Name=\"C3\" Width=\"70\"/>"
    "<TfrxTableRow Name=\"R1\" Height=\"20\"><TfrxTableCell Name=\"a\" ColSpan=\"2\" Text=\"AB\" Frame.Typ=\"15\"/>"
    "<TfrxTableCell Name=\"b\" Text=\"ukryta\"/><TfrxTableCell Name=\"c\" Text=\"C\" Frame.Typ=\"15\"/></TfrxTableRow>"
    "<TfrxTableRow Name=\"R2\" Height=\"20\"><TfrxTableCell Name=\"d\" Text=\"[DS.&#34;Nazwisko&#34;]\" Frame.Typ=\"15\"/>"
    "<TfrxTableCell Name=\"e\" Text=\"E\" Frame.Typ=\"15\"/><TfrxTableCell Name=\"f\" RowSpan=\"2\" Text=\"F\" Frame.Typ=\"15\"/></TfrxTableRow>"
    "<TfrxTableRow Name=\"R3\" Height=\"20\"><TfrxTableCell Name=\"g\" Text=\"G\" Frame.Typ=\"15\"/>"
    "<TfrxTableCell Name=\"h\" Text=\"H\" Frame.Typ=\"15\"/><TfrxTableCell Name=\"i\" Text=\"pod F\"/></TfrxTableRow>"
    "</TfrxTableObject>";

}  // namespace

// The table sits at Left 10, Top 5 in a band at 0. Its columns begin at x 10, 60 and 120, and its
// rows at y 5, 25 and 45. AB spans 50 + 60 = 110, F spans 20 + 20 = 40, and the DS field in row 2
// prints the first row, A1.
void TstTemplateLayout::tableCells_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRectF>("cell");
    QTest::newRow("merged across columns") << "AB" << QRectF(10, 5, 110, 20);
    QTest::newRow("plain") << "C" << QRectF(120, 5, 70, 20);
    QTest::newRow("bound to the row") << "A1" << QRectF(10, 25, 50, 20);
    QTest::newRow("middle") << "E" << QRectF(60, 25, 60, 20);
    QTest::newRow("merged across rows") << "F" << QRectF(120, 25, 70, 40);
    QTest::newRow("last row") << "H" << QRectF(60, 45, 60, 20);
}

void TstTemplateLayout::tableCells() {
    QFETCH(QString, text);
    QFETCH(QRectF, cell);
    // The band is a data band over DS, so the table repeats for each row; textPrimitive finds the
    // copy from the first row.
    const report::PageDocument doc = laidOut(templateWith({}, page("P", band("TfrxMasterData", "MD", "0", "70", Table, "DataSetName=\"DS\""))));
    QVERIFY(doc.pageCount() > 0);
    const report::Page& first = doc.pages[0];
    const QStringList texts = doc.texts(0);
    // Cell b lies under AB's column span and i under F's row span, so neither prints.
    QVERIFY2(!texts.contains(QStringLiteral("ukryta")) && !texts.contains(QStringLiteral("pod F")), "covered cells print nothing");
    const report::Primitive* found = textPrimitive(first, text);
    QVERIFY(found);
    // Every cell's text rect is the cell shrunk by 2 across and 1 down on each side, the same gaps
    // a memo has.
    QCOMPARE(found->rect, cell.adjusted(2, 1, -2, -1));  // inside the cell's gaps
    const QLineF sides[] = {{cell.topLeft(), cell.bottomLeft()}, {cell.topRight(), cell.bottomRight()},
                            {cell.topLeft(), cell.topRight()}, {cell.bottomLeft(), cell.bottomRight()}};
    // A Line primitive stores its ends as the top-left and bottom-right of its rect. Each of the
    // cell's four sides must match one such line exactly.
    for (const QLineF& side : sides)
        QVERIFY2(std::any_of(first.primitives.begin(), first.primitives.end(),
                             [&](const report::Primitive& p) {
                                 return p.kind == report::PrimitiveKind::Line && QLineF(p.rect.topLeft(), p.rect.bottomRight()) == side;
                             }),
                 "each side of the cell has its border");
}

void TstTemplateLayout::subreportInFooter_data() {
    QTest::addColumn<QByteArray>("footer");
    QTest::addColumn<QStringList>("pages");
    const QByteArray subreport = "<TfrxSubreport Name=\"Sub\" Left=\"0\" Top=\"20\" Width=\"300\" Height=\"20\" Page=\"Page2\"/>";
    // In a page footer and a column footer alike, the subreport prints Page2's rows right after
    // the footer's own text, all on page 1.
    QTest::newRow("page footer") << band("TfrxPageFooter", "PF", "300", "80", memo("Stopka", "0", "0", "Stopka") + subreport)
                                 << QStringList{"Dane|Stopka|Anna|Piotr|Zofia"};
    QTest::newRow("column footer") << band("TfrxColumnFooter", "CF", "300", "80", memo("Stopka", "0", "0", "Stopka") + subreport)
                                   << QStringList{"Dane|Stopka|Anna|Piotr|Zofia"};
}

void TstTemplateLayout::subreportInFooter() {
    QFETCH(QByteArray, footer);
    QFETCH(QStringList, pages);
    const QByteArray file = templateWith({}, page("Page1", band("TfrxReportTitle", "T", "0", "20", memo("Dane", "0", "0", "Dane")) + footer) +
                                                 page("Page2", band("TfrxMasterData", "MD2", "0", "20", memo("Imie", "0", "0", "[Osoby.&#34;Imie&#34;]"),
                                                                    "DataSetName=\"Osoby\"")));
    const report::PageDocument doc = laidOut(file);
    QCOMPARE(pageTexts(doc), pages);
    const report::Primitive* stopka = textPrimitive(doc.pages[0], QStringLiteral("Stopka"));
    const report::Primitive* anna = textPrimitive(doc.pages[0], QStringLiteral("Anna"));
    QVERIFY(stopka && anna);
    QCOMPARE(anna->rect.top() - stopka->rect.top(), 20.0);  // at the subreport's place in the footer
}

// Every barcode takes its value from the variable Kod through Expression. Text and HexData hold a
// different sample, so bars that match zint's image of Kod show the sample was not drawn. Both EAN
// rows use BARCODE_EANX.
void TstTemplateLayout::barcodeOfTheValue_data() {
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("symbology");
    const QString linear = QStringLiteral("<TfrxBarCodeView Name=\"B\" Left=\"10\" Top=\"10\" Width=\"340\" Height=\"60\" BarType=\"%1\" "
                                          "Expression=\"&#60;Kod&#62;\" ShowText=\"False\" Text=\"12345678\" Frame.Typ=\"0\"/>");
    QTest::newRow("EAN-13") << linear.arg("bcCodeEAN13") << "590123412345" << BARCODE_EANX;
    QTest::newRow("EAN-8") << linear.arg("bcCodeEAN8") << "9638507" << BARCODE_EANX;
    QTest::newRow("Code 39") << linear.arg("bcCode39") << "R27-ABC" << BARCODE_CODE39;
    QTest::newRow("Code 128") << linear.arg("bcCode128") << "Lista 7/2026" << BARCODE_CODE128;
    QTest::newRow("Code 128C") << linear.arg("bcCode128C") << "20261231" << BARCODE_CODE128;
    QTest::newRow("QR Code") << QStringLiteral("<TfrxBarcode2DView Name=\"Q\" Left=\"20\" Top=\"10\" Width=\"200\" Height=\"200\" "
                                               "Expression=\"&#60;Kod&#62;\" BarType=\"bcCodeQR\" ShowText=\"False\" "
                                               "HexData=\"31003200330034003500360037003800\" Frame.Typ=\"0\"/>")
                             << "https://przyklad.pl/lista?nr=7&rok=2026" << BARCODE_QRCODE;
}

// The rendered barcode shows the modules zint makes of the value (not of the
// designer's sample).
void TstTemplateLayout::barcodeOfTheValue() {
    QFETCH(QString, object);
    QFETCH(QString, value);
    QFETCH(int, symbology);
    // The page is 80 mm high, and the variable Kod is set through laidOut.
    const report::PageDocument doc = laidOut(templateWith({}, page("P", band("TfrxReportTitle", "T", "0", "240", object.toUtf8()), "80")),
                                             {{QStringLiteral("Kod"), value}});
    QCOMPARE(doc.pageCount(), 1);
    QVERIFY2(doc.allTexts().isEmpty(), "no text is shown instead of the bars");
    const ZintSymbol expected(symbology, value.toUtf8());
    QVERIFY(!expected.image.isNull());
    const bool twoDimensional = symbology == BARCODE_QRCODE;
    // Linear symbols are compared as a single row of modules; QR symbols as many rows as zint
    // reports.
    const int rows = twoDimensional ? expected.symbol->rows : 1;
    const QImage rendered = report::renderPage(doc, 0, 400);
    if (const QString snaps = qEnvironmentVariable("R27_SNAP_DIR"); !snaps.isEmpty() && QDir().mkpath(snaps))
        rendered.save(QDir(snaps).filePath(QStringLiteral("barcode-%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'))));
    // Both images are reduced to the same grid of the zint symbol's width, so scale and placement
    // drop out and only which modules are dark counts.
    QCOMPARE(modules(rendered, expected.symbol->width, rows), modules(expected.image, expected.symbol->width, rows));
}

// Letters cannot be encoded as EAN-13. The value prints as text in place of bars, and one note
// names it.
void TstTemplateLayout::barcodeValueItCannotEncode() {
    QStringList notes;
    TemplateReport report;
    report.log = [&](const QString& note) { notes << note; };
    report.model() = Template::fromBytes(templateWith({}, page("P", band("TfrxReportTitle", "T", "0", "80",
                                                                         "<TfrxBarCodeView Name=\"B\" Width=\"200\" Height=\"40\" BarType=\"bcCodeEAN13\" "
                                                                         "Expression=\"&#60;Kod&#62;\"/>"))));
    report.setVariable(QStringLiteral("Kod"), QStringLiteral("nie liczby"));
    const report::PageDocument doc = report.prepare();
    QCOMPARE(doc.allTexts(), QStringList{QStringLiteral("nie liczby")});
    QCOMPARE(notes.filter(QStringLiteral("nie liczby")).size(), 1);
}

void TstTemplateLayout::keepTogether_data() {
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QStringList>("pages");
    // Each person is followed by the DS rows the filter keeps, B1..B4.
    QTest::newRow("a row may split from its details")
        << "" << QStringList{"Anna|B1|B2|B3|B4|Piotr|B1|B2|B3|B4|Zofia", "B1|B2|B3|B4"};
    QTest::newRow("a row kept with its details")
        << "KeepTogether=\"True\"" << QStringList{"Anna|B1|B2|B3|B4|Piotr|B1|B2|B3|B4", "Zofia|B1|B2|B3|B4"};
}

// Pages of 226 units; a person (20) with four details (4 x 20) takes 100.
void TstTemplateLayout::keepTogether() {
    // Two persons with their details fill 200 of the 226 units. Zofia's band still fits at 220,
    // but her first detail would not. Without KeepTogether, Zofia stays on page 1 and her details
    // move; with it, she moves to page 2 with them.
    QFETCH(QString, extra);
    QFETCH(QStringList, pages);
    const QByteArray file = templateWith(
        {}, page("P", band("TfrxMasterData", "MD", "0", "20", memo("Imie", "0", "0", "[Osoby.&#34;Imie&#34;]"),
                           ("DataSetName=\"Osoby\" " + extra).toUtf8().constData()) +
                          band("TfrxDetailData", "DD", "40", "20", memo("Nazwisko", "0", "0", "[DS.&#34;Nazwisko&#34;]"),
                               "DataSetName=\"DS\" Filter=\"&#60;DS.&#34;Dzial&#34;&#62; = 'B'\"")));
    QCOMPARE(pageTexts(laidOut(file)), pages);
}

// A memo 10 wide with AutoWidth must grow until its text, measured at 96 dots per inch, fits the
// printed rect.
void TstTemplateLayout::autoWidth() {
    const QByteArray file = templateWith({}, page("P", band("TfrxReportTitle", "T", "0", "40",
                                                            "<TfrxMemoView Name=\"M\" Width=\"10\" Height=\"18\" AutoWidth=\"True\" "
                                                            "Text=\"Szeroki tekst w wąskim polu\"/>")));
    const report::PageDocument doc = laidOut(file);
    const report::Primitive* text = textPrimitive(doc.pages.at(0), QStringLiteral("Szeroki tekst w wąskim polu"));
    QVERIFY(text);
    const QFont font = doc.font(text->font).toFont();
    QImage device(1, 1, QImage::Format_ARGB32);
    // 96 / 0.0254 is about 3780 dots per metre, which is 96 dots per inch, the resolution this
    // test measures widths at.
    device.setDotsPerMeterX(qRound(96 / 0.0254));
    device.setDotsPerMeterY(qRound(96 / 0.0254));
    QVERIFY(QFontMetricsF(font, &device).horizontalAdvance(text->text) <= text->rect.width());
}

// Wrapped texts print as the wrapping rules say, in a wide and a narrow box:
// a text whose paragraphs fit keeps its font and a line a paragraph, a longer
// one breaks between words, one with a word wider than the box shrinks in half
// points first. Every text comes three times, so that texts measured before
// print as they did the first time.
void TstTemplateLayout::wrappedTextsFollowTheWrappingRules() {
    const QStringList texts{QStringLiteral("Jan Kowalski"),
                            QStringLiteral("Dział\nKadr i Płac"),
                            QStringLiteral("przeprowadzenie szkoleń okresowych BHP dla pracowników biurowych"),
                            QStringLiteral("Wierzbicka-Żółtowska"),
                            QStringLiteral("Konstantynopolitańczykowianeczka i jej siostra"),
                            QStringLiteral("1 234 567,89")};
    report::MemoryRowSource rows({QStringLiteral("Tekst")});
    // The six texts are appended three times over, so each prints in the same order three times.
    for (int time = 0; time < 3; ++time)
        for (const QString& text : texts)
            rows.appendRow(QVariantList{text});
    // Both memos read the same field. The wide one leaves 150 - 4 inside its gaps and the narrow
    // one 80 - 4.
    const QByteArray memos = "<TfrxMemoView Name=\"Szeroki\" Width=\"150\" Height=\"18\" CanGrow=\"True\" Font.Name=\"Arial\" Font.Size=\"10\" "
                             "Text=\"[T.&#34;Tekst&#34;]\"/>"
                             "<TfrxMemoView Name=\"Waski\" Left=\"200\" Width=\"80\" Height=\"18\" CanGrow=\"True\" Font.Name=\"Arial\" "
                             "Font.Size=\"10\" Text=\"[T.&#34;Tekst&#34;]\"/>";
    TemplateReport report;
    // The page is 2000 mm high. The test reads primitives from every page in order, taking them as
    // row by row, wide memo before narrow memo.
    report.model() = Template::fromBytes(templateWith({}, page("P", band("TfrxMasterData", "MD", "0", "20", memos, "DataSetName=\"T\""), "2000")));
    report.setDataSet(QStringLiteral("T"), &rows);
    const report::PageDocument doc = report.prepare();

    QImage device(1, 1, QImage::Format_ARGB32);
    device.setDotsPerMeterX(qRound(96 / 0.0254));
    device.setDotsPerMeterY(qRound(96 / 0.0254));
    const auto metricsAt = [&](qreal pointSize) {
        report::FontSpec font;
        font.pointSize = pointSize;
        return QFontMetricsF(font.toFont(), &device);
    };
    QStringList printed, expected;
    for (const report::Page& page : doc.pages)
        for (const report::Primitive& p : page.primitives)
            printed << QStringLiteral("%1 pt: %2").arg(doc.font(p.font).pointSize).arg(p.text);
    for (int time = 0; time < 3; ++time) {
        for (const QString& text : texts) {
            for (const qreal width : {150.0 - 4, 80.0 - 4}) {  // less the gaps on either side
                // wordFittingPointSize starts from 10 points and gives the size at which the
                // text's words fit the width. At that size, a paragraph that fits stays whole and
                // a longer one is broken with wrapBetweenWords.
                const qreal pointSize = report::wordFittingPointSize(text, 10, width, metricsAt);
                const QFontMetricsF metrics = metricsAt(pointSize);
                QStringList lines;
                for (const QString& paragraph : text.split(u'\n'))
                    lines << (metrics.horizontalAdvance(paragraph) <= width ? QStringList{paragraph}
                                                                            : report::wrapBetweenWords(paragraph, metrics, width));
                expected << QStringLiteral("%1 pt: %2").arg(pointSize).arg(lines.join(u'\n'));
            }
        }
    }
    QCOMPARE(printed, expected);
    // The table holds each case: a text kept whole, broken, and shrunk.
    QVERIFY(expected.contains(QStringLiteral("10 pt: Jan Kowalski")));
    QVERIFY(expected.contains(QStringLiteral("10 pt: Dział\nKadr i Płac")));
    QVERIFY(std::any_of(expected.cbegin(), expected.cend(), [](const QString& e) { return e.startsWith(u"10 pt: przeprowadzenie") && e.count(u'\n') >= 2; }));
    // Shrunk below 10 points because a word is wider than the narrow box.
    QVERIFY(std::any_of(expected.cbegin(), expected.cend(), [](const QString& e) { return !e.startsWith(u"10 pt") && e.contains(u"Żółtowska"); }));
    // Shrunk and then broken straight after the long word.
    QVERIFY(std::any_of(expected.cbegin(), expected.cend(), [](const QString& e) { return !e.startsWith(u"10 pt") && e.contains(u"czka\ni jej"); }));
}

#include "template_fixtures.h"

namespace {

// Any field of any data set: a short text naming it, on three rows.
class DummyRows : public report::TwoWayRowSource {
public:
    // Always reports three rows. next stops at Rows, so eof holds, and prior stops at 0.
    void first() override { m_row = 0; }
    void next() override { m_row = std::min(m_row + 1, Rows); }
    void prior() override { m_row = std::max(m_row - 1, 0); }
    bool eof() const override { return m_row >= Rows; }
    int recordCount() const override { return Rows; }
    // An unknown field name is appended to m_fields, which is mutable because column is const, and
    // gets the next index. Every field of every data set therefore resolves.
    int column(const QString& field) const override {
        const int found = int(m_fields.indexOf(field));
        if (found >= 0)
            return found;
        m_fields << field;
        return int(m_fields.size() - 1);
    }
    QVariant valueAt(int column) const override {
        // Returns the first 12 characters of the field name, a blank and the row number 1..3. At
        // eof, the last row's number repeats. promisedTexts expects exactly this 12-character
        // start.
        return column < 0 || column >= m_fields.size() ? QVariant() : QVariant(m_fields[column].left(12) + u' ' + QString::number(std::min(m_row, Rows - 1) + 1));
    }
    QVariant peekAt(int) const override { return {}; }
    bool hasNextRow() const override { return m_row + 1 < Rows; }
    QStringList fieldNames() const override { return m_fields; }

private:
    static constexpr int Rows = 3;
    int m_row = 0;
    mutable QStringList m_fields;
};

// The bands that print with data rows: data bands, their headers and footers, and group headers
// and footers.
bool isDataFamily(BandKind kind) {
    return kind == BandKind::Data || kind == BandKind::Header || kind == BandKind::Footer || kind == BandKind::GroupHeader ||
           kind == BandKind::GroupFooter;
}

// Whether the band prints with three dummy rows in every data set: not a band
// printed only by name, nor a data band (with its headers and footers) of a page
// whose data bands filter their rows.
bool printsWithDummyRows(const TemplatePage& page, const TemplateBand& band) {
    // Hidden, child and other bands print only when something names them, so they promise no text.
    if (!band.visible || band.kind == BandKind::Child || band.kind == BandKind::Other)
        return false;
    // Dummy values cannot be relied on to pass a filter. On a page where any band filters, no
    // data-family band promises text.
    const bool filtered = std::any_of(page.bands.begin(), page.bands.end(), [](const TemplateBand& b) { return !b.filter.trimmed().isEmpty(); });
    return !(filtered && isDataFamily(band.kind));
}

// The start of what each text of a printing band shows with the dummy rows: the
// first word of a fixed text, the start of a bound field's value. Texts filled
// in by scripts, and fields of data sets the report does not bind, are left out.
QStringList promisedTexts(const Template& model) {
    // Matches a memo that is a single field reference, [DS."Name"] or [<DS."Name">]; group 1 holds
    // the field name.
    static const QRegularExpression boundField(QStringLiteral("^\\[<?\\w+\\.\"([^\"]+)\">?\\]$"));
    QStringList promised;
    for (const TemplatePage& page : model.pages) {
        // Dialog pages and hidden pages print nothing, so they promise nothing.
        if (page.dialog || !page.visible)
            continue;
        for (const TemplateBand& band : page.bands) {
            if (!printsWithDummyRows(page, band))
                continue;
            for (const TemplateObject& object : band.objects) {
                const QString text = object.text.trimmed();
                // Memos with a highlight condition may be hidden or restyled, so they are left out
                // along with empty and hidden ones.
                if (object.kind != ObjectKind::Memo || !object.visible || text.isEmpty() || !object.highlight.condition.isEmpty())
                    continue;
                // A bound field promises its name's 12-character start, which DummyRows prints. A
                // fixed text with no expression delimiter and no HTML promises its first word.
                if (const auto match = boundField.match(text); match.hasMatch())
                    promised << match.captured(1).left(12);
                else if (!text.contains(object.openDelimiter) && !object.allowHtmlTags)
                    promised << text.section(QRegularExpression(QStringLiteral("\\s")), 0, 0, QString::SectionSkipEmpty);
            }
        }
    }
    return promised;
}

QString withoutSpaces(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// Whether the document shows the text, or the start of it that fits a narrow box.
bool showsTextOrItsStart(const report::PageDocument& doc, const QString& text) {
    // Spaces are removed, so wrapping and line breaks do not matter. A narrow box may show only
    // the start of the text, so any shown line that is a prefix of it also counts.
    const QString wanted = withoutSpaces(text);
    if (withoutSpaces(doc.allTexts().join(QString())).contains(wanted))
        return true;
    const QStringList shown = doc.allTexts();
    return std::any_of(shown.begin(), shown.end(), [&](const QString& line) {
        const QString start = withoutSpaces(line);
        return !start.isEmpty() && wanted.startsWith(start);
    });
}

}  // namespace

void TstTemplateLayout::everyRealTemplateRenders_data() {
    // Adds one row per real template, or a single empty row that REQUIRE_REAL_TEMPLATES turns into
    // a skip or a failure.
    addRealTemplateRows();
}

void TstTemplateLayout::everyRealTemplateRenders() {
    QFETCH(QString, path);
    REQUIRE_REAL_TEMPLATES(!path.isEmpty());
    TemplateReport report;
    // Only a file whose name starts with 23- may fail to load, and then loadError must be set.
    if (report.loadFromFile(path) != TemplateReport::LoadState::Loaded) {
        QVERIFY(report.loadError());
        QVERIFY(QFileInfo(path).fileName().startsWith(u"23-"));  // its parent has another name here
        return;
    }
    // Owns the dummy sources for as long as the report uses them. Empty names are skipped, and a
    // name already bound keeps its source, so each data set is bound once.
    std::vector<std::unique_ptr<DummyRows>> sources;
    auto bind = [&](const QString& name) {
        if (!name.isEmpty() && !report.dataSet(name)) {
            sources.push_back(std::make_unique<DummyRows>());
            report.setDataSet(name, sources.back().get());
        }
    };
    for (const DataSetReference& ref : report.model().dataSets)
        bind(ref.name);
    for (const TemplatePage& page : report.model().pages)
        for (const TemplateBand& band : page.bands)
            bind(band.dataSetName);
    // The print time is fixed so that each run prints the same dates.
    report.printTime = QDateTime(QDate(2026, 12, 12), QTime(12, 0));
    const report::PageDocument doc = report.prepare();
    bool printsBands = false;
    // If any non-dialog page has bands or objects, the document must have at least one page.
    for (const TemplatePage& page : report.model().pages)
        printsBands = printsBands || (!page.dialog && (!page.bands.empty() || !page.objects.empty()));
    QVERIFY(!printsBands || doc.pageCount() > 0);
    for (const QString& text : promisedTexts(report.model()))
        QVERIFY2(showsTextOrItsStart(doc, text), qPrintable(text + u" not in " + doc.allTexts().join(u'|').left(1500)));
    // Everything starts on its page and ends above the paper's bottom edge (some
    // designs draw wider than their paper).
    const QRectF paper = QRectF(QPointF(0, 0), doc.pageSize).adjusted(-1, -1, 1, 1);
    // The paper is widened by one unit on each side. Every primitive's top-left must lie on it,
    // and its bottom must not go below the paper.
    for (const report::Page& page : doc.pages)
        for (const report::Primitive& p : page.primitives)
            QVERIFY2(paper.contains(p.rect.topLeft()) && p.rect.bottom() <= paper.bottom(), qPrintable(p.text));
    const QString snaps = qEnvironmentVariable("R27_SNAP_DIR");
    // A PNG of page 1 is written only when R27_SNAP_DIR is set, the folder can be made and there
    // is a page.
    if (!snaps.isEmpty() && doc.pageCount() > 0 && QDir().mkpath(snaps))
        report::writePng(doc, 0, QDir(snaps).filePath(QStringLiteral("template-") + QFileInfo(path).completeBaseName() + QStringLiteral(".png")), 100);
}

QTEST_MAIN(TstTemplateLayout)
#include "tst_template_layout.moc"
