#pragma once
// Exports of a page document. Every format reads the generated pages; none
// runs the report again.

#include "platform/report/page_document.h"

#include <QtCore/QString>
#include <initializer_list>
#include <vector>

namespace report {

enum class ExportFormat { Text, Csv, Html, Excel, Rtf, Pdf };

struct ExportFilter {
    ExportFormat format;
    QString description;  // "Plik tekstowy"
    QString extension;    // "txt"
    // "Plik tekstowy (*.txt)", as file dialogs list it.
    QString dialogFilter() const;
};

// The filter of a format.
ExportFilter exportFilter(ExportFormat format);
// The filters of the formats in the one order every save dialog lists them:
// text, CSV, HTML, Excel, RTF, then PDF, whatever order they are given in.
std::vector<ExportFilter> exportFilters(std::initializer_list<ExportFormat> formats);
// The filters that report forms register: every format, in that order.
std::vector<ExportFilter> standardExportFilters();
// The filter among those offered whose extension the file's name has (in any
// case), or nullptr: a typed extension decides what the file holds.
const ExportFilter* filterNamedBy(const std::vector<ExportFilter>& offered, const QString& path);

struct ExportOptions {
    QChar csvSeparator = u';';
};

// Writes the document in the format; throws ReportFileError when the file
// cannot be written.
void exportDocument(const PageDocument& doc, ExportFormat format, const QString& path,
                    const ExportOptions& options = {});

// Plain text: each page as lines of characters placed by their position on the
// page, pages separated by a form feed; Windows-1250, CR LF.
void writeText(const PageDocument& doc, const QString& path);
// One line per row of texts on the page; the columns are the items of the
// fullest row (the detail lines), and every text stands in the column of the
// item it lies under, so totals stand under what they total. Amounts are
// written as a spreadsheet reads numbers (formats::csvNumber), other texts as
// printed. Windows-1250, CR LF, values quoted where they hold the separator, a
// quote or a line break.
void writeCsv(const PageDocument& doc, const QString& path, QChar separator = u';');
// One positioned block per page, texts, lines and frames in place; UTF-8.
void writeHtml(const PageDocument& doc, const QString& path);
// One worksheet, one spreadsheet row per row of texts, columns by position;
// amounts as the numbers printed (either "," or "." the decimal mark), with a
// number format of the decimals printed;
// texts that print a whole date ("31-01-2025") as date cells with a date format.
void writeXlsx(const PageDocument& doc, const QString& path);
// Rich text: one paragraph per row of texts with tab stops at the texts'
// positions, a page break between pages.
void writeRtf(const PageDocument& doc, const QString& path);

// Text of one CSV field, quoted when needed.
QString csvField(const QString& value, QChar separator);

}  // namespace report
