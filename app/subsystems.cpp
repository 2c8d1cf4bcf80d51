/*
 * Calls each subsystem's registration in a fixed order; the preview one receives
 * RegisterMojePreview as a function instead of calling it here.
 */
#include "app/subsystems.h"

#include "contracts/contracts_registry.h"
#include "core/windows/core_windows.h"
#include "core/subsystem_hooks.h"
#include "declarations/declarations_registry.h"
#include "reportkit/f_MojePreview.h"
#include "reports/reports_registry.h"
#include "summaries/summaries_registry.h"

void RegisterSubsystems()
{
    RegisterCoreWindows();
    RegisterContracts();
    RegisterSummaries();
    RegisterDeclarations();
    RegisterPreviewInterface(RegisterMojePreview);
    RegisterReports();
}
