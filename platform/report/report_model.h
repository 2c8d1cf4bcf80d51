#pragma once
// The banded report model: a report is a page setup, a row source and bands of
// items. Report forms build it in code, templates are loaded into it, and the
// generator turns it into a page document. Handlers of the bands may change
// any property of the items; changes stay until changed again.
//
// Geometry is in layout units of 1/96 inch (screen pixels at zoom 100),
// relative to the band; page sizes and margins are in millimetres.

#include "platform/data/currency.h"

#include <QtCore/QDateTime>
#include <QtCore/QMarginsF>
#include <QtCore/QRectF>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <functional>
#include <memory>
#include <vector>

namespace report {

class RowSource;
class Band;

inline constexpr qreal UnitsPerInch = 96.0;
inline constexpr qreal unitsFromMm(qreal mm) { return mm * UnitsPerInch / 25.4; }

enum class Orientation { Portrait, Landscape };

struct PageSetup {
    QSizeF paperMm{210.0, 297.0};  // portrait width and height (A4)
    Orientation orientation = Orientation::Portrait;
    QMarginsF marginsMm{10.0, 10.0, 10.0, 10.0};

    QSizeF pageSize() const;  // in layout units, oriented
    QRectF bodyRect() const;  // the page inside its margins, in layout units
};

enum class ItemKind {
    Label,          // caption
    Field,          // value of a field of the report's rows, by name
    Computed,       // value of a C++ callable
    SystemData,     // caption followed by a value of the run (page number ...)
    Sum,            // running sum of a field (or of a callable) over the rows
    HorizontalLine, // across the item's width, in the middle of its height
    VerticalLine,   // down the item's height, in the middle of its width
    Rectangle,      // frame with optional fill
    Image,
};

enum class SystemValue { PrintDate, PrintTime, PrintDateTime, PageNumber, PageCount, DetailNumber, DetailCount };

enum FrameSide { FrameNone = 0, FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

class Item {
public:
    Item(ItemKind kind, QString name, QRectF geometry);

    ItemKind kind() const { return m_kind; }
    const QString& name() const { return m_name; }
    bool isText() const;

    // Layout. A height of 0 hides the item; so does visible = false.
    QRectF geometry;
    bool visible = true;
    // Lines and rectangles that grow with a band stretched by a memo.
    bool stretchWithBand = false;

    // Text items.
    QFont font;
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;     // break the text into lines at the item's width
    bool autoStretch = false;  // grow the item (and its band) to the text's lines
    QString caption;           // label text; prefix of system data
    bool numberCaption = false;  // labels: the caption a form fills is a whole number, exported as one
    QString field;             // field or summed field
    std::function<QVariant()> compute;  // computed text, or the summed value
    QString mask;              // number or date mask (see value_format.h)
    SystemValue system = SystemValue::PageNumber;
    bool resetAfterPrint = true;  // sums: start again after the band printed

    // Lines, frames, rectangles.
    qreal penWidth = 1.0;
    Qt::PenStyle penStyle = Qt::SolidLine;
    QColor penColor = Qt::black;
    QColor fillColor;  // invalid = no fill
    int frameSides = FrameNone;  // frame drawn around a text item

    QImage image;

    // Sums.
    void resetSum() { m_sum = Currency{}; }
    void addToSum(const QVariant& value);
    Currency sum() const { return m_sum; }

    void setHeight(qreal h) { geometry.setHeight(h); }
    void setBold(bool on) { font.setBold(on); }
    void setUnderline(bool on) { font.setUnderline(on); }

private:
    ItemKind m_kind;
    QString m_name;
    Currency m_sum;
};

enum class BandType { PageHeader, Title, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter, Child };

class Group;

class Band {
public:
    using BeforePrint = std::function<void(Band&, bool& print)>;
    using AfterPrint = std::function<void(Band&, bool printed)>;

    Band(BandType type, QString name, qreal height);

    BandType type() const { return m_type; }
    const QString& name() const { return m_name; }

    qreal height;
    bool enabled = true;
    // Called before the band prints: may set print to false and change items.
    BeforePrint beforePrint;
    // Called after the band's turn, also when it did not print.
    AfterPrint afterPrint;

    Item& addLabel(const QString& name, const QRectF& rect, const QString& caption);
    Item& addField(const QString& name, const QRectF& rect, const QString& field, const QString& mask = {});
    Item& addComputed(const QString& name, const QRectF& rect, std::function<QVariant()> compute, const QString& mask = {});
    Item& addSystemData(const QString& name, const QRectF& rect, SystemValue value, const QString& prefix = {});
    Item& addSum(const QString& name, const QRectF& rect, const QString& field, const QString& mask = {});
    Item& addHorizontalLine(const QString& name, const QRectF& rect, qreal width = 1.0, Qt::PenStyle style = Qt::SolidLine);
    Item& addVerticalLine(const QString& name, const QRectF& rect, qreal width = 1.0);
    Item& addRectangle(const QString& name, const QRectF& rect, qreal width = 1.0, const QColor& fill = {});
    Item& addImage(const QString& name, const QRectF& rect, const QImage& image);
    Item& addItem(std::unique_ptr<Item> item);

    Item* item(const QString& name) const;
    const std::vector<std::unique_ptr<Item>>& items() const { return m_items; }

    // The child band prints after this band's turn, whether or not this band
    // printed; a child may have a child of its own.
    Band& addChild(const QString& name, qreal height);
    Band* child() const { return m_child.get(); }

    // The group of a group header or footer.
    Group* group() const { return m_group; }

private:
    friend class Group;
    BandType m_type;
    QString m_name;
    std::vector<std::unique_ptr<Item>> m_items;
    std::unique_ptr<Band> m_child;
    Group* m_group = nullptr;
};

// A group on a key of one or several fields (or a key callable). Groups nest
// in the order they are added to the report, outermost first.
class Group {
public:
    Group(QString name, QStringList keyFields, qreal headerHeight);

    const QString& name() const { return m_name; }
    QStringList keyFields;
    std::function<QVariant(const RowSource&)> keyExpression;  // used instead of keyFields when set
    bool forceNewPage = false;        // every new group starts a page (handlers may change it)
    bool reprintOnNewPage = false;    // the header repeats at the top of continuation pages
    bool keepWithFirstDetail = false; // the header moves to the next page with its first detail

    Band& header() { return *m_header; }
    Band* footer() const { return m_footer.get(); }
    Band& addFooter(const QString& name, qreal height);

    QVariantList key(const RowSource& rows) const;

private:
    QString m_name;
    std::unique_ptr<Band> m_header;
    std::unique_ptr<Band> m_footer;
};

// Field values of one row kept after the rows have moved on.
class RowSnapshot {
public:
    void capture(const RowSource& rows);
    void clear() { m_values.clear(); }
    QVariant value(const QString& field) const { return m_values.value(field.toLower()); }

private:
    QHash<QString, QVariant> m_values;
};

class Report {
public:
    Report();
    ~Report();

    QString title;
    PageSetup page;
    QFont defaultFont;
    bool pageHeaderOnFirstPage = true;
    bool pageFooterOnLastPage = true;
    bool printIfEmpty = true;
    // Date and time printed by the system-data items; fixed when the report is
    // prepared (now, when left invalid).
    QDateTime printTime;

    void setData(RowSource* rows) { m_rows = rows; }
    RowSource* data() const { return m_rows; }

    // The single bands; each is created on first use.
    Band& pageHeader() { return single(BandType::PageHeader, QStringLiteral("PageHeader")); }
    Band& titleBand() { return single(BandType::Title, QStringLiteral("Title")); }
    Band& columnHeader() { return single(BandType::ColumnHeader, QStringLiteral("ColumnHeader")); }
    Band& detail() { return single(BandType::Detail, QStringLiteral("Detail")); }
    Band& summary() { return single(BandType::Summary, QStringLiteral("Summary")); }
    Band& pageFooter() { return single(BandType::PageFooter, QStringLiteral("PageFooter")); }
    Band* band(BandType type) const;

    Group& addGroup(const QString& name, const QStringList& keyFields, qreal headerHeight);
    const std::vector<std::unique_ptr<Group>>& groups() const { return m_groups; }

    Band* findBand(const QString& name) const;
    Item* findItem(const QString& name) const;
    // Every band with its children, in no particular order.
    std::vector<Band*> allBands() const;

    // State of the run, for handlers.
    int pageNumber() const { return m_pageNumber; }
    int detailNumber() const { return m_detailNumber; }
    // In a group footer: the last row of the group that just ended.
    const RowSnapshot& lastRowOfGroup() const { return m_lastRowOfGroup; }

private:
    friend class ReportGenerator;
    Band& single(BandType type, const QString& name);

    RowSource* m_rows = nullptr;
    std::vector<std::unique_ptr<Band>> m_bands;
    std::vector<std::unique_ptr<Group>> m_groups;
    int m_pageNumber = 0;
    int m_detailNumber = 0;
    RowSnapshot m_lastRowOfGroup;
};

// Makes "Arial" resolve to an Arial-compatible sans with Polish letters. Done
// once; reports and the painting of their pages ask for it themselves.
void installFontSubstitutions();

}  // namespace report
