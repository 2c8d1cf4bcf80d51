#pragma once
// Report 43, standard settlement, detailed layout: each overtime entry with the time off taken against it.

#include "reports/overtime_form.h"

class TrNadgRozlS : public TOvertimeSettlementForm {
public:
    TrNadgRozlS() : TOvertimeSettlementForm(QStringLiteral("rNadgRozlS"), Family::Standard, Layout::Detailed) {}
};
