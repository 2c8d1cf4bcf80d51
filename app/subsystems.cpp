#include "app/subsystems.h"

#include "contracts/contracts_registry.h"
#include "core/windows/core_windows.h"
#include "core/subsystem_hooks.h"
#include "reports/f_MojePreview.h"
#include "reports/report_dispatcher.h"

void RegisterSubsystems()
{
    RegisterCoreWindows();
    RegisterContracts();
    RegisterPreviewInterface(RegisterMojePreview);
    RegisterReports();
}
