#include "platform/report/report_generator.h"

#include "platform/format/value_format.h"
#include "platform/report/row_source.h"
#include "platform/report/text_wrap.h"

#include <QtCore/QVarLengthArray>
#include <QtGui/QFontMetricsF>
#include <algorithm>
#include <map>
#include <stdexcept>
#include <unordered_map>

namespace report {
namespace {

constexpr qreal Epsilon = 0.01;

// The whole number a label shows, or its text when it shows none (a cleared caption).
QVariant numberInCaption(const QString& caption)
{
    bool ok = false;
    const qint64 number = caption.toLongLong(&ok);
    return ok ? QVariant(number) : QVariant(caption);
}

// Measures texts as they print: on a device of 96 dots per inch, so that one
// pixel is one layout unit.
class TextMeasure {
public:
    TextMeasure() : m_device(1, 1, QImage::Format_ARGB32) {
        const int dotsPerMeter = qRound(UnitsPerInch / 0.0254);
        m_device.setDotsPerMeterX(dotsPerMeter);
        m_device.setDotsPerMeterY(dotsPerMeter);
    }

    qreal lineSpacing(const QFont& font) { return QFontMetricsF(font, &m_device).lineSpacing(); }

    QStringList wrap(const QString& paragraph, const QFont& font, qreal width) {
        return wrapBetweenWords(paragraph, QFontMetricsF(font, &m_device), width);
    }

    // The font of a wrapped text, made smaller when a word of it is wider than its box.
    QFont fittingFont(const QString& text, const QFont& font, qreal width) {
        QFont smaller = font;
        smaller.setPointSizeF(wordFittingPointSize(text, font.pointSizeF(), width, [&](qreal pointSize) {
            QFont sized = font;
            sized.setPointSizeF(pointSize);
            return QFontMetricsF(sized, &m_device);
        }));
        return smaller;
    }

private:
    QImage m_device;
};

// A system value that is known only once the band has its page (page number)
// or once all pages are made (page count).
struct Deferred {
    std::size_t primitive;
    const Item* item;
};

struct LaidOutBand {
    std::vector<Primitive> primitives;  // relative to the band's top
    std::vector<Deferred> deferred;
    qreal height = 0;
};

// A field name with its column. The slot shares the name's text, so while the
// name's data is the slot's the name is unchanged (a changed QString detaches).
struct ResolvedField {
    QString name;
    int column = -1;

    bool holds(const QString& field) const {
        return name.constData() == field.constData() && name.size() == field.size();
    }
};

// Values of the current row (or, peeking, of the next one) by column, each
// read from the rows once however many keys or sums use it.
class RowValues {
public:
    RowValues(const RowSource& rows, bool next) : m_rows(rows), m_next(next) {}

    QVariant operator[](int column) {
        for (const auto& [c, value] : m_values)
            if (c == column)
                return value;
        m_values.emplace_back(column, m_next ? m_rows.peekAt(column) : m_rows.valueAt(column));
        return m_values.back().second;
    }

private:
    const RowSource& m_rows;
    bool m_next;
    QVarLengthArray<std::pair<int, QVariant>, 8> m_values;
};

qreal chainHeight(const Band* band) {
    qreal height = 0;
    for (; band; band = band->child())
        if (band->enabled)
            height += band->height;
    return height;
}

}  // namespace

class ReportGenerator::Run {
public:
    Run(Report& report, ReportGenerator& owner, PageDocument& into) : m_report(report), m_owner(owner), m_doc(into) {}

    void execute() {
        prepareDocument();
        m_rows = m_report.data();
        if (m_rows)
            m_rows->first();
        const bool empty = !m_rows || m_rows->eof();
        if (empty && !m_report.printIfEmpty)
            return;
        m_open.assign(m_report.groups().size(), false);
        resetAllSums();
        progress(0);

        startPage(false);
        printChain(m_report.band(BandType::Title));
        printColumnHeader();
        if (!empty)
            runRows();
        printChain(m_report.band(BandType::Summary));
        finishPage(true);
        resolvePageCounts();
        progress(100);
    }

private:
    void prepareDocument() {
        if (!m_report.printTime.isValid())
            m_report.printTime = QDateTime::currentDateTime();
        m_body = m_report.page.bodyRect();
        m_doc.title = m_report.title;
        m_doc.pageSize = m_report.page.pageSize();
        m_doc.printedAt = m_report.printTime;
        for (Band* band : m_report.allBands())
            for (const auto& item : band->items())
                if (item->kind() == ItemKind::Sum)
                    m_sums.push_back(item.get());
    }

    // Group breaks are found by looking ahead: the key values of the next row
    // are peeked before moving, so the row that ends a group is known while it
    // is still current. Groups keyed by a callable can only be keyed after the
    // move.
    void runRows() {
        const auto& groups = m_report.groups();
        const int groupCount = int(groups.size());
        const bool keyedByCallable =
            std::any_of(groups.begin(), groups.end(), [](const auto& g) { return bool(g->keyExpression); });
        // Rows read as the report goes are not counted before the end: their
        // progress shows only at the end.
        const int total = m_rows->recordCountKnown() ? std::max(1, m_rows->recordCount()) : 0;
        int done = 0;
        int headerLevel = 0;
        bool firstRow = true;
        std::vector<QVariantList> keys;
        keysOf(Row::Current, keys);
        std::vector<QVariantList> next = keys;
        while (!m_rows->eof()) {
            printGroupHeaders(headerLevel, firstRow);
            addRowToSums();
            ++m_report.m_detailNumber;
            printChain(m_report.band(BandType::Detail));

            const bool lastRow = !m_rows->hasNextRow();
            int level = groupCount;
            if (groupCount > 0 && !lastRow) {
                keysOf(Row::Next, next);
                if (!keyedByCallable)
                    level = firstChangedGroup(keys, next);
            }
            if (groupCount > 0 && (lastRow || keyedByCallable || level < groupCount))
                m_report.m_lastRowOfGroup.capture(*m_rows);
            m_rows->next();
            if (m_rows->eof()) {
                level = 0;
            } else {
                if (keyedByCallable) {
                    for (int i = 0; i < groupCount; ++i)
                        if (groups[i]->keyExpression)
                            next[i] = groups[i]->key(*m_rows);
                    level = firstChangedGroup(keys, next);
                }
                std::swap(keys, next);
            }
            printGroupFooters(level);
            headerLevel = level;
            firstRow = false;
            ++done;
            if (total > 0)
                progress(int(qint64(done) * 100 / total));
        }
    }

    static int firstChangedGroup(const std::vector<QVariantList>& keys, const std::vector<QVariantList>& next) {
        const auto changed = std::mismatch(keys.begin(), keys.end(), next.begin()).first;
        return int(changed - keys.begin());
    }

    enum class Row { Current, Next };

    // The key values of every group on the current or the next row, into the
    // buffers of `keys`; a group keyed by a callable gets its key only on the
    // current row.
    void keysOf(Row row, std::vector<QVariantList>& keys) {
        const auto& groups = m_report.groups();
        keys.resize(groups.size());
        m_keyColumns.resize(groups.size());
        RowValues values(*m_rows, row == Row::Next);
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const Group& group = *groups[g];
            if (group.keyExpression) {
                if (row == Row::Current)
                    keys[g] = group.key(*m_rows);
                continue;
            }
            std::vector<ResolvedField>& columns = m_keyColumns[g];
            columns.resize(std::size_t(group.keyFields.size()));
            QVariantList& key = keys[g];
            key.resize(group.keyFields.size());
            for (qsizetype f = 0; f < group.keyFields.size(); ++f)
                key[f] = values[resolve(columns[std::size_t(f)], group.keyFields.at(f))];
        }
    }

    int resolve(ResolvedField& slot, const QString& field) {
        if (!slot.holds(field)) {
            auto it = m_columns.constFind(field);
            if (it == m_columns.cend())
                it = m_columns.insert(field, m_rows ? m_rows->column(field) : -1);
            slot = {field, *it};
        }
        return slot.column;
    }

    int columnOf(const Item& item) { return resolve(m_itemColumns[&item], item.field); }

    void printGroupHeaders(int level, bool firstRow) {
        const auto& groups = m_report.groups();
        const int count = int(groups.size());
        if (level >= count)
            return;
        const bool keep = std::any_of(groups.begin() + level, groups.end(),
                                      [](const auto& g) { return g->keepWithFirstDetail; });
        if (keep && m_pageHasContent) {
            qreal needed = chainHeight(m_report.band(BandType::Detail));
            for (int i = level; i < count; ++i)
                needed += chainHeight(&groups[i]->header());
            if (m_y + needed > m_bottom + Epsilon)
                newPage();
        }
        for (int i = level; i < count; ++i) {
            Group& group = *groups[i];
            if (!firstRow && group.forceNewPage && m_pageHasContent)
                newPage();
            printChain(&group.header());
            m_open[i] = true;
        }
    }

    void printGroupFooters(int level) {
        const auto& groups = m_report.groups();
        for (int i = int(groups.size()) - 1; i >= level; --i) {
            m_open[i] = false;  // a footer moved to the next page brings no header back
            printChain(groups[i]->footer());
        }
    }

    // A band and its chain of children, each deciding for itself.
    void printChain(Band* band, std::vector<LaidOutBand>* collected = nullptr) {
        for (; band; band = band->child()) {
            bool print = band->enabled;
            if (band->beforePrint)
                band->beforePrint(*band, print);
            if (print) {
                LaidOutBand laidOut = layout(*band);
                if (collected)
                    collected->push_back(std::move(laidOut));
                else
                    place(laidOut);
            }
            if (band->afterPrint)
                band->afterPrint(*band, print);
            if (print)
                resetSumsAfterPrint(*band);
        }
    }

    void place(LaidOutBand& band) {
        if (!m_inPageSetup && m_pageHasContent && m_y + band.height > m_bottom + Epsilon)
            newPage();
        emitBand(band, m_y, m_bottom);
        m_y += std::min(band.height, std::max<qreal>(0, m_bottom - m_y));
        if (!m_inPageSetup)
            m_pageHasContent = true;
    }

    void startPage(bool withColumnHeader) {
        m_doc.pages.emplace_back();
        m_report.m_pageNumber = m_doc.pageCount();
        m_y = m_body.top();
        m_bottom = m_body.bottom() - chainHeight(m_report.band(BandType::PageFooter));
        m_pageHasContent = false;
        m_inPageSetup = true;
        if (m_report.m_pageNumber > 1 || m_report.pageHeaderOnFirstPage)
            printChain(m_report.band(BandType::PageHeader));
        if (withColumnHeader) {
            printChain(m_report.band(BandType::ColumnHeader));
            const auto& groups = m_report.groups();
            for (std::size_t i = 0; i < groups.size(); ++i)
                if (m_open[i] && groups[i]->reprintOnNewPage)
                    printChain(&groups[i]->header());
        }
        m_inPageSetup = false;
    }

    void printColumnHeader() {
        m_inPageSetup = true;
        printChain(m_report.band(BandType::ColumnHeader));
        m_inPageSetup = false;
    }

    void finishPage(bool last) {
        if (!last || m_report.pageFooterOnLastPage) {
            std::vector<LaidOutBand> footer;
            printChain(m_report.band(BandType::PageFooter), &footer);
            qreal height = 0;
            for (const LaidOutBand& band : footer)
                height += band.height;
            qreal y = m_body.bottom() - height;
            for (LaidOutBand& band : footer) {
                emitBand(band, y, m_body.bottom());
                y += band.height;
            }
        }
        if (m_owner.onPageReady)
            m_owner.onPageReady(m_doc.pageCount());
    }

    void newPage() {
        finishPage(false);
        startPage(true);
    }

    LaidOutBand layout(const Band& band) {
        LaidOutBand out;
        out.height = band.height;
        out.primitives.reserve(band.items().size());
        std::vector<std::pair<const Item*, std::size_t>> stretching;
        for (const auto& itemPtr : band.items()) {
            const Item& item = *itemPtr;
            // A band shows what lies within its height: a band set to 0 (or
            // shrunk to the lines written) hides the items below its edge.
            if (!item.visible || item.geometry.height() <= 0 || item.geometry.top() >= band.height - Epsilon)
                continue;
            Primitive p;
            p.rect = item.geometry;
            if (item.isText()) {
                if (!layoutText(item, p, out))
                    continue;
            } else {
                layoutShape(item, p);
            }
            if (item.stretchWithBand)
                stretching.emplace_back(&item, out.primitives.size());
            if (p.rect.height() > item.geometry.height())  // a memo that grew stretches its band
                out.height = std::max(out.height, p.rect.bottom());
            out.primitives.push_back(std::move(p));
        }
        const qreal extra = out.height - band.height;
        if (extra > 0)
            for (const auto& [item, index] : stretching)
                stretchPrimitive(out.primitives[index], *item, extra);
        return out;
    }

    bool layoutText(const Item& item, Primitive& p, LaidOutBand& out) {
        const bool deferred = item.kind() == ItemKind::SystemData &&
                              (item.system == SystemValue::PageNumber || item.system == SystemValue::PageCount);
        QVariant value;
        QString text;
        if (!deferred) {
            value = itemValue(item);
            text = item.kind() == ItemKind::Label ? item.caption : formats::formatValue(value, item.mask);
            if (item.kind() == ItemKind::SystemData)
                text.prepend(item.caption);
        }
        if (text.isEmpty() && !deferred && item.frameSides == FrameNone && !item.fillColor.isValid())
            return false;
        const QFont font = item.wordWrap ? m_measure.fittingFont(text, item.font, item.geometry.width()) : item.font;
        if (item.wordWrap) {
            QStringList wrapped;
            for (const QString& paragraph : text.split(u'\n'))
                wrapped << m_measure.wrap(paragraph, font, item.geometry.width());
            text = wrapped.join(u'\n');
        }
        if (item.autoStretch) {
            const qsizetype lines = text.count(u'\n') + 1;
            if (lines > 1)
                p.rect.setHeight(std::max(p.rect.height(), lines * m_measure.lineSpacing(font)));
        }
        p.kind = PrimitiveKind::Text;
        p.text = text;
        if (formats::isNumeric(value))  // kept for exports that carry numbers as numbers
            p.value = value.metaType() == QMetaType::fromType<Currency>() ? QVariant(formats::toDouble(value)) : value;
        p.font = font == item.font ? fontIndex(item) : m_doc.fontIndex(FontSpec::fromFont(font));
        p.alignment = quint16(item.alignment);
        p.color = item.color.rgba();
        p.fill = item.fillColor.isValid() ? item.fillColor.rgba() : 0;
        p.frameSides = quint8(item.frameSides);
        p.penWidth = item.penWidth;
        if (deferred)
            out.deferred.push_back({out.primitives.size(), &item});
        return true;
    }

    void layoutShape(const Item& item, Primitive& p) {
        const QRectF r = item.geometry;
        p.penWidth = item.penWidth;
        p.penStyle = quint8(item.penStyle);
        p.color = item.penColor.rgba();
        switch (item.kind()) {
        case ItemKind::HorizontalLine:
            p.kind = PrimitiveKind::Line;
            p.rect = QRectF(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
            break;
        case ItemKind::VerticalLine:
            p.kind = PrimitiveKind::Line;
            p.rect = QRectF(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
            break;
        case ItemKind::Image:
            p.kind = PrimitiveKind::Image;
            p.image = imageIndex(item.image);
            break;
        default:
            p.kind = PrimitiveKind::Rect;
            p.fill = item.fillColor.isValid() ? item.fillColor.rgba() : 0;
            break;
        }
    }

    static void stretchPrimitive(Primitive& p, const Item& item, qreal extra) {
        if (item.kind() == ItemKind::HorizontalLine)
            p.rect.translate(0, extra / 2);
        else
            p.rect.setBottom(p.rect.bottom() + extra);
    }

    quint16 fontIndex(const Item& item) {
        auto it = m_itemFonts.find(&item);
        if (it != m_itemFonts.end() && it->second.first == item.font)
            return it->second.second;
        const quint16 index = m_doc.fontIndex(FontSpec::fromFont(item.font));
        m_itemFonts[&item] = {item.font, index};
        return index;
    }

    qint32 imageIndex(const QImage& image) {
        const auto it = m_imageIndex.find(image.cacheKey());
        if (it != m_imageIndex.end())
            return it->second;
        m_doc.images.push_back(image);
        const qint32 index = qint32(m_doc.images.size() - 1);
        m_imageIndex.emplace(image.cacheKey(), index);
        return index;
    }

    QVariant itemValue(const Item& item) {
        switch (item.kind()) {
        case ItemKind::Label:
            return item.numberCaption ? numberInCaption(item.caption) : QVariant(item.caption);
        case ItemKind::Field:
            return m_rows ? m_rows->valueAt(columnOf(item)) : QVariant();
        case ItemKind::Computed:
            return item.compute ? item.compute() : QVariant();
        case ItemKind::Sum:
            return QVariant::fromValue(item.sum());
        case ItemKind::SystemData:
            return systemValue(item.system);
        default:
            return {};
        }
    }

    QVariant systemValue(SystemValue value) const {
        switch (value) {
        case SystemValue::PrintDate:
            return m_report.printTime.date();
        case SystemValue::PrintTime:
            return m_report.printTime.time().toString(QStringLiteral("HH:mm:ss"));
        case SystemValue::PrintDateTime:
            return m_report.printTime.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
        case SystemValue::DetailNumber:
            return m_report.m_detailNumber;
        case SystemValue::DetailCount:
            if (m_rows && !m_rows->recordCountKnown())
                throw std::logic_error("The number of rows is printed before they are all read: "
                                       "the report must read its rows into a data set");
            return m_rows ? m_rows->recordCount() : 0;
        case SystemValue::PageNumber:
            return m_report.m_pageNumber;
        case SystemValue::PageCount:
            return m_doc.pageCount();
        }
        return {};
    }

    void emitBand(LaidOutBand& band, qreal top, qreal clipBottom) {
        std::vector<Primitive>& page = m_doc.pages.back().primitives;
        // Deferred values are recorded in the order of their primitives.
        auto deferred = band.deferred.cbegin();
        for (std::size_t i = 0; i < band.primitives.size(); ++i) {
            const Item* deferredItem = nullptr;
            if (deferred != band.deferred.cend() && deferred->primitive == i)
                deferredItem = (deferred++)->item;
            Primitive& p = band.primitives[i];
            p.rect.translate(m_body.left(), top);
            if (p.rect.top() >= clipBottom - Epsilon && p.rect.height() > 0)
                continue;
            if (p.rect.bottom() > clipBottom)
                p.rect.setBottom(clipBottom);
            page.push_back(std::move(p));
            if (!deferredItem)
                continue;
            if (deferredItem->system == SystemValue::PageNumber)
                setSystemText(page.back(), *deferredItem, m_report.m_pageNumber);
            else
                m_pageCounts.push_back({m_doc.pages.size() - 1, page.size() - 1, deferredItem});
        }
    }

    static void setSystemText(Primitive& p, const Item& item, int number) {
        p.text = item.caption + formats::formatValue(number, item.mask);
        p.value = number;
    }

    void resolvePageCounts() {
        for (const PageCountSlot& slot : m_pageCounts)
            setSystemText(m_doc.pages[slot.page].primitives[slot.primitive], *slot.item, m_doc.pageCount());
    }

    void resetAllSums() {
        for (Item* sum : m_sums)
            sum->resetSum();
    }

    void addRowToSums() {
        RowValues row(*m_rows, false);
        for (Item* sum : m_sums)
            sum->addToSum(sum->compute ? sum->compute() : row[columnOf(*sum)]);
    }

    static void resetSumsAfterPrint(Band& band) {
        for (const auto& item : band.items())
            if (item->kind() == ItemKind::Sum && item->resetAfterPrint)
                item->resetSum();
    }

    void progress(int percent) {
        if (percent == m_lastPercent)
            return;
        m_lastPercent = percent;
        if (m_owner.onProgress)
            m_owner.onProgress(percent);
    }

    struct PageCountSlot {
        std::size_t page;
        std::size_t primitive;
        const Item* item;
    };

    Report& m_report;
    ReportGenerator& m_owner;
    PageDocument& m_doc;
    RowSource* m_rows = nullptr;
    TextMeasure m_measure;
    QRectF m_body;
    qreal m_y = 0;
    qreal m_bottom = 0;
    bool m_pageHasContent = false;
    bool m_inPageSetup = false;
    std::vector<bool> m_open;
    std::vector<Item*> m_sums;
    QHash<QString, int> m_columns;  // field name -> column of the rows
    std::unordered_map<const Item*, ResolvedField> m_itemColumns;
    std::vector<std::vector<ResolvedField>> m_keyColumns;  // per group, per key field
    std::vector<PageCountSlot> m_pageCounts;
    std::map<qint64, qint32> m_imageIndex;
    std::unordered_map<const Item*, std::pair<QFont, quint16>> m_itemFonts;
    int m_lastPercent = -1;
};

ReportGenerator::ReportGenerator(Report& report) : m_report(report) {}
ReportGenerator::~ReportGenerator() = default;

PageDocument ReportGenerator::run() {
    PageDocument document;
    run(document);
    return document;
}

void ReportGenerator::run(PageDocument& into) {
    m_report.m_pageNumber = 0;
    m_report.m_detailNumber = 0;
    m_report.m_lastRowOfGroup.clear();
    into = PageDocument{};
    RowSource* rows = m_report.data();
    if (!rows) {
        Run(m_report, *this, into).execute();
        return;
    }
    rows->beginRun();
    try {
        Run(m_report, *this, into).execute();
    } catch (...) {
        try {
            rows->endRun();
        } catch (...) {
            // The run's own error is the one to report.
        }
        throw;
    }
    rows->endRun();
}

}  // namespace report
