#include "contracts/contracts_registry.h"

#include "contracts/f_AktFP_FG.h"
#include "contracts/f_Listy.h"
#include "contracts/f_ParZlecen.h"
#include "contracts/f_Zlecenia.h"
#include "contracts/fs_TypyZlecen.h"
#include "core/subsystem_hooks.h"

void RegisterContracts()
{
    RegisterWindow(fsTypyZlecen, QStringLiteral("fsTypyZlecen"), {QStringLiteral("sTypZlec")});
    RegisterAktFP_FG();
    RegisterListy();
    RegisterZlecenia();
    RegisterParZlecen();
}
