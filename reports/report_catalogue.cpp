// The report forms of the dispatcher, by report number: the one place where a
// form is registered. A factory that chooses a variant reads ReportParams or a
// control of the summaries window (SummariesControl), by a name that
// core/summaries_controls.h declares; so does a form that reads one in Prepare().

#include "core/report_params.h"
#include "core/summaries_controls.h"
#include "platform/widgets/radio_group.h"
#include "reports/r_CzasMies.h"
#include "reports/r_CzasOkr.h"
#include "reports/r_CzasRokA.h"
#include "reports/r_CzasSuma.h"
#include "reports/r_CzasSumaP.h"
#include "reports/r_ListaObecn.h"
#include "reports/r_ZestPod1.h"
#include "reports/r_ZestPod2.h"
#include "reports/r_ZestSkl.h"
#include "reports/r_ZestSklM.h"
#include "reports/r_ZestUbezp1.h"
#include "reports/r_ZestUbezp2.h"
#include "reports/r_BadaniaOkrBez.h"
#include "reports/r_DanePrac.h"
#include "reports/r_Dzieci.h"
#include "reports/r_KoniecUmowy.h"
#include "reports/r_OsobyStanowiska.h"
#include "reports/r_OsobyStanowiska1.h"
#include "reports/r_RcpBl.h"
#include "reports/r_RcpIZ.h"
#include "reports/r_RcpNieobecni.h"
#include "reports/r_RcpObecni.h"
#include "reports/r_RcpSpozn.h"
#include "reports/r_SrEtaty.h"
#include "reports/r_StazPracy.h"
#include "reports/r_Wiek.h"
#include "reports/r_WykazOsob.h"
#include "reports/r_WykazOsobCh.h"
#include "reports/r_WykazOsobSS.h"
#include "reports/r_WykazOsobStawki.h"
#include "reports/r_WykazOsobStaz.h"
#include "reportkit/report_dispatcher.h"
#include "reports/reports_registry.h"
#include "reports/payroll_report_catalogue.h"
#include "reports/r_KartaZas.h"
#include "reports/r_NadgRozl.h"
#include "reports/r_NadgRozlS.h"
#include "reports/r_NadgRozlS1.h"
#include "reports/r_NadgRozlS2.h"
#include "reports/r_NadgRozlSB.h"
#include "reports/r_NadgRozlSB1.h"
#include "reports/r_NadgRozlSB2.h"
#include "reports/r_ObecniNieob.h"
#include "reports/r_PlanUrlopow.h"
#include "reports/r_PlanowanaZmUrl.h"
#include "reports/r_RezerwyU.h"
#include "reports/r_WykorzystanieUrlopow.h"
#include "reports/r_WykorzystanieUrlopowD.h"
#include "reports/r_Z03.h"
#include "reports/r_Z05.h"
#include "reports/r_Z10.h"
#include "reports/r_ZestAbs.h"
#include "reports/r_ZestAbsD.h"
#include "reports/r_ZestAbsSw.h"

namespace {

// Report 4: the page layout " Układ strony " of the summaries window.
std::unique_ptr<TReportForm> ComponentsByMonth() {
    // If the summaries window has no such control, layout is null and the default form is built.
    const auto* layout = SummariesControl(summaries_controls::xJak1);
    // Item index 1 selects TrZestSklM1; any other index, or a missing control, gives TrZestSklM.
    return layout && layout->itemIndex() == 1 ? MakeForm<TrZestSklM1>() : MakeForm<TrZestSklM>();
}

// Report 26: the columns the summaries window asked for.
std::unique_ptr<TReportForm> PersonList() {
    // The tests run in order, so Option 1 wins over both choices. Example: Choice2 = 1 with
    // Choice4 = 0 gives TrWykazOsobStaz.
    if (ReportParams.Option == 1)
        return MakeForm<TrWykazOsobCh>();
    if (ReportParams.Choice2 == 1 && ReportParams.Choice4 == 1)
        return MakeForm<TrWykazOsobSS>();
    if (ReportParams.Choice2 == 1)
        return MakeForm<TrWykazOsobStaz>();
    if (ReportParams.Choice4 == 1)
        return MakeForm<TrWykazOsobStawki>();
    return MakeForm<TrWykazOsob>();
}

// Report 43: the version of the settlement and the print form.
std::unique_ptr<TReportForm> OvertimeSettlement() {
    // Choice2 picks the B variant under every option.
    const bool versionB = ReportParams.Choice2 == 1;
    // Option 0 gives the S form, 3 the S2 form, and any other value the S1 form; for example,
    // Option 1 with Choice2 = 1 gives TrNadgRozlSB1.
    if (ReportParams.Option == 0)
        return versionB ? MakeForm<TrNadgRozlSB>() : MakeForm<TrNadgRozlS>();
    if (ReportParams.Option == 3)
        return versionB ? MakeForm<TrNadgRozlSB2>() : MakeForm<TrNadgRozlS2>();
    return versionB ? MakeForm<TrNadgRozlSB1>() : MakeForm<TrNadgRozlS1>();
}

}  // namespace

// Each entry maps a report number to a factory. The lambdas and named factories read ReportParams
// or the window only when they are called, not when they are registered, so the choice follows the
// settings of the moment.
void RegisterReportForms() {
    RegisterReportForm(1, MakeForm<TrZestSkl>);
    RegisterReportForm(4, ComponentsByMonth);
    // Option 3 selects TrZestPod2; any other value selects TrZestPod1.
    RegisterReportForm(5, [] { return ReportParams.Option == 3 ? MakeForm<TrZestPod2>() : MakeForm<TrZestPod1>(); });
    RegisterReportForm(6, [] { return ReportParams.Option == 1 ? MakeForm<TrZestUbezp2>() : MakeForm<TrZestUbezp1>(); });
    RegisterReportForm(12, MakeForm<TrCzasMies>);
    // Any nonzero Flag selects the A variant.
    RegisterReportForm(13, [] { return ReportParams.Flag != 0 ? MakeForm<TrCzasRokA>() : MakeForm<TrCzasRok>(); });
    // The sense is reversed here: Option 0 selects TrCzasSumaP, and any other value TrCzasSuma.
    RegisterReportForm(14, [] { return ReportParams.Option != 0 ? MakeForm<TrCzasSuma>() : MakeForm<TrCzasSumaP>(); });
    RegisterReportForm(17, MakeForm<TrListaObecn>);
    RegisterReportForm(47, MakeForm<TrCzasOkr>);
    RegisterReportForm(26, PersonList);
    RegisterReportForm(32, MakeForm<TrBadaniaOkrBez>);
    RegisterReportForm(33, [] {
        return ReportParams.Option != 0 ? MakeForm<TrOsobyStanowiska1>() : MakeForm<TrOsobyStanowiska>();
    });
    RegisterReportForm(34, MakeForm<TrStazPracy>);
    RegisterReportForm(38, MakeForm<TrDzieci>);
    RegisterReportForm(39, MakeForm<TrSrEtaty>);
    RegisterReportForm(40, MakeForm<TrKoniecUmowy>);
    RegisterReportForm(48, MakeAgeReport);
    RegisterReportForm(49, MakeForm<TrRcpObecni>);
    RegisterReportForm(50, MakeForm<TrRcpNieobecni>);
    RegisterReportForm(51, MakeForm<TrRcpSpozn>);
    RegisterReportForm(52, MakeForm<TrRcpBl>);
    RegisterReportForm(53, MakeForm<TrRcpIZ>);
    RegisterReportForm(55, MakeForm<TrDanePrac>);
    // The payroll catalogue adds its own numbers to the same registry between these groups.
    RegisterPayrollReportForms();
    RegisterReportForm(10, MakeForm<TrKartaZas>);
    RegisterReportForm(15, MakeForm<TrZestAbs>);
    RegisterReportForm(16, MakeForm<TrZestAbsSw>);
    RegisterReportForm(18, MakeForm<TrNadgRozl>);
    RegisterReportForm(30, MakeForm<TrWykorzystanieUrlopow>);
    RegisterReportForm(31, MakeForm<TrPlanUrlopow>);
    RegisterReportForm(42, MakeForm<TrObecniNieob>);
    RegisterReportForm(43, OvertimeSettlement);
    RegisterReportForm(44, MakeForm<TrRezerwyU>);
    RegisterReportForm(45, MakeForm<TrWykorzystanieUrlopowD>);
    RegisterReportForm(46, MakeForm<TrPlanowanaZmUrl>);
    RegisterReportForm(56, MakeForm<TrZ05>);
    RegisterReportForm(57, MakeForm<TrZ10>);
    RegisterReportForm(58, MakeForm<TrZ03>);
    RegisterReportForm(60, MakeForm<TrZestAbsD>);
}
