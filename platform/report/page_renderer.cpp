#include "platform/report/page_renderer.h"

#include "platform/report/report_model.h"

#include <QtCore/QFile>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPageLayout>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <algorithm>
#include <cmath>

namespace report {
namespace {

QPen penOf(const Primitive& p) {
    QPen pen{QColor::fromRgba(p.color)};
    pen.setWidthF(clamped(p.penWidth, 0, limits::MaxPenWidth));
    pen.setStyle(Qt::PenStyle(p.penStyle));
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void paintFrame(QPainter& painter, const Primitive& p) {
    if (p.fill)
        painter.fillRect(p.rect, QColor::fromRgba(p.fill));
    if (!p.frameSides)
        return;
    QPen pen{QColor(Qt::black)};
    pen.setWidthF(clamped(p.penWidth, 0, limits::MaxPenWidth));
    painter.setPen(pen);
    const QRectF r = p.rect;
    if (p.frameSides & 1)
        painter.drawLine(r.topLeft(), r.bottomLeft());
    if (p.frameSides & 2)
        painter.drawLine(r.topLeft(), r.topRight());
    if (p.frameSides & 4)
        painter.drawLine(r.topRight(), r.bottomRight());
    if (p.frameSides & 8)
        painter.drawLine(r.bottomLeft(), r.bottomRight());
}

// The size the lines of a text take in the font, on the device.
QSizeF textBlockSize(const QStringList& lines, const QFont& font, const QPaintDevice* device) {
    const QFontMetricsF metrics(font, device);
    qreal widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return {widest, lines.size() * metrics.lineSpacing()};
}

// An image of 96 dots per inch, where a pixel is a layout unit at zoom 100.
QImage layoutImage(QSize size) {
    QImage device(size, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(UnitsPerInch / 0.0254);
    device.setDotsPerMeterX(dotsPerMeter);
    device.setDotsPerMeterY(dotsPerMeter);
    return device;
}

void paintText(QPainter& painter, const PageDocument& doc, const Primitive& p, qreal fontFactor) {
    paintFrame(painter, p);
    if (p.text.isEmpty())
        return;
    FontSpec fontSpec = doc.font(p.font);
    fontSpec.pointSize *= fontFactor;
    const QFont font = fontSpec.toFont();
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(p.color));
    const qreal lineSpacing = QFontMetricsF(font, painter.device()).lineSpacing();
    const QStringList lines = p.text.split(u'\n');
    const qreal block = textBlockSize(lines, font, painter.device()).height();
    qreal top = p.rect.top();
    if (p.alignment & Qt::AlignVCenter)
        top += (p.rect.height() - block) / 2;
    else if (p.alignment & Qt::AlignBottom)
        top = p.rect.bottom() - block;
    const int horizontal = p.alignment & Qt::AlignHorizontal_Mask;
    // A text never prints over its neighbours: what does not fit its box is cut
    // off (word-wrapped and growing texts were laid out to fit it).
    painter.save();
    painter.setClipRect(p.rect, Qt::IntersectClip);
    for (const QString& line : lines) {
        const QRectF lineRect(p.rect.left(), top, p.rect.width(), lineSpacing);
        painter.drawText(lineRect, horizontal | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine, line);
        top += lineSpacing;
    }
    painter.restore();
}

}  // namespace

void paintPage(QPainter& painter, const PageDocument& doc, int page) {
    const qreal fontFactor = 96.0 / painter.device()->logicalDpiY();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (Primitive p : doc.pages.at(page).primitives) {
        p.rect = rectOnPage(p.rect, doc.pageSize);
        switch (p.kind) {
        case PrimitiveKind::Text:
            paintText(painter, doc, p, fontFactor);
            break;
        case PrimitiveKind::Line:
            painter.setPen(penOf(p));
            painter.drawLine(p.rect.topLeft(), p.rect.bottomRight());
            break;
        case PrimitiveKind::Rect:
            painter.setPen(penOf(p));
            painter.setBrush(p.fill ? QBrush(QColor::fromRgba(p.fill)) : QBrush(Qt::NoBrush));
            painter.drawRect(p.rect);
            painter.setBrush(Qt::NoBrush);
            break;
        case PrimitiveKind::Image:
            painter.drawImage(p.rect, doc.images.at(p.image));
            break;
        }
    }
    painter.restore();
}

namespace {

constexpr qreal MaxImageSide = 16384;
constexpr qreal MaxImagePixels = 32.0 * 1024 * 1024;

QSizeF pageSizeWithinLimits(const PageDocument& doc) {
    return {clamped(doc.pageSize.width(), 1, limits::MaxPageLongSide), clamped(doc.pageSize.height(), 1, limits::MaxPageLongSide)};
}

// The zoom as a scale, lowered where the page's image would grow too large.
qreal renderScale(const PageDocument& doc, qreal zoomPercent) {
    const QSizeF page = pageSizeWithinLimits(doc);
    const qreal scale = clamped(zoomPercent / 100.0, 0.01, 100);
    const qreal sideLimit = MaxImageSide / std::max(page.width(), page.height());
    const qreal areaLimit = std::sqrt(MaxImagePixels / (page.width() * page.height()));
    return std::min({scale, sideLimit, areaLimit});
}

}  // namespace

QStringList textsLeavingTheirBoxes(const PageDocument& doc) {
    constexpr qreal Tolerance = 0.5;
    const QImage device = layoutImage(QSize(1, 1));
    QStringList found;
    for (int page = 0; page < doc.pageCount(); ++page) {
        for (const Primitive& p : doc.pages[std::size_t(page)].primitives) {
            if (p.kind != PrimitiveKind::Text || p.text.isEmpty() || p.font >= doc.fonts.size())
                continue;
            const QSizeF block = textBlockSize(p.text.split(u'\n'), doc.font(p.font).toFont(), &device);
            if (block.width() > p.rect.width() + Tolerance || block.height() > p.rect.height() + Tolerance)
                found << QStringLiteral("page %1: \"%2\" needs %3 x %4 in a box of %5 x %6")
                             .arg(page + 1)
                             .arg(p.text)
                             .arg(block.width(), 0, 'f', 1)
                             .arg(block.height(), 0, 'f', 1)
                             .arg(p.rect.width(), 0, 'f', 1)
                             .arg(p.rect.height(), 0, 'f', 1);
        }
    }
    return found;
}

QSize renderedPageSize(const PageDocument& doc, qreal zoomPercent) {
    return (pageSizeWithinLimits(doc) * renderScale(doc, zoomPercent)).toSize().expandedTo(QSize(1, 1));
}

QImage renderPage(const PageDocument& doc, int page, qreal zoomPercent) {
    const qreal scale = renderScale(doc, zoomPercent);
    QImage image = layoutImage(renderedPageSize(doc, zoomPercent));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    paintPage(painter, doc, page);
    return image;
}

void setUpPagedDevice(const PageDocument& doc, QPagedPaintDevice& device) {
    const QSizeF mm = pageSizeWithinLimits(doc) / limits::MmToUnits;
    const bool landscape = mm.width() > mm.height();
    const QPageSize size(landscape ? mm.transposed() : mm, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    device.setPageLayout(QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
}

void paintPages(const PageDocument& doc, QPagedPaintDevice& device, int first, int last) {
    if (doc.pageCount() == 0)
        return;
    first = std::clamp(first, 1, doc.pageCount());
    last = last <= 0 ? doc.pageCount() : std::clamp(last, first, doc.pageCount());
    QPainter painter(&device);
    if (!painter.isActive())
        throw ReportFileError(QObject::tr("Nie można utworzyć wydruku."));
    const qreal scale = device.logicalDpiX() / UnitsPerInch;
    painter.scale(scale, scale);
    for (int page = first; page <= last; ++page) {
        if (page > first)
            device.newPage();
        paintPage(painter, doc, page - 1);
    }
}

void writePdf(const PageDocument& doc, const QString& path) {
    files::writeFileAtomically(path, [&doc](QIODevice& file) {
        QPdfWriter writer(&file);
        writer.setResolution(600);
        writer.setTitle(doc.title);
        writer.setCreator(QStringLiteral("R27-Movitz"));
        setUpPagedDevice(doc, writer);
        paintPages(doc, writer);
    }, files::Access::OwnerOnly); // a report's pages are personal data
}

void writePng(const PageDocument& doc, int page, const QString& path, qreal zoomPercent) {
    const QImage image = renderPage(doc, page, zoomPercent);
    files::writeFileAtomically(path, [&](QIODevice& file) {
        if (!image.save(&file, "PNG"))
            throw ReportFileError(files::cannotWriteMessage(path));
    });
}

}  // namespace report
