/*
 * Registers a factory for each payroll-list report number with the dispatcher. Most numbers map
 * straight to one form class. Reports 7 and 25 use lambdas that read ReportParams only when the
 * form is made, so they pick the class from the parameters in force at that moment, not at
 * registration.
 */
#include "reports/payroll_report_catalogue.h"

#include "core/report_params.h"
#include "reports/component_holders_form.h"
#include "reports/r_BezZus.h"
#include "reports/r_ListaSzcz.h"
#include "reports/r_ListaSzczK.h"
#include "reports/r_ObnZdr.h"
#include "reports/r_Pozyczki.h"
#include "reports/r_PrzekrPr1.h"
#include "reports/r_PrzekrZus.h"
#include "reports/r_WyplPonStawki.h"
#include "reports/r_ZestGot.h"
#include "reports/r_ZestPit11b.h"
#include "reportkit/report_dispatcher.h"

void RegisterPayrollReportForms()
{
    // "  Lista do kasy" ticked sends Option 0: the cash-desk variant.
    RegisterReportForm(7, [] { return ReportParams.Option != 0 ? MakeForm<TrListaSzcz>() : MakeForm<TrListaSzczK>(); });
    RegisterReportForm(20, MakeForm<TrPozyczki>);
    RegisterReportForm(22, MakeForm<TrPrzekrPr1>);
    RegisterReportForm(23, MakeForm<TrPrzekrZus>);
    // Exactly one component symbol in Text1 picks TrZestDod1. Any other count, zero included,
    // picks TrZestDod.
    RegisterReportForm(25, [] {
        return ComponentSymbolCount(ReportParams.Text1) == 1 ? MakeForm<TrZestDod1>() : MakeForm<TrZestDod>();
    });
    RegisterReportForm(27, MakeForm<TrObnZdr>);
    RegisterReportForm(28, MakeForm<TrZestGot>);
    RegisterReportForm(29, MakeForm<TrWyplPonStawki>);
    RegisterReportForm(54, MakeForm<TrBezZus>);
    RegisterReportForm(59, MakeForm<TrZestPit11b>);
}
