#pragma once
// The plain preview of a template report, used when the program has not
// registered a preview window of its own: pages, zoom, printing and the export
// formats of the page document.

#include "platform/report/report_printer.h"

#include <QtWidgets/QDialog>
#include <functional>

class QLabel;

namespace report {
class PreviewWidget;
}

namespace templates {

// The export formats a template report offers: PDF, RTF, text, Excel and CSV (";").
std::vector<report::ExportFilter> templateExportFilters();

class TemplatePreviewDialog : public QDialog {
    Q_OBJECT
public:
    TemplatePreviewDialog(report::ReportPrinter& printer, QWidget* parent = nullptr);

    report::PreviewWidget* preview() const { return m_preview; }
    QString pageText() const;

    // Dialogs, replaceable for tests: the export file for a filter (empty
    // cancels), and the printer set-up (false cancels).
    std::function<QString(const report::ExportFilter& filter)> chooseExportFile;
    std::function<bool(QPrinter& printer)> setUpPrinter;

    void exportAs(const report::ExportFilter& filter);
    void print();

private:
    void goToPage(int page);
    void showPageText();

    report::ReportPrinter& m_printer;
    report::PreviewWidget* m_preview;
    QLabel* m_pageLabel;
};

}  // namespace templates
