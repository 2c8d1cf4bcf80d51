#pragma once
// Paints pages of a page document: on screen, into images, PDF files and
// printers. The painter's coordinates are layout units (1/96 inch).

#include "platform/report/page_document.h"

class QPainter;
class QPagedPaintDevice;

namespace report {

// Paints one page on a painter whose world transform maps layout units to the
// device (scale by device dots per inch / 96).
void paintPage(QPainter& painter, const PageDocument& doc, int page);

// The page as an image at the zoom (100 = 96 dots per inch), white paper. A
// zoom that would make the image too large to hold is lowered.
QImage renderPage(const PageDocument& doc, int page, qreal zoomPercent);
// The size in pixels of that image.
QSize renderedPageSize(const PageDocument& doc, qreal zoomPercent);

// Pages first..last (1-based, inclusive; 0 = to the end) on a paged device
// (QPdfWriter, QPrinter) that is already set up for the document's page size.
void paintPages(const PageDocument& doc, QPagedPaintDevice& device, int first = 1, int last = 0);

// The page size and orientation a paged device needs for the document.
void setUpPagedDevice(const PageDocument& doc, QPagedPaintDevice& device);

// Where a text of the page does not fit its box (as the renderer measures it):
// one entry per such text, naming the page, the text and its box. Texts that do
// not fit are cut off at their box when painted.
QStringList textsLeavingTheirBoxes(const PageDocument& doc);

void writePdf(const PageDocument& doc, const QString& path);
void writePng(const PageDocument& doc, int page, const QString& path, qreal zoomPercent = 100);

}  // namespace report
