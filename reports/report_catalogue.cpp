// The report forms of the dispatcher, by report number: the one place where a
// form is registered. A factory that chooses a variant reads ReportParams or a
// control of the summaries window (SummariesControl), and only there.

#include "core/report_params.h"
#include "platform/widgets/radio_group.h"
#include "reports/r_ZestPod1.h"
#include "reports/r_ZestPod2.h"
#include "reports/r_ZestSkl.h"
#include "reports/r_ZestSklM.h"
#include "reports/r_ZestUbezp1.h"
#include "reports/r_ZestUbezp2.h"
#include "reports/report_dispatcher.h"

namespace {

// Report 4: the page layout " Układ strony " of the summaries window.
std::unique_ptr<TReportForm> ComponentsByMonth() {
    const auto* layout = SummariesControl<widgets::RadioGroup>("xJak1");
    return layout && layout->itemIndex() == 1 ? MakeForm<TrZestSklM1>() : MakeForm<TrZestSklM>();
}

}  // namespace

void RegisterReportForms() {
    RegisterReportForm(1, MakeForm<TrZestSkl>);
    RegisterReportForm(4, ComponentsByMonth);
    RegisterReportForm(5, [] { return ReportParams.Option == 3 ? MakeForm<TrZestPod2>() : MakeForm<TrZestPod1>(); });
    RegisterReportForm(6, [] { return ReportParams.Option == 1 ? MakeForm<TrZestUbezp2>() : MakeForm<TrZestUbezp1>(); });
}
