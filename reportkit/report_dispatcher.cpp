#include "reportkit/report_dispatcher.h"

#include "core/child_windows.h"
#include "core/f_Czekaj.h"
#include "core/globals.h"
#include "core/report_params.h"
#include "core/summaries_controls.h"
#include "core/subsystem_hooks.h"
#include "core/u_SysExceptions.h"
#include "platform/report/report_printer.h"
#include "reportkit/report_form.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QAbstractButton>
#include <algorithm>
#include <map>

namespace {

std::map<int, ReportFormFactory>& Forms() {
    static std::map<int, ReportFormFactory> forms;
    return forms;
}

bool SummariesBoxTicked() {
    const auto* box = SummariesControl(summaries_controls::kZamknij);
    return box && box->isChecked();
}

// The summaries window closes as a module window does; Qt frees it only once
// the handler that called the dispatcher has returned to the event loop.
void CloseSummariesWindow() {
    if (QWidget* window = OpenSummariesWindow())
        CloseChildWindow(window);
}

void OpenWaitWindow() {
    WaitCaption = QStringLiteral("Pobieranie danych");
    OpenChildWindow<TfCzekaj>();
    QCoreApplication::processEvents();
}

// The form of the factory; nullptr when the factory refused the parameters
// (it has told the user why) or failed (the error handler has told why).
std::unique_ptr<TReportForm> MadeForm(const ReportFormFactory& factory) {
    try {
        return factory();
    } catch (...) {
        HandleCurrentException(nullptr);
        return nullptr;
    }
}

// The form prepared and its report generated into the printer; false when
// either failed, after the error handler has told why. A report that cannot be
// made whole is not shown in part.
bool Prepared(TReportForm& form, report::ReportPrinter& printer) {
    try {
        form.Create();
        printer.exportFilters = form.exportFilters;
        printer.prepare(form.qRep);
        return true;
    } catch (...) {
        HandleCurrentException(&form);
        return false;
    }
}

void Preview(report::ReportPrinter& printer) {
    if (report::PreviewInterface* preview = report::previewInterface())
        preview->ShowModal(&printer);
}

}  // namespace

void RegisterReportForm(int number, ReportFormFactory factory) {
    Forms()[number] = std::move(factory);
}

const ReportFormFactory* FindReportForm(int number) {
    const auto it = Forms().find(number);
    return it == Forms().end() ? nullptr : &it->second;
}

bool ShowsWaitWindow(int number) {
    static constexpr int SlowNumbers[] = {12, 13, 14, 15, 16, 17, 18, 43, 47, 48, 60};
    return std::find(std::begin(SlowNumbers), std::end(SlowNumbers), number) != std::end(SlowNumbers);
}

void PrintReportForm(int number) {
    const bool closeSummaries = SummariesBoxTicked();
    const ReportFormFactory* factory = FindReportForm(number);
    if (!factory) {
        CloseWaitWindowIfOpen();
        if (closeSummaries)
            CloseSummariesWindow();
        return;
    }
    // A refusal of the parameters comes before the wait window, never under it.
    std::unique_ptr<TReportForm> form = MadeForm(*factory);
    if (form && !ReportParams.Title.isEmpty())
        form->qRep.title = ReportParams.Title; // the preview's caption
    report::ReportPrinter printer;
    if (form && ShowsWaitWindow(number))
        OpenWaitWindow();
    if (form && Prepared(*form, printer)) {
        if (closeSummaries)
            CloseSummariesWindow();
        Preview(printer);
    }
    // No pending events are let through from here on: the summaries window may
    // be closed, and it must go only once its click has returned.
    EnableContextChoice();
    CloseWaitWindowIfOpen();
}

void PreviewReportForm(const ReportFormFactory& factory) {
    report::ReportPrinter printer;
    if (std::unique_ptr<TReportForm> form = MadeForm(factory); form && Prepared(*form, printer))
        Preview(printer);
    EnableContextChoice();
}

void RegisterReportDispatcher() {
    RegisterPrintReport(PrintReportForm);
}
