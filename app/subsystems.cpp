#include "app/subsystems.h"

#include "core/windows/core_windows.h"
#include "core/subsystem_hooks.h"
#include "reports/f_MojePreview.h"

void RegisterSubsystems()
{
    RegisterCoreWindows();
    RegisterPreviewInterface(RegisterMojePreview);
}
