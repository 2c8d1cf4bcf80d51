#include "contracts/contracts_registry.h"

#include "contracts/f_AktFP_FG.h"
#include "contracts/fs_TypyZlecen.h"
#include "core/subsystem_hooks.h"

void RegisterContracts()
{
    RegisterActionHandler(QStringLiteral("sTypZlec"), [] { OpenChildWindow(fsTypyZlecen); });
    RegisterAktFP_FG();
}
