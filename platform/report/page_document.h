#pragma once
// A generated report: pages of positioned texts, lines, frames and images in
// layout units (1/96 inch). Preview, printing, every export and the saved
// report file are made from this document, never from the report again.

#include <QtCore/QDateTime>
#include <QtCore/QRectF>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <stdexcept>
#include <vector>

class QIODevice;

namespace report {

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

// A saved report file that cannot be read: not ours, damaged or truncated.
class ReportFileError : public std::runtime_error {
public:
    explicit ReportFileError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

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
    // checksum. load() throws ReportFileError for a foreign or damaged file.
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
