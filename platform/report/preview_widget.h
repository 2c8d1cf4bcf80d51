#pragma once
// Shows one page of a page document at a zoom. Pages are painted only when
// shown and kept per page and zoom, so the first page of a long report shows
// at once.

#include "platform/report/page_document.h"

#include <QtCore/QCache>
#include <QtWidgets/QScrollArea>

namespace report {

class PreviewWidget : public QScrollArea {
    Q_OBJECT
public:
    enum class ZoomMode { Percent, WholePage, PageWidth };

    explicit PreviewWidget(QWidget* parent = nullptr);

    // The document shown (not owned); null shows nothing.
    void setDocument(const PageDocument* document);
    // Forget painted pages (after the document changed).
    void documentChanged();
    // Pages were added to the document while it is generated; those painted
    // so far stay as they are.
    void pagesAdded();

    int pageNumber() const { return m_page; }
    int pageCount() const;
    // A number below 1 or above the page count is ignored.
    void setPageNumber(int page);

    int zoom() const { return m_zoom; }
    ZoomMode zoomMode() const { return m_mode; }
    void setZoom(int percent);
    void zoomToFit();
    void zoomToWidth();

    // How many page images were painted so far.
    int pagesRendered() const { return m_rendered; }
    QImage pageImage(int page);

Q_SIGNALS:
    // The zoom was recomputed because the widget changed its size.
    void zoomRecomputed(int zoom);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyZoomMode();
    bool fitsAt(int zoom, const QSize& room, ZoomMode mode) const;
    int fittingZoom(const QSize& room, ZoomMode mode) const;
    void refresh();

    const PageDocument* m_document = nullptr;
    class PageView* m_view;
    QCache<quint64, QImage> m_cache;
    int m_page = 1;
    int m_zoom = 100;
    ZoomMode m_mode = ZoomMode::Percent;
    int m_rendered = 0;
};

}  // namespace report
