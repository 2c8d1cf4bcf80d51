/*
 * Registers the contracts subsystem with the core: windows with their names and action names, the
 * windows that register through their own functions, and three summaries actions, each with its
 * own number.
 */
#include "contracts/contracts_registry.h"

#include "contracts/f_AktFP_FG.h"
#include "contracts/f_Listy.h"
#include "contracts/f_ParZlecen.h"
#include "contracts/f_Zlecenia.h"
#include "contracts/f_ZusERP7.h"
#include "contracts/f_ZusRp7.h"
#include "contracts/f_ZusZ3.h"
#include "contracts/f_nListaZ.h"
#include "contracts/fs_TypyZlecen.h"
#include "contracts/requesting_rows.h"
#include "core/subsystem_hooks.h"

void RegisterContracts()
{
    RegisterWindow<TfsTypyZlecen>(QStringLiteral("fsTypyZlecen"), {QStringLiteral("sTypZlec")});
    RegisterWindow<TfZusZ3>(QStringLiteral("fZusZ3"), {QStringLiteral("ZusZ3")});
    RegisterWindow<TfZusRp7>(QStringLiteral("fZusRp7"), {QStringLiteral("ZusRp7")});
    RegisterWindow<TfZusERP7>(QStringLiteral("fZusERP7"), {QStringLiteral("ZusERP7")});
    RegisterWindow<TfnListaZ>(QStringLiteral("fnListaZ"), {QStringLiteral("nListaZ")});
    // Hands the core a function that opens the due FP/FGŚP changes window; the core decides when
    // to call it.
    RegisterAktFP_FG();
    RegisterListy();
    RegisterZlecenia();
    RegisterParZlecen();
    RegisterRequestingRows();
    RegisterSummariesAction(QStringLiteral("ZlecZestUm"), 511);
    RegisterSummariesAction(QStringLiteral("ZlecZestRach"), 512);
    RegisterSummariesAction(QStringLiteral("ZlecRachL"), 532);
}
