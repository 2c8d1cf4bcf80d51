/*
 * Turns a laid-out page document into export files: plain text, CSV, HTML, an Excel workbook, RTF,
 * or PDF through the page renderer. The text, CSV, Excel and RTF writers read each page row by row
 * through textRows and place every item by its x position. Text uses character columns, CSV uses
 * the shared columns CsvColumns finds, Excel gives one sheet column to each distinct left edge,
 * and RTF uses tab stops. HTML instead places every text and shape absolutely on its page. Each
 * writer builds its whole output in memory and hands the bytes to writeFile; the Excel writer
 * first lets the library write a scratch file, then rewrites its number cells with the printed
 * decimals. exportFilters and filterNamedBy map formats to save-dialog filters and back from a
 * path's suffix.
 */
#include "platform/report/report_export.h"

#include "platform/format/value_format.h"
#include "platform/report/page_renderer.h"
#include "platform/report/report_model.h"
#include "platform/report/xlsx_sheet_numbers.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>
#include <QtCore/QObject>
#include <QtCore/QStringEncoder>
#include <QtGui/QColor>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <xlsxwriter.h>

namespace report {
namespace {

// Text and CSV files end every line with CR LF; writeText also puts it, followed by a form feed,
// between pages.
const QString CrLf = QStringLiteral("\r\n");

// A report's rows are personal data: every export is its owner's only.
void writeFile(const QString& path, const QByteArray& bytes) {
    // Every writer below builds its complete output first and passes it here in one call.
    files::writeFileAtomically(path, bytes, files::Access::OwnerOnly);
}

// Text and CSV output use the Windows-1250 code page; HTML is written as UTF-8 and RTF escapes
// everything outside ASCII.
QByteArray windows1250(const QString& text) {
    QStringEncoder encoder("windows-1250");
    return encoder.encode(text);
}

// CSV fields and Excel text cells hold one line: "A\nB" becomes "A B".
QString oneLine(const QString& text) {
    return QString(text).replace(u'\n', u' ');
}

// Callers test right alignment before centring, so an item carrying both flags is treated as right
// aligned.
bool rightAligned(const Primitive& p) {
    return (p.alignment & Qt::AlignRight) != 0;
}

bool centred(const Primitive& p) {
    return (p.alignment & Qt::AlignHCenter) != 0;
}

// ---- plain text ----------------------------------------------------------

constexpr qreal TextCharWidth = 6.0;  // layout units per character column
// Bounds the column numbers any coordinate can give to the longest page side divided into 6-unit
// columns.
constexpr int MaxTextColumn = int(limits::MaxPageLongSide / TextCharWidth);

// A position in layout units as a character column, 6 units per column: x = 60 gives column 10.
int textColumn(qreal x) {
    return roundedWithin(x / TextCharWidth, 0, MaxTextColumn);
}

// The text never overwrites what the line holds: the column moves to one past the line's end, or
// to its end when that is already a space. Example: line "Total" (5 characters) and column 3 give
// column 6, so one space is added before the text.
void putAt(QString& line, int column, const QString& text) {
    column = std::max(column, line.isEmpty() ? 0 : int(line.size()) + (line.endsWith(u' ') ? 0 : 1));
    if (line.size() < column)
        line += QString(column - line.size(), u' ');
    line += text;
}

// A row whose tallest item has n lines becomes n output lines, and line i of every item goes into
// output line i, so a two-line heading beside one-line items prints its second line below the row.
QString pageAsText(const Page& page, qreal left) {
    QStringList lines;
    for (const TextRow& row : textRows(page)) {
        int rowLines = 1;
        for (const Primitive* p : row.cells)
            rowLines = std::max(rowLines, int(p->text.count(u'\n')) + 1);
        QStringList out(rowLines);
        for (const Primitive* p : row.cells) {
            const QStringList parts = p->text.split(u'\n');
            for (int i = 0; i < parts.size(); ++i) {
                // Blank lines of an item take no place, but they still count toward the row's
                // height.
                const QString part = parts[i].trimmed();
                if (part.isEmpty())
                    continue;
                // Left-aligned items start at their left edge. Right-aligned ones end at their
                // right edge: an edge at 120 gives column 20, so "12.50" starts at 15. Centred
                // ones are centred on the box's middle.
                int column = textColumn(p->rect.left() - left);
                if (rightAligned(*p))
                    column = textColumn(p->rect.right() - left) - int(part.size());
                else if (centred(*p))
                    column = textColumn(p->rect.center().x() - left) - int(part.size()) / 2;
                // Column 0 at the least, since a long right-aligned text near the margin would
                // otherwise start before it.
                putAt(out[i], std::max(column, 0), part);
            }
        }
        lines << out;
    }
    return lines.join(CrLf);
}

// The left edge of the leftmost non-empty text on any page, kept within [0, MaxPageLongSide] and
// never past the page width. Text and RTF measure every position from it, so their output has no
// empty left margin. A document without text gives the page width.
qreal leftmostText(const PageDocument& doc) {
    qreal left = limits::MaxPageLongSide;
    for (const Page& page : doc.pages)
        for (const Primitive& p : page.primitives)
            if (p.kind == PrimitiveKind::Text && !p.text.isEmpty())
                left = std::min(left, clamped(p.rect.left(), 0, limits::MaxPageLongSide));
    return std::min(left, clamped(doc.pageSize.width(), 0, limits::MaxPageLongSide));
}

// ---- CSV -------------------------------------------------------------------

struct Span {
    // Edges of a column in layout units, taken from item rectangles.
    qreal left;
    qreal right;
};

// The columns of a CSV file: the items of the document's fullest printed line,
// where the detail band's items stand, each split where another line prints
// several items over it (a total line whose caption spans the detail's first
// items is fuller than detail lines with empty amounts; a block of captions and
// amounts under a wide column), and with the items of other lines that stand
// between them (a detail line printed under a heading of two lines) as columns
// of their own. Every other text goes in the column of the item it stands
// under, so that headings and totals keep their columns.
class CsvColumns {
public:
    // Two passes. First, the row with the most items anywhere gives the starting columns; only a
    // strictly fuller row replaces them, so the first of equally full rows wins. Then every row in
    // document order may split those columns or add new ones, each seeing what the earlier rows
    // left.
    explicit CsvColumns(const PageDocument& doc) {
        std::size_t fullest = 0;
        for (const Page& page : doc.pages)
            for (const TextRow& row : textRows(page))
                if (row.cells.size() > fullest) {
                    fullest = row.cells.size();
                    m_columns.clear();
                    for (const Primitive* p : row.cells)
                        m_columns.push_back({p->rect.left(), p->rect.right()});
                }
        for (const Page& page : doc.pages)
            for (const TextRow& row : textRows(page))
                splitUnder(row);
    }

    // The column whose item the text covers the most of (the leftmost of equals);
    // a text beside every item takes the nearest.
    int columnOf(const Primitive& p) const {
        // best stays -1 while no column is covered; the cover is the overlap as a share of the
        // column's width. Example: column 100..200 and text 150..300 give a cover of 0.5.
        int best = -1;
        qreal bestCover = 0;
        int nearest = 0;
        qreal nearestDistance = std::numeric_limits<qreal>::max();
        for (int c = 0; c < int(m_columns.size()); ++c) {
            const Span& column = m_columns[std::size_t(c)];
            // A zero-width column counts as 1 unit wide, so the division never divides by zero.
            const qreal width = std::max<qreal>(column.right - column.left, 1);
            const qreal cover = (std::min(column.right, p.rect.right()) - std::max(column.left, p.rect.left())) / width;
            // A later column must cover more than 0.01 beyond the best so far, so nearly equal
            // covers keep the leftmost column.
            if (cover > bestCover + 0.01) {
                best = c;
                bestCover = cover;
            }
            const qreal distance = std::abs((column.left + column.right) / 2 - p.rect.center().x());
            if (distance < nearestDistance) {
                nearest = c;
                nearestDistance = distance;
            }
        }
        // A text overlapping no column goes to the column whose centre lies nearest its own
        // centre; with no columns at all the result is 0.
        return best >= 0 ? best : nearest;
    }

private:
    // The larger part of the text lies over the column.
    static bool mostlyOver(const Primitive& p, const Span& column) {
        // Example: text 100..160 over column 120..300 overlaps 40 of its 60 units, more than 30,
        // so it counts.
        return overlap(p, column) > std::max<qreal>(p.rect.width(), 1) / 2;
    }

    static qreal overlap(const Primitive& p, const Span& column) {
        // Negative when the two spans do not meet.
        return std::min(column.right, p.rect.right()) - std::max(column.left, p.rect.left());
    }

    // The column the larger part of the text lies over, the one it overlaps the
    // most; -1 when there is none.
    int columnUnder(const Primitive& p) const {
        // Only a column with more than half the text over it qualifies; of several, the one with
        // the larger overlap wins, and the first on a tie.
        int under = -1;
        qreal most = 0;
        for (int c = 0; c < int(m_columns.size()); ++c) {
            const Span& column = m_columns[std::size_t(c)];
            if (mostlyOver(p, column) && overlap(p, column) > most) {
                under = c;
                most = overlap(p, column);
            }
        }
        return under;
    }

    // A column over which the row prints two or more items becomes their
    // columns; an item between the columns becomes one.
    void splitUnder(const TextRow& row) {
        // For each current column, the spans of the row's items that lie mostly over it.
        std::vector<std::vector<Span>> parts(m_columns.size());
        for (const Primitive* p : row.cells)
            if (const int c = columnUnder(*p); c >= 0)
                parts[std::size_t(c)].push_back({p->rect.left(), p->rect.right()});
        // Columns keep their order; a column with fewer than two items over it stays as it is, one
        // with several is replaced by those items' spans in the order the row lists them.
        std::vector<Span> split;
        for (std::size_t c = 0; c < m_columns.size(); ++c) {
            if (parts[c].size() < 2)
                split.push_back(m_columns[c]);
            else
                split.insert(split.end(), parts[c].begin(), parts[c].end());
        }
        for (const Primitive* p : row.cells) {
            constexpr qreal Touching = 0.5;
            // An item touching no column by more than half a unit becomes a column of its own. It
            // is inserted before the first column whose left edge lies right of its own, or at the
            // end.
            if (std::none_of(split.begin(), split.end(), [p](const Span& column) { return overlap(*p, column) > Touching; })) {
                const auto after = std::find_if(split.begin(), split.end(), [p](const Span& column) { return column.left > p->rect.left(); });
                split.insert(after, {p->rect.left(), p->rect.right()});
            }
        }
        m_columns = std::move(split);
    }

    std::vector<Span> m_columns;
};

// ---- HTML ------------------------------------------------------------------

QString cssColor(QRgb rgb) {
    return QColor::fromRgba(rgb).name();
}

QString px(qreal v) {
    return QString::number(v, 'f', 1) + QStringLiteral("px");
}

// One absolutely placed div per text, sized and positioned in px straight from layout units, which
// are the 1/96 inch that a CSS pixel is.
QString htmlText(const PageDocument& doc, const Primitive& p) {
    const FontSpec& f = doc.font(p.font);
    QString style = QStringLiteral("left:%1;top:%2;width:%3;height:%4;font-family:'%5',sans-serif;font-size:%6pt;color:%7;")
                        .arg(px(p.rect.left()), px(p.rect.top()), px(p.rect.width()), px(p.rect.height()),
                             QString(f.family).replace(u'\'', u' '), QString::number(f.pointSize), cssColor(p.color));
    if (f.bold)
        style += QStringLiteral("font-weight:bold;");
    if (f.italic)
        style += QStringLiteral("font-style:italic;");
    // One text-decoration only: underline wins over strike-out.
    if (f.underline || f.strikeOut)
        style += f.underline ? QStringLiteral("text-decoration:underline;") : QStringLiteral("text-decoration:line-through;");
    if (rightAligned(p))
        style += QStringLiteral("text-align:right;");
    else if (centred(p))
        style += QStringLiteral("text-align:center;");
    // A fill of 0 writes no background.
    if (p.fill)
        style += QStringLiteral("background:%1;").arg(cssColor(p.fill));
    // frameSides bit 0 is the left side, then top, right and bottom; 5 draws left and right
    // borders in black at the pen width.
    const char* sides[] = {"left", "top", "right", "bottom"};
    for (int i = 0; i < 4; ++i)
        if (p.frameSides & (1 << i))
            style += QStringLiteral("border-%1:%2 solid #000;").arg(QLatin1String(sides[i]), px(p.penWidth));
    // Escaping comes before the line breaks are added, so the inserted <br> tags stay markup.
    QString text = p.text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
    return QStringLiteral("<div class=\"t\" style=\"%1\">%2</div>\n").arg(style, text);
}

QString htmlShape(const Primitive& p) {
    // Shared border: the pen width, then dotted, dashed or (for any other pen style) solid, then
    // the colour.
    const QString border = QStringLiteral("%1 %2 %3").arg(px(p.penWidth),
        p.penStyle == Qt::DotLine ? QStringLiteral("dotted") : p.penStyle == Qt::DashLine ? QStringLiteral("dashed") : QStringLiteral("solid"),
        cssColor(p.color));
    if (p.kind == PrimitiveKind::Line) {
        // A line whose ends share a y is a zero-height div with a top border; any other line is a
        // zero-width div with a left border over its height.
        const bool horizontal = qFuzzyCompare(p.rect.top(), p.rect.bottom());
        // Normalised so a line given right to left or bottom to top still has positive width and
        // height.
        const QRectF r = p.rect.normalized();
        return QStringLiteral("<div class=\"s\" style=\"left:%1;top:%2;width:%3;height:%4;border-%5:%6;\"></div>\n")
            .arg(px(r.left()), px(r.top()), px(horizontal ? r.width() : 0), px(horizontal ? 0 : r.height()),
                 horizontal ? QStringLiteral("top") : QStringLiteral("left"), border);
    }
    // Every other shape is a box with that border and its fill, if any.
    QString style = QStringLiteral("left:%1;top:%2;width:%3;height:%4;border:%5;")
                        .arg(px(p.rect.left()), px(p.rect.top()), px(p.rect.width()), px(p.rect.height()), border);
    if (p.fill)
        style += QStringLiteral("background:%1;").arg(cssColor(p.fill));
    return QStringLiteral("<div class=\"s\" style=\"%1\"></div>\n").arg(style);
}

// ---- Excel -----------------------------------------------------------------

bool showsNumber(const Primitive& p) {
    // A numeric value printed as a word or a blank stays text; a digit in the printed text is
    // required.
    return formats::isNumeric(p.value) && std::any_of(p.text.cbegin(), p.text.cend(), [](QChar c) { return c.isDigit(); });
}

// An amount as printed: its exact decimal text ("-125.25") and the number of
// decimals it shows.
struct PrintedNumber {
    // The amount with "." as the decimal point and an optional leading "-", no grouping.
    QString decimal;
    int decimals = 0;
};

// The printed amount read from its text, whichever of "," and "." the text
// uses as the decimal mark and for grouping ("1 234,56", "-125.25", "1.234"):
// the last mark is the decimal one when that reading prints the value,
// otherwise every mark groups thousands. Its double is the one nearest to the
// printed decimal, so that the cell holds the amount as printed (81032.24, not
// 81032.24000000001).
PrintedNumber printedNumber(const Primitive& p) {
    // Only the digits are kept, the position (in digits) of the last "," or "." is recorded, any
    // ASCII or Unicode minus makes the amount negative, and spaces and other characters are
    // skipped.
    QString digits;
    qsizetype markAt = -1;
    bool negative = false;
    for (QChar c : p.text) {
        if (c.isDigit())
            digits += c;
        else if (c == u',' || c == u'.')
            markAt = digits.size();
        else if (c == u'-' || c == QChar(0x2212))
            negative = true;
    }
    const double value = formats::toDouble(p.value);
    // A reading puts a point before the last `decimals` digits and is accepted only when it lies
    // within half a unit of its last decimal from the value, with a tiny relative slack.
    const auto reading = [&](qsizetype decimals) -> std::optional<PrintedNumber> {
        QString decimal = digits;
        if (decimals > 0)
            decimal.insert(decimal.size() - decimals, u'.');
        if (negative)
            decimal.prepend(u'-');
        bool read = false;
        const double number = decimal.toDouble(&read);
        // Two decimals give a tolerance of 0.005.
        const double halfUnit = std::pow(10.0, -double(decimals)) / 2;
        if (!read || std::abs(number - value) > halfUnit * (1 + 1e-9))
            return std::nullopt;
        return PrintedNumber{decimal, int(decimals)};
    };
    // "1.234" with value 1234: digits "1234", mark at 1; reading three decimals gives 1.234, which
    // is rejected, and the whole reading 1234 is taken. A mark after the last digit, as in "12.",
    // skips the decimal reading.
    if (markAt >= 0 && markAt < digits.size())
        if (std::optional<PrintedNumber> withDecimals = reading(digits.size() - markAt))
            return *withDecimals;
    if (std::optional<PrintedNumber> whole = reading(0))
        return *whole;
    // A text that does not print the value (a mask of its own): the value as it is.
    return {QString::number(value, 'g', 15), 0};
}

// The decimal as a cell's value is written: no zeros ending its decimals, a
// zero before a leading point, no minus before zero ("-0.50" -> "-0.5").
QByteArray cellValue(const QString& decimal) {
    // Trailing zeros go only after a point, so "100" keeps its zeros; "-0.00" becomes "0" and ".5"
    // becomes "0.5".
    QString text = decimal;
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    if (text.isEmpty() || text.startsWith(u'.'))
        text.prepend(u'0');
    const bool zero = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == u'0' || c == u'.'; });
    // Only digits, the point and the minus remain, so Latin-1 holds the result.
    return ((negative && !zero ? QStringLiteral("-") : QString()) + text).toLatin1();
}

// The date a text prints whole ("31-01-2025", as the reports print dates), or
// an invalid date.
QDate shownDate(const QString& text) {
    // Only a 10-character trimmed text is tried; the first format giving a valid date wins.
    static const QString Formats[] = {QStringLiteral("dd-MM-yyyy"), QStringLiteral("dd.MM.yyyy"),
                                      QStringLiteral("yyyy-MM-dd")};
    const QString trimmed = text.trimmed();
    if (trimmed.size() != 10)
        return {};
    for (const QString& format : Formats)
        if (const QDate date = QDate::fromString(trimmed, format); date.isValid())
            return date;
    return {};
}

enum class CellKind { Text, Number, Date };

// One library format per distinct mix of bold, italic, underline, number decimals, date and
// alignment, so equal cells share one format instead of each adding its own to the workbook.
class XlsxFormats {
public:
    explicit XlsxFormats(lxw_workbook* book) : m_book(book) {}

    lxw_format* get(const FontSpec& font, int decimals, CellKind kind, int alignment) {
        const bool number = kind == CellKind::Number;
        // Decimals enter the key only for numbers; font size and family are not part of any
        // format.
        const auto key = std::make_tuple(font.bold, font.italic, font.underline, number ? decimals : -1,
                                         kind == CellKind::Date, alignment);
        const auto it = m_formats.find(key);
        if (it != m_formats.end())
            return it->second;
        lxw_format* format = workbook_add_format(m_book);
        if (font.bold)
            format_set_bold(format);
        if (font.italic)
            format_set_italic(format);
        if (font.underline)
            format_set_underline(format, LXW_UNDERLINE_SINGLE);
        if (number) {
            // Two decimals give "#,##0.00", none give "#,##0".
            const QByteArray pattern = decimals > 0 ? "#,##0." + QByteArray(decimals, '0') : QByteArray("#,##0");
            format_set_num_format(format, pattern.constData());
        }
        if (kind == CellKind::Date)
            format_set_num_format(format, "dd-mm-yyyy");
        if (alignment & Qt::AlignRight)
            format_set_align(format, LXW_ALIGN_RIGHT);
        else if (alignment & Qt::AlignHCenter)
            format_set_align(format, LXW_ALIGN_CENTER);
        m_formats.emplace(key, format);
        return format;
    }

private:
    lxw_workbook* m_book;
    std::map<std::tuple<bool, bool, bool, int, bool, int>, lxw_format*> m_formats;
};

// ---- RTF -------------------------------------------------------------------

QByteArray rtfEscaped(const QString& text) {
    QByteArray out;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
        } else if (u == u'\n') {
            out += "\\line ";
        } else if (u < 128) {
            out += char(u);
        } else {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

int twips(qreal units) {
    // 15 twips per layout unit (1440 per inch over 96), bounded on both sides.
    constexpr int MaxTwips = int(limits::MaxPageLongSide * 15) + 1;
    return roundedWithin(units * 15.0, -MaxTwips, MaxTwips);
}

int halfPoints(qreal points) {
    // RTF font sizes are in half points: 10 pt gives 20, kept within the program's font limits.
    return roundedWithin(points * 2, 2 * int(limits::MinFontPoints), 2 * int(limits::MaxFontPoints));
}

// An x position rounded for grouping texts into spreadsheet columns.
int roundedLeft(const Primitive& p) {
    // Texts whose left edges round to the same unit share a spreadsheet column.
    return roundedWithin(p.rect.left(), 0, int(limits::MaxPageLongSide));
}

// An amount as the program's CSV files write numbers, any other text as printed.
QString csvText(const Primitive& p, QChar separator) {
    const QString text = oneLine(p.text);
    // Amounts go through formats::csvNumber, which is given the field separator.
    return showsNumber(p) ? formats::csvNumber(text, QStringView(&separator, 1)) : text;
}

}  // namespace

QString ExportFilter::dialogFilter() const {
    // Description and pattern in the form Qt file dialogs take, such as "Plik CSV (*.csv)".
    return QStringLiteral("%1 (*.%2)").arg(description, extension);
}

ExportFilter exportFilter(ExportFormat format) {
    switch (format) {
    case ExportFormat::Text:
        return {format, QObject::tr("Plik tekstowy"), QStringLiteral("txt")};
    case ExportFormat::Csv:
        return {format, QObject::tr("Plik CSV"), QStringLiteral("csv")};
    case ExportFormat::Html:
        return {format, QObject::tr("Strona HTML"), QStringLiteral("html")};
    case ExportFormat::Excel:
        return {format, QObject::tr("Arkusz Excel"), QStringLiteral("xlsx")};
    case ExportFormat::Rtf:
        return {format, QObject::tr("Dokument RTF"), QStringLiteral("rtf")};
    case ExportFormat::Pdf:
        return {format, QObject::tr("Dokument PDF"), QStringLiteral("pdf")};
    }
    // Reached only for a value outside the enum: an empty filter.
    return {};
}

namespace {

// The one order of the formats in a save dialog.
constexpr ExportFormat FormatsInOrder[] = {ExportFormat::Text, ExportFormat::Csv, ExportFormat::Html,
                                           ExportFormat::Excel, ExportFormat::Rtf, ExportFormat::Pdf};

}  // namespace

// The result follows FormatsInOrder, not the argument's order, and each format appears once
// however often it is asked for.
std::vector<ExportFilter> exportFilters(std::initializer_list<ExportFormat> formats) {
    std::vector<ExportFilter> filters;
    for (ExportFormat f : FormatsInOrder)
        if (std::find(formats.begin(), formats.end(), f) != formats.end())
            filters.push_back(exportFilter(f));
    return filters;
}

std::vector<ExportFilter> standardExportFilters() {
    std::vector<ExportFilter> filters;
    for (ExportFormat f : FormatsInOrder)
        filters.push_back(exportFilter(f));
    return filters;
}

// The suffix after the last dot is compared without case, so "report.CSV" finds the CSV filter.
// The pointer points into `offered` and is null when no filter matches.
const ExportFilter* filterNamedBy(const std::vector<ExportFilter>& offered, const QString& path) {
    const QString suffix = QFileInfo(path).suffix();
    for (const ExportFilter& filter : offered)
        if (suffix.compare(filter.extension, Qt::CaseInsensitive) == 0)
            return &filter;
    return nullptr;
}

// A value outside the enum writes nothing.
void exportDocument(const PageDocument& doc, ExportFormat format, const QString& path, const ExportOptions& options) {
    switch (format) {
    case ExportFormat::Text:
        return writeText(doc, path);
    case ExportFormat::Csv:
        return writeCsv(doc, path, options.csvSeparator);
    case ExportFormat::Html:
        return writeHtml(doc, path);
    case ExportFormat::Excel:
        return writeXlsx(doc, path);
    case ExportFormat::Rtf:
        return writeRtf(doc, path);
    case ExportFormat::Pdf:
        return writePdf(doc, path);
    }
}

void writeText(const PageDocument& doc, const QString& path) {
    // One common left edge for all pages keeps their columns aligned with each other.
    const qreal left = leftmostText(doc);
    QStringList pages;
    for (const Page& page : doc.pages)
        pages << pageAsText(page, left);
    // Pages are joined by CR LF and a form feed, and the file ends with CR LF.
    writeFile(path, windows1250(pages.join(CrLf + u'\f') + CrLf));
}

QString csvField(const QString& value, QChar separator) {
    // Quoted only when needed; inner quotes are doubled: 5" disk becomes "5"" disk".
    if (!value.contains(separator) && !value.contains(u'"') && !value.contains(u'\n') && !value.contains(u'\r'))
        return value;
    return u'"' + QString(value).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

void writeCsv(const PageDocument& doc, const QString& path, QChar separator) {
    const CsvColumns columns(doc);
    QString out;
    for (const Page& page : doc.pages) {
        for (const TextRow& row : textRows(page)) {
            QStringList fields;
            for (const Primitive* p : row.cells) {
                // Two texts over one item keep their order in the columns after it.
                const int column = std::max(columns.columnOf(*p), int(fields.size()));
                // Empty fields fill the gap: an item in column 3 after one in column 0 leaves two
                // empty fields between them.
                while (fields.size() < column)
                    fields << QString();
                fields << csvField(csvText(*p, separator), separator);
            }
            // One line per text row; pages follow each other with no line between them.
            out += fields.join(separator) + CrLf;
        }
    }
    writeFile(path, windows1250(out));
}

void writeHtml(const PageDocument& doc, const QString& path) {
    // Each page div has the document's page size and hides what leaves it; texts keep their
    // spacing and line breaks through white-space:pre.
    QString out = QStringLiteral(
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n<style>\n"
        "body{background:#808080;margin:0;padding:8px;}\n"
        ".page{position:relative;background:#fff;margin:0 auto 8px auto;overflow:hidden;width:%2;height:%3;}\n"
        ".t{position:absolute;white-space:pre;line-height:1.15;overflow:visible;box-sizing:border-box;}\n"
        ".s{position:absolute;box-sizing:border-box;}\n</style>\n</head>\n<body>\n")
                      .arg(doc.title.toHtmlEscaped(), px(doc.pageSize.width()), px(doc.pageSize.height()));
    for (int i = 0; i < doc.pageCount(); ++i) {
        // Page ids count from 1.
        out += QStringLiteral("<div class=\"page\" id=\"page%1\">\n").arg(i + 1);
        for (const Primitive& p : doc.pages[i].primitives) {
            // Images are left out; every other non-text primitive becomes a shape.
            if (p.kind == PrimitiveKind::Text)
                out += htmlText(doc, p);
            else if (p.kind != PrimitiveKind::Image)
                out += htmlShape(p);
        }
        out += QStringLiteral("</div>\n");
    }
    out += QStringLiteral("</body>\n</html>\n");
    // UTF-8, as the meta tag declares.
    writeFile(path, out.toUtf8());
}

void writeXlsx(const PageDocument& doc, const QString& path) {
    // Every distinct rounded left edge of a non-empty text in the whole document becomes a column,
    // in ascending order.
    std::set<int> lefts;
    for (const Page& page : doc.pages)
        for (const Primitive& p : page.primitives)
            if (p.kind == PrimitiveKind::Text && !p.text.isEmpty())
                lefts.insert(roundedLeft(p));
    const std::vector<int> columns(lefts.begin(), lefts.end());
    auto columnOf = [&columns](const Primitive& p) {
        // lower_bound finds a text's own left edge in the sorted edges, giving its column index.
        return lxw_col_t(std::lower_bound(columns.begin(), columns.end(), roundedLeft(p)) - columns.begin());
    };

    // The library writes to a file by name: to a scratch file, whose bytes
    // then take the target's place at once.
    QTemporaryFile scratch(QDir::tempPath() + QStringLiteral("/r27-xlsx-XXXXXX"));
    // Opening creates the scratch file; it is closed at once so the library can open it by name.
    if (!scratch.open())
        throw ReportFileError(files::cannotWriteMessage(path));
    scratch.close();
    lxw_workbook* book = workbook_new(QFile::encodeName(scratch.fileName()).constData());
    if (!book)
        throw ReportFileError(files::cannotWriteMessage(path));
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    XlsxFormats formats(book);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        // Widths come from the gap to the next column's edge, divided by 7 and at least 2; the
        // last column takes 80 units. Edges 0 and 140 give a width of 20.
        const int next = c + 1 < columns.size() ? columns[c + 1] : columns[c] + 80;
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::max(2.0, (next - columns[c]) / 7.0), nullptr);
    }
    // Each number cell's reference, such as "B3", with the decimal text its stored value will be
    // replaced by.
    std::map<QByteArray, QByteArray> numberCells;
    lxw_row_t rowIndex = 0;
    for (const Page& page : doc.pages) {
        for (const TextRow& row : textRows(page)) {
            lxw_col_t lastColumn = 0;
            bool first = true;
            for (const Primitive* p : row.cells) {
                lxw_col_t column = columnOf(*p);
                // An item landing at or left of the previous item's column moves one column right
                // of it, so no two items of a row share a cell.
                if (!first && column <= lastColumn)
                    column = lastColumn + 1;
                first = false;
                lastColumn = column;
                const QDate date = shownDate(p->text);
                // Numbers are tested first, then dates; everything else is text.
                const CellKind kind = showsNumber(*p) ? CellKind::Number : date.isValid() ? CellKind::Date : CellKind::Text;
                const PrintedNumber printed = kind == CellKind::Number ? printedNumber(*p) : PrintedNumber{};
                lxw_format* format = formats.get(doc.font(p->font), printed.decimals, kind, p->alignment);
                if (kind == CellKind::Number) {
                    // Written as a double so the cell exists with its format; its stored text is
                    // replaced after closing.
                    worksheet_write_number(sheet, rowIndex, column, printed.decimal.toDouble(), format);
                    char reference[LXW_MAX_CELL_NAME_LENGTH];
                    lxw_rowcol_to_cell(reference, rowIndex, column);
                    numberCells.emplace(QByteArray(reference), cellValue(printed.decimal));
                } else if (kind == CellKind::Date) {
                    lxw_datetime day{date.year(), date.month(), date.day(), 0, 0, 0};
                    worksheet_write_datetime(sheet, rowIndex, column, &day, format);
                } else {
                    worksheet_write_string(sheet, rowIndex, column, oneLine(p->text).toUtf8().constData(), format);
                }
            }
            // One sheet row per text row.
            ++rowIndex;
        }
        // An empty row follows each page.
        ++rowIndex;
    }
    // Closing writes the workbook; the scratch file is reopened to read those bytes.
    if (workbook_close(book) != LXW_NO_ERROR || !scratch.open())
        throw ReportFileError(files::cannotWriteMessage(path));
    // The library writes numbers with 16 digits: the cells take the printed decimals.
    const std::optional<QByteArray> workbook = withSheetNumbers(scratch.readAll(), numberCells);
    if (!workbook)
        throw ReportFileError(files::cannotWriteMessage(path));
    writeFile(path, *workbook);
}

void writeRtf(const PageDocument& doc, const QString& path) {
    const qreal left = leftmostText(doc);
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1250\\deff0\\uc1\n{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}\n";
    const QSizeF size = doc.pageSize;
    out += "\\paperw" + QByteArray::number(twips(size.width())) + "\\paperh" + QByteArray::number(twips(size.height()));
    // Both margins equal the leftmost text's position, so tab positions are measured from the
    // first text.
    out += "\\margl" + QByteArray::number(twips(left)) + "\\margr" + QByteArray::number(twips(left));
    // A page wider than tall is marked landscape.
    if (size.width() > size.height())
        out += "\\landscape";
    out += "\n";
    for (int i = 0; i < doc.pageCount(); ++i) {
        if (i > 0)
            out += "\\page\n";
        // Each text row is one paragraph with a tab stop per item: a left stop at its left edge,
        // \tqr at its right edge, \tqc at its centre.
        for (const TextRow& row : textRows(doc.pages[i])) {
            QByteArray stops;
            QByteArray text;
            int lastStop = -1;
            for (const Primitive* p : row.cells) {
                int stop = twips(p->rect.left() - left);
                QByteArray kind;
                if (rightAligned(*p)) {
                    stop = twips(p->rect.right() - left);
                    kind = "\\tqr";
                } else if (centred(*p)) {
                    stop = twips(p->rect.center().x() - left);
                    kind = "\\tqc";
                }
                // Stops are added only when they move right and lie past the margin, since RTF tab
                // stops ascend; an item at the margin starts the paragraph without one.
                if (stop > lastStop && stop > 0)
                    stops += kind + "\\tx" + QByteArray::number(stop);
                // Every item gets a tab except a first one at or left of the margin.
                if (stop > 0 || lastStop >= 0)
                    text += "\\tab ";
                lastStop = std::max(lastStop, stop);
                const FontSpec& f = doc.font(p->font);
                // Each item is a group of its own, so its size, bold, italic and underline do not
                // carry over to the next item.
                text += "{\\fs" + QByteArray::number(halfPoints(f.pointSize)) + (f.bold ? "\\b" : "") +
                        (f.italic ? "\\i" : "") + (f.underline ? "\\ul" : "") + ' ' + rtfEscaped(p->text) + '}';
            }
            // \pard\plain resets paragraph and character formatting before the row's stops are
            // set.
            out += "\\pard\\plain" + stops + "\\f0 " + text + "\\par\n";
        }
    }
    out += "}\n";
    writeFile(path, out);
}

}  // namespace report
