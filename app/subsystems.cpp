#include "app/subsystems.h"

#include "contracts/contracts_registry.h"
#include "core/f_OgrDostep.h"
#include "core/picker_routes.h"
#include "core/subsystem_hooks.h"
#include "reports/f_MojePreview.h"

void RegisterSubsystems()
{
    RegisterOgrDostep();
    RegisterContracts();
    RegisterCorePickerRoutes();
    RegisterPreviewInterface(RegisterMojePreview);
}
