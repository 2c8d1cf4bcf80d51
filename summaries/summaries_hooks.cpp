#include "summaries/summaries_hooks.h"

#include <utility>

namespace {

TemplateRunner& templateRunner()
{
    static TemplateRunner runner;
    return runner;
}

CsvDialogOpener& csvDialogOpener()
{
    static CsvDialogOpener opener;
    return opener;
}

std::function<QDate()>& todayFunction()
{
    static std::function<QDate()> today;
    return today;
}

} // namespace

void RegisterTemplateRunner(TemplateRunner runner)
{
    templateRunner() = std::move(runner);
}

bool RunTemplateReport(int reportNumber, bool design)
{
    return !templateRunner() || templateRunner()(reportNumber, design);
}

void RegisterCsvDialog(CsvDialogOpener opener)
{
    csvDialogOpener() = std::move(opener);
}

void OpenCsvDialog()
{
    if (csvDialogOpener())
        csvDialogOpener()();
}

QDate SummariesToday()
{
    return todayFunction() ? todayFunction()() : QDate::currentDate();
}

void SetSummariesToday(std::function<QDate()> today)
{
    todayFunction() = std::move(today);
}
