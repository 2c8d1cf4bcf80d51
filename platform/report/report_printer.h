#pragma once
// The generated report as the preview, printing and saving see it: it runs the
// generator once (announcing pages and progress), keeps the page document and
// the printer settings, and prints, saves, loads and exports that document.

#include "platform/report/page_document.h"
#include "platform/report/report_export.h"

#include <QtCore/QObject>
#include <memory>

class QPrinter;

namespace report {

class Report;
class ReportPrinter;

// The window that previews reports; the program registers its own.
class PreviewInterface {
public:
    virtual ~PreviewInterface() = default;
    virtual QWidget* Show(ReportPrinter* printer) = 0;
    virtual QWidget* ShowModal(ReportPrinter* printer) = 0;
};
void registerPreviewInterface(std::unique_ptr<PreviewInterface> preview);
PreviewInterface* previewInterface();

class ReportPrinter : public QObject {
    Q_OBJECT
public:
    enum class Status { Empty, Generating, Finished };

    explicit ReportPrinter(QObject* parent = nullptr);
    ~ReportPrinter() override;

    // Generates the report into the document, emitting pageAvailable and
    // progressUpdate as it goes (pending events are let through between pages,
    // when the pages announced so far are complete and can be shown; the
    // user's input to the windows open at the start is dropped meanwhile).
    // What the report throws passes on, leaving the printer empty, not busy.
    void prepare(Report& report);
    // Takes a document made elsewhere (a loaded report).
    void setDocument(PageDocument document);

    const PageDocument& document() const { return m_document; }
    QString title() const { return m_document.title; }
    Status status() const { return m_status; }
    bool isBusy() const { return m_status == Status::Generating; }
    int pageCount() const { return m_document.pageCount(); }

    // The file types offered after the report file itself; report forms may
    // change the list.
    std::vector<ExportFilter> exportFilters = standardExportFilters();

    // Printer settings kept for printing; created on first use.
    QPrinter& printer();
    void print();
    void save(const QString& path) const;
    // Loads a saved report; throws ReportFileError for a foreign or damaged file.
    void load(const QString& path);
    void exportTo(ExportFormat format, const QString& path) const;

    // The preview has closed; lets a waiting preview call return.
    void closePreview();

Q_SIGNALS:
    void pageAvailable(int pageCount);
    void progressUpdate(int percent);
    void documentReplaced();
    void previewClosed();

private:
    class Generation;
    PageDocument m_document;
    Status m_status = Status::Empty;
    std::unique_ptr<QPrinter> m_printer;
};

}  // namespace report
