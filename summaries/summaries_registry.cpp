#include "summaries/summaries_registry.h"

#include "summaries/csv_dialog.h"
#include "summaries/f_Zestawienia.h"

void RegisterSummaries()
{
    RegisterSummariesWindowOfSubsystem();
    RegisterCsvExport();
}
