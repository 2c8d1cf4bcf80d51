#pragma once
// Report 6, "Zestawienie ubezpieczeń", as one summary: the bases, the
// contributions by who finances them, and the funds.

#include "reports/pay_summary_form.h"

class TrZestUbezp2 : public TPaySummaryForm {
    Q_OBJECT
public:
    TrZestUbezp2();

private:
    qreal BuildBases(report::Band& detail, qreal top);
    qreal BuildContributions(report::Band& detail, qreal top);
    qreal BuildFunds(report::Band& detail, qreal top);
};
