/*
 * Registers the catalogue's forms first, then the report dispatcher.
 */
#include "reports/reports_registry.h"

#include "reportkit/report_dispatcher.h"

void RegisterReports()
{
    RegisterReportForms();
    RegisterReportDispatcher();
}
