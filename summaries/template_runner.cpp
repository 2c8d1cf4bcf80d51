#include "summaries/template_runner.h"

#include "core/f_dialog.h"
#include "core/report_params.h"
#include "core/templates_folder.h"
#include "platform/template/template_report.h"
#include "platform/template/template_xml.h"
#include "summaries/summaries_hooks.h"
#include "summaries/template_bindings.h"

#include <QtCore/QDir>
#include <memory>

namespace {

constexpr quint8 CloseButton = 2;

std::unique_ptr<templates::TemplateReport>& lastReport()
{
    static std::unique_ptr<templates::TemplateReport> report = std::make_unique<templates::TemplateReport>();
    return report;
}

TemplateRunnerSteps& replacedSteps()
{
    static TemplateRunnerSteps steps;
    return steps;
}

void showPreview(templates::TemplateReport& report)
{
    if (replacedSteps().preview)
        replacedSteps().preview(report);
    else
        report.showPreview(OpenSummariesWindow());
}

void openDesigner(templates::TemplateReport& report)
{
    if (replacedSteps().design)
        replacedSteps().design(report);
    else
        report.design(OpenSummariesWindow());
}

void tell(const QString& text)
{
    if (replacedSteps().message)
        replacedSteps().message(text);
    else
        ShowDialog(QStringLiteral("U W A G A !!!"), text, CloseButton, true);
}

QString shownPath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// A template that cannot be shown gives a message instead of an empty preview;
// the designer starts a new template where there is no file yet.
bool templateUsable(const templates::TemplateReport& report, bool design)
{
    using State = templates::TemplateReport::LoadState;
    if (report.state() == State::Failed) {
        tell(QStringLiteral("\r\nNie można odczytać szablonu wydruku\r\n") + shownPath(report.fileName())
             + QStringLiteral("\r\n") + report.loadError()->message());
        return false;
    }
    if (report.state() == State::Missing && !design) {
        tell(QStringLiteral("\r\nBrak pliku szablonu wydruku\r\n") + shownPath(report.fileName()));
        return false;
    }
    return true;
}

} // namespace

bool RunTemplateReportOfSubsystem(int reportNumber, bool design)
{
    lastReport() = std::make_unique<templates::TemplateReport>();
    templates::TemplateReport& report = *lastReport();
    report.fallbackFolder = UserTemplatesFolder();
    report.title = ReportParams.Title;
    report.loadFromFile(ReportParams.TemplatePath);
    if (!templateUsable(report, design))
        return false;
    report.clearVariables();
    TemplateBinding run(report);
    if (!BindTemplateReport(reportNumber, run)) {
        if (!run.refusal().isEmpty())
            tell(run.refusal());
        return true;
    }
    if (design)
        openDesigner(report);
    else
        showPreview(report);
    return true;
}

void RegisterTemplateRunnerOfSubsystem()
{
    RegisterTemplateRunner(RunTemplateReportOfSubsystem);
}

void SetTemplateRunnerSteps(TemplateRunnerSteps steps)
{
    replacedSteps() = std::move(steps);
}

templates::TemplateReport& LastTemplateReport()
{
    return *lastReport();
}
