/*
 * Turns a template model into a page document of drawing primitives, in up to two passes.
 * layoutTemplate runs Run once; when a text reads the total page count, it runs again with the
 * first pass's page count and no log. Run::execute compiles the model into pages and bands: it
 * nests data, header, footer and group bands by their design position, links child bands and
 * subreports, and wires each total to the data band that feeds it. It then prints every page that
 * no subreport names. Printing passes down from runPage to printDataBand to printBand, which
 * measures a band and breaks the page or column when it does not fit. All these steps share the
 * cursor state m_y, m_bottom, m_columnTop, m_column, m_open, m_startingPage and m_currentData, and
 * Run also serves as the evaluation context its expressions read.
 */
#include "platform/template/template_layout.h"

#include "platform/format/value_format.h"
#include "platform/report/report_model.h"
#include "platform/report/row_source.h"
#include "platform/report/text_wrap.h"
#include "platform/template/template_barcode.h"
#include "platform/template/template_expression.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <algorithm>
#include <bitset>
#include <deque>
#include <map>
#include <utility>

namespace templates {
namespace {

// printBand follows at most this many child links in a row, so bands whose child names point back
// at each other end after sixteen bands.
constexpr int MaxChildChain = 16;
// Once the document holds this many pages, startPage sets m_stopped, which ends the row and band
// loops; the page being started is still added.
constexpr int MaxPages = 20000;

// Measures texts on a device of 96 dots per inch, where a pixel is a layout unit.
class TextMeasure {
    // Texts of a long report rarely repeat but for their words: the measures
    // start again when there are this many.
    static constexpr qsizetype MostAdvancesKept = 20000;
    // Marks of the texts measured once, by their hash (a text taken for one
    // seen before is only kept sooner).
    static constexpr std::size_t SeenSlots = 1 << 16;

public:
    // The device is a 1x1 image whose resolution the metrics use. Dots per metre are units per
    // inch divided by 0.0254 metres per inch: with 96 units that is 3779.53, rounded to 3780.
    TextMeasure() : m_device(1, 1, QImage::Format_ARGB32) {
        const int dotsPerMeter = qRound(report::UnitsPerInch / 0.0254);
        m_device.setDotsPerMeterX(dotsPerMeter);
        m_device.setDotsPerMeterY(dotsPerMeter);
    }

    // Everything measured in one font: the font, its metrics bound to the measuring device, the
    // kept advances, and the bits of texts seen once.
    struct Metrics {
        QFont font;
        std::unique_ptr<QFontMetricsF> metrics;
        QHash<QString, qreal> advances;  // of the words and lines measured in the font
        // One bit per hash slot. Two texts that share a slot make the second one kept on its first
        // measure, which costs memory but never changes a measure.
        std::bitset<SeenSlots> seen;

        // The text's advance; a text measured before is not shaped again. Most
        // texts of a long report print once, and keeping each of them costs
        // more than the few that come again save: a text is kept from its
        // second measure on.
        qreal advance(const QString& text) {
            if (const auto known = advances.constFind(text); known != advances.constEnd())
                return *known;
            const qreal measured = metrics->horizontalAdvance(text);
            // The text's slot is its hash modulo 65536; the first measure only sets this bit and
            // returns without keeping the text.
            const std::size_t slot = qHash(text) % SeenSlots;
            if (!seen.test(slot)) {
                seen.set(slot);
                return measured;
            }
            // When the kept advances reach the limit, both the advances and the seen bits start
            // empty, so texts measured before must be seen twice again to be kept.
            if (advances.size() >= MostAdvancesKept) {
                advances.clear();
                seen.reset();
            }
            advances.insert(QString(text.constData(), text.size()), measured);  // a copy: `text` may show another's characters
            return measured;
        }
    };

    // m_recent is scanned first with FontSpec's own comparison. On a miss the font's text key
    // finds or makes its slot in m_fonts. A std::map keeps its elements' addresses through later
    // inserts, so the pointers stored in m_recent stay valid.
    Metrics& metrics(const report::FontSpec& font) {
        for (const auto& [settings, slot] : m_recent)
            if (settings == font)
                return *slot;
        // A slot made here is empty, and its null metrics show that the font and metrics still
        // have to be built.
        auto& slot = m_fonts[key(font)];
        if (!slot.metrics) {
            slot.font = font.toFont();
            slot.metrics = std::make_unique<QFontMetricsF>(slot.font, &m_device);
        }
        m_recent.emplace_back(font, &slot);
        return slot;
    }

    // A wrapped text's result: the font it prints in and its lines, one per list entry.
    struct Fitted {
        report::FontSpec font;
        QStringList lines;
    };

    // The font and lines of a wrapped text. A text whose every paragraph fits
    // the width keeps its font and prints a line a paragraph: no word is wider
    // than the paragraph it stands in (a blank and more words only add to it),
    // so its words need no measures of their own. Only a text with a paragraph
    // too wide is fitted word by word and broken.
    Fitted wrapped(const QString& text, const report::FontSpec& font, qreal width) {
        // An empty text has no lines and keeps its font.
        if (text.isEmpty())
            return {font, {}};
        Metrics& m = metrics(font);
        QStringList paragraphs = paragraphsOf(text);
        // Measuring a whole paragraph also feeds the cache, so a paragraph checked here and again
        // in brokenBetweenWords is only shaped again until it is kept. An empty paragraph always
        // counts as fitting.
        if (std::all_of(paragraphs.cbegin(), paragraphs.cend(), [&](const QString& p) { return p.isEmpty() || m.advance(p) <= width; }))
            return {font, std::move(paragraphs)};
        // Only here may the font shrink, and the lines are then broken with the shrunk font.
        const report::FontSpec fitting = fittingFont(text, font, width);
        return {fitting, brokenBetweenWords(text, fitting, width)};
    }

    // Splits on newlines only: "a\n\nb" gives "a", "" and "b", so blank lines stay as empty lines.
    // A text without a newline is returned whole without splitting.
    static QStringList paragraphsOf(const QString& text) {
        return text.contains(u'\n') ? text.split(u'\n') : QStringList{text};
    }

private:
    // The font of a wrapped text, made smaller when a word of it is wider than its box.
    report::FontSpec fittingFont(const QString& text, const report::FontSpec& font, qreal width) {
        // Only the point size is changed; family, weight and the other settings stay as given.
        report::FontSpec smaller = font;
        // wordFittingPointSize is given the start size, the width and a callback that gives the
        // widest word's advance at a tried size. Each tried size gets its own Metrics through
        // metrics(), so it adds an entry to m_fonts and to m_recent.
        smaller.pointSize = report::wordFittingPointSize(font.pointSize, width, [&](qreal pointSize) {
            report::FontSpec sized = font;
            sized.pointSize = pointSize;
            Metrics& m = metrics(sized);
            return report::widestWord(text, [&](const QString& word) { return m.advance(word); });
        });
        return smaller;
    }

    // A paragraph that fits passes through as one line; the others go to wrapBetweenWords with a
    // line-measuring callback, and their lines are added in paragraph order.
    QStringList brokenBetweenWords(const QString& text, const report::FontSpec& font, qreal width) {
        Metrics& m = metrics(font);
        QStringList result;
        for (const QString& paragraph : paragraphsOf(text)) {
            if (paragraph.isEmpty() || m.advance(paragraph) <= width) {
                result << paragraph;
                continue;
            }
            result << report::wrapBetweenWords(paragraph, [&](const QString& line) { return m.advance(line); }, width);
        }
        return result;
    }

    // The key is family, size and one character for the four style flags. The flags are summed as
    // bits (bold 1, italic 2, underline 4, strike-out 8) and added to '0'. For example, bold and
    // underline at 10 points in family Sans give "Sans|10|5", and all four flags give '0' + 15,
    // which is '?'.
    static QString key(const report::FontSpec& f) {
        return f.family + u'|' + QString::number(f.pointSize) + u'|' + QChar(u'0' + (f.bold | f.italic << 1 | f.underline << 2 | f.strikeOut << 3));
    }
    // The 96-dpi device every QFontMetricsF here is bound to, so advances come out in layout
    // units.
    QImage m_device;
    // Holds one Metrics per distinct key, and each keeps its font and metrics for the life of the
    // measure.
    std::map<QString, Metrics> m_fonts;
    // The fonts asked for, each with its metrics: a report has few, asked for
    // by every text, and comparing them is quicker than naming them.
    std::vector<std::pair<report::FontSpec, Metrics*>> m_recent;
};

struct CompiledBand;

// A model object with its text split into literal and expression parts and its highlight condition
// parsed. Non-text objects have no parts, and the model must outlive the Run that points into it.
struct CompiledObject {
    const TemplateObject* object = nullptr;
    std::vector<TextPart> parts;
    std::shared_ptr<Expression> highlight;
};

// One grouping level of a data band. condition is null when the group's condition failed to parse,
// footer stays null until a group footer is attached, and lastKey is the key the current group
// started with.
struct GroupLevel {
    CompiledBand* header = nullptr;
    CompiledBand* footer = nullptr;
    std::shared_ptr<Expression> condition;
    QString lastKey;
};

// A model band with its objects compiled and the links that compile() adds. All links are pointers
// into Run::m_bands or m_pages, whose deques keep addresses stable.
struct CompiledBand {
    const TemplateBand* band = nullptr;
    std::vector<CompiledObject> objects;
    // Printed right after this band by printBand, whether or not this band is visible.
    CompiledBand* child = nullptr;
    // Data bands.
    CompiledBand* header = nullptr;
    CompiledBand* footer = nullptr;
    // The nearest data band above with a lower level; null for a master data band of the page.
    CompiledBand* parentData = nullptr;
    CompiledBand* owner = nullptr;  // headers, footers, group bands: their data band
    // Outermost group first, in design order from top to bottom.
    std::vector<GroupLevel> groups;
    // Data bands nested under this one, printed in full for each row that passes this band's
    // filter.
    std::vector<CompiledBand*> details;
    std::vector<Aggregate*> feeds;   // totals that add up while this data band prints
    std::vector<Aggregate*> resets;  // totals in this band, started again after it prints
    std::shared_ptr<Expression> filter;
    // Rows of the current pass that passed the filter, reset to 0 each time the band starts; the
    // Line variable reads it.
    int line = 0;
    // Pages printed inside this band's place (subreports), at the subreport
    // object's place in the band.
    struct Subreport {
        struct CompiledPage* page;
        QPointF offset;
    };
    std::vector<Subreport> subreports;
};

// A visible, non-dialog model page with its bands sorted by role. When a page has several bands of
// one role, the last one placed fills the slot.
struct CompiledPage {
    const TemplatePage* page = nullptr;
    CompiledBand* pageHeader = nullptr;
    CompiledBand* pageFooter = nullptr;
    CompiledBand* title = nullptr;
    CompiledBand* summary = nullptr;
    CompiledBand* columnHeader = nullptr;
    CompiledBand* columnFooter = nullptr;
    CompiledBand* overlay = nullptr;
    // Data bands with no data band of lower level above them, printed in design order.
    std::vector<CompiledBand*> masters;
    // Objects placed on the page itself, drawn at the top of each page started.
    std::vector<CompiledObject> loose;
    bool inline_ = false;  // printed only where a subreport names it
};

// An object measured for its band: where it goes and what it shows.
struct Measured {
    const CompiledObject* compiled;
    QRectF rect;
    QStringList lines;
    // The single numeric value of a one-expression text, carried into the primitive; null
    // otherwise.
    QVariant value;
    report::FontSpec font;  // the object's, or smaller when a word is wider than the box
    bool highlighted = false;
};

// One layout pass over the model. It also answers the variables and fields of every expression it
// evaluates, so evaluation sees the current page, row and data band.
class Run : public EvaluationContext {
public:
    // totalPages is 0 in the first pass.
    Run(const LayoutInput& input, int totalPages, TextMeasure& measure)
        : m_input(input), m_totalPages(totalPages), m_measure(measure) {}

    // compile() must come first, since prepareDocument takes the paper size from the first
    // compiled page. Pages named by a subreport print only inside that subreport. The last open
    // page is closed here, and m_doc is moved out at the end.
    report::PageDocument execute() {
        compile();
        prepareDocument();
        for (CompiledPage& page : m_pages)
            if (!page.inline_)
                runPage(page);
        if (m_open)
            endPage();
        return std::move(m_doc);
    }

    bool usesTotalPages() const { return m_usesTotalPages; }

    // ---- evaluation context --------------------------------------------------
    QVariant variable(const QString& name) override {
        // Built-in names are matched first and case-insensitively, so a report variable called
        // "page" is never read. Report variables are looked up by the lowercased name too.
        const QString key = name.toLower();
        if (key == u"page" || key == u"page#")
            return m_pageNumber;
        if (key == u"totalpages" || key == u"totalpages#")
            return m_totalPages;
        if (key == u"line" || key == u"line#")
            return m_currentData ? m_currentData->line : 0;
        if (key == u"date")
            return m_input.printTime.date();
        if (key == u"time")
            return m_input.printTime.time().toString(QStringLiteral("HH:mm:ss"));
        if (key == u"copyname#")
            return QString();
        if (key == u"value")
            return m_memoValue;
        const auto found = m_input.variables.constFind(key);
        if (found == m_input.variables.constEnd()) {
            note(QObject::tr("Nieznana zmienna wydruku: %1").arg(name));
            return {};
        }
        // A variable without an expression gives its stored value; one with an expression is
        // evaluated again on every read, with this run as its context.
        if (!found->expression)
            return found->value;
        // A variable that reads itself, directly or through others, gives null once 17 evaluations
        // are nested instead of recursing further.
        if (m_variableDepth > 16)
            return {};
        ++m_variableDepth;
        const QVariant value = found->expression->evaluate(*this);
        --m_variableDepth;
        return value;
    }

    void evaluationFailed(const QString& message) override { note(message); }

    QVariant field(const QString& dataSet, const QString& name, FieldSlot& slot) override {
        report::TwoWayRowSource* rows = source(dataSet);
        if (!rows)
            return {};
        // The slot keeps the column for the data set it was resolved in. Over 10000 rows of
        // DS."Amount" the name is resolved once, and again only when the same field is read from
        // another data set.
        if (slot.source != rows) {
            slot.source = rows;
            slot.column = rows->column(name);
        }
        return rows->valueAt(slot.column);
    }

private:
    // ---- compiling the model --------------------------------------------------
    report::TwoWayRowSource* source(const QString& name) {
        // An empty name gives null without a note.
        if (name.isEmpty())
            return nullptr;
        // Fields name their data set every row: the last one looked up is kept.
        if (name != m_lastSourceName) {
            m_lastSourceName = name;
            m_lastSource = m_input.dataSets.value(name.toLower());
        }
        report::TwoWayRowSource* rows = m_lastSource;
        // A missing data set stays cached as null, and note reports it only once per distinct
        // message.
        if (!rows)
            note(QObject::tr("Zbiór danych %1 nie jest przypisany do wydruku.").arg(name));
        return rows;
    }

    void note(const QString& text) {
        // Without a log callback nothing is noted, and nothing is kept in m_notes either.
        if (m_input.log && !m_notes.contains(text)) {
            m_notes.insert(text);
            m_input.log(text);
        }
    }

    CompiledObject compileObject(const TemplateObject& object) {
        CompiledObject compiled{&object, {}, nullptr};
        // A highlight condition that fails to parse leaves highlight null, so that object is never
        // highlighted.
        if (!object.highlight.condition.isEmpty())
            compiled.highlight = parseOrNote(object.highlight.condition);
        if (object.isText()) {
            QStringList errors;
            // With expressions off, the whole text is one literal part, so delimiters in it print
            // as written.
            compiled.parts = object.allowExpressions ? compileText(object.text, object.openDelimiter, object.closeDelimiter, &errors)
                                                     : std::vector<TextPart>{{object.text, nullptr, {}, {}}};
            for (const QString& error : errors)
                note(error);
            for (const TextPart& part : compiled.parts) {
                if (!part.expression)
                    continue;
                // One text that reads the total page count is enough to cause the second pass in
                // layoutTemplate.
                m_usesTotalPages = m_usesTotalPages || part.expression->usesTotalPages();
                for (const QString& function : part.expression->unknownFunctions())
                    note(QObject::tr("Funkcja %1 nie jest obsługiwana; jej wynik jest pusty.").arg(function));
            }
        }
        return compiled;
    }

    CompiledBand* compileBand(const TemplateBand& band) {
        // m_bands is a deque, so the address returned here stays valid as later bands are added.
        CompiledBand& compiled = m_bands.emplace_back();
        compiled.band = &band;
        for (const TemplateObject& object : band.objects)
            compiled.objects.push_back(compileObject(object));
        // A filter of only blanks counts as none.
        if (!band.filter.trimmed().isEmpty())
            compiled.filter = parseOrNote(band.filter);
        // Names are kept lowercased; a later band with the same name takes the name over from the
        // earlier one.
        m_byName[band.name.toLower()] = &compiled;
        return &compiled;
    }

    std::shared_ptr<Expression> parseOrNote(const QString& text) {
        // A condition that cannot be read is noted and gives null, which callers treat as no
        // filter, no highlight or a group key that never changes.
        try {
            return std::make_shared<Expression>(Expression::parse(text));
        } catch (const ExpressionError& error) {
            note(error.message());
            return nullptr;
        }
    }

    void compile() {
        for (const TemplatePage& page : m_input.model->pages) {
            // Dialog pages and invisible pages get no CompiledPage at all, so no subreport can
            // reach them.
            if (page.dialog || !page.visible)
                continue;
            CompiledPage& compiled = m_pages.emplace_back();
            compiled.page = &page;
            for (const TemplateObject& object : page.objects)
                compiled.loose.push_back(compileObject(object));
            std::vector<CompiledBand*> flow;
            for (const TemplateBand& band : page.bands)
                placeBand(compiled, compileBand(band), flow);
            nestFlowBands(compiled, flow);
        }
        // Child, subreport and total links can point to bands of other pages, so they are made
        // only after every page is compiled.
        linkChildren();
        linkSubreports();
        wireAggregates();
    }

    // Child and Other bands are placed nowhere; they can print only as the child of another band.
    static void placeBand(CompiledPage& page, CompiledBand* band, std::vector<CompiledBand*>& flow) {
        switch (band->band->kind) {
        case BandKind::PageHeader: page.pageHeader = band; break;
        case BandKind::PageFooter: page.pageFooter = band; break;
        case BandKind::ReportTitle: page.title = band; break;
        case BandKind::ReportSummary: page.summary = band; break;
        case BandKind::ColumnHeader: page.columnHeader = band; break;
        case BandKind::ColumnFooter: page.columnFooter = band; break;
        case BandKind::Overlay: page.overlay = band; break;
        case BandKind::Header: case BandKind::Footer: case BandKind::Data:
        case BandKind::GroupHeader: case BandKind::GroupFooter:
            flow.push_back(band);
            break;
        case BandKind::Child: case BandKind::Other: break;
        }
    }

    // The file's order says nothing of nesting: headers and group headers go
    // with the data band below them, footers with the nearest data band above
    // that still lacks one, by the design position.
    void nestFlowBands(CompiledPage& page, std::vector<CompiledBand*>& flow) {
        // stable_sort keeps the file order of bands with the same top.
        std::stable_sort(flow.begin(), flow.end(), [](auto* a, auto* b) { return a->band->top < b->band->top; });
        CompiledBand* pendingHeader = nullptr;
        std::vector<CompiledBand*> pendingGroups;
        std::vector<CompiledBand*> recent;
        for (CompiledBand* band : flow) {
            switch (band->band->kind) {
            case BandKind::Header:
                pendingHeader = band;
                break;
            case BandKind::GroupHeader:
                pendingGroups.push_back(band);
                break;
            case BandKind::Data:
                attachDataBand(page, band, pendingHeader, pendingGroups, recent);
                break;
            case BandKind::GroupFooter:
                attachGroupFooter(band, recent);
                break;
            // The only kind left here is Footer.
            default:
                attachFooter(band, recent);
            }
        }
    }

    // The data band takes the last header and all group headers seen since the previous data band,
    // then clears them, so each one belongs to a single data band.
    void attachDataBand(CompiledPage& page, CompiledBand* band, CompiledBand*& header, std::vector<CompiledBand*>& groups,
                        std::vector<CompiledBand*>& recent) {
        band->header = header;
        if (header)
            header->owner = band;
        for (CompiledBand* group : groups) {
            group->owner = band;
            // Groups keep the order in which their headers stand, outermost first.
            band->groups.push_back({group, nullptr, parseOrNote(group->band->condition), {}});
        }
        header = nullptr;
        groups.clear();
        // The parent is the nearest earlier data band with a lower level. With levels 1, 2, 1 in
        // design order, the second band nests under the first, while the third finds no level
        // below 1 and becomes a master.
        for (auto it = recent.rbegin(); it != recent.rend(); ++it)
            if ((*it)->band->level < band->band->level) {
                band->parentData = *it;
                break;
            }
        (band->parentData ? band->parentData->details : page.masters).push_back(band);
        recent.push_back(band);
    }

    // Searches from the latest data band up through its parents for the innermost group still
    // without a footer. Group headers G1, G2 above a data band, followed by footers F2 then F1,
    // give F2 to G2 and F1 to G1. A footer that finds no such group is left unattached.
    static void attachGroupFooter(CompiledBand* footer, const std::vector<CompiledBand*>& recent) {
        for (CompiledBand* data = recent.empty() ? nullptr : recent.back(); data; data = data->parentData) {
            for (auto it = data->groups.rbegin(); it != data->groups.rend(); ++it)
                if (!it->footer) {
                    it->footer = footer;
                    footer->owner = data;
                    return;
                }
        }
    }

    // The footer goes to the nearest data band, from the latest one up through its parents, that
    // has none yet; if there is none it is left unattached.
    static void attachFooter(CompiledBand* footer, const std::vector<CompiledBand*>& recent) {
        for (CompiledBand* data = recent.empty() ? nullptr : recent.back(); data; data = data->parentData)
            if (!data->footer) {
                data->footer = footer;
                footer->owner = data;
                return;
            }
    }

    // Child names are matched case-insensitively. An unknown name leaves child null, and a band
    // naming itself gets no child.
    void linkChildren() {
        for (CompiledBand& band : m_bands) {
            if (band.band->childName.isEmpty())
                continue;
            band.child = m_byName.value(band.band->childName.toLower());
            if (band.child == &band)
                band.child = nullptr;
        }
    }

    // A subreport object is recognised by its node's tag and names its page in the Page attribute.
    // Every compiled page with that name, other than the page holding the band, prints inline at
    // this object. A page named by two subreports prints at both.
    void linkSubreports() {
        for (CompiledBand& band : m_bands) {
            for (const TemplateObject& object : band.band->objects) {
                if (!object.node || object.node->tag != u"TfrxSubreport")
                    continue;
                const QString pageName = object.node->attribute(u"Page");
                for (CompiledPage& page : m_pages)
                    if (page.page->name.compare(pageName, Qt::CaseInsensitive) == 0 && !isWithin(page, band)) {
                        page.inline_ = true;
                        band.subreports.push_back({&page, object.rect.topLeft()});
                    }
            }
        }
    }

    // Compares band addresses, since the compiled band points at the model's own band.
    bool isWithin(const CompiledPage& page, const CompiledBand& band) const {
        for (const TemplateBand& own : page.page->bands)
            if (&own == band.band)
                return true;
        return false;
    }

    // Each total adds up over the data band it names, or else over the data band
    // its own band belongs to (the page's first data band for page and report
    // bands), and starts again after its band printed, unless it is running.
    void wireAggregates() {
        for (CompiledPage& page : m_pages) {
            CompiledBand* first = page.masters.empty() ? nullptr : page.masters.front();
            for (CompiledBand* band : bandsOf(page)) {
                for (CompiledObject& object : band->objects)
                    for (TextPart& part : object.parts)
                        if (part.expression)
                            for (Aggregate* aggregate : part.expression->aggregates())
                                wireAggregate(aggregate, band, first);
            }
        }
    }

    // Returns the page's compiled bands in the order they were compiled, child bands included.
    std::vector<CompiledBand*> bandsOf(const CompiledPage& page) {
        std::vector<CompiledBand*> result;
        for (CompiledBand& band : m_bands)
            for (const TemplateBand& own : page.page->bands)
                if (band.band == &own)
                    result.push_back(&band);
        return result;
    }

    void wireAggregate(Aggregate* aggregate, CompiledBand* band, CompiledBand* firstData) {
        // Every total starts empty here; that matters in the second pass as well, since totals
        // belong to expressions parsed again in each Run.
        aggregate->reset();
        CompiledBand* data = nullptr;
        if (!aggregate->bandName.isEmpty())
            data = m_byName.value(aggregate->bandName.toLower());
        // A named band counts only when it is a data band. Otherwise the total's own data band is
        // used, or the data band owning its header, footer or group band. A band without an owner,
        // such as a page header or a child band, falls back to the page's first master.
        if (!data || data->band->kind != BandKind::Data)
            data = band->band->kind == BandKind::Data ? band : band->owner ? band->owner : firstData;
        if (data)
            data->feeds.push_back(aggregate);
        // A total in a non-data band is reset after that band prints. A SUM in a group footer is
        // fed each row of its data band and starts again after each footer, so each group shows
        // its own sum. A total in a data band itself is never reset here.
        if (!aggregate->running && band->band->kind != BandKind::Data)
            band->resets.push_back(aggregate);
    }

    // ---- pages -------------------------------------------------------------------
    void prepareDocument() {
        m_doc.title = m_input.title;
        m_doc.printedAt = m_input.printTime;
        // Every page of the document gets this one size, taken from the first compiled page, or
        // 210 by 297 mm when no page compiled.
        const TemplatePage* first = m_pages.empty() ? nullptr : m_pages.front().page;
        const QSizeF mm = first ? first->paperMm : QSizeF(210, 297);
        m_doc.pageSize = QSizeF(report::unitsFromMm(mm.width()), report::unitsFromMm(mm.height()));
    }

    void runPage(CompiledPage& page) {
        m_page = &page;
        const QMarginsF& m = page.page->marginsMm;
        // The body is the paper less the page's margins, in layout units; bands print inside it.
        m_body = QRectF(report::unitsFromMm(m.left()), report::unitsFromMm(m.top()),
                        m_doc.pageSize.width() - report::unitsFromMm(m.left() + m.right()),
                        m_doc.pageSize.height() - report::unitsFromMm(m.top() + m.bottom()));
        // A page with printIfEmpty off is skipped when no master data band has a row that passes
        // its filter.
        if (!page.page->printIfEmpty && !hasRowToPrint(page))
            return;
        report::TwoWayRowSource* pageRows = page.page->dataSetName.isEmpty() ? nullptr : source(page.page->dataSetName);
        if (!pageRows) {
            runPageOnce(page);
            return;
        }
        // With a page data set, the page prints once per row, and not at all when the set has no
        // records, whatever printIfEmpty says.
        if (pageRows->recordCount() == 0)
            return;
        for (pageRows->first(); !pageRows->eof() && !m_stopped; pageRows->next())
            runPageOnce(page);
    }

    void runPageOnce(CompiledPage& page) {
        // A new sheet begins unless the page may continue on the previous one and a page is still
        // open.
        if (m_open && !page.page->printOnPreviousPage)
            endPage();
        // When a sheet is started the title goes through startPage, so it can come before or after
        // the page header as the page asks; otherwise it prints in the flow.
        if (!m_open)
            startPage(page.title);
        else
            printBand(page.title);
        for (CompiledBand* master : page.masters)
            printDataBand(master);
        printBand(page.summary);
    }

    // Whether a master data band of the page has a row that passes its filter.
    bool hasRowToPrint(const CompiledPage& page) {
        for (CompiledBand* master : page.masters) {
            report::TwoWayRowSource* rows = source(master->band->dataSetName);
            if (!rows) {
                if (master->band->rowCount > 0)
                    return true;
                continue;
            }
            if (rows->recordCount() == 0)
                continue;
            // The master is the current data band while its filter runs, so Line and the filter's
            // fields refer to it.
            CompiledBand* outer = std::exchange(m_currentData, master);
            bool found = false;
            for (rows->first(); !rows->eof() && !found; rows->next())
                found = !master->filter || toBoolValue(master->filter->evaluate(*this));
            m_currentData = outer;
            if (found)
                return true;
        }
        return false;
    }

    // A new page with its header bands; nothing breaks the page while they print.
    void startPage(CompiledBand* title = nullptr) {
        if (int(m_doc.pages.size()) >= MaxPages) {
            m_stopped = true;
            note(QObject::tr("Wydruk przerwano po %1 stronach.").arg(MaxPages));
        }
        // Pages of a report hold much alike: the last one's count saves growing this one.
        const std::size_t previous = m_doc.pages.empty() ? 0 : m_doc.pages.back().primitives.size();
        // The previous page's primitive count is used as the new page's reserved capacity.
        m_doc.pages.emplace_back().primitives.reserve(previous);
        m_open = true;
        // While m_startingPage is set, printBand never breaks the page, so headers always land on
        // the page they were started for.
        m_startingPage = true;
        // The number runs through the whole document, across every compiled page and page data set
        // row.
        ++m_pageNumber;
        m_column = 0;
        m_y = m_columnTop = m_body.top();
        // The flow stops above the space kept for the page footer and column footer.
        m_bottom = m_body.bottom() - height(m_page->pageFooter) - height(m_page->columnFooter);
        for (const CompiledObject& object : m_page->loose)
            if (object.object->visible)
                emitMeasured(measure(object, true), m_body.topLeft());
        const bool titleFirst = m_page->page->titleBeforeHeader;
        if (titleFirst)
            printBand(title);
        // The page header is left out only on the document's first page, and only when
        // printOnFirstPage is off.
        if (m_page->pageHeader && (m_pageNumber > 1 || m_page->pageHeader->band->printOnFirstPage))
            printBand(m_page->pageHeader);
        if (!titleFirst)
            printBand(title);
        printBand(m_page->columnHeader);
        // The column top sits below the column header, so new columns of this page start there.
        m_columnTop = m_y;
        reprintHeaders();
        m_startingPage = false;
    }

    // Headers that reprint on a new page are printed for every data band still printing, outermost
    // first, each data band's header before its group headers.
    void reprintHeaders() {
        for (CompiledBand* data : m_activeData) {
            if (data->header && data->header->band->reprintOnNewPage)
                printBand(data->header);
            for (GroupLevel& group : data->groups)
                if (group.header->band->reprintOnNewPage)
                    printBand(group.header);
        }
    }

    // The page's footers at the foot of the page, and its overlay beneath all
    // that the page shows (over it with PrintOnTop); nothing breaks the page
    // while they print.
    void endPage() {
        // Closing the page first makes breakPage do nothing while the footers print, and the
        // starting flag keeps printBand from breaking, so footers cannot start a page of their
        // own.
        m_open = false;
        const bool starting = std::exchange(m_startingPage, true);
        const qreal footerTop = m_body.bottom() - height(m_page->pageFooter);
        // The column footer sits directly above the page footer, at fixed places counted up from
        // the body's bottom edge.
        printFooter(m_page->columnFooter, footerTop - height(m_page->columnFooter));
        printFooter(m_page->pageFooter, footerTop);
        if (m_page->overlay) {
            std::vector<report::Primitive>& primitives = m_doc.pages.back().primitives;
            // The count of primitives already on the page is where the overlay's own primitives
            // begin.
            const auto above = std::ptrdiff_t(primitives.size());
            m_y = m_body.top();
            printBandAt(m_page->overlay, m_body.left());
            if (!m_page->overlay->band->printOnTop)
                std::rotate(primitives.begin(), primitives.begin() + above, primitives.end());
        }
        m_startingPage = starting;
    }

    // A footer band at its place, with the subreports placed in it.
    void printFooter(CompiledBand* band, qreal top) {
        if (!band || !band->band->visible)
            return;
        m_y = top;
        printBandAt(band, m_body.left());
        for (const CompiledBand::Subreport& subreport : band->subreports) {
            m_y = top + subreport.offset.y();
            printSubreport(subreport);
        }
    }

    // A band that is absent or invisible takes no room.
    static qreal height(const CompiledBand* band) {
        return band && band->band->visible ? band->band->height : 0;
    }

    // Moves on to the next column of the page, or to a new page.
    void breakPage() {
        // While footers print, m_open is already false, so a footer that overflows does not start
        // a page.
        if (!m_open)
            return;  // the page's footers are printing
        const int columns = m_page->page->columns;
        // A page with several columns moves on to the next column and returns to the column top;
        // only after the last column does a new page start, and it starts without a title.
        if (columns > 1 && m_column + 1 < columns) {
            ++m_column;
            m_y = m_columnTop;
            return;
        }
        endPage();
        startPage();
    }

    // With a column width of 0, the body is split evenly: a 700-unit body in 2 columns gives 350,
    // so column 1 starts 350 units in.
    qreal columnOffset() const {
        if (m_page->page->columns <= 1)
            return 0;
        const qreal width = m_page->page->columnWidthMm > 0 ? report::unitsFromMm(m_page->page->columnWidthMm)
                                                            : m_body.width() / m_page->page->columns;
        return m_column * width;
    }

    // ---- data bands -------------------------------------------------------------
    void printDataBand(CompiledBand* data) {
        report::TwoWayRowSource* rows = source(data->band->dataSetName);
        // Without a data set the band repeats rowCount times; -1 marks that a data set drives the
        // count instead.
        const int count = rows ? -1 : data->band->rowCount;
        if (rows && rows->recordCount() > 0)  // a closed data set has no rows and is not moved
            rows->first();
        // A band with no rows still prints its header, footer and group bands when
        // printIfDetailEmpty is set.
        const bool empty = rows ? rows->recordCount() == 0 || rows->eof() : count <= 0;
        if (empty && !data->band->printIfDetailEmpty)
            return;
        // m_activeData and the saved outer current band are undone at the end, so a nested detail
        // band leaves its parent as it found it.
        m_activeData.push_back(data);
        CompiledBand* outerData = m_currentData;
        m_currentData = data;
        data->line = 0;
        printBand(data->header);
        // The header prints before the first group keys are read; the keys come from the first
        // row.
        updateKeys(data, 0);
        printGroupHeaders(data, 0);
        int index = 0;
        int bandColumn = 0;
        qreal rowTop = m_y, rowHeight = 0;
        while (!empty && !m_stopped) {
            // The row counter covers the whole run, nested detail rows included, so maxRows bounds
            // all rows the pass visits.
            if (++m_rowsVisited > m_input.maxRows) {
                m_stopped = true;
                note(QObject::tr("Wydruk przerwano po %1 wierszach danych.").arg(m_input.maxRows));
                break;
            }
            // A row that fails the filter does not print, count a line or feed totals, but it
            // still moves the cursor and can change a group.
            if (!data->filter || toBoolValue(data->filter->evaluate(*this))) {
                ++data->line;
                // With startNewPage, every passed row but the first begins on a new page or
                // column; otherwise keepTogether may move the row ahead.
                if (data->band->startNewPage && data->line > 1)
                    breakPage();
                else if (data->band->keepTogether)
                    keepOnOnePage(data);
                // Totals are fed before the row prints, so a total placed in the data band itself
                // already includes the current row.
                for (Aggregate* aggregate : data->feeds)
                    aggregate->add(*this);
                if (data->band->columns > 1)
                    printInBandColumns(data, bandColumn, rowTop, rowHeight);
                else
                    printBand(data);
                m_currentData = data;
                for (CompiledBand* detail : data->details)
                    printDataBand(detail);
                m_currentData = data;
            }
            ++index;
            // The cursor moves to the next row first; the band ends at the data set's end or when
            // the fixed count is reached.
            if (rows ? (rows->next(), rows->eof()) : index >= count)
                break;
            // Group keys are read from the row about to print. When the City level of Country then
            // City changes, level 1 is returned: the City footer prints, then the City keys are
            // updated and the City header prints, while Country stays unchanged.
            const int level = changedGroup(data);
            if (level < int(data->groups.size())) {
                flushBandColumns(bandColumn, rowTop, rowHeight);
                // Footers must show the group that just ended, so the cursor steps back to its
                // last row while they print and then moves forward again.
                if (rows)
                    rows->prior();
                printGroupFooters(data, level);
                if (rows)
                    rows->next();
                updateKeys(data, level);
                printGroupHeaders(data, level);
            }
        }
        flushBandColumns(bandColumn, rowTop, rowHeight);
        // At the end every group footer prints, innermost first, then the data band's footer.
        printGroupFooters(data, 0);
        printBand(data->footer);
        m_currentData = outerData;
        m_activeData.pop_back();
    }

    // Starts a new page when the row with its details would not fit on what is
    // left of this one but fits on a page of its own.
    void keepOnOnePage(CompiledBand* data) {
        // Nothing moves when the flow is still at the top of a column or a page is being started.
        if (m_startingPage || m_y <= m_columnTop + 0.01)
            return;
        const qreal needed = measureBand(*data).second + detailHeight(*data, 0);
        // A row moves only if it does not fit what is left but fits an empty column. With column
        // top 40, bottom 1000, y 900: a row needing 200 moves, since 1100 exceeds 1000 and 200 is
        // at most 960; one needing 1200 stays and runs across the break.
        if (m_y + needed > m_bottom + 0.01 && needed <= m_bottom - m_columnTop)
            breakPage();
    }

    // The height the detail bands of a data band's current row will take.
    qreal detailHeight(CompiledBand& data, int depth) {
        // Nesting deeper than 8 detail levels adds no height.
        if (depth > 8)
            return 0;
        qreal total = 0;
        // Detail bands without a data set or without records add nothing, and group bands are not
        // counted. Each detail's header and footer count once, even when no row passes its filter.
        for (CompiledBand* detail : data.details) {
            report::TwoWayRowSource* rows = source(detail->band->dataSetName);
            if (!rows || rows->recordCount() == 0)
                continue;
            CompiledBand* outer = std::exchange(m_currentData, detail);
            total += bandHeight(detail->header) + bandHeight(detail->footer);
            // This runs through every row of each detail data set, so their cursors end past the
            // last row; printDataBand puts them back at the first row when the details print.
            for (rows->first(); !rows->eof(); rows->next())
                if (!detail->filter || toBoolValue(detail->filter->evaluate(*this)))
                    total += measureBand(*detail).second + detailHeight(*detail, depth + 1);
            m_currentData = outer;
        }
        return total;
    }

    qreal bandHeight(CompiledBand* band) {
        return band && band->band->visible ? measureBand(*band).second : 0;
    }

    static bool toBoolValue(const QVariant& v) {
        // Only a Boolean or a numeric value can be true; null and every other value count as
        // false.
        return v.metaType().id() == QMetaType::Bool ? v.toBool() : formats::isNumeric(v) ? formats::toDouble(v) != 0 : false;
    }

    QString keyOf(GroupLevel& group) {
        // A group without a condition always has the empty key, so it never changes.
        return group.condition ? valueText(group.condition->evaluate(*this)) : QString();
    }

    void updateKeys(CompiledBand* data, int from) {
        for (std::size_t i = std::size_t(from); i < data->groups.size(); ++i)
            data->groups[i].lastKey = keyOf(data->groups[i]);
    }

    // Returns the outermost level whose key differs from the one it started with, or the group
    // count when none differs; every level inside a changed one starts again too.
    int changedGroup(CompiledBand* data) {
        for (std::size_t i = 0; i < data->groups.size(); ++i)
            if (keyOf(data->groups[i]) != data->groups[i].lastKey)
                return int(i);
        return int(data->groups.size());
    }

    void printGroupHeaders(CompiledBand* data, int from) {
        for (std::size_t i = std::size_t(from); i < data->groups.size(); ++i) {
            // A group that starts a new page breaks only when something already stands in the
            // column.
            if (data->groups[i].header->band->startNewPage && m_y > m_columnTop)
                breakPage();
            printBand(data->groups[i].header);
        }
    }

    void printGroupFooters(CompiledBand* data, int downTo) {
        // Footers print from the innermost level out to downTo; a missing footer is a null band,
        // which printBand skips.
        for (int i = int(data->groups.size()) - 1; i >= downTo; --i)
            printBand(data->groups[std::size_t(i)].footer);
    }

    // Cells of one band row share rowTop, and m_y returns to it after each cell. Only the first
    // cell of a row checks for room, using its own height. With 3 columns of width 200 and gap 10,
    // column 2 starts 420 units right of the body's left edge plus the page column's offset.
    void printInBandColumns(CompiledBand* data, int& column, qreal& rowTop, qreal& rowHeight) {
        const auto laid = measureBand(*data);
        if (column == 0) {
            if (m_y + laid.second > m_bottom && m_y > m_columnTop)
                breakPage();
            rowTop = m_y;
            rowHeight = 0;
        }
        const qreal width = data->band->columnWidth > 0 ? data->band->columnWidth : m_body.width() / data->band->columns;
        m_y = rowTop;
        emitBand(*data, laid, m_body.left() + columnOffset() + column * (width + data->band->columnGap));
        rowHeight = std::max(rowHeight, laid.second);
        m_y = rowTop;
        if (++column >= data->band->columns)
            flushBandColumns(column, rowTop, rowHeight);
    }

    // Moves below the tallest cell of a started row; with no cell placed it does nothing.
    void flushBandColumns(int& column, qreal rowTop, qreal rowHeight) {
        if (column == 0)
            return;
        m_y = rowTop + rowHeight;
        column = 0;
    }

    // ---- bands -------------------------------------------------------------------
    void printBand(CompiledBand* band) {
        // For an invisible band, the loop's continue still moves on to its child, so a hidden
        // band's child can print.
        for (int chain = 0; band && chain < MaxChildChain && !m_stopped; ++chain, band = band->child) {
            if (!band->band->visible)
                continue;
            const auto laid = measureBand(*band);
            // A band taller than a whole column prints at the column top without breaking; the
            // 0.01 tolerance keeps rounding from causing breaks.
            if (!m_startingPage && m_y + laid.second > m_bottom + 0.01 && m_y > m_columnTop + 0.01) {
                breakPage();
                // After the break the new page has already reprinted this header for its active
                // data band, so it is not printed twice; its children still print.
                if (isReprintedHeader(band))
                    continue;  // the new page has just printed it
            }
            emitBand(*band, laid, m_body.left() + columnOffset() + m_indent);
            printSubreports(*band);
        }
    }

    bool isReprintedHeader(const CompiledBand* band) const {
        // Only headers and group headers whose owner is still printing rows are reprinted by
        // startPage.
        return band->band->reprintOnNewPage && band->owner &&
               std::find(m_activeData.begin(), m_activeData.end(), band->owner) != m_activeData.end() &&
               (band->band->kind == BandKind::Header || band->band->kind == BandKind::GroupHeader);
    }

    void printSubreports(const CompiledBand& band) {
        for (const CompiledBand::Subreport& subreport : band.subreports)
            printSubreport(subreport);
    }

    void printSubreport(const CompiledBand::Subreport& subreport) {
        // Subreports nested more than four deep print nothing.
        if (m_subreportDepth >= 4)
            return;
        ++m_subreportDepth;
        const qreal outer = m_indent;
        // The subreport's bands print in the current flow from m_y, shifted right by the object's
        // offset; it breaks pages like any band but never starts a sheet of its own.
        m_indent += subreport.offset.x();
        printBand(subreport.page->title);
        for (CompiledBand* master : subreport.page->masters)
            printDataBand(master);
        printBand(subreport.page->summary);
        m_indent = outer;
        --m_subreportDepth;
    }

    // Prints at the given place with no room check and no subreports.
    void printBandAt(CompiledBand* band, qreal left) {
        if (band->band->visible)
            emitBand(*band, measureBand(*band), left);
    }

    // Measuring evaluates every visible object's expressions, so a band measured for keepOnOnePage
    // or detailHeight is evaluated again when it prints.
    std::pair<std::vector<Measured>, qreal> measureBand(const CompiledBand& band) {
        std::vector<Measured> measured;
        qreal designBottom = 0, bottom = 0;
        // Bands grow when stretched, or when an object says it may grow.
        const bool grows = band.band->stretched || std::any_of(band.objects.begin(), band.objects.end(), [](const CompiledObject& o) {
            // An object makes the band grow only when canGrow is set and its node carries a
            // CanGrow attribute.
            return o.object->canGrow && o.object->node && o.object->node->has(u"CanGrow");
        });
        for (const CompiledObject& object : band.objects) {
            if (!object.object->visible)
                continue;
            measured.push_back(measure(object, grows));
            designBottom = std::max(designBottom, object.object->rect.bottom());
            bottom = std::max(bottom, measured.back().rect.bottom());
        }
        qreal height = band.band->height;
        if (grows)
            height = std::max<qreal>(0, band.band->height + bottom - designBottom);
        for (Measured& m : measured)
            if (m.compiled->object->stretchToBand)
                m.rect.setBottom(std::max(m.rect.bottom(), height));
        return {std::move(measured), height};
    }

    void emitBand(const CompiledBand& band, const std::pair<std::vector<Measured>, qreal>& laid, qreal left) {
        // Objects are placed from the band's left edge at the current y, and the flow then moves
        // down by the band's height.
        const QPointF origin(left, m_y);
        for (const Measured& m : laid.first)
            emitMeasured(m, origin);
        m_y += laid.second;
        // The band's totals reset only after its objects were evaluated and emitted, so they print
        // their values first.
        for (Aggregate* aggregate : band.resets)
            aggregate->reset();
    }

    // ---- objects -----------------------------------------------------------------
    QString expand(const CompiledObject& compiled, QVariant& single) {
        const TemplateObject& object = *compiled.object;
        QString text;
        int expressions = 0;
        // Value starts null, so a text without expressions gives a null Value to its highlight.
        m_memoValue = QVariant();
        for (const TextPart& part : compiled.parts) {
            if (!part.expression) {
                text += part.literal;
                continue;
            }
            ++expressions;
            const QVariant value = part.expression->evaluate(*this);
            // single and m_memoValue end up holding the last expression's value.
            single = value;
            m_memoValue = value;
            text += formatted(object, part.format, value);
        }
        // A value is kept only for a text that is exactly one numeric expression: "[SUM(...)]"
        // keeps its number, while "Total: [x]" has two parts and keeps nothing.
        if (expressions != 1 || compiled.parts.size() != 1 || !formats::isNumeric(single))
            single = QVariant();
        return text;
    }

    static QString formatted(const TemplateObject& object, const QString& inlineFormat, const QVariant& value) {
        // hideZeros blanks any numeric zero, inline formats included.
        if (object.hideZeros && formats::isNumeric(value) && formats::toDouble(value) == 0)
            return {};
        // An inline format loses its kind letter: "n%2.2n" formats with "%2.2n" at the default
        // separators.
        if (inlineFormat.startsWith(u'n') || inlineFormat.startsWith(u'N'))
            return formatNumberValue(value, inlineFormat.mid(1));
        if (inlineFormat.startsWith(u'd') || inlineFormat.startsWith(u'D'))
            return formatDateTimeValue(value, inlineFormat.mid(1));
        const DisplayFormat& format = object.format;
        // The object's numeric format applies only to numeric values, with ',' and ' ' as
        // separators when the format gives none.
        if (format.kind == DisplayFormat::Kind::Numeric && formats::isNumeric(value)) {
            const QChar decimal = format.decimalSeparator.isEmpty() ? u',' : format.decimalSeparator.at(0);
            const QChar thousands = format.thousandSeparator.isEmpty() ? u' ' : format.thousandSeparator.at(0);
            return formatNumberValue(value, format.format, decimal, thousands);
        }
        const int type = value.metaType().id();
        // The date format applies only to date and date-time values, with "dd-mm-yyyy" when none
        // is given; anything else prints as plain value text.
        if (format.kind == DisplayFormat::Kind::DateTime && (type == QMetaType::QDate || type == QMetaType::QDateTime))
            return formatDateTimeValue(value, format.format.isEmpty() ? QStringLiteral("dd-mm-yyyy") : format.format);
        return valueText(value);
    }

    // Texts with markup print their text; bold, colours and the like are not kept.
    static QString withoutTags(QString text) {
        static const QRegularExpression tag(QStringLiteral("<[^<>]*>"));
        // Line breaks are turned into newlines first, since removing tags would otherwise delete
        // them. Entities other than &nbsp; stay as written.
        text.replace(QRegularExpression(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption), QStringLiteral("\n"));
        return text.remove(tag).replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    }

    Measured measure(const CompiledObject& compiled, bool mayStretch) {
        const TemplateObject& object = *compiled.object;
        Measured m{&compiled, object.rect, {}, {}, object.font};
        // Objects without text keep their design rect and have no lines.
        if (!object.isText())
            return m;
        QString text = expand(compiled, m.value);
        if (compiled.highlight) {
            m.highlighted = toBoolValue(compiled.highlight->evaluate(*this));
            // A highlight that hides the object returns before measuring, so the object takes its
            // design size and emitMeasured draws nothing.
            if (m.highlighted && !object.highlight.visible)
                return m;
        }
        if (object.allowHtmlTags)
            text = withoutTags(text);
        // "\r\n" and lone "\r" both become "\n" before splitting, so the line count is right for
        // any line ends.
        if (text.contains(u'\r')) {
            text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            text.replace(u'\r', u'\n');
        }
        // One trailing newline is dropped, so it does not add an empty line.
        if (text.endsWith(u'\n'))
            text.chop(1);
        const bool sideways = object.rotation % 180 != 0;
        // For a text turned 90 or 270 degrees, the lines run along the box's height.
        const qreal width = (sideways ? object.rect.height() : object.rect.width()) - 2 * object.gapX;
        // Auto-width texts never wrap: their box widens to fit each paragraph instead.
        const bool wraps = object.wordWrap && !object.autoWidth;
        if (wraps) {
            TextMeasure::Fitted fitted = m_measure.wrapped(text, object.font, width);
            m.font = fitted.font;
            m.lines = std::move(fitted.lines);
        } else if (!text.isEmpty()) {
            m.lines = TextMeasure::paragraphsOf(text);
        }
        const QFontMetricsF& metrics = *m_measure.metrics(m.font).metrics;
        if (object.autoWidth && !sideways) {
            qreal widest = 0;
            for (const QString& line : m.lines)
                widest = std::max(widest, metrics.horizontalAdvance(line));
            // The new width is the widest line, both gaps and one more unit.
            m.rect.setWidth(widest + 2 * object.gapX + 1);
        }
        const qreal lineSpacing = metrics.lineSpacing();
        const qreal needed = m.lines.size() * lineSpacing + 2 * object.gapY;
        // Heights change only in a band that may stretch and only for texts that are not turned:
        // up with canGrow, down with canShrink.
        if (mayStretch && !sideways && ((needed > object.rect.height() && object.canGrow) || (needed < object.rect.height() && object.canShrink)))
            m.rect.setHeight(needed);
        // A text that may not grow shows the lines that fit, and at least one.
        const qsizetype fitting = std::max<qsizetype>(1, qsizetype((m.rect.height() - 2 * object.gapY) / lineSpacing + 0.01));
        if (!sideways && m.lines.size() > fitting)
            m.lines.resize(fitting);
        return m;
    }

    void emitMeasured(const Measured& m, QPointF origin) {
        const TemplateObject& object = *m.compiled->object;
        if (m.highlighted && !object.highlight.visible)
            return;
        // The band-relative rect is moved to the page by the band's origin.
        const QRectF rect = m.rect.translated(origin);
        std::vector<report::Primitive>& out = m_doc.pages.back().primitives;
        switch (object.kind) {
        // A line's rect holds its two end points.
        case ObjectKind::Line: {
            report::Primitive line = pen(object, report::PrimitiveKind::Line);
            line.rect = rect;
            out.push_back(line);
            return;
        }
        case ObjectKind::Shape:
            if (object.shape != ShapeKind::Rectangle) {
                emitShapePicture(object, rect, out);
                return;
            }
            // A rectangle shape goes on as a plain rect, the same way as a gradient.
            [[fallthrough]];
        case ObjectKind::Gradient: {
            report::Primitive shape = pen(object, report::PrimitiveKind::Rect);
            shape.rect = rect;
            // A gradient fills with its BeginColor attribute only.
            shape.fill = object.kind == ObjectKind::Gradient ? parseColor(object.node->attribute(u"BeginColor"), false, 0xffffffff) : object.fill;
            out.push_back(shape);
            return;
        }
        case ObjectKind::Picture:
            emitPicture(object, rect, out);
            break;
        case ObjectKind::Other:
            return;
        case ObjectKind::Barcode:
            emitBarcode(object, m, rect, out);
            break;
        default:
            emitText(object, m, rect, out);
        }
        // Pictures, barcodes and texts get their frame lines after their contents, so the frame
        // draws over them.
        emitFrame(object, rect, out);
    }

    // A primitive drawn with the object's frame colour, width and pen style.
    static report::Primitive pen(const TemplateObject& object, report::PrimitiveKind kind) {
        report::Primitive p;
        p.kind = kind;
        p.color = object.frame.color;
        p.penWidth = object.frame.width;
        p.penStyle = quint8(object.frame.style);
        return p;
    }

    void emitText(const TemplateObject& object, const Measured& m, const QRectF& rect, std::vector<report::Primitive>& out) {
        const Highlight& h = object.highlight;
        const bool highlightFill = m.highlighted && h.applyFill;
        const bool highlightFont = m.highlighted && h.applyFont;
        // The background goes in before the text so the text draws over it; a highlight with
        // applyFill swaps in its own fill.
        if (highlightFill ? h.fill : object.fill) {
            report::Primitive fill;
            fill.kind = report::PrimitiveKind::Rect;
            fill.rect = rect;
            fill.fill = highlightFill ? h.fill : object.fill;
            fill.color = 0;  // no outline
            out.push_back(fill);
        }
        // A text with no lines still draws its background.
        if (m.lines.isEmpty())
            return;
        // Any turn that is not a whole turn goes on as a picture.
        if (object.rotation % 360 != 0) {
            emitRotatedText(object, m, rect, out);
            return;
        }
        report::Primitive text;
        text.kind = report::PrimitiveKind::Text;
        text.rect = rect.adjusted(object.gapX, object.gapY, -object.gapX, -object.gapY);
        text.text = m.lines.size() == 1 ? m.lines.front() : m.lines.join(u'\n');
        text.value = m.value;
        text.font = m_doc.fontIndex(highlightFont ? h.font : m.font);
        // Justified alignment becomes left alignment; the other alignment flags are kept.
        text.alignment = quint16(object.alignment & Qt::AlignJustify ? (object.alignment & ~Qt::AlignJustify) | Qt::AlignLeft : object.alignment);
        text.color = highlightFont ? h.fontColor : object.textColor;
        out.push_back(std::move(text));
    }

    // The bars of the barcode's value fill its box (2D symbols keep their
    // shape), with the human-readable text beneath when it shows one. A value
    // the symbology cannot encode prints as its text.
    void emitBarcode(const TemplateObject& object, const Measured& m, const QRectF& rect, std::vector<report::Primitive>& out) {
        // Lines are joined with nothing between them, so a value wrapped over lines is encoded as
        // one string.
        const QString value = m.lines.join(QString());
        if (value.isEmpty())
            return;
        const BarcodeSymbol symbol = encodeBarcode(object.barcodeType, value);
        // A value the symbology rejects is noted and prints as the object's text instead.
        if (!symbol.error.isEmpty() || symbol.size.isEmpty()) {
            note(symbol.error);
            emitText(object, m, rect, out);
            return;
        }
        QRectF area = rect;
        if (object.barcodeShowsText && !symbol.twoDimensional) {
            // The readable text takes one line at most, but never more than half the box, and the
            // bars fill what is left above it.
            const qreal textHeight = std::min(rect.height() / 2, m_measure.metrics(object.font).metrics->lineSpacing());
            report::Primitive text;
            text.kind = report::PrimitiveKind::Text;
            text.rect = QRectF(rect.left(), rect.bottom() - textHeight, rect.width(), textHeight);
            text.text = symbol.humanText;
            text.font = m_doc.fontIndex(object.font);
            text.alignment = quint16(Qt::AlignHCenter | Qt::AlignTop);
            text.color = object.textColor;
            out.push_back(text);
            area.setBottom(text.rect.top());
        }
        QSizeF size = area.size();
        if (symbol.twoDimensional)
            size = symbol.size.scaled(size, Qt::KeepAspectRatio);
        const qreal sx = size.width() / symbol.size.width();
        const qreal sy = size.height() / symbol.size.height();
        for (const QRectF& bar : symbol.bars) {
            report::Primitive p;
            p.kind = report::PrimitiveKind::Rect;
            p.rect = QRectF(area.left() + bar.left() * sx, area.top() + bar.top() * sy, bar.width() * sx, bar.height() * sy);
            p.fill = object.textColor;
            p.penStyle = quint8(Qt::NoPen);  // the bars are exactly as wide as the symbol says
            out.push_back(p);
        }
    }

    // A transparent picture for an object of the size, four pixels to a layout
    // unit but never larger than a few thousand pixels; null for an empty size.
    static QImage canvas(QSizeF size, qreal& scale) {
        constexpr qreal MaxPixels = 4000;
        if (!(size.width() >= 1 && size.height() >= 1))
            return {};
        scale = std::min<qreal>(4, MaxPixels / std::max(size.width(), size.height()));
        QImage image((size * scale).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        return image;
    }

    // The page document has no turned texts: a turned text goes in as a picture.
    void emitRotatedText(const TemplateObject& object, const Measured& m, const QRectF& rect, std::vector<report::Primitive>& out) {
        qreal scale = 0;
        QImage image = canvas(rect.size(), scale);
        if (image.isNull())
            return;
        // The picture's resolution is the layout's times the scale, so point-sized fonts draw at
        // the same size as in the page's own texts.
        image.setDotsPerMeterX(qRound(report::UnitsPerInch * scale / 0.0254));
        image.setDotsPerMeterY(qRound(report::UnitsPerInch * scale / 0.0254));
        QPainter painter(&image);
        painter.scale(scale, scale);
        // Turning happens about the box's centre, by the object's rotation taken
        // counter-clockwise. For 90 or 270 degrees the text lays out in the box with width and
        // height swapped.
        painter.translate(rect.width() / 2, rect.height() / 2);
        painter.rotate(-object.rotation);
        const bool sideways = object.rotation % 180 != 0;
        const QSizeF size = sideways ? rect.size().transposed() : rect.size();
        // Drawn with the object's own font and text colour, not the measured font or highlight.
        painter.setFont(object.font.toFont());
        painter.setPen(QColor::fromRgba(object.textColor));
        painter.drawText(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size).adjusted(object.gapX, object.gapY, -object.gapX, -object.gapY),
                         int(object.alignment & ~Qt::AlignJustify), m.lines.join(u'\n'));
        painter.end();
        addImage(image, rect, out);
    }

    // The page document draws rectangles only: other shapes go in as pictures.
    void emitShapePicture(const TemplateObject& object, const QRectF& rect, std::vector<report::Primitive>& out) {
        qreal scale = 0;
        QImage image = canvas(rect.size(), scale);
        if (image.isNull())
            return;
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        QPen pen(QColor::fromRgba(object.frame.color), object.frame.width, object.frame.style);
        painter.setPen(pen);
        painter.setBrush(object.fill ? QBrush(QColor::fromRgba(object.fill)) : QBrush(Qt::NoBrush));
        // The outline is pulled in by half the pen width so the whole stroke stays inside the
        // picture.
        const qreal w = object.frame.width / 2;
        const QRectF r = QRectF(QPointF(0, 0), rect.size()).adjusted(w, w, -w, -w);
        switch (object.shape) {
        // The corner radii are an eighth of each side: an 80 by 40 box gives 10 and 5.
        case ShapeKind::RoundRectangle: painter.drawRoundedRect(r, r.width() / 8, r.height() / 8); break;
        case ShapeKind::Ellipse: painter.drawEllipse(r); break;
        case ShapeKind::Triangle: painter.drawPolygon(QPolygonF{QPointF(r.center().x(), r.top()), r.bottomRight(), r.bottomLeft()}); break;
        case ShapeKind::Diamond:
            painter.drawPolygon(QPolygonF{QPointF(r.center().x(), r.top()), QPointF(r.right(), r.center().y()),
                                          QPointF(r.center().x(), r.bottom()), QPointF(r.left(), r.center().y())});
            break;
        case ShapeKind::Diagonal: painter.drawLine(r.bottomLeft(), r.topRight()); break;
        case ShapeKind::BackDiagonal: painter.drawLine(r.topLeft(), r.bottomRight()); break;
        case ShapeKind::Rectangle: painter.drawRect(r); break;
        }
        painter.end();
        addImage(image, rect, out);
    }

    void emitPicture(const TemplateObject& object, const QRectF& rect, std::vector<report::Primitive>& out) {
        QImage image = object.picture;
        // An object without a picture of its own reads one from its data field, either as an image
        // value or as bytes to decode. A new slot each time means the column is looked up by name
        // every time.
        if (image.isNull() && !object.dataField.isEmpty()) {
            FieldSlot slot;
            const QVariant value = field(object.dataSetName, object.dataField, slot);
            image = value.metaType().id() == QMetaType::QImage ? value.value<QImage>() : QImage::fromData(value.toByteArray());
        }
        if (image.isNull())
            return;
        const auto cached = m_images.find(object.node);
        // An object with its own picture adds the image to the document once and reuses that index
        // on every later page; pictures from fields are added anew each time.
        if (cached != m_images.end() && object.picture.cacheKey() == image.cacheKey()) {
            report::Primitive p;
            p.kind = report::PrimitiveKind::Image;
            p.rect = fitted(object, image.size(), rect);
            p.image = cached->second;
            out.push_back(p);
            return;
        }
        const qint32 index = addImage(image, fitted(object, image.size(), rect), out);
        if (!object.picture.isNull())
            m_images[object.node] = index;
    }

    // Without a node, or with KeepAspectRatio or Stretched set to "False", or with an empty image,
    // the picture fills the box. Otherwise it is scaled to fit and placed top-left, or centred
    // when Center is "True". A 100 by 50 image in a 200 by 200 box becomes 200 by 100, and centred
    // it starts 50 units down.
    static QRectF fitted(const TemplateObject& object, QSize size, const QRectF& rect) {
        if (!object.node || object.node->attribute(u"KeepAspectRatio", QStringLiteral("True")) == u"False" || size.isEmpty() ||
            object.node->attribute(u"Stretched", QStringLiteral("True")) == u"False")
            return rect;
        QSizeF fit = QSizeF(size).scaled(rect.size(), Qt::KeepAspectRatio);
        const bool center = object.node->attribute(u"Center") == u"True";
        return QRectF(center ? rect.center() - QPointF(fit.width() / 2, fit.height() / 2) : rect.topLeft(), fit);
    }

    // Returns the image's index in the document, which later primitives can reuse.
    qint32 addImage(const QImage& image, const QRectF& rect, std::vector<report::Primitive>& out) {
        m_doc.images.push_back(image);
        report::Primitive p;
        p.kind = report::PrimitiveKind::Image;
        p.rect = rect;
        p.image = qint32(m_doc.images.size() - 1);
        out.push_back(p);
        return p.image;
    }

    static void emitFrame(const TemplateObject& object, const QRectF& rect, std::vector<report::Primitive>& out) {
        // Lines and shapes draw their own outline with the frame pen, so they get no frame lines.
        const int sides = object.frame.sides;
        if (!sides || object.kind == ObjectKind::Line || object.kind == ObjectKind::Shape)
            return;
        auto side = [&](QPointF from, QPointF to) {
            report::Primitive line = pen(object, report::PrimitiveKind::Line);
            line.rect = QRectF(from, to);
            out.push_back(line);
        };
        if (sides & FrameLeft)
            side(rect.topLeft(), rect.bottomLeft());
        if (sides & FrameRight)
            side(rect.topRight(), rect.bottomRight());
        if (sides & FrameTop)
            side(rect.topLeft(), rect.topRight());
        if (sides & FrameBottom)
            side(rect.bottomLeft(), rect.bottomRight());
    }

    const LayoutInput& m_input;
    int m_totalPages;
    report::PageDocument m_doc;
    // Deques so that the band and page pointers held across the compiled model stay valid as more
    // are added.
    std::deque<CompiledBand> m_bands;
    std::deque<CompiledPage> m_pages;
    QHash<QString, CompiledBand*> m_byName;
    // Data bands now printing rows, outermost first; startPage reprints their headers.
    std::vector<CompiledBand*> m_activeData;
    // The data band whose row expressions read; it is saved and restored around nested bands.
    CompiledBand* m_currentData = nullptr;
    CompiledPage* m_page = nullptr;
    // The document image index of each object's own picture, by model node.
    std::map<const Node*, qint32> m_images;
    TextMeasure& m_measure;  // shared by both passes, which measure much the same texts
    // Messages already logged, so each distinct one is logged once per pass.
    QSet<QString> m_notes;
    QString m_lastSourceName;
    report::TwoWayRowSource* m_lastSource = nullptr;
    QRectF m_body;
    // Where the next band goes, in page units from the paper's top edge.
    qreal m_y = 0;
    // The lowest y a band may reach before the page or column breaks.
    qreal m_bottom = 0;
    // The top of the current column's flow, below the page headers.
    qreal m_columnTop = 0;
    int m_column = 0;
    int m_pageNumber = 0;
    int m_variableDepth = 0;
    int m_subreportDepth = 0;
    qint64 m_rowsVisited = 0;
    QVariant m_memoValue;  // "Value" for the highlight condition of a text
    // Added to every band's left edge while a subreport prints.
    qreal m_indent = 0;
    // Whether a page is open for primitives; endPage clears it first.
    bool m_open = false;
    bool m_startingPage = false;
    // Set by the page or row limit; all printing loops stop on it.
    bool m_stopped = false;
    bool m_usesTotalPages = false;
};

}  // namespace

// With no model, the document is empty.
report::PageDocument layoutTemplate(const LayoutInput& input) {
    if (!input.model)
        return {};
    report::installFontSubstitutions();
    TextMeasure measure;
    Run first(input, 0, measure);
    // The first pass prints the total page count as 0. Only when a text reads it does a second
    // pass run with the first pass's count, for example 7, and that second document is returned;
    // the text measures are shared, so the second pass reuses the first pass's kept advances.
    report::PageDocument doc = first.execute();
    if (!first.usesTotalPages())
        return doc;
    LayoutInput quiet = input;
    quiet.log = nullptr;  // the second pass would only repeat the notes
    return Run(quiet, doc.pageCount(), measure).execute();
}

}  // namespace templates
