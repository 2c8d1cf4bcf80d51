#include "app/data_access.h"
#include "core/f_OgrDostep.h"
#include "core/picker_routes.h"
#include "core/startup.h"
#include "core/subsystem_hooks.h"
#include "core/u_Application.h"
#include "reports/f_MojePreview.h"

int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    SetUpDataAccess();
    RegisterOgrDostep();
    RegisterCorePickerRoutes();
    RegisterPreviewInterface(RegisterMojePreview);
    return RunProgram(app);
}
