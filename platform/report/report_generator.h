#pragma once
// Runs a report over its rows once and lays its bands out into pages.
//
// Order of the bands: page header (with its children) at the top of every page
// (on the first page unless switched off), the title once on the first page with
// the first row current, the column header on every page, group headers from
// the outermost group that changed, the detail of every row, group footers
// innermost first at each break and at the end (the current row is then the row
// that broke the group, or the last row; the group's last row is in
// Report::lastRowOfGroup()), the summary once with the last row current, and
// the page footer pinned to the bottom of every page. A band never splits: one
// that does not fit goes to the next page; one taller than a page is clipped.

#include "platform/report/page_document.h"
#include "platform/report/report_model.h"

#include <functional>

namespace report {

class ReportGenerator {
public:
    explicit ReportGenerator(Report& report);
    ~ReportGenerator();

    // Percentage of the rows done, 0 at the start and 100 at the end.
    std::function<void(int percent)> onProgress;
    // A page is complete; the argument is the number of pages so far.
    std::function<void(int pages)> onPageReady;

    PageDocument run();
    // Generates into a document that others may read while it grows: when a
    // page is announced, the pages so far are complete (the page-count texts
    // are filled in at the end).
    void run(PageDocument& into);

private:
    class Run;
    Report& m_report;
};

inline PageDocument generate(Report& report) { return ReportGenerator(report).run(); }

}  // namespace report
