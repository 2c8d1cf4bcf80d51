#pragma once
// Report 28, "Specyfikacja gotówki": the cash of a month's payroll lists and the
// banknotes and coins that make it up, on one page.

#include "reportkit/report_form.h"

class TrZestGot : public TReportForm {
    Q_OBJECT
public:
    TrZestGot();

protected:
    void Prepare() override;

private:
    void BuildHeader();
    void BuildDenominations();
};
