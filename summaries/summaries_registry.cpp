#include "summaries/summaries_registry.h"

#include "summaries/csv_dialog.h"
#include "summaries/f_Zestawienia.h"
#include "summaries/report_actions.h"
#include "summaries/template_runner.h"

void RegisterSummaries()
{
    RegisterSummariesWindowOfSubsystem();
    RegisterCsvExport();
    RegisterTemplateRunnerOfSubsystem();
    RegisterReportActions();
}
