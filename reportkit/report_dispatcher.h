#pragma once
// The report dispatcher: turns a report number of the summaries window into a
// previewed report form. The forms are registered by number, each subsystem's
// in one place (the printed reports' in reports/report_catalogue.cpp); a number
// without a form prints nothing.

#include <functional>
#include <memory>

class TReportForm;

// Makes the form of a number; it may choose the variant by ReportParams and by
// a control of the summaries window (SummariesControl). Forms read a few such
// controls too, in their Prepare(), each by a name core/summaries_controls.h
// declares.
// A factory that refuses the parameters tells the user why and answers nullptr:
// nothing is printed.
using ReportFormFactory = std::function<std::unique_ptr<TReportForm>()>;

void RegisterReportForm(int number, ReportFormFactory factory);
// The factory of the number, or nullptr.
const ReportFormFactory* FindReportForm(int number);
// Makes a form class by default construction: RegisterReportForm(1, MakeForm<TrZestSkl>).
template <class Form>
std::unique_ptr<TReportForm> MakeForm()
{
    return std::make_unique<Form>();
}

// The numbers whose forms fetch much data: the wait window is shown first.
bool ShowsWaitWindow(int number);

// The dispatcher (PrintReport): shows the wait window for the slow numbers,
// creates the form, generates its report, closes the summaries window when its
// box "zamknij" is ticked, previews the report, waits until the preview is
// closed (the other windows stay usable meanwhile) and frees the form. A form
// whose creation or generation fails is reported through the error handler and
// not previewed (the summaries window then stays open).
void PrintReportForm(int number);

// Previews a form that a window makes itself, without a report number: creates
// it, generates its report, previews it until the preview is closed, then frees
// it. A form whose creation or generation fails is reported through the error
// handler and not previewed.
void PreviewReportForm(const ReportFormFactory& factory);

// Installs PrintReportForm as the core's PrintReport.
void RegisterReportDispatcher();
