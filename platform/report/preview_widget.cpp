#include "platform/report/preview_widget.h"

#include "platform/report/page_renderer.h"

#include <QtGui/QPainter>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>

#include <cmath>

namespace report {

class PageView : public QWidget {
public:
    explicit PageView(PreviewWidget* preview) : QWidget(preview), m_preview(preview) {}
    void setImageSize(const QSize& size) {
        setFixedSize(size + QSize(2 * Border, 2 * Border));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().dark());
        if (m_preview->pageCount() == 0)
            return;
        painter.drawImage(QPoint(Border, Border), m_preview->pageImage(m_preview->pageNumber() - 1));
    }

private:
    static constexpr int Border = 8;
    PreviewWidget* m_preview;
};

namespace {
constexpr int ViewBorder = 2 * 8 + 4;
constexpr int MaxZoom = 1000;
}

PreviewWidget::PreviewWidget(QWidget* parent) : QScrollArea(parent), m_view(new PageView(this)), m_cache(96 * 1024) {
    setObjectName(QStringLiteral("QRPreview"));
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
    setWidget(m_view);
    horizontalScrollBar()->setTracking(true);
    verticalScrollBar()->setTracking(true);
}

void PreviewWidget::setDocument(const PageDocument* document) {
    m_document = document;
    documentChanged();
}

void PreviewWidget::documentChanged() {
    m_cache.clear();
    if (m_page > pageCount())
        m_page = std::max(1, pageCount());
    applyZoomMode();
    refresh();
}

void PreviewWidget::pagesAdded() {
    applyZoomMode();
    refresh();
}

int PreviewWidget::pageCount() const {
    return m_document ? m_document->pageCount() : 0;
}

void PreviewWidget::setPageNumber(int page) {
    if (page < 1 || page > pageCount())
        return;
    m_page = page;
    refresh();
}

void PreviewWidget::setZoom(int percent) {
    m_mode = ZoomMode::Percent;
    m_zoom = std::clamp(percent, 1, MaxZoom);
    refresh();
}

void PreviewWidget::zoomToFit() {
    m_mode = ZoomMode::WholePage;
    applyZoomMode();
    refresh();
}

void PreviewWidget::zoomToWidth() {
    m_mode = ZoomMode::PageWidth;
    applyZoomMode();
    refresh();
}

// The page's image with its frame fits the room: in width alone for the page
// width, in both directions for the whole page.
bool PreviewWidget::fitsAt(int zoom, const QSize& room, ZoomMode mode) const {
    const QSize image = renderedPageSize(*m_document, zoom) + QSize(ViewBorder, ViewBorder);
    return image.width() <= room.width() && (mode == ZoomMode::PageWidth || image.height() <= room.height());
}

// The largest zoom whose page fits the room, found from the proportions and
// lowered by the few percent that rounding of the image sizes may take.
int PreviewWidget::fittingZoom(const QSize& room, ZoomMode mode) const {
    const QSizeF page = m_document->pageSize;
    const qreal widthZoom = (room.width() - ViewBorder) / page.width();
    const qreal zoom = mode == ZoomMode::PageWidth ? widthZoom : std::min(widthZoom, (room.height() - ViewBorder) / page.height());
    int percent = int(std::floor(clamped(zoom * 100, 1, MaxZoom)));
    while (percent > 1 && !fitsAt(percent, room, mode))
        --percent;
    return percent;
}

// The zoom depends on the widget's size alone, never on whether the scroll bars
// show at the moment: the room is the viewport without scroll bars, less the
// bar that the fitted page itself needs. So a fit never changes the room it was
// computed for, and showing or hiding a scroll bar cannot start another fit.
void PreviewWidget::applyZoomMode() {
    if (!m_document || m_document->pageSize.isEmpty() || m_mode == ZoomMode::Percent)
        return;
    const QSize room = maximumViewportSize();
    int zoom = fittingZoom(room, m_mode);
    if (!fitsAt(zoom, room, ZoomMode::WholePage)) {
        const int barExtent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
        zoom = fittingZoom(room - QSize(barExtent, 0), m_mode);
    }
    m_zoom = zoom;
}

void PreviewWidget::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    if (m_mode == ZoomMode::Percent)
        return;
    const int before = m_zoom;
    applyZoomMode();
    if (m_zoom == before)
        return;
    refresh();
    Q_EMIT zoomRecomputed(m_zoom);
}

QImage PreviewWidget::pageImage(int page) {
    const quint64 key = (quint64(page) << 32) | quint32(m_zoom);
    if (QImage* cached = m_cache.object(key))
        return *cached;
    auto* image = new QImage(renderPage(*m_document, page, m_zoom));
    ++m_rendered;
    const QImage copy = *image;
    m_cache.insert(key, image, int(image->sizeInBytes() / 1024));
    return copy;
}

void PreviewWidget::refresh() {
    if (m_document && !m_document->pageSize.isEmpty())
        m_view->setImageSize(renderedPageSize(*m_document, m_zoom));
    m_view->update();
}

}  // namespace report
