/*
 * Tests the report engine end to end. Each slot builds a Report, mostly fixture::GroupedReport
 * over payRows, and calls generate. It then checks the PageDocument's texts, rectangles, fonts and
 * page count, or values that band handlers captured during the run. Handlers capture the slot's
 * locals by reference and run only inside generate. findText and pageOfText locate a text
 * primitive by exact string, and cutTexts checks that no printed line is wider than its box.
 */
#include "platform/report/report_generator.h"
#include "platform/format/value_format.h"
#include "report_fixture.h"
#include "text_fit.h"

#include <QtTest/QtTest>
#include <map>

using namespace report;

class TestReportEngine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reportsPrintArialAsASansWithPolishLetters();
    void sumsMatchTheRows_data();
    void sumsMatchTheRows();
    void pagesBreakInsideNestedGroups();
    void childBandsPrintWhetherOrNotTheParentDid();
    void emptyDataPrintsOnePage();
    void groupFooterSeesTheBreakingRow();
    void newPageForEveryGroup_data();
    void newPageForEveryGroup();
    void bandTallerThanThePageIsClipped();
    void memoStretchesItsBand();
    void wrappedTextBreaksBetweenWords_data();
    void wrappedTextBreaksBetweenWords();
    void bandShowsOnlyWhatLiesWithinItsHeight_data();
    void bandShowsOnlyWhatLiesWithinItsHeight();
    void pageHeaderCanSkipTheFirstPage();
    void titleAndSummaryRows();
    void handlersChangeItems();
    void handlersChangeTheFieldsOfItems();
    void headerKeptWithItsFirstDetail_data();
    void headerKeptWithItsFirstDetail();
};

namespace {

// Returns the first Text primitive whose text matches exactly, in the page's primitive order, or
// nullptr when none does. The pointer stays valid only as long as the page does.
const Primitive* findText(const Page& page, const QString& text) {
    for (const Primitive& p : page.primitives)
        if (p.kind == PrimitiveKind::Text && p.text == text)
            return &p;
    return nullptr;
}

// Returns the index, counted from 0, of the first page holding the text, or -1 when no page holds
// it.
int pageOfText(const PageDocument& doc, const QString& text) {
    for (int i = 0; i < doc.pageCount(); ++i)
        if (findText(doc.pages[i], text))
            return i;
    return -1;
}

}  // namespace

// No set-up of the program's: a report asks for the substitution itself.
void TestReportEngine::reportsPrintArialAsASansWithPolishLetters() {
    Report report;
    // Only a Report is constructed before this check. Constructing it must already register
    // Arial's substitute, and the default font must cover the Polish letter ł.
    QCOMPARE(QFont::substitutes(QStringLiteral("Arial")).value(0).toLower(), QStringLiteral("liberation sans"));
    QVERIFY(QFontMetricsF(report.defaultFont).inFont(QChar(u'ł')));
}

void TestReportEngine::sumsMatchTheRows_data() {
    QTest::addColumn<int>("departments");
    QTest::addColumn<int>("teams");
    QTest::addColumn<int>("people");
    // The three cases hold 1, 2×3×4 = 24 and 3×2×25 = 150 rows; the last spills over several
    // pages.
    QTest::newRow("one row") << 1 << 1 << 1;
    QTest::newRow("small") << 2 << 3 << 4;
    QTest::newRow("several pages") << 3 << 2 << 25;
}

void TestReportEngine::sumsMatchTheRows() {
    QFETCH(int, departments);
    QFETCH(int, teams);
    QFETCH(int, people);
    fixture::GroupedReport r(fixture::payRows(departments, teams, people));

    std::map<QString, Currency> expectedTeams, expectedDepartments;
    Currency expectedTotal;
    // The expected sums come from the source itself. This loop leaves the source at eof, so the
    // run must start again from the first row.
    for (r.rows->first(); !r.rows->eof(); r.rows->next()) {
        const Currency amount = r.rows->asCurrency(QStringLiteral("Kwota"));
        // The team key joins department and team, e.g. "D1" + "T2" = "D1T2", because team names
        // repeat per department.
        expectedTeams[r.rows->asString(QStringLiteral("Dzial")) + r.rows->asString(QStringLiteral("Zespol"))] += amount;
        expectedDepartments[r.rows->asString(QStringLiteral("Dzial"))] += amount;
        expectedTotal += amount;
    }

    std::map<QString, Currency> teamSums, departmentSums;
    // At footer time the source already stands on the breaking row, so the group's key is read
    // from lastRowOfGroup instead.
    r.team->footer()->beforePrint = [&](Band&, bool&) {
        const RowSnapshot& last = r.report.lastRowOfGroup();
        teamSums[last.value(QStringLiteral("Dzial")).toString() + last.value(QStringLiteral("Zespol")).toString()] = r.teamSum->sum();
    };
    r.department->footer()->beforePrint = [&](Band&, bool&) {
        departmentSums[r.report.lastRowOfGroup().value(QStringLiteral("Dzial")).toString()] = r.departmentSum->sum();
    };
    Currency total;
    r.report.summary().beforePrint = [&](Band&, bool&) { total = r.totalSum->sum(); };
    const PageDocument doc = generate(r.report);

    QCOMPARE(teamSums, expectedTeams);
    QCOMPARE(departmentSums, expectedDepartments);
    QCOMPARE(total, expectedTotal);
    // The total reads zero after the run, so each sum resets once its band has printed.
    QVERIFY2(r.totalSum->sum().isZero(), "sums start again after their band printed");
    const Page& last = doc.pages.back();
    // The total must appear on the last page exactly as formatNumber renders it with the fixture's
    // mask.
    QVERIFY2(findText(last, formats::formatNumber(QVariant::fromValue(expectedTotal), fixture::MoneyMask)), "summary total printed");
    const QStringList texts = doc.allTexts();
    for (const auto& [key, sum] : expectedDepartments)
        QVERIFY(texts.contains(formats::formatNumber(QVariant::fromValue(sum), fixture::MoneyMask)));
}

void TestReportEngine::pagesBreakInsideNestedGroups() {
    fixture::GroupedReport r(fixture::payRows(3, 2, 25));
    const PageDocument doc = generate(r.report);
    QVERIFY(doc.pageCount() >= 3);
    fixture::snap(doc, 0, QStringLiteral("report_grouped_page1"));
    fixture::snap(doc, 1, QStringLiteral("report_grouped_page2"));

    const QRectF body = r.report.page.bodyRect();
    // The footer's top is the body's bottom minus its height of 20. Body bands must stay above it.
    const qreal footerTop = body.bottom() - r.report.pageFooter().height;
    int detailNumbers = 0;
    for (int i = 0; i < doc.pageCount(); ++i) {
        const Page& page = doc.pages[i];
        const QStringList texts = doc.texts(i);
        // The page header's first label is the first text on every page.
        QCOMPARE(texts.first(), QStringLiteral("Przedsiębiorstwo Testowe Sp. z o.o."));
        const Primitive* pageNo = findText(page, QStringLiteral("str. %1").arg(i + 1));
        QVERIFY2(pageNo, "page number on every page");
        QCOMPARE(pageNo->rect.top(), footerTop + 3);
        QVERIFY(findText(page, QStringLiteral(" z %1").arg(doc.pageCount())));
        // The open department header repeats under the column header (a closing
        // footer that moved to this page brings none).
        const qsizetype afterColumns = texts.indexOf(QStringLiteral("Kwota")) + 1;
        // indexOf finds the column header's "Kwota" label first. A page's next text is thus a
        // reprinted department name or, when a department footer opens the page, "Razem dział".
        QVERIFY2(QRegularExpression(QStringLiteral("^(D\\d|Razem dział)$")).match(texts.value(afterColumns)).hasMatch(),
                 qPrintable(texts.value(afterColumns)));
        for (const Primitive& p : page.primitives)
            if (p.rect.top() < footerTop - 0.01)
                QVERIFY2(p.rect.bottom() <= footerTop + 0.01, "body bands stay above the page footer");
        for (const QString& t : texts)
            if (t.startsWith(QStringLiteral("Żółkiewski")))
                ++detailNumbers;
    }
    // Each of the 3×2×25 = 150 detail rows prints exactly once, and "150" is the last running
    // number.
    QCOMPARE(detailNumbers, 150);
    QVERIFY(findText(doc.pages.back(), QStringLiteral("150")));
}

void TestReportEngine::childBandsPrintWhetherOrNotTheParentDid() {
    auto rows = fixture::payRows(1, 1, 4);
    Report report;
    report.setData(rows.get());
    Band& detail = report.detail();
    detail.addField(QStringLiteral("fOsoba"), {0, 0, 300, 16}, QStringLiteral("Osoba"));
    Band& child = detail.addChild(QStringLiteral("ChildBand1"), 18);
    child.addLabel(QStringLiteral("lChild"), {20, 0, 200, 16}, QStringLiteral("dziecko"));
    Band& grandChild = child.addChild(QStringLiteral("ChildBand2"), 18);
    grandChild.addField(QStringLiteral("fKwota"), {40, 0, 200, 16}, QStringLiteral("Kwota"), fixture::MoneyMask);

    int row = 0;
    std::vector<bool> detailPrinted;
    // The counter runs 1..4 and is bumped in the detail's handler before the child bands run. So
    // only rows 2 and 4 print their detail, yet every row still prints its child band.
    detail.beforePrint = [&](Band&, bool& print) { print = (++row % 2) == 0; };
    detail.afterPrint = [&](Band&, bool printed) { detailPrinted.push_back(printed); };
    // The grandchild sees the same counter, so it is skipped only on row 3. That leaves 3 amounts,
    // 4 child labels and 2 names: 9 texts.
    grandChild.beforePrint = [&](Band&, bool& print) { print = row != 3; };
    const PageDocument doc = generate(report);
    fixture::snap(doc, 0, QStringLiteral("report_child_bands"));

    // Row 1 prints only its child label and its amount (amountOf(0)); the second row's name
    // follows them.
    QCOMPARE(detailPrinted, (std::vector<bool>{false, true, false, true}));
    const QStringList texts = doc.texts(0);
    QCOMPARE(texts.count(QStringLiteral("dziecko")), 4);
    QCOMPARE(texts.filter(QStringLiteral("Żółkiewski")).size(), 2);
    QCOMPARE(texts.size(), 4 + 2 + 3);
    // Chains keep their order: parent, child, grandchild.
    QCOMPARE(texts.mid(0, 3), (QStringList{QStringLiteral("dziecko"),
                                           formats::formatNumber(QVariant::fromValue(fixture::amountOf(0)), fixture::MoneyMask),
                                           QStringLiteral("Żółkiewski Łukasz 2")}));
}

void TestReportEngine::emptyDataPrintsOnePage() {
    // No rows at all: title, headers, summary and page footer must still fill exactly one page.
    fixture::GroupedReport r(fixture::payRows(0, 0, 0));
    r.report.titleBand().addLabel(QStringLiteral("lTytul"), {0, 0, 300, 16}, QStringLiteral("Tytuł raportu"));
    r.report.titleBand().addField(QStringLiteral("fPierwszy"), {300, 0, 300, 16}, QStringLiteral("Osoba"));
    bool detailCalled = false;
    r.report.detail().beforePrint = [&](Band&, bool&) { detailCalled = true; };
    const PageDocument doc = generate(r.report);
    fixture::snap(doc, 0, QStringLiteral("report_empty"));

    QCOMPARE(doc.pageCount(), 1);
    // The detail handler never runs on an empty source, and no department footer prints.
    QVERIFY(!detailCalled);
    const QStringList texts = doc.texts(0);
    for (const QString& expected : {QStringLiteral("Zestawienie wypłat"), QStringLiteral("Tytuł raportu"), QStringLiteral("Lp"),
                                    QStringLiteral("Razem"), QStringLiteral("-   "), QStringLiteral("str. 1"), QStringLiteral(" z 1")})
        QVERIFY2(texts.contains(expected), qPrintable(expected));
    QVERIFY(!texts.contains(QStringLiteral("Razem dział")));
}

void TestReportEngine::groupFooterSeesTheBreakingRow() {
    // 2×2×2 = 8 rows, so each department holds rows 1–4 and 5–8.
    fixture::GroupedReport r(fixture::payRows(2, 2, 2));
    QStringList current, lastOfGroup;
    r.department->footer()->beforePrint = [&](Band&, bool&) {
        current << r.rows->asString(QStringLiteral("Osoba"));
        lastOfGroup << r.report.lastRowOfGroup().value(QStringLiteral("Osoba")).toString();
    };
    generate(r.report);
    // At the first break the source already stands on row 5 while lastRowOfGroup still gives row
    // 4. At the end both give row 8.
    QCOMPARE(current, (QStringList{QStringLiteral("Żółkiewski Łukasz 5"), QStringLiteral("Żółkiewski Łukasz 8")}));
    QCOMPARE(lastOfGroup, (QStringList{QStringLiteral("Żółkiewski Łukasz 4"), QStringLiteral("Żółkiewski Łukasz 8")}));
}

void TestReportEngine::newPageForEveryGroup_data() {
    QTest::addColumn<bool>("setByHandler");
    QTest::newRow("fixed") << false;
    QTest::newRow("set by a handler") << true;
}

void TestReportEngine::newPageForEveryGroup() {
    QFETCH(bool, setByHandler);
    fixture::GroupedReport r(fixture::payRows(3, 1, 2));
    if (setByHandler)
        r.report.detail().afterPrint = [&](Band&, bool) { r.department->forceNewPage = true; };
    else
        r.department->forceNewPage = true;
    const PageDocument doc = generate(r.report);
    // With 3 departments of 2 people each, department i+1 begins on page i.
    QCOMPARE(doc.pageCount(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(pageOfText(doc, QStringLiteral("D%1").arg(i + 1)), i);
}

void TestReportEngine::bandTallerThanThePageIsClipped() {
    auto rows = fixture::payRows(1, 1, 3);
    Report report;
    report.setData(rows.get());
    // A 5000-high detail cannot fit on a page, so each of the 3 rows gets its own page. Every
    // primitive, the 5000-high line included, is cut off at the body's bottom.
    report.detail().height = 5000;
    report.detail().addField(QStringLiteral("fOsoba"), {0, 0, 300, 16}, QStringLiteral("Osoba"));
    report.detail().addVerticalLine(QStringLiteral("pion"), {350, 0, 2, 5000});
    const PageDocument doc = generate(report);
    QCOMPARE(doc.pageCount(), 3);
    const QRectF body = report.page.bodyRect();
    for (const Page& page : doc.pages)
        for (const Primitive& p : page.primitives)
            QVERIFY(p.rect.bottom() <= body.bottom() + 0.01);
}

void TestReportEngine::memoStretchesItsBand() {
    auto rows = std::make_unique<MemoryRowSource>(QStringList{QStringLiteral("Opis")});
    const QString longText = QStringLiteral("Bardzo długi opis, który nie mieści się w jednej linii i musi zostać złamany na kilka wierszy. ").repeated(3);
    rows->appendRow({longText});
    rows->appendRow({QStringLiteral("krótki")});
    Report report;
    report.setData(rows.get());
    Item& memo = report.detail().addField(QStringLiteral("mOpis"), {0, 0, 200, 16}, QStringLiteral("Opis"));
    memo.wordWrap = true;
    memo.autoStretch = true;
    report.detail().height = 18;
    const PageDocument doc = generate(report);
    const Page& page = doc.pages[0];
    // Only the detail band prints, so the first primitive is the first row's memo.
    const Primitive& first = page.primitives[0];
    QVERIFY(first.text.count(u'\n') >= 3);
    // The long text wraps into at least 4 lines, and the band grows past three 16-high lines to
    // hold them.
    QVERIFY(first.rect.height() > 16 * 3);
    const Primitive* second = findText(page, QStringLiteral("krótki"));
    QVERIFY(second);
    // The second row starts at or below the stretched memo's bottom, within 0.01.
    QVERIFY(second->rect.top() >= first.rect.bottom() - 0.01);
    fixture::snap(doc, 0, QStringLiteral("report_memo"));
}

// A wrapped text breaks between words only: its lines hold whole words, and a
// word wider than its column prints whole in a smaller font. The column's width
// is a share of the widest word's.
void TestReportEngine::wrappedTextBreaksBetweenWords_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("share");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("smaller");
    // A share of 1.05 lets each word fit alone. 0.8 is narrower than the widest word, so that word
    // shrinks. A hyphenated word stays whole rather than breaking at its hyphen. 1.6 leaves room
    // for "Suma do" on one line.
    QTest::newRow("each word fits") << QStringLiteral("Umowy cywilnoprawne") << 1.05
                                    << QStringList{QStringLiteral("Umowy"), QStringLiteral("cywilnoprawne")} << false;
    QTest::newRow("a word wider than the column") << QStringLiteral("Umowy cywilnoprawne") << 0.8
                                                  << QStringList{QStringLiteral("Umowy"), QStringLiteral("cywilnoprawne")} << true;
    QTest::newRow("a hyphenated word") << QStringLiteral("Ubezpieczenie emerytalno-rentowe") << 0.9
                                       << QStringList{QStringLiteral("Ubezpieczenie"), QStringLiteral("emerytalno-rentowe")} << true;
    QTest::newRow("words that share a line") << QStringLiteral("Suma do wypłaty ogółem") << 1.6
                                             << QStringList{QStringLiteral("Suma do"), QStringLiteral("wypłaty"), QStringLiteral("ogółem")} << false;
}

void TestReportEngine::wrappedTextBreaksBetweenWords() {
    QFETCH(QString, text);
    QFETCH(qreal, share);
    QFETCH(QStringList, lines);
    QFETCH(bool, smaller);
    QImage device(1, 1, QImage::Format_ARGB32);
    // Measures at report::UnitsPerInch dots per inch, converted to dots per metre, as cutTexts
    // does.
    device.setDotsPerMeterX(qRound(UnitsPerInch / 0.0254));
    device.setDotsPerMeterY(qRound(UnitsPerInch / 0.0254));
    Report report;
    // The width of 10 is a placeholder, replaced below by the widest word's width times share.
    Item& label = report.titleBand().addLabel(QStringLiteral("lNaglowek"), {0, 0, 10, 60}, text);
    label.wordWrap = true;
    const QFontMetricsF metrics(label.font, &device);
    qreal widest = 0;
    for (const QString& word : text.split(u' '))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    label.geometry.setWidth(widest * share);
    report.titleBand().height = 60;
    const PageDocument doc = generate(report);
    const auto printed = std::find_if(doc.pages[0].primitives.begin(), doc.pages[0].primitives.end(),
                                      [](const Primitive& p) { return p.kind == PrimitiveKind::Text; });
    QVERIFY(printed != doc.pages[0].primitives.end());
    QCOMPARE(printed->text.split(u'\n'), lines);
    // The font is smaller exactly when a word had to shrink to print whole.
    QCOMPARE(doc.font(printed->font).pointSize < label.font.pointSizeF(), smaller);
    // No printed line may be wider than its box.
    QVERIFY2(report_test::cutTexts(doc).isEmpty(), qPrintable(report_test::cutTexts(doc).join(u'\n')));
}

// A legend band set to height 0 takes no room; a description band shrunk to
// the lines written hides the labels below.
void TestReportEngine::bandShowsOnlyWhatLiesWithinItsHeight_data() {
    QTest::addColumn<qreal>("legendHeight");
    QTest::addColumn<QStringList>("shown");
    // The labels lie at y 0 and 13, each 12 high. A height of 13 holds only the first, 26 holds
    // both, and 0 holds none.
    QTest::newRow("height 0") << qreal(0) << QStringList();
    QTest::newRow("first line") << qreal(13) << QStringList{QStringLiteral("Kod dnia")};
    QTest::newRow("both lines") << qreal(26) << QStringList{QStringLiteral("Kod dnia"), QStringLiteral("drugi znak")};
}

void TestReportEngine::bandShowsOnlyWhatLiesWithinItsHeight() {
    QFETCH(qreal, legendHeight);
    QFETCH(QStringList, shown);
    auto rows = fixture::payRows(1, 1, 2);
    Report report;
    report.setData(rows.get());
    report.pageHeader().height = 20;
    report.pageHeader().addLabel(QStringLiteral("lTyt"), {0, 0, 300, 16}, QStringLiteral("Karta"));
    Band& legend = report.pageHeader().addChild(QStringLiteral("OpisKodDnia"), legendHeight);
    legend.addLabel(QStringLiteral("lOpis"), {0, 0, 300, 12}, QStringLiteral("Kod dnia"));
    legend.addLabel(QStringLiteral("lKodDnia1"), {0, 13, 300, 12}, QStringLiteral("drugi znak"));
    report.detail().height = 17;
    report.detail().addField(QStringLiteral("fOsoba"), {0, 0, 300, 16}, QStringLiteral("Osoba"));
    const PageDocument doc = generate(report);
    const QStringList expected = QStringList{QStringLiteral("Karta")} + shown +
                                 QStringList{QStringLiteral("Żółkiewski Łukasz 1"), QStringLiteral("Żółkiewski Łukasz 2")};
    QCOMPARE(doc.texts(0), expected);
    const Primitive* firstDetail = findText(doc.pages[0], QStringLiteral("Żółkiewski Łukasz 1"));
    // The first detail starts below the header (20) plus the legend's height, so a band of height
    // 0 takes no room.
    QCOMPARE(firstDetail->rect.top(), report.page.bodyRect().top() + 20 + legendHeight);
}

void TestReportEngine::pageHeaderCanSkipTheFirstPage() {
    // 2×2×20 = 80 rows run past one page, so the header's absence on page 0 can be compared with
    // page 1.
    fixture::GroupedReport r(fixture::payRows(2, 2, 20));
    r.report.pageHeaderOnFirstPage = false;
    const PageDocument doc = generate(r.report);
    QVERIFY(doc.pageCount() > 1);
    QVERIFY(!findText(doc.pages[0], QStringLiteral("Zestawienie wypłat")));
    QVERIFY(findText(doc.pages[1], QStringLiteral("Zestawienie wypłat")));
}

void TestReportEngine::titleAndSummaryRows() {
    fixture::GroupedReport r(fixture::payRows(2, 2, 3));
    // The title band prints on the source's first row.
    r.report.titleBand().addField(QStringLiteral("fPierwszy"), {0, 0, 300, 16}, QStringLiteral("Osoba")).caption = {};
    QString summaryRow;
    r.report.summary().beforePrint = [&](Band&, bool&) { summaryRow = r.rows->asString(QStringLiteral("Osoba")); };
    const PageDocument doc = generate(r.report);
    const QStringList texts = doc.texts(0);
    QCOMPARE(texts.value(texts.indexOf(QStringLiteral("Zestawienie wypłat")) + 1), QStringLiteral("Żółkiewski Łukasz 1"));
    // The summary runs with the source still on the last of 2×2×3 = 12 rows.
    QCOMPARE(summaryRow, QStringLiteral("Żółkiewski Łukasz 12"));
    for (const Page& page : doc.pages) {
        // Every page's footer shows the fixed printTime as a date and a time.
        QVERIFY(findText(page, QStringLiteral("drukowano dn: 06-05-2024")));
        QVERIFY(findText(page, QStringLiteral("o godz. 07:08:09")));
    }
}

void TestReportEngine::handlersChangeItems() {
    auto rows = std::make_unique<MemoryRowSource>(QStringList{QStringLiteral("Nazwa"), QStringLiteral("Kwota")},
        std::vector<QVariantList>{{QStringLiteral("a"), 0}, {QStringLiteral("b"), 5}, {QStringLiteral("c"), 0}});
    Report report;
    report.setData(rows.get());
    Item& name = report.detail().addField(QStringLiteral("Op1"), {0, 0, 100, 16}, QStringLiteral("Nazwa"));
    Item& amount = report.detail().addField(QStringLiteral("Kw1"), {100, 0, 100, 16}, QStringLiteral("Kwota"), QStringLiteral("### ##0.00;; "));
    // The handler sets mask, font, height and colour anew on every row. A row's changes would
    // otherwise carry over to the rows after it.
    report.detail().beforePrint = [&](Band&, bool&) {
        const bool zero = rows->asInteger(QStringLiteral("Kwota")) == 0;
        amount.mask = zero ? QStringLiteral("### ##0.00;;-  ") : QStringLiteral("### ##0.00;; ");
        amount.font.setBold(zero);
        // Height 0 hides the name on row c, so its row prints only the amount.
        name.setHeight(rows->asString(QStringLiteral("Nazwa")) == QStringLiteral("c") ? 0 : 16);
        amount.color = zero ? Qt::red : Qt::black;
    };
    const PageDocument doc = generate(report);
    // Rows a and c have zero amounts and print "-  "; row b prints "5,00" with a decimal comma.
    QCOMPARE(doc.texts(0), (QStringList{QStringLiteral("a"), QStringLiteral("-  "), QStringLiteral("b"), QStringLiteral("5,00"),
                                        QStringLiteral("-  ")}));
    // Returns row a's dash, which must be bold and red.
    const Primitive* dash = findText(doc.pages[0], QStringLiteral("-  "));
    QVERIFY(doc.font(dash->font).bold);
    QCOMPARE(QColor::fromRgba(dash->color), QColor(Qt::red));
    QVERIFY(!doc.font(findText(doc.pages[0], QStringLiteral("5,00"))->font).bold);
}

// Fields are looked up once per run; a field name changed by a handler is
// looked up again (in any case of letters).
void TestReportEngine::handlersChangeTheFieldsOfItems() {
    auto rows = std::make_unique<MemoryRowSource>(
        QStringList{QStringLiteral("Nazwa"), QStringLiteral("Opis"), QStringLiteral("Kwota"), QStringLiteral("Inna")},
        std::vector<QVariantList>{{QStringLiteral("a"), QStringLiteral("A"), 1, 100},
                                  {QStringLiteral("b"), QStringLiteral("B"), 2, 200},
                                  {QStringLiteral("c"), QStringLiteral("C"), 3, 300},
                                  {QStringLiteral("d"), QStringLiteral("D"), 4, 400}});
    Report report;
    report.setData(rows.get());
    Item& text = report.detail().addField(QStringLiteral("f"), {0, 0, 100, 16}, QStringLiteral("Nazwa"));
    Item& sum = report.summary().addSum(QStringLiteral("s"), {0, 0, 100, 16}, QStringLiteral("Kwota"));
    report.detail().beforePrint = [&](Band&, bool&) {
        // detailNumber counts from 1: odd rows show Nazwa, even rows the lower-case "opis". That
        // gives a, B, c, D.
        text.field = report.detailNumber() % 2 ? QStringLiteral("Nazwa") : QStringLiteral("opis");
    };
    report.detail().afterPrint = [&](Band&, bool) {
        // The sum adds Kwota for rows 1 and 2 (1 + 2 = 3), then INNA for rows 3 and 4 (300 + 400),
        // so it totals 703.
        if (report.detailNumber() == 2)
            sum.field = QStringLiteral("INNA");
    };
    const PageDocument doc = generate(report);
    QCOMPARE(doc.texts(0), (QStringList{QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("c"), QStringLiteral("D"),
                                        QStringLiteral("703")}));
}

void TestReportEngine::headerKeptWithItsFirstDetail_data() {
    QTest::addColumn<bool>("keep");
    QTest::addColumn<int>("headerPage");
    QTest::newRow("kept with detail") << true << 1;
    QTest::newRow("left alone") << false << 0;
}

void TestReportEngine::headerKeptWithItsFirstDetail() {
    QFETCH(bool, keep);
    QFETCH(int, headerPage);
    auto rows = std::make_unique<MemoryRowSource>(QStringList{QStringLiteral("G")});
    // Nine 100-high details in G1 fill the page, leaving the G2 header's 50 near its bottom.
    for (int i = 0; i < 9; ++i)
        rows->appendRow({QStringLiteral("G1")});
    rows->appendRow({QStringLiteral("G2")});
    Report report;
    report.setData(rows.get());
    Group& group = report.addGroup(QStringLiteral("QRGroup1"), {QStringLiteral("G")}, 50);
    group.keepWithFirstDetail = keep;
    group.header().addField(QStringLiteral("fG"), {0, 0, 100, 16}, QStringLiteral("G"));
    report.detail().height = 100;
    const PageDocument doc = generate(report);
    // With keepWithFirstDetail the G2 header moves to page 1 with its detail; without it, the
    // header stays on page 0.
    QCOMPARE(pageOfText(doc, QStringLiteral("G2")), headerPage);
}

QTEST_MAIN(TestReportEngine)
#include "tst_report_engine.moc"
