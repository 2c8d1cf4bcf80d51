#include "summaries/report_actions.h"

#include "core/subsystem_hooks.h"

namespace {

const ReportAction Actions[] = {
    // "Kadry"
    {"ObNieob", 42},
    {"SrEtaty", 39},
    {"Umowa", 504},
    {"InfZatr", 505},
    {"StanowZm", 508},
    {"StanowZmS", 528},
    {"WypWar", 507},
    {"Wypowiedzenie", 506},
    {"Swiadectwo", 503},
    {"Osoba", 510},
    {"zInfPrac", 55},
    {"ListaObecn", 17},
    {"ListaObecn3", 520},
    {"ListaObecnW", 521},
    {"ZmUrlN", 46},
    {"PlanUrlopow", 31},
    {"WykUrlD", 45},
    {"WykUrl", 30},
    {"Zatr", 541},
    {"Zwoln", 542},
    {"KoniecUmowy", 40},
    {"WykazOsob", 26},
    {"WykOsobS", 33},
    {"HistoriaZmSt", 551},
    {"Dodatki", 25},
    {"BadaniaOkr", 533},
    {"BadaniaOkrBez", 32},
    {"Uprawnienia", 534},
    {"Dzieci", 38},
    {"StazPracy", 34},
    {"aWiek", 48},
    {"anAbsD", 60},
    // "Płace"
    {"ZestPP1", 22},
    {"ZestPrzZus", 23},
    {"ObnZdr", 27},
    {"zBezZUS", 54},
    {"WyplPonKwoty", 424},
    {"WyplPonStawki", 29},
    // "Zestawienia"
    {"ZasZa", 529},
    {"ZaswZa", 509},
    {"ListaK", 513},
    {"Paski", 502},
    {"ListaS", 7},
    {"SpecGot", 28},
    {"ZestSkl", 1},
    {"ZestSklM", 4},
    {"ZestList", 408},
    {"ZestPod", 5},
    {"ZestUbezp", 6},
    {"KartWypl", 409},
    {"WybrSkl", 516},
    {"WykazPozyczek", 20},
    {"CzasMies", 12},
    {"CzasRok", 13},
    {"CzasOkr", 47},
    {"CzasP", 526},
    {"CzasSuma", 14},
    {"KartaZas", 10},
    {"ZestAbs", 15},
    {"ZestRSA", 16},
    {"Nadg", 18},
    {"NadgS", 43},
    {"RezerwyU", 44},
    {"PrzekrN", 531},
    {"Druki", 500},
    // "ZUS", "GUS", "RCP"
    {"ZusM", 519},
    {"Z03", 58},
    {"Z05", 56},
    {"Z10", 57},
    {"zRcpO", 49},
    {"zRcpN", 50},
    {"zRcpS", 51},
    {"zRcpIZ", 53},
    {"zRcpB", 52},
    // "Kartoteki", "Administracja"
    {"PraceSL", 522},
    {"PraceSR", 523},
    {"PraceSZ", 524},
    {"PraceSZ1", 525},
    {"zNK", 535},
    {"BankiPrac", 545},
};

}  // namespace

std::span<const ReportAction> ReportActions()
{
    return Actions;
}

void RegisterReportActions()
{
    for (const ReportAction& entry : Actions)
        RegisterSummariesAction(QLatin1String(entry.action), entry.number);
}
