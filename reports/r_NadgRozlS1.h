#pragma once
// Report 43, standard settlement, general layout: one line per overtime entry.

#include "reports/overtime_form.h"

class TrNadgRozlS1 : public TOvertimeSettlementForm {
public:
    TrNadgRozlS1() : TOvertimeSettlementForm(QStringLiteral("rNadgRozlS1"), Family::Standard, Layout::General) {}
};
