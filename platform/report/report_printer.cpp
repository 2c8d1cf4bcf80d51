#include "platform/report/report_printer.h"

#include "platform/report/page_renderer.h"
#include "platform/report/report_generator.h"

#include <QtCore/QCoreApplication>
#include <QtPrintSupport/QPrinter>

namespace report {
namespace {

std::unique_ptr<PreviewInterface>& registeredPreview() {
    static std::unique_ptr<PreviewInterface> preview;
    return preview;
}

}  // namespace

void registerPreviewInterface(std::unique_ptr<PreviewInterface> preview) {
    registeredPreview() = std::move(preview);
}

PreviewInterface* previewInterface() {
    return registeredPreview().get();
}

ReportPrinter::ReportPrinter(QObject* parent) : QObject(parent) {}
ReportPrinter::~ReportPrinter() = default;

void ReportPrinter::prepare(Report& report) {
    m_status = Status::Generating;
    m_document = {};
    Q_EMIT documentReplaced();
    ReportGenerator generator(report);
    generator.onProgress = [this](int percent) { Q_EMIT progressUpdate(percent); };
    // The document grows in place, so a preview shows each page as it comes.
    generator.onPageReady = [this](int pages) {
        Q_EMIT pageAvailable(pages);
        QCoreApplication::processEvents();
    };
    generator.run(m_document);
    m_status = Status::Finished;
    Q_EMIT documentReplaced();
    Q_EMIT pageAvailable(m_document.pageCount());
}

void ReportPrinter::setDocument(PageDocument document) {
    m_document = std::move(document);
    m_status = Status::Finished;
    Q_EMIT documentReplaced();
}

QPrinter& ReportPrinter::printer() {
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setDocName(m_document.title);
        setUpPagedDevice(m_document, *m_printer);
    }
    return *m_printer;
}

void ReportPrinter::print() {
    QPrinter& device = printer();
    device.setDocName(m_document.title);
    setUpPagedDevice(m_document, device);
    const bool range = device.printRange() == QPrinter::PageRange;
    paintPages(m_document, device, range ? device.fromPage() : 1, range ? device.toPage() : 0);
}

void ReportPrinter::save(const QString& path) const {
    m_document.saveToFile(path);
}

void ReportPrinter::load(const QString& path) {
    setDocument(PageDocument::loadFromFile(path));
}

void ReportPrinter::exportTo(ExportFormat format, const QString& path) const {
    exportDocument(m_document, format, path);
}

void ReportPrinter::closePreview() {
    Q_EMIT previewClosed();
}

}  // namespace report
