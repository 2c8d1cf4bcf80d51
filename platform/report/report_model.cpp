/*
 * Implements the banded report model: page geometry converted from millimetres to layout units,
 * the factories that add typed items to a band, sum accumulation, group keys, row snapshots, and
 * the report's lookups of single bands, groups and items. Bands own their items and children, and
 * groups own their header and footer, all through unique_ptr, so the references the add methods
 * return stay valid as more are added. Name lookups ignore case and return the first match,
 * walking every band chain, including the children of group headers and footers.
 */
#include "platform/report/report_model.h"

#include "platform/format/value_format.h"
#include "platform/report/row_source.h"

namespace report {

QSizeF PageSetup::pageSize() const {
    // For A4, 210 mm is 210*96/25.4 ≈ 793.7 units and 297 mm ≈ 1122.5 units; landscape swaps the
    // two through transposed().
    const QSizeF portrait(unitsFromMm(paperMm.width()), unitsFromMm(paperMm.height()));
    return orientation == Orientation::Portrait ? portrait : portrait.transposed();
}

QRectF PageSetup::bodyRect() const {
    const QRectF page(QPointF(0, 0), pageSize());
    // The right and bottom margins are negated because adjusted() moves the far edges inward. With
    // 10 mm margins (≈ 37.8 units) on A4 portrait, the body is about 718.1 by 1046.9 units.
    return page.adjusted(unitsFromMm(marginsMm.left()), unitsFromMm(marginsMm.top()),
                         -unitsFromMm(marginsMm.right()), -unitsFromMm(marginsMm.bottom()));
}

// Every item starts in 10-point Arial, whatever the report's defaultFont is.
Item::Item(ItemKind kind, QString name, QRectF geometry)
    : geometry(geometry), font(QStringLiteral("Arial"), 10), m_kind(kind), m_name(std::move(name)) {}

// Lines, rectangles and images fall through to false.
bool Item::isText() const {
    switch (m_kind) {
    case ItemKind::Label:
    case ItemKind::Field:
    case ItemKind::Computed:
    case ItemKind::SystemData:
    case ItemKind::Sum:
        return true;
    default:
        return false;
    }
}

// Every value is converted to Currency before it is added. Null values are skipped, doubles are
// rounded to four decimals as text and parsed, other values that formats::isNumeric accepts go
// through Currency::fromUnits of their toLongLong, and anything else is parsed as text. Text that
// fails to parse adds nothing.
void Item::addToSum(const QVariant& value) {
    if (value.isNull())
        return;
    if (value.metaType() == QMetaType::fromType<Currency>()) {
        m_sum += value.value<Currency>();
    } else if (value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float) {
        // A double whose rounded text does not parse adds a default Currency.
        m_sum += Currency::parse(QString::number(value.toDouble(), 'f', 4)).value_or(Currency{});
    } else if (formats::isNumeric(value)) {
        m_sum += Currency::fromUnits(value.toLongLong());
    } else if (const auto parsed = Currency::parse(value.toString())) {
        m_sum += *parsed;
    }
}

Band::Band(BandType type, QString name, qreal height) : height(height), m_type(type), m_name(std::move(name)) {}

// The band owns the item, and only the pointer moves when the vector grows, so the returned
// reference stays valid while the band lives.
Item& Band::addItem(std::unique_ptr<Item> item) {
    m_items.push_back(std::move(item));
    return *m_items.back();
}

Item& Band::addLabel(const QString& name, const QRectF& rect, const QString& caption) {
    Item& item = addItem(std::make_unique<Item>(ItemKind::Label, name, rect));
    item.caption = caption;
    return item;
}

Item& Band::addField(const QString& name, const QRectF& rect, const QString& field, const QString& mask) {
    Item& item = addItem(std::make_unique<Item>(ItemKind::Field, name, rect));
    item.field = field;
    item.mask = mask;
    return item;
}

Item& Band::addComputed(const QString& name, const QRectF& rect, std::function<QVariant()> compute, const QString& mask) {
    Item& item = addItem(std::make_unique<Item>(ItemKind::Computed, name, rect));
    item.compute = std::move(compute);
    item.mask = mask;
    return item;
}

// For system data, caption holds the text printed before the value.
Item& Band::addSystemData(const QString& name, const QRectF& rect, SystemValue value, const QString& prefix) {
    Item& item = addItem(std::make_unique<Item>(ItemKind::SystemData, name, rect));
    item.system = value;
    item.caption = prefix;
    return item;
}

// The running total is kept in the item itself and driven through addToSum and resetSum.
Item& Band::addSum(const QString& name, const QRectF& rect, const QString& field, const QString& mask) {
    Item& item = addItem(std::make_unique<Item>(ItemKind::Sum, name, rect));
    item.field = field;
    item.mask = mask;
    return item;
}

Item& Band::addHorizontalLine(const QString& name, const QRectF& rect, qreal width, Qt::PenStyle style) {
    Item& item = addItem(std::make_unique<Item>(ItemKind::HorizontalLine, name, rect));
    item.penWidth = width;
    item.penStyle = style;
    return item;
}

Item& Band::addVerticalLine(const QString& name, const QRectF& rect, qreal width) {
    Item& item = addItem(std::make_unique<Item>(ItemKind::VerticalLine, name, rect));
    item.penWidth = width;
    return item;
}

Item& Band::addRectangle(const QString& name, const QRectF& rect, qreal width, const QColor& fill) {
    Item& item = addItem(std::make_unique<Item>(ItemKind::Rectangle, name, rect));
    item.penWidth = width;
    item.fillColor = fill;
    return item;
}

Item& Band::addImage(const QString& name, const QRectF& rect, const QImage& image) {
    Item& item = addItem(std::make_unique<Item>(ItemKind::Image, name, rect));
    item.image = image;
    return item;
}

// Names are compared without case, and the first matching item wins when names repeat; nullptr
// when none matches.
Item* Band::item(const QString& name) const {
    for (const auto& item : m_items)
        if (item->name().compare(name, Qt::CaseInsensitive) == 0)
            return item.get();
    return nullptr;
}

Band& Band::addChild(const QString& name, qreal height) {
    // A band holds one direct child; longer chains hang off the child's own addChild.
    Q_ASSERT(!m_child);
    m_child = std::make_unique<Band>(BandType::Child, name, height);
    return *m_child;
}

// m_name is declared before m_header, so it is already set when the header band is built from it.
Group::Group(QString name, QStringList keyFields, qreal headerHeight)
    : keyFields(std::move(keyFields)), m_name(std::move(name)),
      m_header(std::make_unique<Band>(BandType::GroupHeader, m_name, headerHeight)) {
    // The back-pointer lets Band::group() answer for the header.
    m_header->m_group = this;
}

Band& Group::addFooter(const QString& name, qreal height) {
    // A second call replaces the earlier footer, destroying it and its child chain.
    m_footer = std::make_unique<Band>(BandType::GroupFooter, name, height);
    m_footer->m_group = this;
    return *m_footer;
}

// When keyExpression is set, the key is a one-element list of its result and keyFields are
// ignored. Otherwise the key holds one value per key field, in order, so an empty keyFields gives
// an empty key.
QVariantList Group::key(const RowSource& rows) const {
    if (keyExpression)
        return {keyExpression(rows)};
    QVariantList values;
    values.reserve(keyFields.size());
    for (const QString& field : keyFields)
        values << rows.value(field);
    return values;
}

void RowSnapshot::capture(const RowSource& rows) {
    // Clearing first drops fields from an earlier capture. Names are stored in lower case, which
    // lets value() match in any case.
    m_values.clear();
    for (const QString& field : rows.fieldNames())
        m_values.insert(field.toLower(), rows.value(field));
}

Report::Report() : defaultFont(QStringLiteral("Arial"), 10) {
    // Constructing any report installs the Arial substitution, and it is inserted only once per
    // process.
    installFontSubstitutions();
}
Report::~Report() = default;

// Repeated calls such as detail() return the same band, and the name given on later calls is
// ignored. New bands start 20 units tall.
Band& Report::single(BandType type, const QString& name) {
    if (Band* existing = band(type))
        return *existing;
    m_bands.push_back(std::make_unique<Band>(type, name, 20));
    return *m_bands.back();
}

// Only the top-level bands are searched, not their children or the group bands.
Band* Report::band(BandType type) const {
    for (const auto& band : m_bands)
        if (band->type() == type)
            return band.get();
    return nullptr;
}

// Groups are appended, so the first one added is the outermost; duplicate names are not checked.
Group& Report::addGroup(const QString& name, const QStringList& keyFields, qreal headerHeight) {
    m_groups.push_back(std::make_unique<Group>(name, keyFields, headerHeight));
    return *m_groups.back();
}

std::vector<Band*> Report::allBands() const {
    std::vector<Band*> bands;
    // Follows each child pointer, so children of children are included too.
    auto addChain = [&bands](Band* band) {
        for (; band; band = band->child())
            bands.push_back(band);
    };
    for (const auto& band : m_bands)
        addChain(band.get());
    for (const auto& group : m_groups) {
        addChain(&group->header());
        // footer() may be null, and addChain then adds nothing.
        addChain(group->footer());
    }
    return bands;
}

// With duplicate names, the order of allBands decides the match: top-level chains come before
// group headers and footers.
Band* Report::findBand(const QString& name) const {
    for (Band* band : allBands())
        if (band->name().compare(name, Qt::CaseInsensitive) == 0)
            return band;
    return nullptr;
}

// Bands are searched in turn, so the first band holding a matching item name wins.
Item* Report::findItem(const QString& name) const {
    for (Band* band : allBands())
        if (Item* item = band->item(name))
            return item;
    return nullptr;
}

void installFontSubstitutions() {
    // A static local's initialiser runs once, even with several threads, so the substitutions are
    // inserted only on the first call.
    static const bool installed = [] {
        QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace report
