#pragma once
// The runner of the template reports of the summaries window: it reads the
// template of ReportParams.TemplatePath afresh, removes its variables, binds the
// employer data and the report number's data sets to the template's adapters,
// sets the number's variables and shows the preview or opens the designer.
//
// A template that is missing or cannot be read gives a message naming the path
// instead of an empty preview; the designer opens a new template for a missing
// file. A report about the row of another window prints nothing, silently, when
// that window has been closed since it asked.

#include <QtCore/QString>
#include <functional>

namespace templates {
class TemplateReport;
}

// False when the template is missing or unreadable (the message has been shown).
bool RunTemplateReportOfSubsystem(int reportNumber, bool design);
// Registers the runner with the summaries window.
void RegisterTemplateRunnerOfSubsystem();

// What the runner ends with; tests replace the steps that would wait for the user.
struct TemplateRunnerSteps {
    std::function<void(templates::TemplateReport& report)> preview;
    std::function<void(templates::TemplateReport& report)> design;
    std::function<void(const QString& text)> message;
};
// Members left empty take the program's own steps.
void SetTemplateRunnerSteps(TemplateRunnerSteps steps);

// The report of the last run, with its variables, bound data sets and pages.
templates::TemplateReport& LastTemplateReport();
