#pragma once
// Report 43, standard settlement, short layout: the overtime to be taken off: date, code, hours left.

#include "reports/overtime_form.h"

class TrNadgRozlS2 : public TOvertimeSettlementForm {
public:
    TrNadgRozlS2() : TOvertimeSettlementForm(QStringLiteral("rNadgRozlS2"), Family::Standard, Layout::Short) {}
};
