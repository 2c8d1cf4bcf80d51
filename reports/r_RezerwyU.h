#pragma once
// Report 44: the reserve for leave not yet taken on a day, per cost centre and
// person: percentage, hours, hourly rate, reserve and reserve with the employer's
// contributions, totalled per cost centre and overall.

#include "core/summaries_controls.h"
#include "reportkit/report_form.h"

class TrRezerwyU : public TReportForm {
public:
    TrRezerwyU();

protected:
    void Prepare() override;

private:
    void BuildColumns();
    void BuildTotals();
    // The line and the parameter of a leave look-up of the summaries window
    // that shows a text.
    void LeaveLine(SummariesControlName<widgets::LookupCombo> control, const QString& param);
};
