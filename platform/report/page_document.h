#pragma once
// A generated report: pages of positioned texts, lines, frames and images in
// layout units (1/96 inch). Preview, printing, every export and the saved
// report file are made from this document, never from the report again.

#include "platform/files/file_safety.h"

#include <QtCore/QDateTime>
#include <QtCore/QIODevice>
#include <QtCore/QRectF>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <algorithm>
#include <stdexcept>
#include <vector>

#include <cmath>
#include <functional>

namespace report {

// What a page document may hold. A report file (outside input) that declares
// more is refused; renderers and exports clamp to these numbers before they
// turn a document's numbers into sizes, counts or integers.
namespace limits {
inline constexpr qreal MmToUnits = 96.0 / 25.4;
inline constexpr qreal MaxPageLongSide = 1189 * MmToUnits;  // A0
inline constexpr qreal MaxPageShortSide = 841 * MmToUnits;
inline constexpr qreal MinPageSide = 10 * MmToUnits;
inline constexpr qreal MaxFontPoints = 400;
inline constexpr qreal MinFontPoints = 1;
inline constexpr qreal MaxPenWidth = 100;
inline constexpr int MaxImageSide = 8192;
inline constexpr qint64 MaxImagePixels = 16 * 1024 * 1024;
inline constexpr qsizetype MaxFamilyLength = 256;
inline constexpr quint32 MaxFonts = 65536;  // font indexes are 16-bit
inline constexpr quint32 MaxImages = 65536;
inline constexpr quint32 MaxPages = 100000;
inline constexpr quint32 MaxPrimitivesPerPage = 200000;
}  // namespace limits

// The value clamped to [low, high]; not-a-number gives low.
inline qreal clamped(qreal value, qreal low, qreal high) {
    return std::isnan(value) ? low : std::clamp(value, low, high);
}
// The value rounded to an integer within [low, high], safe for any double.
inline int roundedWithin(qreal value, int low, int high) {
    return int(std::lround(clamped(value, low, high)));
}
// The rectangle's corners moved onto the page (lines keep their direction).
inline QRectF rectOnPage(const QRectF& r, const QSizeF& page) {
    const qreal width = clamped(page.width(), 0, limits::MaxPageLongSide);
    const qreal height = clamped(page.height(), 0, limits::MaxPageLongSide);
    return QRectF(QPointF(clamped(r.left(), 0, width), clamped(r.top(), 0, height)),
                  QPointF(clamped(r.right(), 0, width), clamped(r.bottom(), 0, height)));
}

struct FontSpec {
    QString family = QStringLiteral("Arial");
    qreal pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    static FontSpec fromFont(const QFont& font);
    QFont toFont() const;
    bool operator==(const FontSpec&) const = default;
};

enum class PrimitiveKind : quint8 { Text, Line, Rect, Image };

struct Primitive {
    PrimitiveKind kind = PrimitiveKind::Text;
    QRectF rect;        // lines: from the top-left to the bottom-right corner
    QString text;       // texts: the lines to print, joined by "\n"
    QVariant value;     // texts: the number behind a numeric text, for exports
    quint16 font = 0;   // index into PageDocument::fonts
    quint16 alignment = Qt::AlignLeft | Qt::AlignTop;
    QRgb color = 0xff000000;
    QRgb fill = 0;      // 0 = no fill
    qreal penWidth = 1;
    quint8 penStyle = Qt::SolidLine;
    quint8 frameSides = 0;
    qint32 image = -1;  // index into PageDocument::images

    bool operator==(const Primitive&) const = default;
};

struct Page {
    std::vector<Primitive> primitives;
    bool operator==(const Page&) const = default;
};

// A saved report file that cannot be read (not ours, damaged, truncated, or
// declaring more than a page document may hold), or a file that cannot be
// written.
// A report file that cannot be read or written.
using ReportFileError = files::FileError;

class PageDocument {
public:
    QString title;
    QSizeF pageSize;  // layout units
    QDateTime printedAt;
    std::vector<FontSpec> fonts;
    std::vector<QImage> images;
    std::vector<Page> pages;

    int pageCount() const { return int(pages.size()); }
    quint16 fontIndex(const FontSpec& font);
    const FontSpec& font(quint16 index) const { return fonts.at(index); }

    // The texts of one page (or of all pages) in reading order: top to bottom,
    // then left to right; multi-line texts give one entry per line.
    QStringList texts(int page) const;
    QStringList allTexts() const;

    bool operator==(const PageDocument&) const = default;

    // The report file (".QRP"): a versioned binary of this document with a
    // checksum. load() throws ReportFileError for a foreign or damaged file and
    // for one whose sizes, positions, counts or fonts exceed the limits; save()
    // writes what lies outside them clamped (positions onto the page), so that
    // every saved report loads again.
    static constexpr quint32 FileVersion = 1;
    void save(QIODevice& device) const;
    static PageDocument load(QIODevice& device);
    void saveToFile(const QString& path) const;
    static PageDocument loadFromFile(const QString& path);
};

// Text primitives of a page sorted by reading order, grouped into visual rows:
// texts whose tops lie within a few units of each other share a row.
struct TextRow {
    qreal top = 0;
    std::vector<const Primitive*> cells;  // left to right
};
std::vector<TextRow> textRows(const Page& page);

}  // namespace report
