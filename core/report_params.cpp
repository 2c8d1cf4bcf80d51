/*
 * Defines the single shared report-parameter record and a replaceable lookup that finds the open
 * summaries window.
 */
#include "core/report_params.h"
#include "core/subsystem_hooks.h"

#include <utility>

TReportParams ReportParams;

namespace {
std::function<QWidget*()>& SummariesWindowLookup()
{
    static std::function<QWidget*()> lookup;
    return lookup;
}
}  // namespace

QWidget* OpenSummariesWindow()
{
    const auto& lookup = SummariesWindowLookup();
    // Without a registered lookup the answer is nullptr, the same as when no window is open.
    return lookup ? lookup() : nullptr;
}

void RegisterSummariesWindowLookup(std::function<QWidget*()> lookup)
{
    // A later registration replaces the earlier lookup.
    SummariesWindowLookup() = std::move(lookup);
}
