#pragma once
// Report 43, "Wersja B" settlement, short layout: the overtime to be taken off: date, code, hours left.

#include "reports/overtime_form.h"

class TrNadgRozlSB2 : public TOvertimeSettlementForm {
public:
    TrNadgRozlSB2() : TOvertimeSettlementForm(QStringLiteral("rNadgRozlSB2"), Family::VersionB, Layout::Short) {}
};
