#pragma once
// Report 5, "Zestawienie podatków", as one summary: the totals with their parts
// for the others and for persons up to 26.

#include "reports/pay_summary_form.h"

class TrZestPod2 : public TPaySummaryForm {
    Q_OBJECT
public:
    TrZestPod2();
};
