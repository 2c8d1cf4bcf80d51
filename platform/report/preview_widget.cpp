#include "platform/report/preview_widget.h"

#include "platform/report/page_renderer.h"

#include <QtGui/QPainter>
#include <QtWidgets/QScrollBar>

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

void PreviewWidget::applyZoomMode() {
    if (!m_document || m_document->pageSize.isEmpty() || m_mode == ZoomMode::Percent)
        return;
    const QSizeF page = m_document->pageSize;
    const QSize room = viewport()->size() - QSize(ViewBorder, ViewBorder);
    const qreal widthZoom = room.width() / page.width();
    const qreal zoom = m_mode == ZoomMode::PageWidth ? widthZoom : std::min(widthZoom, room.height() / page.height());
    m_zoom = roundedWithin(zoom * 100, 1, MaxZoom);
}

void PreviewWidget::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    if (m_mode == ZoomMode::Percent)
        return;
    applyZoomMode();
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
